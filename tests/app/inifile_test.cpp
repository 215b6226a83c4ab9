#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/inifile.h"
#include "app/numbertext.h"
#include "app/preferences.h"
#include "platform/sessionenvironment.h"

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
