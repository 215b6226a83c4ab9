// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/preferences.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/full_disk.h"
#include "support/tempfolder.h"

namespace almanix {
namespace {

using namespace std::string_literals;

using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

// The file a first exit writes with the defaults, byte for byte (0xB0 is the degree sign).
const std::string kFirstExitFile = "[prefs]\r\n"
                                   "devise=Francs (Fr)\r\n"
                                   "valeur=6.55957\r\n"
                                   "latitude\xB0=48\r\n"
                                   "latitude'=50\r\n"
                                   "longitude\xB0=-2\r\n"
                                   "longitude'=20\r\n"
                                   "ville=Paris\r\n";

constexpr Position kParis{48, 50, -2, 20};

// almanix.ini in a fresh temporary folder.
class PreferencesOnDisk : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.valid()); }

    testing::TempFolder m_dir;
    std::string m_path = m_dir.filePath("almanix.ini");
    PreferencesFile m_file{m_path};
};

TEST_F(PreferencesOnDisk, FirstRunUsesDefaultsAndWritesTheExampleFileAtExit) {
    const LoadedPreferences loaded = LoadPreferences(m_file);
    EXPECT_TRUE(loaded.problems.empty());
    const Preferences& prefs = loaded.preferences;
    EXPECT_EQ(prefs.devise, "Francs (Fr)");
    EXPECT_EQ(prefs.ville, "Paris");
    EXPECT_DOUBLE_EQ(prefs.valeur, 6.55957);
    EXPECT_EQ(prefs.position, kParis);
    EXPECT_FALSE(fs::exists(m_path));

    EXPECT_FALSE(SavePreferencesAtExit(m_file, prefs).has_value());
    EXPECT_EQ(ReadBytes(m_path), kFirstExitFile);
}

TEST_F(PreferencesOnDisk, AnExistingFileIsNeitherCompletedNorChangedAtExit) {
    WriteBytes(m_path, "[prefs]\nville=Lyon\n");
    Preferences prefs = LoadPreferences(m_file).preferences;
    EXPECT_EQ(prefs.ville, "Lyon");
    EXPECT_EQ(prefs.devise, "Francs (Fr)");
    EXPECT_EQ(prefs.position.latitudeDeg, 48);
    prefs.devise = "Livres";
    EXPECT_FALSE(SavePreferencesAtExit(m_file, prefs).has_value());
    EXPECT_EQ(ReadBytes(m_path), "[prefs]\nville=Lyon\n");
}

TEST_F(PreferencesOnDisk, ARateThatIsNotANumberFallsBackAloneAndIsReported) {
    WriteBytes(m_path, "[prefs]\r\nvaleur=6,55957\r\nlatitude\xB0=45\r\nville=Lyon\r\n");
    LoadedPreferences loaded = LoadPreferences(m_file);
    EXPECT_EQ(loaded.problems,
              (std::vector<Problem>{Problem{ProblemCode::RateNotANumber, "6,55957"}}));
    EXPECT_DOUBLE_EQ(loaded.preferences.valeur, 6.55957);
    EXPECT_EQ(loaded.preferences.position.latitudeDeg, 45);
    EXPECT_EQ(loaded.preferences.ville, "Lyon");

    WriteBytes(m_path, "[prefs]\r\nvaleur=\r\n");
    EXPECT_EQ(LoadPreferences(m_file).problems,
              (std::vector<Problem>{Problem{ProblemCode::RateNotANumber, ""}}));

    WriteBytes(m_path, "[prefs]\r\nvaleur=6.56\r\nlatitude\xB0=abc\r\n");
    loaded = LoadPreferences(m_file);
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_DOUBLE_EQ(loaded.preferences.valeur, 6.56);
    EXPECT_EQ(loaded.preferences.position.latitudeDeg, 48);
}

TEST_F(PreferencesOnDisk, DegreeKeysAreFoundInBothEncodings) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Windows-1252", "[PREFS]\r\nLatitude\xB0=43\r\nlongitude\xB0=-5\r\nville=N\xEEmes\r\n"},
        {"UTF-8", "[prefs]\nlatitude\xC2\xB0=43\nlongitude\xC2\xB0=-5\nville=N\xC3\xAEmes\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_path, c.bytes);
        const Preferences prefs = LoadPreferences(m_file).preferences;
        EXPECT_EQ(prefs.position.latitudeDeg, 43);
        EXPECT_EQ(prefs.position.longitudeDeg, -5);
        EXPECT_EQ(prefs.ville, "Nîmes");
    }
}

TEST_F(PreferencesOnDisk, OptionsWriteKeepsOtherLinesAndReplacesKeysInPlace) {
    WriteBytes(m_path, "; mes réglages\r\n[autre]\r\nville=Lille\r\n[Prefs]\r\nVILLE=Lyon\r\n"
                       "ville=Brest\r\ncouleur=bleu\r\n\r\n[fin]\r\nx=1\r\n");
    Preferences prefs = LoadPreferences(m_file).preferences;
    EXPECT_EQ(prefs.ville, "Lyon"); // the first key of the first matching section
    prefs.devise = "Dollars";
    prefs.ville = "Nantes";
    ASSERT_FALSE(SavePreferencesFromOptions(m_file, prefs, "1.1").has_value());
    EXPECT_EQ(ReadBytes(m_path), "; mes r\xE9glages\r\n[autre]\r\nville=Lille\r\n[Prefs]\r\n"
                                 "ville=Nantes\r\nville=Brest\r\ncouleur=bleu\r\n"
                                 "devise=Dollars\r\nvaleur=1.1\r\n"
                                 "latitude\xB0=48\r\nlatitude'=50\r\n"
                                 "longitude\xB0=-2\r\nlongitude'=20\r\n"
                                 "\r\n[fin]\r\nx=1\r\n");
}

// The region, the sky panel and whether a city set the region, keys older copies ignore: read
// however the region is spelt, an unknown one reported, and written only once they differ from
// their defaults or are there.
TEST_F(PreferencesOnDisk, TheLaterKeysAreReadAndWrittenOnlyWhenNeeded) {
    const struct {
        std::string lines;
        Region region;
        bool skyPanelShown;
        bool unknownRegion;
        bool regionSetByCity = false;
    } reads[] = {
        {"", Region::Metropole, false, false},
        {"r\xE9gion=La R\xE9union\r\nciel=0\r\n", Region::LaReunion, false, false},
        {"R\xC3\xA9GION=alsace-moselle\r\nciel=1\r\n", Region::AlsaceMoselle, true, false},
        {"r\xE9gion=Corse\r\n", Region::Metropole, false, true},
        {"r\xE9gion=Guadeloupe\r\nr\xE9gionville=1\r\n", Region::Guadeloupe, false, false, true},
        {"r\xE9gion=Guadeloupe\r\nr\xE9gionville=0\r\n", Region::Guadeloupe, false, false, false},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.lines);
        WriteBytes(m_path, "[prefs]\r\n" + c.lines);
        const LoadedPreferences loaded = LoadPreferences(m_file);
        EXPECT_EQ(loaded.preferences.region, c.region);
        EXPECT_EQ(loaded.preferences.skyPanelShown, c.skyPanelShown);
        EXPECT_EQ(loaded.preferences.regionSetByCity, c.regionSetByCity);
        const std::vector<Problem> unknown{
            {ProblemCode::UnknownRegion, m_path, FileFault::Unexplained, {}, "Corse"}};
        EXPECT_EQ(loaded.problems, c.unknownRegion ? unknown : std::vector<Problem>{});
    }

    // At the first exit: the defaults leave the file as it always was, others are added.
    fs::remove(m_path);
    Preferences prefs;
    prefs.region = Region::Guyane;
    prefs.skyPanelShown = true;
    prefs.regionSetByCity = true;
    ASSERT_FALSE(SavePreferencesAtExit(m_file, prefs).has_value());
    EXPECT_EQ(ReadBytes(m_path),
              kFirstExitFile + "r\xE9gion=Guyane\r\nciel=1\r\nr\xE9gionville=1\r\n");

    // Back to the defaults from the options: the keys stay, with the default values.
    prefs = Preferences{};
    ASSERT_FALSE(SavePreferencesFromOptions(m_file, prefs, "6.55957").has_value());
    EXPECT_EQ(ReadBytes(m_path),
              kFirstExitFile + "r\xE9gion=M\xE9tropole\r\nciel=0\r\nr\xE9gionville=0\r\n");

    // The panel's choice alone, into the file as it is; with no file it waits for the exit.
    WriteBytes(m_path, "; mine\r\n[prefs]\r\nville=Lyon\r\n");
    ASSERT_FALSE(SaveSkyPanelShown(m_file, false).has_value());
    EXPECT_EQ(ReadBytes(m_path), "; mine\r\n[prefs]\r\nville=Lyon\r\nciel=0\r\n");
    fs::remove(m_path);
    ASSERT_FALSE(SaveSkyPanelShown(m_file, true).has_value());
    EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(PreferencesOnDisk, TheRemindersAreReadWithTheirFallbacksAndWrittenOnlyWhenNeeded) {
    const auto invalid = [&](ProblemCode code, std::string text) {
        return Problem{code, m_path, FileFault::Unexplained, {}, std::move(text)};
    };
    const struct {
        std::string lines;
        ReminderOptions expected;
        std::vector<Problem> problems;
    } reads[] = {
        {"", {}, {}},
        {"rappel_heure=7:05\r\nprenoms= Lucie , ,Marc,Lucy\r\nrappel_ferie=0\r\n"
         "rappel_coucher=30\r\nrappel_heure_doree=15\r\nrappel_lune=1\r\n",
         {{7, 5}, {"Lucie", "Marc", "Lucy"}, false, 30, 15, true},
         {}},
        {"rappel_heure=24:00\r\nrappel_coucher=-5\r\nrappel_heure_doree=beaucoup\r\n",
         {},
         {invalid(ProblemCode::ReminderTimeInvalid, "24:00"),
          invalid(ProblemCode::ReminderMinutesInvalid, "rappel_coucher=-5"),
          invalid(ProblemCode::ReminderMinutesInvalid, "rappel_heure_doree=beaucoup")}},
        {"rappel_heure=8h\r\n", {}, {invalid(ProblemCode::ReminderTimeInvalid, "8h")}},
        {"rappel_heure=12:5\r\n", {}, {invalid(ProblemCode::ReminderTimeInvalid, "12:5")}},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.lines);
        WriteBytes(m_path, "[prefs]\r\n" + c.lines);
        const LoadedPreferences loaded = LoadPreferences(m_file);
        EXPECT_EQ(loaded.preferences.reminders, c.expected);
        EXPECT_EQ(loaded.problems, c.problems);
    }

    // Only what differs from the defaults is added; the values refused keep their line.
    WriteBytes(m_path, "[prefs]\r\nrappel_coucher=-5\r\n; mine\r\n");
    Preferences prefs = LoadPreferences(m_file).preferences;
    prefs.reminders.names = {"D\xC3\xA9sir\xC3\xA9", "Marc"};
    prefs.reminders.time = {21, 30};
    ASSERT_FALSE(SavePreferencesFromOptions(m_file, prefs, "6.55957").has_value());
    const std::string written = ReadBytes(m_path);
    EXPECT_NE(written.find("rappel_coucher=0\r\n; mine\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("rappel_heure=21:30\r\nprenoms=D\xE9sir\xE9,Marc\r\n"),
              std::string::npos)
        << written;
    for (const char* key : {"rappel_ferie", "rappel_heure_doree", "rappel_lune"})
        EXPECT_EQ(written.find(key), std::string::npos) << key;
    EXPECT_EQ(LoadPreferences(m_file).preferences.reminders, prefs.reminders);
}

TEST_F(PreferencesOnDisk, ACityWindows1252CannotHoldIsWrittenInUtf8) {
    Preferences prefs;
    prefs.ville = "Łódź";
    ASSERT_FALSE(SavePreferencesFromOptions(m_file, prefs, "6.55957").has_value());
    const std::string bytes = ReadBytes(m_path);
    EXPECT_NE(bytes.find("latitude\xB0=48"), std::string::npos); // the other lines as before
    EXPECT_NE(bytes.find("ville=\xC5\x81\xC3\xB3"
                         "d\xC5\xBA"),
              std::string::npos);
    const Preferences back = LoadPreferences(m_file).preferences;
    EXPECT_EQ(back.ville, "Łódź");
    EXPECT_EQ(back.position.latitudeDeg, 48);
}

TEST_F(PreferencesOnDisk, LineBreaksInAValueCannotAddKeysOrSections) {
    Preferences prefs;
    prefs.ville = "Paris\r\n[prefs]\nlatitude°=0";
    prefs.devise = std::string("Euro\0s", 6);
    ASSERT_FALSE(SavePreferencesFromOptions(m_file, prefs, "1\n2").has_value());
    const std::string bytes = ReadBytes(m_path);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8);
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    const LoadedPreferences back = LoadPreferences(m_file);
    EXPECT_EQ(back.preferences.position.latitudeDeg, 48);
    EXPECT_EQ(back.preferences.devise, "Euro s");
    EXPECT_EQ(back.preferences.ville, "Paris  [prefs] latitude°=0");
    EXPECT_EQ(back.problems, (std::vector<Problem>{Problem{ProblemCode::RateNotANumber, "1 2"}}));
}

TEST_F(PreferencesOnDisk, AFailedWriteIsReportedAndChangesNothing) {
    // A file in place of the file's folder fails for every user, root included.
    const std::string blocked = m_dir.filePath("plain-file/almanix.ini");
    WriteBytes(m_dir.filePath("plain-file"), "x");
    EXPECT_EQ(SavePreferencesAtExit({blocked}, Preferences()),
              (Problem{ProblemCode::CannotWrite, blocked}));
    EXPECT_EQ(ReadBytes(m_dir.filePath("plain-file")), "x");
}

TEST_F(PreferencesOnDisk, AReadOnlyFolderKeepsItsFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    WriteBytes(m_path, "[prefs]\r\nville=Lyon\r\n");
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0500), 0);
    Preferences prefs;
    prefs.ville = "Nantes";
    EXPECT_EQ(SavePreferencesFromOptions(m_file, prefs, "1"),
              (Problem{ProblemCode::CannotWrite, m_path}));
    ::chmod(m_dir.path().c_str(), 0700);
    EXPECT_EQ(ReadBytes(m_path), "[prefs]\r\nville=Lyon\r\n");
}

// A save killed between writing its new file and renaming it left that file behind: the next
// save removes it when it is old, of our own naming and a plain file.
TEST_F(PreferencesOnDisk, TheNextSaveRemovesOldLeftoversOfAKilledSave) {
    struct Entry {
        std::string name;
        bool old;
        bool removed;
    };
    const std::vector<Entry> entries = {
        {".almanix.ini.1k2z9q", true, true},    {".almanix.ini.0", true, true},
        {".almanix.ini.1k2z9q", false, false},  // another save may be under way
        {".almanix.ini.1K2Z9Q", true, false},   // not a name of ours
        {".almanix.ini.12345678", true, false}, // longer than any of ours
        {".almanix.ini.", true, false},         {".almanix.ini.ab-c", true, false},
        {".other.ini.1k2z9q", true, false},     {"almanix.ini.1k2z9q", true, false},
    };
    const timespec longAgo[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name + (e.old ? " (old)" : " (new)"));
        testing::TempFolder folder;
        const std::string path = folder.filePath("almanix.ini");
        const std::string leftover = folder.filePath(e.name);
        WriteBytes(leftover, "[prefs]\r\nville=");
        if (e.old) {
            ASSERT_EQ(::utimensat(AT_FDCWD, leftover.c_str(), longAgo, 0), 0);
        }
        EXPECT_FALSE(SavePreferencesAtExit({path}, Preferences()).has_value());
        EXPECT_EQ(fs::exists(leftover), !e.removed);
        EXPECT_EQ(ReadBytes(path), kFirstExitFile);
    }
}

// Only plain files are taken for leftovers: an old link or folder of the same name stays.
TEST_F(PreferencesOnDisk, LeftoverNamesThatAreNoPlainFileStay) {
    const timespec longAgo[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    const std::string target = m_dir.filePath("target");
    WriteBytes(target, "x");
    const std::string link = m_dir.filePath(".almanix.ini.abc");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, link.c_str(), longAgo, AT_SYMLINK_NOFOLLOW), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), longAgo, 0), 0);
    const std::string folder = m_dir.filePath(".almanix.ini.def");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), longAgo, 0), 0);
    EXPECT_FALSE(SavePreferencesAtExit(m_file, Preferences()).has_value());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "x");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(PreferencesOnDisk, TheConfigFolderIsCreatedOnFirstSave) {
    const std::string nested = m_dir.filePath("config/almanix/almanix.ini");
    ASSERT_FALSE(SavePreferencesAtExit({nested}, Preferences()).has_value());
    EXPECT_EQ(ReadBytes(nested), kFirstExitFile);
}

// What is at a path, without opening it: its kind, a link's target, a plain file's bytes.
std::string Snapshot(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return "nothing";
    if (S_ISLNK(entry.st_mode))
        return "link to " + fs::read_symlink(path).string() + " of " + std::to_string(entry.st_uid);
    if (S_ISFIFO(entry.st_mode))
        return "pipe";
    if (S_ISREG(entry.st_mode))
        return "file " + ReadBytes(path);
    return "other";
}

void ExpectDefaults(const Preferences& prefs) {
    const Preferences defaults;
    EXPECT_EQ(prefs.devise, defaults.devise);
    EXPECT_EQ(prefs.ville, defaults.ville);
    EXPECT_EQ(prefs.valeur, defaults.valeur);
    EXPECT_EQ(prefs.position, defaults.position);
}

bool MakeLink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

// Files that must not be read: the loader neither blocks nor grows without bound, tells why and
// uses the defaults; neither save replaces them or follows them.
TEST_F(PreferencesOnDisk, HostileFilesAreReportedAndKept) {
    testing::TempFolder elsewhere;
    const std::string target = elsewhere.filePath("secret.ini");
    WriteBytes(target, "[prefs]\r\nville=Cible\r\n");
    const struct {
        const char* name;
        std::function<bool(const std::string& path)> make; // false: cannot be made by this user
        FileFault cause;
    } cases[] = {
        {"named pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
         FileFault::NotPlainFile},
        {"link to /dev/zero", [](const std::string& path) { return MakeLink("/dev/zero", path); },
         FileFault::NotPlainFile},
        {"folder", [](const std::string& path) { return fs::create_directories(path); },
         FileFault::NotPlainFile},
        {"over 1 MiB of line ends",
         [](const std::string& path) {
             return WriteBytes(path, "[prefs]\r\nville=Lyon\r\n" + std::string(1024 * 1024, '\n'));
         },
         FileFault::TooLarge},
        // Beside a portable copy, where others may write: a link another user planted.
        {"link of another user",
         [&target](const std::string& path) {
             return ::geteuid() == 0 && MakeLink(target, path) &&
                    ::lchown(path.c_str(), 65534, 65534) == 0;
         },
         FileFault::OtherUsersLink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_path);
        if (!c.make(m_path)) {
            std::printf("[ SKIPPED  ] %s: needs root\n", c.name);
            continue;
        }
        const std::string before = Snapshot(m_path);
        const auto entries = testing::FolderEntries(m_dir.path());
        const std::string targetBefore = Snapshot(target);
        ::alarm(20); // a blocking read ends the test instead of hanging it
        LoadedPreferences loaded = LoadPreferences(m_file);
        ::alarm(0);
        ExpectDefaults(loaded.preferences);
        EXPECT_EQ(loaded.problems,
                  (std::vector<Problem>{Problem{ProblemCode::CannotRead, m_path, c.cause}}));

        EXPECT_FALSE(SavePreferencesAtExit(m_file, loaded.preferences).has_value());
        EXPECT_EQ(Snapshot(m_path), before);
        loaded.preferences.ville = "Nantes";
        EXPECT_EQ(SavePreferencesFromOptions(m_file, loaded.preferences, "7"),
                  (Problem{ProblemCode::CannotWrite, m_path, c.cause}));
        EXPECT_EQ(Snapshot(m_path), before);
        EXPECT_EQ(Snapshot(target), targetBefore);
        EXPECT_EQ(testing::FolderEntries(m_dir.path()), entries);
    }
}

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Files as old editors and other tools leave them, and values out of their range: what can be
// read is read, what is refused keeps its default and is told, and an options save sticks.
TEST_F(PreferencesOnDisk, HostileContentIsReadSafely) {
    const auto outOfRange = [this](Position read) {
        return Problem{ProblemCode::PositionOutOfRange, m_path, FileFault::Unexplained, read};
    };
    const struct {
        const char* name;
        std::string bytes;
        Position position;
        std::string ville;
        std::vector<Problem> problems;
    } cases[] = {
        {"byte-order mark, then Windows-1252",
         "\xEF\xBB\xBF[prefs]\r\nville=N\xEEmes\r\nlatitude\xB0=43\r\n",
         {43, 50, -2, 20},
         "Nîmes",
         {}},
        {"three byte-order marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[prefs]\nville=Lyon\nlongitude\xC2\xB0=-4\n",
         {48, 50, -4, 20},
         "Lyon",
         {}},
        {"UTF-8 keys, Windows-1252 city",
         "[prefs]\nlatitude\xC2\xB0=43\nville=N\xEEmes\n",
         {43, 50, -2, 20},
         "Nîmes",
         {}},
        {"NUL, CR and a control character in the city",
         "[prefs]\r\nville=Ly\0on\rRh\x01ne\r\n"s, // the NUL included
         kParis,
         "Ly on Rh ne",
         {}},
        {"latitude 1000",
         "[prefs]\r\nlatitude\xB0=1000\r\nlongitude\xB0=5\r\nville=Lyon\r\n",
         kParis,
         "Lyon",
         {outOfRange({1000, 50, 5, 20})}},
        {"minutes 2147483647",
         "[prefs]\r\nlatitude'=2147483647\r\n",
         kParis,
         "Paris",
         {outOfRange({48, 2147483647, -2, 20})}},
        {"latitude 90 30",
         "[prefs]\r\nlatitude\xB0=90\r\nlatitude'=30\r\n",
         kParis,
         "Paris",
         {outOfRange({90, 30, -2, 20})}},
        {"longitude -181",
         "[prefs]\r\nlongitude\xB0=-181\r\n",
         kParis,
         "Paris",
         {outOfRange({48, 50, -181, 20})}},
        {"negative minutes",
         "[prefs]\r\nlongitude'=-1\r\n",
         kParis,
         "Paris",
         {outOfRange({48, 50, -2, -1})}},
        {"the limits themselves",
         "[prefs]\r\nlatitude\xB0=-90\r\nlatitude'=0\r\nlongitude\xB0=180\r\nlongitude'=60\r\n",
         {-90, 0, 180, 60},
         "Paris",
         {}},
        {"rate 0",
         "[prefs]\r\nvaleur=0\r\nville=Lyon\r\n",
         kParis,
         "Lyon",
         {Problem{ProblemCode::RateNotPositive, "0"}}},
        {"rate -1",
         "[prefs]\r\nvaleur=-1\r\n",
         kParis,
         "Paris",
         {Problem{ProblemCode::RateNotPositive, "-1"}}},
        {"rate inf",
         "[prefs]\r\nvaleur=inf\r\n",
         kParis,
         "Paris",
         {Problem{ProblemCode::RateNotANumber, "inf"}}},
        {"rate nan",
         "[prefs]\r\nvaleur=nan\r\n",
         kParis,
         "Paris",
         {Problem{ProblemCode::RateNotANumber, "nan"}}},
        {"bad rate and position, in the order of the file",
         "[prefs]\r\nlatitude\xB0=91\r\nvaleur=x\r\n",
         kParis,
         "Paris",
         {Problem{ProblemCode::RateNotANumber, "x"}, outOfRange({91, 50, -2, 20})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_path, c.bytes);
        LoadedPreferences loaded = LoadPreferences(m_file);
        EXPECT_EQ(loaded.preferences.position, c.position);
        EXPECT_EQ(loaded.preferences.ville, c.ville);
        EXPECT_EQ(loaded.problems, c.problems);
        if (!c.problems.empty()) {
            EXPECT_DOUBLE_EQ(loaded.preferences.valeur, 6.55957);
        }

        loaded.preferences.ville = "Nantes";
        ASSERT_FALSE(SavePreferencesFromOptions(m_file, loaded.preferences, "7").has_value());
        const LoadedPreferences back = LoadPreferences(m_file);
        EXPECT_EQ(back.preferences.ville, "Nantes");
        EXPECT_EQ(back.preferences.valeur, 7);
        EXPECT_EQ(back.preferences.position, c.position);
        EXPECT_TRUE(back.problems.empty());
        EXPECT_EQ(Occurrences(AsciiLower(ReadBytes(m_path)), "[prefs]"), 1u);
    }
}

// A link of the user's own keeps working: the file it leads to is replaced whole (a new file
// renamed over it, never written through). A link of another user is followed only when the
// caller trusts the folder.
TEST_F(PreferencesOnDisk, LinksAreFollowedOnlyWhenTrusted) {
    ASSERT_TRUE(fs::create_directories(m_dir.filePath("real")));
    const std::string real = m_dir.filePath("real/almanix.ini");
    WriteBytes(real, "[prefs]\r\nville=Lyon\r\n");
    ASSERT_TRUE(MakeLink("real/almanix.ini", m_path));
    struct stat before {};
    ASSERT_EQ(::stat(real.c_str(), &before), 0);
    Preferences prefs = LoadPreferences(m_file).preferences;
    EXPECT_EQ(prefs.ville, "Lyon");
    prefs.ville = "Nantes";
    ASSERT_FALSE(SavePreferencesFromOptions(m_file, prefs, "7").has_value());
    EXPECT_EQ(fs::read_symlink(m_path), "real/almanix.ini");
    EXPECT_EQ(LoadPreferences(m_file).preferences.ville, "Nantes");
    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(testing::FolderEntries(m_dir.filePath("real")),
              std::vector<std::string>{"almanix.ini"});

    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root";
    const std::string others = m_dir.filePath("others.ini");
    ASSERT_TRUE(MakeLink(real, others));
    ASSERT_EQ(::lchown(others.c_str(), 65534, 65534), 0);
    const LoadedPreferences trusted = LoadPreferences({others, OtherUsersLinks::Follow});
    EXPECT_EQ(trusted.preferences.ville, "Nantes");
    EXPECT_TRUE(trusted.problems.empty());
    prefs.ville = "Brest";
    EXPECT_FALSE(
        SavePreferencesFromOptions({others, OtherUsersLinks::Follow}, prefs, "7").has_value());
    EXPECT_EQ(LoadPreferences(m_file).preferences.ville, "Brest");
    EXPECT_EQ(LoadPreferences({others}).problems,
              (std::vector<Problem>{
                  Problem{ProblemCode::CannotRead, others, FileFault::OtherUsersLink}}));
}

// A disk that takes no more: the old file stays whole (or no file appears), nothing is left
// behind, and the failure is told.
TEST_F(PreferencesOnDisk, FullDiskKeepsTheOldFileAndIsReported) {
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
    const std::string good = "[prefs]\r\nvaleur=7\r\nville=Lyon\r\n";
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = m_dir.filePath(std::to_string(++row));
        std::optional<testing::SmallTmpfs> tmpfs;
        if (c.disk == Disk::FullTmpfs) {
            tmpfs.emplace(folder);
            if (!tmpfs->mounted())
                GTEST_SKIP() << "a small tmpfs needs root and mount()";
        }
        fs::create_directories(folder);
        const PreferencesFile file{folder + "/almanix.ini"};
        if (c.save == Save::Options) {
            WriteBytes(file.path, good);
        }
        if (tmpfs) {
            ASSERT_TRUE(tmpfs->Fill());
        }
        const auto entries = testing::FolderEntries(folder);
        Preferences prefs;
        prefs.ville = "Nantes";
        std::optional<Problem> problem;
        {
            std::optional<testing::FileSizeLimit> limit;
            if (c.disk == Disk::SizeLimitZero)
                limit.emplace(0);
            if (c.disk == Disk::SizeLimitMidway)
                limit.emplace(40);
            problem = c.save == Save::Options ? SavePreferencesFromOptions(file, prefs, "6.55957")
                                              : SavePreferencesAtExit(file, prefs);
        }
        EXPECT_EQ(problem, (Problem{ProblemCode::CannotWrite, file.path,
                                    c.disk == Disk::FullTmpfs ? FileFault::DiskFull
                                                              : FileFault::SizeLimited}));
        EXPECT_EQ(testing::FolderEntries(folder), entries);
        if (c.save == Save::Options) {
            EXPECT_EQ(ReadBytes(file.path), good);
        } else {
            EXPECT_FALSE(fs::exists(file.path));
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
    EXPECT_EQ(ChoosePreferencesPath("/opt/almanix/", false, false, "/home/u/.config/"),
              "/home/u/.config/almanix/almanix.ini");
}

} // namespace
} // namespace almanix
