// SPDX-License-Identifier: GPL-3.0-or-later
// The built tray program, run offscreen as a session starts it: one copy per session, and a
// termination signal, whenever it comes, ends it through the exit path that saves the settings.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "platform/instancechannel.h"
#include "support/privatebus.h"
#include "support/testsupport.h"

namespace {

using almanix::testing::WaitFor;

// A portable copy of the program (its almanix.ini lands beside it) in a session of its own.
class TrayProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* sub : {"bin", "run", "home", "tmp"})
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(QString::fromLatin1(sub)));
        ASSERT_EQ(chmod(QFile::encodeName(m_dir.filePath("run")).constData(), 0700), 0);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALMANIX_TRAY_PROGRAM), program()));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        m_env.insert("XDG_RUNTIME_DIR", m_dir.filePath("run"));
        m_env.insert("TMPDIR", m_dir.filePath("tmp"));
        m_env.insert("HOME", m_dir.filePath("home"));
        m_env.remove("XDG_CONFIG_HOME");
        m_env.remove("XDG_CACHE_HOME");
    }

    QString program() const { return m_dir.filePath("bin/almanix"); }
    QString settings() const { return m_dir.filePath("bin/almanix.ini"); }

    std::unique_ptr<QProcess> Start(int blockedSignal = 0) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_env);
        if (blockedSignal) {
            // The signal waits, pending, until the program lets it through: at its very start.
            p->setChildProcessModifier([blockedSignal] {
                sigset_t blocked;
                sigemptyset(&blocked);
                sigaddset(&blocked, blockedSignal);
                sigprocmask(SIG_BLOCK, &blocked, nullptr);
            });
        }
        p->start(program(), {});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Started with something changed in the child just before the program runs.
    std::unique_ptr<QProcess> StartWith(const std::function<void()>& childSetUp) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_env);
        p->setChildProcessModifier(childSetUp);
        p->start(program(), {});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Started as some launchers do, with these standard descriptors closed.
    std::unique_ptr<QProcess> StartWithClosed(std::vector<int> closed) {
        return StartWith([closed] {
            for (const int fd : closed)
                ::close(fd);
        });
    }

    QString channelSocket() const { return m_dir.filePath("run/almanix/instance.socket"); }

    // True once the running copy listens for second starts, or false after timeoutMs.
    bool WaitForChannel(const QProcess& p, int timeoutMs) const {
        const QString socket = channelSocket();
        QDeadlineTimer deadline(timeoutMs);
        while (!QFile::exists(socket) && p.state() == QProcess::Running && !deadline.hasExpired())
            QThread::msleep(20);
        return QFile::exists(socket);
    }

    static void Signal(QProcess& p, int signal) {
        ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), signal), 0);
    }

    // The file the first exit writes: the defaults, Paris.
    void ExpectFirstExitSettings() const {
        QFile file(settings());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no almanix.ini after the exit";
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.startsWith("[prefs]\r\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("ville=Paris\r\n")) << text.toStdString();
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

class TraySignalTiming : public TrayProcess, public ::testing::WithParamInterface<int> {};

// Sent before the program could install anything: held back by the parent's mask until the
// first line of main; then the settings are still saved and the code is 0.
TEST_P(TraySignalTiming, ASignalRightAtTheStartStillSavesAndEndsWithZero) {
    auto p = Start(GetParam());
    Signal(*p, GetParam());
    ASSERT_TRUE(p->waitForFinished(30000)) << "still running";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    ExpectFirstExitSettings();
}

// While it runs, as before.
TEST_P(TraySignalTiming, ASignalWhileRunningSavesAndEndsWithZero) {
    auto p = Start();
    QThread::msleep(1500);
    ASSERT_EQ(p->state(), QProcess::Running) << p->readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(settings()));
    Signal(*p, GetParam());
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    ExpectFirstExitSettings();
}

INSTANTIATE_TEST_SUITE_P(EachSignal, TraySignalTiming, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// Twenty copies started at once: one stays, the others leave at once with 0.
TEST_F(TrayProcess, TwentyRacingStartsLeaveOneCopy) {
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < 20; ++i)
        copies.push_back(Start());
    const auto stillRunning = [&] {
        std::vector<QProcess*> running;
        for (auto& p : copies) {
            if (p->state() != QProcess::NotRunning)
                running.push_back(p.get());
        }
        return running;
    };
    QDeadlineTimer deadline(20000);
    while (stillRunning().size() > 1 && !deadline.hasExpired()) {
        for (QProcess* p : stillRunning())
            p->waitForFinished(20);
    }
    const std::vector<QProcess*> running = stillRunning();
    for (auto& p : copies) {
        if (p->state() == QProcess::NotRunning) {
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        }
    }
    ASSERT_EQ(running.size(), 1u);
    Signal(*running.front(), SIGTERM);
    ASSERT_TRUE(running.front()->waitForFinished(30000));
    EXPECT_EQ(running.front()->exitCode(), 0);
}

class TrayClosedStreams : public TrayProcess,
                          public ::testing::WithParamInterface<std::vector<int>> {};

// Qt's debugging lines go to stderr as the program starts: neither read as a termination signal
// nor written into the lock file.
TEST_P(TrayClosedStreams, StderrTextIsNeitherASignalNorInTheLockFile) {
    m_env.insert("QT_DEBUG_PLUGINS", "1");
    auto p = StartWithClosed(GetParam());
    ASSERT_TRUE(WaitForChannel(*p, 30000)) << "ended or never listened";
    QThread::msleep(1500);
    ASSERT_EQ(p->state(), QProcess::Running) << "ended on its own";
    EXPECT_FALSE(QFile::exists(settings())) << "saved before any signal";
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    ExpectFirstExitSettings();
    EXPECT_EQ(QFileInfo(m_dir.filePath("run/almanix.lock")).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(LauncherStarts, TrayClosedStreams,
                         ::testing::Values(std::vector<int>{1, 2}, std::vector<int>{0, 1, 2}));

// The descriptors a running process has open.
int OpenDescriptors(const QProcess& p) {
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(p.processId()))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                                .size());
}

// A local process that connects again and again to the second-start socket and never speaks.
class ConnectionFlood {
public:
    explicit ConnectionFlood(const QString& socket) {
        const QByteArray path = QFile::encodeName(socket);
        std::memcpy(m_address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    }
    ~ConnectionFlood() {
        for (const int fd : m_held)
            ::close(fd);
    }
    ConnectionFlood(const ConnectionFlood&) = delete;
    ConnectionFlood& operator=(const ConnectionFlood&) = delete;

    // One attempt; the kernel refuses it while the listening queue is full.
    void Connect() {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address) == 0)
            m_held.push_back(fd);
        else
            ::close(fd);
    }
    std::size_t held() const { return m_held.size(); }

private:
    sockaddr_un m_address{AF_UNIX, {}};
    std::vector<int> m_held;
};

// Thousands of silent connections, with few descriptors allowed: the program takes a few at a
// time, its descriptors stay bounded, a signal still ends it saved, and once the flood is over
// a second start is answered again.
TEST_F(TrayProcess, AFloodOfConnectionsNeitherExhaustsNorHangsTheProgram) {
    constexpr rlim_t kDescriptorLimit = 128;
    auto p = StartWith([] {
        const rlimit limit{kDescriptorLimit, kDescriptorLimit};
        setrlimit(RLIMIT_NOFILE, &limit);
    });
    ASSERT_TRUE(WaitForChannel(*p, 30000)) << p->readAllStandardError().toStdString();
    const int before = OpenDescriptors(*p);
    int most = before;
    {
        ConnectionFlood flood(channelSocket());
        QDeadlineTimer deadline(6000);
        while (!deadline.hasExpired() && flood.held() < 3000) {
            flood.Connect();
            most = std::max(most, OpenDescriptors(*p));
        }
        EXPECT_LT(most, before + 20) << "held " << flood.held() << " connections";
        EXPECT_LT(most, 100);
        ASSERT_EQ(p->state(), QProcess::Running);
    }
    EXPECT_TRUE(almanix::platform::RequestDaySheet(m_dir.filePath("run"), QString(), 15000))
        << "no answer once the flood is over";

    ConnectionFlood again(channelSocket());
    for (int i = 0; i < 200; ++i)
        again.Connect();
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    // Some 50 ms here, 330 ms with both cores busy twice over; a program that waited for the
    // silent connections to be let go would take their 2 s at least.
    EXPECT_LT(sinceSignal.elapsed(), 2000);
    ExpectFirstExitSettings();
}

// A limit the program cannot start under, set as `ulimit` sets it (soft and hard alike).
struct TightLimit {
    const char* name;
    int resource;
    rlim_t value;
    const char* command; // the shell command the message names
};

void PrintTo(const TightLimit& limit, std::ostream* out) {
    *out << limit.name;
}

class TrayUnderTightLimit : public TrayProcess, public ::testing::WithParamInterface<TightLimit> {};

// Instead of crashing in a library or running on without being able to save, the program
// leaves at once with one French line that says which limit to raise.
TEST_P(TrayUnderTightLimit, LeavesAtOnceWithOneFrenchLine) {
    const TightLimit limit = GetParam();
#ifdef __SANITIZE_ADDRESS__
    if (limit.resource == RLIMIT_AS)
        GTEST_SKIP() << "AddressSanitizer's shadow memory alone needs more address space";
#endif
    auto p = StartWith([limit] {
        const rlimit tight{limit.value, limit.value};
        setrlimit(limit.resource, &tight);
    });
    ASSERT_TRUE(p->waitForFinished(10000)) << "still running under " << limit.name;
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p->exitCode(), 0);
    const QString err = QString::fromUtf8(p->readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("Almanix : trop peu de "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromLatin1(limit.command))) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith(QLatin1Char('\n'))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(channelSocket()));
}

INSTANTIATE_TEST_SUITE_P(AsUlimitSetsThem, TrayUnderTightLimit,
                         ::testing::Values(TightLimit{"12 open files", RLIMIT_NOFILE, 12,
                                                      "ulimit -n"},
                                           TightLimit{"100 MiB of address space", RLIMIT_AS,
                                                      100 * 1024 * 1024, "ulimit -v"}),
                         [](const ::testing::TestParamInfo<TightLimit>& param) {
                             return param.param.resource == RLIMIT_NOFILE
                                        ? std::string("Descriptors")
                                        : std::string("AddressSpace");
                         });

// A low soft limit under a generous hard one is only a default: the program raises it and runs.
TEST_F(TrayProcess, RaisesALowSoftDescriptorLimitAndRuns) {
    auto p = StartWith([] {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 12;
        setrlimit(RLIMIT_NOFILE, &limit);
    });
    ASSERT_TRUE(WaitForChannel(*p, 30000)) << p->readAllStandardError().toStdString();
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0);
    ExpectFirstExitSettings();
}

// Resident memory of a running process, in KiB (VmRSS); -1 when it cannot be read.
long ResidentKiB(const QProcess& p) {
    QFile status(QStringLiteral("/proc/%1/status").arg(p.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Counts the signals a client of the bus is handed, from any sender.
class SignalCounter : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void onSignal() { ++count; }
};

// Another user floods the system bus with logind's wake-up signal, and another program the
// session bus with the notification server's ActionInvoked for every small id (the tray's
// notices have such ids): the tray hears neither, answers a second start within a second,
// keeps its memory and ends within two seconds of SIGTERM, saving its settings.
TEST_F(TrayProcess, SpoofedWakeUpsAndNoticeActionsBotherItNot) {
    constexpr int kFlood = 20000;
    almanix::testing::PrivateBus system(almanix::testing::PrivateBus::Kind::System);
    almanix::testing::PrivateBus session(almanix::testing::PrivateBus::Kind::Session);
    if (system.address().isEmpty() || session.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon (scripts/install-deps.sh)";
    QDBusConnection logind = system.client("logind");
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    m_env.insert("DBUS_SYSTEM_BUS_ADDRESS", system.address());
    m_env.insert("DBUS_SESSION_BUS_ADDRESS", session.address());
    auto p = Start();
    ASSERT_TRUE(WaitForChannel(*p, 30000)) << p->readAllStandardError().toStdString();
    // The day sheet open, as after a first second start: its memory is part of the idle figure.
    ASSERT_TRUE(almanix::platform::RequestDaySheet(m_dir.filePath("run"), QString(), 30000));
    QThread::msleep(1500);
    const long idle = ResidentKiB(*p);
    ASSERT_GT(idle, 0);

    QDBusConnection otherUser = system.client("other-user");
    QDBusConnection otherProgram = session.client("other-program");
    SignalCounter systemWitness, sessionWitness;
    ASSERT_TRUE(system.client("system-witness")
                    .connect(QString(), "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                             "PrepareForSleep", &systemWitness, SLOT(onSignal())));
    ASSERT_TRUE(session.client("session-witness")
                    .connect(QString(), "/org/freedesktop/Notifications",
                             "org.freedesktop.Notifications", "ActionInvoked", &sessionWitness,
                             SLOT(onSignal())));
    QDBusMessage wakeUp = QDBusMessage::createSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    wakeUp << false;
    for (int i = 0; i < kFlood; ++i) {
        ASSERT_TRUE(otherUser.send(wakeUp));
        QDBusMessage action = QDBusMessage::createSignal(
            "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
        action << static_cast<uint>(i % 100 + 1) << QStringLiteral("default");
        ASSERT_TRUE(otherProgram.send(action));
    }
    // While the flood is under way.
    QElapsedTimer answer;
    answer.start();
    EXPECT_TRUE(almanix::platform::RequestDaySheet(m_dir.filePath("run"), QString(), 1000));
    const qint64 duringFlood = answer.elapsed();
    ASSERT_TRUE(WaitFor(
        [&] { return systemWitness.count == kFlood && sessionWitness.count == kFlood; }, 30000))
        << systemWitness.count << " and " << sessionWitness.count << " signals handed over";
    answer.restart();
    EXPECT_TRUE(almanix::platform::RequestDaySheet(m_dir.filePath("run"), QString(), 1000));
    const qint64 afterFlood = answer.elapsed();
    QThread::msleep(500);
    const long flooded = ResidentKiB(*p);
    EXPECT_LT(flooded - idle, 5 * 1024) << "idle " << idle << " KiB, flooded " << flooded << " KiB";

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    const qint64 ending = sinceSignal.elapsed();
    EXPECT_LT(ending, 2000);
    EXPECT_EQ(p->exitCode(), 0);
    ExpectFirstExitSettings();
    std::printf("[ FIGURE   ] second start answered in %lld ms during the flood, %lld ms after; "
                "memory %ld KiB idle, %ld KiB after %d + %d signals; SIGTERM to exit %lld ms\n",
                static_cast<long long>(duringFlood), static_cast<long long>(afterFlood), idle,
                flooded, kFlood, kFlood, static_cast<long long>(ending));
}

// What is at the reminders' state file's place and is no file (a pipe, a device): the tray
// neither waits on it nor reads it without end; it starts, answers a second start and says why.
TEST_F(TrayProcess, APipeOrADeviceAsItsStateFileNeitherBlocksNorFillsIt) {
    const QByteArray state = QFile::encodeName(m_dir.filePath("bin/almanix.rappels"));
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"named pipe", [&] { return ::mkfifo(state.constData(), 0600) == 0; }},
        {"link to /dev/zero", [&] { return ::symlink("/dev/zero", state.constData()) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(state.constData());
        ASSERT_TRUE(c.make());
        auto p = Start();
        EXPECT_TRUE(almanix::platform::RequestDaySheet(m_dir.filePath("run"), QString(), 30000))
            << p->readAllStandardError().toStdString();
        EXPECT_LT(ResidentKiB(*p), 200 * 1024);
        Signal(*p, SIGTERM);
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_TRUE(p->readAllStandardError().contains("ce n'est pas un fichier ordinaire"));
    }
}

// A runtime folder too deep for a local socket's path: the running copy listens in the next
// folder, where a second start finds it.
TEST_F(TrayProcess, ARuntimeFolderTooDeepForTheSocketStillAnswersSecondStarts) {
    const QString deep = m_dir.filePath("run/") + QString(100, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_EQ(chmod(QFile::encodeName(deep).constData(), 0700), 0);
    m_env.insert("XDG_RUNTIME_DIR", deep);
    auto p = Start();
    const QString lockFolder = m_dir.filePath("tmp/almanix-%1").arg(geteuid());
    EXPECT_TRUE(almanix::platform::RequestDaySheet(lockFolder, QString(), 30000))
        << p->readAllStandardError().toStdString();
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_FALSE(p->readAllStandardError().contains("trop long"));
}

// Every lock folder too deep: the program runs and says, in French, that a second start will
// not show its day sheet.
TEST_F(TrayProcess, EveryLockFolderTooDeepForTheSocketIsSaid) {
    const QString deep = QString(100, QLatin1Char('d'));
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"}) {
        const QString folder = m_dir.filePath(QString::fromLatin1(variable)) + '/' + deep;
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0700), 0);
        m_env.insert(QString::fromLatin1(variable), folder);
    }
    auto p = Start();
    QDeadlineTimer deadline(30000);
    QByteArray err;
    while (!err.contains('\n') && p->state() == QProcess::Running && !deadline.hasExpired()) {
        p->waitForReadyRead(100);
        err += p->readAllStandardError();
    }
    EXPECT_TRUE(QString::fromUtf8(err).startsWith(
        QStringLiteral("Almanix : le chemin de son canal dans « ")))
        << err.toStdString();
    EXPECT_TRUE(err.contains("est trop long ; démarrer le programme à nouveau n'en montrera pas "
                             "la feuille du jour.\n"))
        << err.toStdString();
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0);
    ExpectFirstExitSettings();
}

// Qt's own messages, its debugging lines included, reach stderr in the program's form.
TEST_F(TrayProcess, QtsMessagesAreOneLineEachInTheProgramsForm) {
    m_env.insert("QT_DEBUG_PLUGINS", "1");
    auto p = Start();
    ASSERT_TRUE(WaitForChannel(*p, 30000)) << p->readAllStandardError().toStdString();
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(p->readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.filter(QStringLiteral("Almanix : trace de Qt, en anglais : « ")).isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Almanix : "))) << line.toStdString();
}

// With no private folder to be had, the program says so in French and runs without the lock.
TEST_F(TrayProcess, NoPrivateFolderForTheLockIsSaid) {
    ASSERT_EQ(chmod(QFile::encodeName(m_dir.filePath("run")).constData(), 0777), 0);
    const QString temp = m_dir.filePath("tmp/almanix-%1").arg(geteuid());
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_EQ(chmod(QFile::encodeName(temp).constData(), 0777), 0);
    const QString cache = m_dir.filePath("home/.cache/almanix");
    ASSERT_TRUE(QDir().mkpath(cache));
    ASSERT_EQ(chmod(QFile::encodeName(cache).constData(), 0755), 0);

    auto p = Start();
    QThread::msleep(1500);
    ASSERT_EQ(p->state(), QProcess::Running);
    Signal(*p, SIGTERM);
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0);
    const QString err = QString::fromUtf8(p->readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral(
        "Almanix : aucun dossier privé sûr pour le verrou, le programme démarre sans lui")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("run/almanix.lock")));
}

} // namespace

#include "trayprocess_test.moc"
