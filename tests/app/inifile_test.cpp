#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "app/inifile.h"
#include "app/numbertext.h"
#include "app/preferences.h"
#include "platform/sessionenvironment.h"
#include "tests/support/full_disk.h"

namespace almanix {
namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The file a first exit writes with the defaults, byte for byte (0xB0 is the degree sign).
const QByteArray kFirstExitFile = "[prefs]\r\n"
                                  "devise=Francs (Fr)\r\n"
                                  "valeur=6.55957\r\n"
                                  "latitude\xB0=48\r\n"
                                  "latitude'=50\r\n"
                                  "longitude\xB0=-2\r\n"
                                  "longitude'=20\r\n"
                                  "ville=Paris\r\n";

// Points the program's almanix.ini at a fresh temporary folder.
class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("almanix.ini");
        SetPreferencesPath(path_);
    }
    void TearDown() override { SetPreferencesPath(QString()); }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(PreferencesFile, FirstRunUsesDefaultsAndWritesTheExampleFileAtExit) {
    QString error = "stale";
    const Preferences prefs = LoadPreferences(&error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(prefs.devise, "Francs (Fr)");
    EXPECT_EQ(prefs.ville, "Paris");
    EXPECT_DOUBLE_EQ(prefs.valeur, 6.55957);
    EXPECT_EQ(prefs.latitudeDeg, 48);
    EXPECT_EQ(prefs.latitudeMin, 50);
    EXPECT_EQ(prefs.longitudeDeg, -2);
    EXPECT_EQ(prefs.longitudeMin, 20);
    EXPECT_FALSE(QFile::exists(path_));

    EXPECT_FALSE(SavePreferencesAtExit(prefs).has_value());
    EXPECT_EQ(ReadBytes(path_), kFirstExitFile);
}

TEST_F(PreferencesFile, AnExistingFileIsNeitherCompletedNorChangedAtExit) {
    WriteBytes(path_, "[prefs]\nville=Lyon\n");
    Preferences prefs = LoadPreferences();
    EXPECT_EQ(prefs.ville, "Lyon");
    EXPECT_EQ(prefs.devise, "Francs (Fr)");
    EXPECT_EQ(prefs.latitudeDeg, 48);
    prefs.devise = "Livres";
    EXPECT_FALSE(SavePreferencesAtExit(prefs).has_value());
    EXPECT_EQ(ReadBytes(path_), QByteArray("[prefs]\nville=Lyon\n"));
}

TEST_F(PreferencesFile, ARateThatIsNotANumberFallsBackAloneAndIsReported) {
    WriteBytes(path_, "[prefs]\r\nvaleur=6,55957\r\nlatitude\xB0=45\r\nville=Lyon\r\n");
    QString error;
    Preferences prefs = LoadPreferences(&error);
    EXPECT_EQ(error, "'6,55957' n'est pas une valeur en virgule flottante correcte");
    EXPECT_DOUBLE_EQ(prefs.valeur, 6.55957);
    EXPECT_EQ(prefs.latitudeDeg, 45);
    EXPECT_EQ(prefs.ville, "Lyon");

    WriteBytes(path_, "[prefs]\r\nvaleur=\r\n");
    LoadPreferences(&error);
    EXPECT_EQ(error, "'' n'est pas une valeur en virgule flottante correcte");

    WriteBytes(path_, "[prefs]\r\nvaleur=6.56\r\nlatitude\xB0=abc\r\n");
    prefs = LoadPreferences(&error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_DOUBLE_EQ(prefs.valeur, 6.56);
    EXPECT_EQ(prefs.latitudeDeg, 48);
}

TEST_F(PreferencesFile, DegreeKeysAreFoundInBothEncodings) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"Windows-1252", "[PREFS]\r\nLatitude\xB0=43\r\nlongitude\xB0=-5\r\nville=N\xEEmes\r\n"},
        {"UTF-8", "[prefs]\nlatitude\xC2\xB0=43\nlongitude\xC2\xB0=-5\nville=N\xC3\xAEmes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path_, c.bytes);
        const Preferences prefs = LoadPreferences();
        EXPECT_EQ(prefs.latitudeDeg, 43);
        EXPECT_EQ(prefs.longitudeDeg, -5);
        EXPECT_EQ(prefs.ville, QString::fromUtf8("Nîmes"));
    }
}

TEST_F(PreferencesFile, OptionsWriteKeepsOtherLinesAndReplacesKeysInPlace) {
    WriteBytes(path_, "; mes réglages\r\n[autre]\r\nville=Lille\r\n[Prefs]\r\nVILLE=Lyon\r\n"
                      "ville=Brest\r\ncouleur=bleu\r\n\r\n[fin]\r\nx=1\r\n");
    Preferences prefs = LoadPreferences();
    EXPECT_EQ(prefs.ville, "Lyon"); // the first key of the first matching section
    prefs.devise = "Dollars";
    prefs.ville = "Nantes";
    ASSERT_FALSE(SavePreferencesFromOptions(prefs, "1.1").has_value());
    EXPECT_EQ(ReadBytes(path_), QByteArray("; mes réglages\r\n[autre]\r\nville=Lille\r\n[Prefs]\r\n"
                                           "ville=Nantes\r\nville=Brest\r\ncouleur=bleu\r\n"
                                           "devise=Dollars\r\nvaleur=1.1\r\n"
                                           "latitude\xB0=48\r\nlatitude'=50\r\n"
                                           "longitude\xB0=-2\r\nlongitude'=20\r\n"
                                           "\r\n[fin]\r\nx=1\r\n")
                                    .replace("réglages", "r\xE9glages"));
}

TEST_F(PreferencesFile, ACityWindows1252CannotHoldMakesTheFileUtf8) {
    Preferences prefs;
    prefs.ville = QString::fromUtf8("Łódź");
    ASSERT_FALSE(SavePreferencesFromOptions(prefs, "6.55957").has_value());
    const QByteArray bytes = ReadBytes(path_);
    EXPECT_TRUE(bytes.contains("latitude\xC2\xB0=48"));
    EXPECT_TRUE(bytes.contains("ville=\xC5\x81\xC3\xB3"
                               "d\xC5\xBA"));
    EXPECT_EQ(LoadPreferences().ville, QString::fromUtf8("Łódź"));
    EXPECT_EQ(LoadPreferences().latitudeDeg, 48);
}

TEST_F(PreferencesFile, LineBreaksInAValueCannotAddKeysOrSections) {
    Preferences prefs;
    prefs.ville = "Paris\r\n[prefs]\nlatitude\xB0=0";
    prefs.devise = QString("Euro") + QChar(0) + "s";
    ASSERT_FALSE(SavePreferencesFromOptions(prefs, "1\n2").has_value());
    const QByteArray bytes = ReadBytes(path_);
    EXPECT_EQ(bytes.count("\n"), 8);
    EXPECT_FALSE(bytes.contains('\0'));
    QString error;
    const Preferences back = LoadPreferences(&error);
    EXPECT_EQ(back.latitudeDeg, 48);
    EXPECT_EQ(back.devise, "Euro s");
    EXPECT_EQ(back.ville, "Paris  [prefs] latitude\xB0=0");
    EXPECT_FALSE(error.isEmpty()); // "1 2" is not a number
}

TEST_F(PreferencesFile, AFailedWriteIsReportedAndChangesNothing) {
    // A folder in place of the file's parent fails for every user, root included.
    const QString blocked = dir_.filePath("plain-file/almanix.ini");
    WriteBytes(dir_.filePath("plain-file"), "x");
    SetPreferencesPath(blocked);
    EXPECT_EQ(SavePreferencesAtExit(Preferences()),
              QString("Impossible d'écrire dans %1").arg(blocked));
    EXPECT_EQ(ReadBytes(dir_.filePath("plain-file")), QByteArray("x"));
}

TEST_F(PreferencesFile, AReadOnlyFolderKeepsItsFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    WriteBytes(path_, "[prefs]\r\nville=Lyon\r\n");
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
    Preferences prefs;
    prefs.ville = "Nantes";
    EXPECT_EQ(SavePreferencesFromOptions(prefs, "1"),
              QString("Impossible d'écrire dans %1").arg(path_));
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadBytes(path_), QByteArray("[prefs]\r\nville=Lyon\r\n"));
}

TEST_F(PreferencesFile, TheConfigFolderIsCreatedOnFirstSave) {
    const QString nested = dir_.filePath("config/almanix/almanix.ini");
    SetPreferencesPath(nested);
    ASSERT_FALSE(SavePreferencesAtExit(Preferences()).has_value());
    EXPECT_EQ(ReadBytes(nested), kFirstExitFile);
}

// What is at a path, without opening it: its kind, a link's target, a plain file's bytes.
QString Snapshot(const QString& path) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(entry.st_mode))
        return QStringLiteral("link to ") + QFile::symLinkTarget(path) + QStringLiteral(" of ") +
               QString::number(entry.st_uid);
    if (S_ISFIFO(entry.st_mode))
        return QStringLiteral("pipe");
    if (S_ISREG(entry.st_mode))
        return QStringLiteral("file ") + QString::fromLatin1(ReadBytes(path).toHex());
    return QStringLiteral("other");
}

void ExpectDefaults(const Preferences& prefs) {
    const Preferences defaults;
    EXPECT_EQ(prefs.devise, defaults.devise);
    EXPECT_EQ(prefs.ville, defaults.ville);
    EXPECT_EQ(prefs.valeur, defaults.valeur);
    EXPECT_EQ(prefs.latitudeDeg, defaults.latitudeDeg);
    EXPECT_EQ(prefs.latitudeMin, defaults.latitudeMin);
    EXPECT_EQ(prefs.longitudeDeg, defaults.longitudeDeg);
    EXPECT_EQ(prefs.longitudeMin, defaults.longitudeMin);
}

// Files that must not be read: the loader neither blocks nor grows without bound, tells why and
// uses the defaults; neither save replaces them or follows them.
TEST_F(PreferencesFile, HostileFilesAreReportedAndKept) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("secret.ini");
    WriteBytes(target, "[prefs]\r\nville=Cible\r\n");
    struct Case {
        const char* name;
        std::function<bool(const QString& path)> make; // false: cannot be made by this user
        QString reason;
    };
    const Case cases[] = {
        {"named pipe",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; },
         "ce n'est pas un fichier ordinaire"},
        {"link to /dev/zero", [](const QString& path) { return QFile::link("/dev/zero", path); },
         "ce n'est pas un fichier ordinaire"},
        {"folder", [](const QString& path) { return QDir().mkpath(path); },
         "ce n'est pas un fichier ordinaire"},
        {"over 1 MiB of line ends",
         [](const QString& path) {
             WriteBytes(path, "[prefs]\r\nville=Lyon\r\n" + QByteArray(1024 * 1024, '\n'));
             return true;
         },
         "le fichier dépasse 1 Mio"},
        // Beside a portable copy, where others may write: a link another user planted.
        {"link of another user",
         [&target](const QString& path) {
             return ::geteuid() == 0 && QFile::link(target, path) &&
                    ::lchown(QFile::encodeName(path), 65534, 65534) == 0;
         },
         "lien symbolique d'un autre utilisateur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path_);
        QDir(path_).removeRecursively();
        if (!c.make(path_)) {
            std::printf("[ SKIPPED  ] %s: needs root\n", c.name);
            continue;
        }
        const QString before = Snapshot(path_);
        const auto entries = testing::FolderEntries(dir_.path().toStdString());
        const QString targetBefore = Snapshot(target);
        ::alarm(20); // a blocking read ends the test instead of hanging it
        QString error;
        QStringList warnings;
        Preferences prefs = LoadPreferences(&error, &warnings);
        ::alarm(0);
        ExpectDefaults(prefs);
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(warnings, QStringList{"Impossible de lire " + path_ + " : " + c.reason +
                                        " ; les réglages par défaut sont utilisés"});

        EXPECT_FALSE(SavePreferencesAtExit(prefs).has_value());
        EXPECT_EQ(Snapshot(path_), before);
        prefs.ville = "Nantes";
        EXPECT_EQ(SavePreferencesFromOptions(prefs, "7"),
                  "Impossible d'écrire dans " + path_ + " : " + c.reason);
        EXPECT_EQ(Snapshot(path_), before);
        EXPECT_EQ(Snapshot(target), targetBefore);
        EXPECT_EQ(testing::FolderEntries(dir_.path().toStdString()), entries);
    }
}

// Files as old editors and other tools leave them, and values out of their range: what can be
// read is read, what is refused keeps its default and is told, and an options save sticks.
TEST_F(PreferencesFile, HostileContentIsReadSafely) {
    struct Case {
        const char* name;
        QByteArray bytes;
        qint32 latitudeDeg, latitudeMin, longitudeDeg, longitudeMin;
        QString ville;
        QString error;
        QString warning; // %1: the path
    };
    const Case cases[] = {
        {"byte-order mark, then Windows-1252",
         "\xEF\xBB\xBF[prefs]\r\nville=N\xEEmes\r\n"
         "latitude\xB0=43\r\n",
         43, 50, -2, 20, "Nîmes", "", ""},
        {"three byte-order marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[prefs]\nville=Lyon\nlongitude\xC2\xB0=-4\n", 48, 50,
         -4, 20, "Lyon", "", ""},
        {"UTF-8 keys, Windows-1252 city", "[prefs]\nlatitude\xC2\xB0=43\nville=N\xEEmes\n", 43, 50,
         -2, 20, "Nîmes", "", ""},
        {"NUL, CR and a control character in the city",
         QByteArray("[prefs]\r\nville=Ly\0on\rRh\x01ne\r\n", 30), 48, 50, -2, 20, "Ly on Rh ne", "",
         ""},
        {"latitude 1000", "[prefs]\r\nlatitude\xB0=1000\r\nlongitude\xB0=5\r\nville=Lyon\r\n", 48,
         50, -2, 20, "Lyon", "",
         "Position hors limites dans %1 (latitude 1000° 50', longitude 5° 20') : la position de "
         "Paris est utilisée"},
        {"minutes 2147483647", "[prefs]\r\nlatitude'=2147483647\r\n", 48, 50, -2, 20, "Paris", "",
         "Position hors limites dans %1 (latitude 48° 2147483647', longitude -2° 20') : la "
         "position de Paris est utilisée"},
        {"latitude 90 30", "[prefs]\r\nlatitude\xB0=90\r\nlatitude'=30\r\n", 48, 50, -2, 20,
         "Paris", "",
         "Position hors limites dans %1 (latitude 90° 30', longitude -2° 20') : la position de "
         "Paris est utilisée"},
        {"longitude -181", "[prefs]\r\nlongitude\xB0=-181\r\n", 48, 50, -2, 20, "Paris", "",
         "Position hors limites dans %1 (latitude 48° 50', longitude -181° 20') : la position "
         "de Paris est utilisée"},
        {"negative minutes", "[prefs]\r\nlongitude'=-1\r\n", 48, 50, -2, 20, "Paris", "",
         "Position hors limites dans %1 (latitude 48° 50', longitude -2° -1') : la position de "
         "Paris est utilisée"},
        {"the limits themselves",
         "[prefs]\r\nlatitude\xB0=-90\r\nlatitude'=0\r\nlongitude\xB0=180\r\nlongitude'=60\r\n",
         -90, 0, 180, 60, "Paris", "", ""},
        {"rate 0", "[prefs]\r\nvaleur=0\r\nville=Lyon\r\n", 48, 50, -2, 20, "Lyon",
         "'0' n'est pas un taux correct : le taux doit être un nombre positif", ""},
        {"rate -1", "[prefs]\r\nvaleur=-1\r\n", 48, 50, -2, 20, "Paris",
         "'-1' n'est pas un taux correct : le taux doit être un nombre positif", ""},
        {"rate inf", "[prefs]\r\nvaleur=inf\r\n", 48, 50, -2, 20, "Paris",
         "'inf' n'est pas une valeur en virgule flottante correcte", ""},
        {"rate nan", "[prefs]\r\nvaleur=nan\r\n", 48, 50, -2, 20, "Paris",
         "'nan' n'est pas une valeur en virgule flottante correcte", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path_, c.bytes);
        QString error;
        QStringList warnings;
        Preferences prefs = LoadPreferences(&error, &warnings);
        EXPECT_EQ(prefs.latitudeDeg, c.latitudeDeg);
        EXPECT_EQ(prefs.latitudeMin, c.latitudeMin);
        EXPECT_EQ(prefs.longitudeDeg, c.longitudeDeg);
        EXPECT_EQ(prefs.longitudeMin, c.longitudeMin);
        EXPECT_EQ(prefs.ville, c.ville);
        if (!c.error.isEmpty()) {
            EXPECT_DOUBLE_EQ(prefs.valeur, 6.55957);
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(warnings,
                  c.warning.isEmpty() ? QStringList() : QStringList{c.warning.arg(path_)});

        prefs.ville = "Nantes";
        ASSERT_FALSE(SavePreferencesFromOptions(prefs, "7").has_value());
        const Preferences back = LoadPreferences(&error, &warnings);
        EXPECT_EQ(back.ville, "Nantes");
        EXPECT_EQ(back.valeur, 7);
        EXPECT_EQ(back.latitudeDeg, c.latitudeDeg);
        EXPECT_TRUE(error.isEmpty() && warnings.isEmpty()) << warnings.join('\n').toStdString();
        EXPECT_EQ(ReadBytes(path_).toLower().count("[prefs]"), 1);
    }
}

// A link of the user's own keeps working: the file it leads to is replaced whole (a new file
// renamed over it, never written through). Links of others are trusted only in the user's
// configuration folder.
TEST_F(PreferencesFile, LinksAreFollowedOnlyWhenTrusted) {
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("real")));
    const QString real = dir_.filePath("real/almanix.ini");
    WriteBytes(real, "[prefs]\r\nville=Lyon\r\n");
    ASSERT_TRUE(QFile::link("real/almanix.ini", path_));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(real), &before), 0);
    Preferences prefs = LoadPreferences();
    EXPECT_EQ(prefs.ville, "Lyon");
    prefs.ville = "Nantes";
    ASSERT_FALSE(SavePreferencesFromOptions(prefs, "7").has_value());
    EXPECT_EQ(QFile::symLinkTarget(path_), real);
    EXPECT_EQ(LoadPreferences().ville, "Nantes");
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(real), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(testing::FolderEntries(dir_.filePath("real").toStdString()),
              std::vector<std::string>{"almanix.ini"});

    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root";
    QProcessEnvironment env;
    env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
    platform::SetSessionEnvironment(env);
    const QString own = dir_.filePath("config/almanix/almanix.ini");
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("config/almanix")));
    ASSERT_TRUE(QFile::link(real, own));
    ASSERT_EQ(::lchown(QFile::encodeName(own), 65534, 65534), 0);
    SetPreferencesPath(own);
    QStringList warnings;
    EXPECT_EQ(LoadPreferences(nullptr, &warnings).ville, "Nantes");
    EXPECT_TRUE(warnings.isEmpty());
    platform::ResetSessionEnvironment();
}

// A disk that takes no more: the old file stays whole (or no file appears), nothing is left
// behind, and the failure is told.
TEST_F(PreferencesFile, FullDiskKeepsTheOldFileAndIsReported) {
    enum class Disk { SizeLimitZero, SizeLimitMidway, FullTmpfs };
    enum class Save { Options, Exit };
    const struct {
        const char* name;
        Disk disk;
        Save save;
    } cases[] = {
        {"size limit 0, options", Disk::SizeLimitZero, Save::Options},
        {"size limit 0, exit", Disk::SizeLimitZero, Save::Exit},
        {"size limit midway, options", Disk::SizeLimitMidway, Save::Options},
        {"size limit midway, exit", Disk::SizeLimitMidway, Save::Exit},
        {"full tmpfs, options", Disk::FullTmpfs, Save::Options},
        {"full tmpfs, exit", Disk::FullTmpfs, Save::Exit},
    };
    const QByteArray good = "[prefs]\r\nvaleur=7\r\nville=Lyon\r\n";
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir_.filePath(QString::number(++row));
        std::optional<testing::SmallTmpfs> tmpfs;
        if (c.disk == Disk::FullTmpfs) {
            tmpfs.emplace(folder.toStdString());
            if (!tmpfs->mounted())
                GTEST_SKIP() << "a small tmpfs needs root and mount()";
        }
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/almanix.ini";
        SetPreferencesPath(path);
        if (c.save == Save::Options) {
            WriteBytes(path, good);
        }
        if (tmpfs) {
            ASSERT_TRUE(tmpfs->Fill());
        }
        const auto entries = testing::FolderEntries(folder.toStdString());
        Preferences prefs;
        prefs.ville = "Nantes";
        std::optional<QString> error;
        {
            std::optional<testing::FileSizeLimit> limit;
            if (c.disk == Disk::SizeLimitZero)
                limit.emplace(0);
            if (c.disk == Disk::SizeLimitMidway)
                limit.emplace(40);
            error = c.save == Save::Options ? SavePreferencesFromOptions(prefs, "6.55957")
                                            : SavePreferencesAtExit(prefs);
        }
        EXPECT_EQ(error,
                  "Impossible d'écrire dans " + path + " : " +
                      (c.disk == Disk::FullTmpfs ? "disque plein" : "taille de fichier limitée"));
        EXPECT_EQ(testing::FolderEntries(folder.toStdString()), entries);
        if (c.save == Save::Options) {
            EXPECT_EQ(ReadBytes(path), good);
        } else {
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
}

TEST(PreferencesLocation, BesideTheExecutableWhenPossibleElseInTheConfigHome) {
    EXPECT_EQ(ChoosePreferencesPath("/opt/almanix", true, false, "/home/u/.config"),
              "/opt/almanix/almanix.ini");
    EXPECT_EQ(ChoosePreferencesPath("/opt/almanix", false, true, "/home/u/.config"),
              "/opt/almanix/almanix.ini");
    EXPECT_EQ(ChoosePreferencesPath("/usr/bin", false, false, "/home/u/.config"),
              "/home/u/.config/almanix/almanix.ini");
}

TEST(PreferencesLocation, AnInstalledCopyUsesTheConfigHomeEvenWhenItsFolderIsWritable) {
    QTemporaryDir prefix;
    const QString bin = prefix.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    QProcessEnvironment env;
    env.insert("XDG_CONFIG_HOME", prefix.filePath("config"));
    platform::SetSessionEnvironment(env);
    EXPECT_EQ(PreferencesPathFor(bin), bin + "/almanix.ini"); // a portable copy
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("share/almanix")));
    EXPECT_EQ(PreferencesPathFor(bin), prefix.filePath("config/almanix/almanix.ini"));
    WriteBytes(bin + "/almanix.ini", kFirstExitFile); // a file beside it still wins
    EXPECT_EQ(PreferencesPathFor(bin), bin + "/almanix.ini");
    platform::ResetSessionEnvironment();
}

TEST(IniFileSemantics, SectionAppendedAndQuotesAndBlanksRemovedOnRead) {
    IniFile ini = IniFile::FromBytes("[a]\nk =  \"quoted value\"  \nj='x\n");
    EXPECT_EQ(ini.ReadString("A", "K", "d"), "quoted value");
    EXPECT_EQ(ini.ReadString("a", "j", "d"), "'x");
    EXPECT_EQ(ini.ReadString("b", "k", "d"), "d");
    ini.WriteInteger("b", "n", -7);
    EXPECT_EQ(ini.ToBytes(),
              QByteArray("[a]\r\nk =  \"quoted value\"  \r\nj='x\r\n[b]\r\nn=-7\r\n"));
}

TEST(NumberText, IntegersInDecimalAndHexadecimal) {
    const struct {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {
        {"48", 48},
        {" -2 ", -2},
        {"+7", 7},
        {"0x1F", 31},
        {"0X10", 16},
        {"$A", 10},
        {"0xFFFFFFFF", -1},
        {"0x100000000", {}},
        {"0x", {}},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"12abc", {}},
        {"", {}},
        {"4 8", {}},
        {"1.5", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIntegerText(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(NumberText, FloatsUseThePointWhateverTheLocale) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"6.55957", 6.55957}, {" 6.56 ", 6.56}, {"-1", -1.0},     {"+.5", 0.5},
        {"5.", 5.0},          {"1e3", 1000.0},  {"2.5E-1", 0.25}, {"6,55957", {}},
        {"1,000", {}},        {"", {}},         {".", {}},        {"1e", {}},
        {"nan", {}},          {"inf", {}},      {"1e999", {}},    {"0x10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloatText(QString::fromLatin1(c.text)), c.value);
    }
}

} // namespace
} // namespace almanix
