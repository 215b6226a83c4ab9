// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/optionsdialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "settings/position.h"
#include "settings/preferences.h"
#include "support/errorbox_recorder.h"
#include "support/widgetchecks.h"
#include "tools/citycompleter.h"

namespace almanix {
namespace {

template <typename T> T* Child(QWidget* dialog, const char* name) {
    auto* child = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(QWidget* dialog, const char* button) {
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Runs the "&Options" entry with a script playing the user in the modal dialog and a writer
// that records what would reach the file.
class OptionsDialogRun : public ::testing::Test {
protected:
    bool Run(std::function<void(OptionsDialog*)> user) {
        QTimer::singleShot(0, [user] {
            auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            user(dialog);
        });
        // Never hang the test program when a script leaves the dialog open.
        QTimer::singleShot(5000, [] {
            if (auto* dialog = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the dialog stayed open";
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        return OptionsDialog::run(m_prefs, nullptr, [this](const Preferences& p, const QString& t) {
            ++m_writes;
            m_written = p;
            m_writtenRate = t;
            return m_writeError;
        });
    }

    Preferences m_prefs;
    int m_writes = 0;
    Preferences m_written;
    QString m_writtenRate;
    std::optional<QString> m_writeError;
    testing::ErrorBoxRecorder m_errors;
};

TEST_F(OptionsDialogRun, OpensOnTheCurrentValues) {
    m_prefs.ville = "Sydney";
    m_prefs.position.latitudeDeg = -33;
    const bool accepted = Run([](OptionsDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("optionsDialog"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Almanix Options"));
        // Its opening size, or more where the texts need it; the user does not resize it.
        EXPECT_GE(dialog->width(), 225);
        EXPECT_GE(dialog->height(), 222);
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(Child<QLineEdit>(dialog, "currencyField")->text(), QStringLiteral("Francs (Fr)"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "rateField")->text(), QStringLiteral("6.55957"));
        EXPECT_EQ(Child<QSpinBox>(dialog, "latitudeDegreesSpin")->value(), -33);
        EXPECT_EQ(Child<QSpinBox>(dialog, "latitudeMinutesSpin")->value(), 50);
        EXPECT_EQ(Child<QSpinBox>(dialog, "longitudeDegreesSpin")->value(), -2);
        EXPECT_EQ(Child<QSpinBox>(dialog, "longitudeMinutesSpin")->value(), 20);
        EXPECT_EQ(Child<QLineEdit>(dialog, "cityField")->text(), QStringLiteral("Sydney"));
        Click(dialog, "cancelButton");
    });
    EXPECT_FALSE(accepted);
}

TEST_F(OptionsDialogRun, OkStoresTheRecordAndWritesTheRateAsTyped) {
    struct Case {
        const char* typed;
        double valeur;
        const char* inFile;
    };
    const Case cases[] = {
        {"7", 7.0, "7"},
        {"6,56", 6.56, "6.56"}, // the French comma is read and stored as "."
        {" 1.95583 ", 1.95583, "1.95583"},
    };
    for (const Case& c : cases) {
        m_prefs = Preferences();
        m_writes = 0;
        const bool accepted = Run([&c](OptionsDialog* dialog) {
            Child<QLineEdit>(dialog, "rateField")->setText(QString::fromLatin1(c.typed));
            Child<QLineEdit>(dialog, "currencyField")->setText(QStringLiteral("Dollars ($)"));
            Click(dialog, "okButton");
        });
        EXPECT_TRUE(accepted) << c.typed;
        EXPECT_DOUBLE_EQ(m_prefs.valeur, c.valeur) << c.typed;
        EXPECT_EQ(m_prefs.devise, "Dollars ($)");
        EXPECT_EQ(m_writes, 1);
        EXPECT_EQ(m_writtenRate, QString::fromLatin1(c.inFile));
        EXPECT_DOUBLE_EQ(m_written.valeur, c.valeur);
    }
    EXPECT_TRUE(m_errors.messages().isEmpty());
}

TEST_F(OptionsDialogRun, PositionEnteredWithTheArrowsReachesTheFile) {
    const bool accepted = Run([](OptionsDialog* dialog) {
        auto* degrees = Child<QSpinBox>(dialog, "latitudeDegreesSpin");
        auto* minutes = Child<QSpinBox>(dialog, "latitudeMinutesSpin");
        degrees->setFocus();
        while (degrees->value() > -33)
            QTest::keyClick(degrees, Qt::Key_Down);
        while (minutes->value() < 52)
            QTest::keyClick(minutes, Qt::Key_Up);
        Child<QLineEdit>(dialog, "cityField")->setText(QStringLiteral("Sydney"));
        Click(dialog, "okButton");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(m_written.position.latitudeDeg, -33);
    EXPECT_EQ(m_written.position.latitudeMin, 52);
    EXPECT_EQ(m_written.position.longitudeDeg, -2);
    EXPECT_EQ(m_written.ville, "Sydney");
    EXPECT_EQ(m_prefs.position.latitudeDeg, -33);
    EXPECT_EQ(m_prefs.position.latitudeMin, 52);
}

TEST_F(OptionsDialogRun, LatitudeStopsAtThePoles) {
    Run([](OptionsDialog* dialog) {
        auto* degrees = Child<QSpinBox>(dialog, "latitudeDegreesSpin");
        degrees->setValue(120);
        EXPECT_EQ(degrees->value(), 90);
        degrees->setValue(-91);
        EXPECT_EQ(degrees->value(), -90);
        auto* minutes = Child<QSpinBox>(dialog, "latitudeMinutesSpin");
        minutes->setValue(30); // -90° 30' would be beyond the pole
        EXPECT_EQ(minutes->value(), 0);
        Child<QSpinBox>(dialog, "longitudeDegreesSpin")->setValue(-180);
        Click(dialog, "okButton");
    });
    EXPECT_EQ(m_written.position.latitudeDeg, -90);
    EXPECT_EQ(m_written.position.latitudeMin, 0);
    EXPECT_TRUE(PositionInRange(m_written.position));
    EXPECT_EQ(m_written.position.longitudeDeg, -180);
}

// A number typed beyond the range stays as typed, then is brought to the bound with a hint that
// says so; OK then keeps the dialog open once, on that field.
TEST_F(OptionsDialogRun, ANumberTypedBeyondTheRangeIsNotCutShort) {
    const bool accepted = Run([](OptionsDialog* dialog) {
        const struct {
            const char* field;
            const char* typed;
            int value;
        } cases[] = {
            {"latitudeMinutesSpin", "75", kMinutesMax},
            {"latitudeDegreesSpin", "91", 90},
            {"latitudeDegreesSpin", "-123", -90},
            {"longitudeDegreesSpin", "181", 180},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            auto* spin = Child<QSpinBox>(dialog, c.field);
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, QString::fromLatin1(c.typed));
            EXPECT_EQ(spin->text(), QString::fromLatin1(c.typed));
            Click(dialog, "okButton");
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(spin->value(), c.value);
            auto* hint = qobject_cast<QLabel*>(dialog->shownHint());
            ASSERT_NE(hint, nullptr);
            EXPECT_TRUE(hint->text().contains(QString::fromLatin1(c.typed)));
            EXPECT_TRUE(hint->text().contains(QString::number(c.value)));
        }
        Click(dialog, "okButton");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(m_written.position.latitudeDeg, -90);
    EXPECT_EQ(m_written.position.latitudeMin, 0);
    EXPECT_EQ(m_written.position.longitudeDeg, 180);
}

// Less than a degree east or south, the minutes carry the sign; with whole degrees they lose it.
TEST_F(OptionsDialogRun, MinutesTakeASignOnlyWithZeroDegrees) {
    m_prefs.position = {0, -14, 0, -42};
    Run([](OptionsDialog* dialog) {
        auto* degrees = Child<QSpinBox>(dialog, "longitudeDegreesSpin");
        auto* minutes = Child<QSpinBox>(dialog, "longitudeMinutesSpin");
        EXPECT_EQ(Child<QSpinBox>(dialog, "latitudeMinutesSpin")->value(), -14);
        EXPECT_EQ(minutes->value(), -42);
        degrees->setValue(-1); // 1° 42' east
        EXPECT_EQ(minutes->value(), 42);
        minutes->setValue(-5);
        EXPECT_EQ(minutes->value(), 0);
        degrees->setValue(0);
        minutes->setValue(-60);
        EXPECT_EQ(minutes->value(), -60);
        Click(dialog, "okButton");
    });
    EXPECT_EQ(m_written.position, (Position{0, -14, 0, -60}));
    EXPECT_TRUE(PositionInRange(m_written.position));
}

TEST_F(OptionsDialogRun, BadRateKeepsTheDialogOpenWithEveryEdit) {
    const bool accepted = Run([](OptionsDialog* dialog) {
        auto* rate = Child<QLineEdit>(dialog, "rateField");
        auto* error = Child<QLabel>(dialog, "rateError");
        Child<QLineEdit>(dialog, "cityField")->setText(QStringLiteral("Lyon"));
        Child<QSpinBox>(dialog, "latitudeDegreesSpin")->setValue(45);
        for (const char* bad : {"abc", "", "0", "-6.5", "6.5.5", "6,5,5", "1e20", "0.000001"}) {
            rate->setText(QString::fromLatin1(bad));
            Click(dialog, "okButton");
            EXPECT_TRUE(dialog->isVisible()) << bad;
            EXPECT_FALSE(error->isHidden()) << bad;
            EXPECT_EQ(Child<QLineEdit>(dialog, "cityField")->text(), QStringLiteral("Lyon"));
            EXPECT_EQ(Child<QSpinBox>(dialog, "latitudeDegreesSpin")->value(), 45);
        }
        EXPECT_FALSE(error->text().isEmpty());
        QTest::keyClicks(rate, QStringLiteral("6.5")); // typing clears the message
        EXPECT_TRUE(error->isHidden());
        rate->setText(QStringLiteral("6.5"));
        Click(dialog, "okButton");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(m_writes, 1);
    EXPECT_EQ(m_prefs.ville, "Lyon");
    EXPECT_EQ(m_prefs.position.latitudeDeg, 45);
    EXPECT_EQ(m_writtenRate, QStringLiteral("6.5"));
}

TEST_F(OptionsDialogRun, CancelChangesNothing) {
    const Preferences before = m_prefs;
    for (const char* how : {"button", "escape"}) {
        const bool accepted = Run([how](OptionsDialog* dialog) {
            Child<QLineEdit>(dialog, "rateField")->setText(QStringLiteral("7"));
            Child<QLineEdit>(dialog, "cityField")->setText(QStringLiteral("Lyon"));
            Child<QSpinBox>(dialog, "latitudeDegreesSpin")->setValue(-33);
            if (QByteArray(how) == "button")
                Click(dialog, "cancelButton");
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        EXPECT_FALSE(accepted);
    }
    EXPECT_EQ(m_writes, 0);
    EXPECT_EQ(m_prefs.valeur, before.valeur);
    EXPECT_EQ(m_prefs.ville, before.ville);
    EXPECT_EQ(m_prefs.position.latitudeDeg, before.position.latitudeDeg);
}

TEST_F(OptionsDialogRun, WriteFailureIsShownAndTheRecordKeepsTheEdits) {
    m_writeError = QStringLiteral("Impossible d'écrire dans /lecture-seule/almanix.ini");
    const bool accepted = Run([](OptionsDialog* dialog) {
        Child<QLineEdit>(dialog, "cityField")->setText(QStringLiteral("Lyon"));
        Click(dialog, "okButton");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(m_prefs.ville, "Lyon");
    ASSERT_EQ(m_errors.messages().size(), 1);
    EXPECT_EQ(m_errors.messages()[0], *m_writeError);
}

TEST_F(OptionsDialogRun, RegionOpensOnTheRecordAndOkStoresTheChoice) {
    m_prefs.region = Region::LaReunion;
    Run([](OptionsDialog* dialog) {
        auto* region = Child<QComboBox>(dialog, "regionCombo");
        QStringList names;
        for (int i = 0; i < region->count(); ++i)
            names << region->itemText(i);
        EXPECT_EQ(names, QStringList({"Métropole", "Alsace-Moselle", "Guadeloupe", "Martinique",
                                      "Guyane", "La Réunion", "Mayotte", "Nouvelle-Calédonie",
                                      "Polynésie française", "Saint-Pierre-et-Miquelon",
                                      "Wallis-et-Futuna", "Saint-Barthélemy", "Saint-Martin"}));
        EXPECT_EQ(region->currentText(), QStringLiteral("La Réunion"));
        region->setCurrentText(QStringLiteral("Alsace-Moselle"));
        Click(dialog, "okButton");
    });
    EXPECT_EQ(m_written.region, Region::AlsaceMoselle);
    EXPECT_EQ(m_prefs.region, Region::AlsaceMoselle);

    Run([](OptionsDialog* dialog) {
        Child<QComboBox>(dialog, "regionCombo")->setCurrentText(QStringLiteral("Mayotte"));
        Click(dialog, "cancelButton");
    });
    EXPECT_EQ(m_prefs.region, Region::AlsaceMoselle);
}

// Typed while the cities are still being read (the first test of its program to enter a city
// field): the list comes once they are.
TEST(CityFieldWhileReading, SuggestionsComeOnceTheCitiesAreRead) {
    if (ReadyGazetteer())
        GTEST_SKIP() << "the cities were read by an earlier test";
    OptionsDialog dialog;
    dialog.loadFrom(Preferences());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* city = Child<QLineEdit>(&dialog, "cityField");
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("besan"));
    QAbstractItemView* list = city->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 20000));
    EXPECT_NE(ReadyGazetteer(), nullptr);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(),
              QStringLiteral("Besançon, Bourgogne-Franche-Comté, France"));
    list->hide();
}

// The city field with the gazetteer read, in a dialog on screen with the field focused.
class CityField : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WaitForGazetteer(); }

    CityField() {
        m_dialog.loadFrom(Preferences());
        m_dialog.show();
        m_dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        City()->setFocus();
        City()->selectAll();
    }
    ~CityField() override { Suggestions()->hide(); }

    QLineEdit* City() { return Child<QLineEdit>(&m_dialog, "cityField"); }
    QComboBox* RegionCombo() { return Child<QComboBox>(&m_dialog, "regionCombo"); }
    QAbstractItemView* Suggestions() { return City()->completer()->popup(); }

    // What the user types over the field's text, and the suggestions then on screen.
    QStringList Type(const QString& text) {
        City()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(City(), Qt::Key_Backspace);
        QTest::keyClicks(City(), text);
        QStringList shown;
        if (Suggestions()->isVisible())
            for (int row = 0; row < Suggestions()->model()->rowCount(); ++row)
                shown << Suggestions()->model()->index(row, 0).data().toString();
        return shown;
    }
    // A click on the suggestion that reads `text`.
    void Choose(const QString& text) {
        const QModelIndexList rows = Suggestions()->model()->match(
            Suggestions()->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << text.toStdString();
        QTest::mouseClick(Suggestions()->viewport(), Qt::LeftButton, {},
                          Suggestions()->visualRect(rows[0]).center());
    }
    // The user goes on to the next field.
    void Leave() {
        Suggestions()->hide();
        QTest::keyClick(City(), Qt::Key_Tab);
        EXPECT_FALSE(City()->hasFocus());
    }
    Position Shown() {
        return {Child<QSpinBox>(&m_dialog, "latitudeDegreesSpin")->value(),
                Child<QSpinBox>(&m_dialog, "latitudeMinutesSpin")->value(),
                Child<QSpinBox>(&m_dialog, "longitudeDegreesSpin")->value(),
                Child<QSpinBox>(&m_dialog, "longitudeMinutesSpin")->value()};
    }

    OptionsDialog m_dialog;
};

TEST_F(CityField, SuggestsCitiesAsTheUserTypesAccentsAside) {
    const struct {
        const char* typed;
        const char* first;
    } cases[] = {
        {"orle", "Orléans, Centre-Val de Loire, France"},
        {"Orleans", "Orléans, Centre-Val de Loire, France"},
        {"besan", "Besançon, Bourgogne-Franche-Comté, France"},
        {"fort-de-f", "Fort-de-France, Martinique"},
        {"mamoud", "Mamoudzou, Mayotte"},
        {"saint-denis, la r", "Saint-Denis, La Réunion"},
        // French cities first: before Valencia (Spain) and Vienna.
        {"valen", "Valence, Auvergne-Rhône-Alpes, France"},
        {"vienn", "Vienne, Auvergne-Rhône-Alpes, France"},
    };
    for (const auto& c : cases) {
        const QStringList shown = Type(QString::fromUtf8(c.typed));
        ASSERT_FALSE(shown.isEmpty()) << c.typed;
        EXPECT_EQ(shown.front(), QString::fromUtf8(c.first)) << c.typed;
        EXPECT_LE(shown.size(), CityCompleter::MaxSuggestions) << c.typed;
    }
    // Homonyms told apart, and the list wide enough to tell it.
    const QStringList denis = Type(QStringLiteral("Saint-Denis"));
    ASSERT_GE(denis.size(), 2);
    EXPECT_EQ(denis[0], QStringLiteral("Saint-Denis, La Réunion"));
    EXPECT_EQ(denis[1], QStringLiteral("Saint-Denis, Île-de-France Region, France"));
    EXPECT_GE(Suggestions()->viewport()->width(), Suggestions()->sizeHintForColumn(0));

    EXPECT_EQ(Type(QStringLiteral("Xyzzyville")), QStringList());
    EXPECT_FALSE(Suggestions()->isVisible());
}

// A chosen suggestion gives the field the city's name and the position fields its place to the
// nearest minute, longitude counted west; an overseas department becomes the region.
TEST_F(CityField, ChoosingASuggestionFillsThePosition) {
    const struct {
        const char* typed;
        const char* chosen;
        const char* name;
        Position position;
        const char* region;
    } cases[] = {
        {"besan",
         "Besançon, Bourgogne-Franche-Comté, France",
         "Besançon",
         {47, 15, -6, 1},
         "Métropole"}, // 47.24878 N 6.01815 E
        {"tours",
         "Tours, Centre-Val de Loire, France",
         "Tours",
         {47, 24, 0, -42},
         "Métropole"}, // 0.70398 E: less than a degree east, the sign on the minutes
        {"quito", "Quito, Pichincha, Ecuador", "Quito", {0, -14, 78, 31}, "Métropole"},
        {"saint-denis",
         "Saint-Denis, Île-de-France Region, France",
         "Saint-Denis",
         {48, 56, -2, 21},
         "Métropole"},
        {"saint-denis",
         "Saint-Denis, La Réunion",
         "Saint-Denis",
         {-20, 53, -55, 27},
         "La Réunion"}, // 20.88231 S 55.45040 E
        {"cayen", "Cayenne, Guyane", "Cayenne", {4, 56, 52, 20}, "Guyane"},
        {"gustav",
         "Gustavia, Saint-Barthélemy",
         "Gustavia",
         {17, 54, 62, 51},
         "Saint-Barthélemy"}, // from another overseas region
        {"marigot", "Marigot, Saint-Martin", "Marigot", {18, 4, 63, 5}, "Saint-Martin"},
        {"pointe-a",
         "Pointe-à-Pitre, Guadeloupe",
         "Pointe-à-Pitre",
         {16, 14, 61, 32},
         "Guadeloupe"},
        {"orle",
         "Orléans, Centre-Val de Loire, France",
         "Orléans",
         {47, 54, -1, 54},
         "Métropole"}, // back from an overseas department the region chose by itself
    };
    for (const auto& c : cases) {
        Type(QString::fromUtf8(c.typed));
        Choose(QString::fromUtf8(c.chosen));
        EXPECT_EQ(City()->text(), QString::fromUtf8(c.name)) << c.chosen;
        EXPECT_EQ(Shown(), c.position) << c.chosen;
        EXPECT_EQ(RegionCombo()->currentText(), QString::fromUtf8(c.region)) << c.chosen;
        EXPECT_FALSE(Suggestions()->isVisible()) << c.chosen;

        // Within half a minute of the gazetteer's own place.
        const PlaceSearch found = WaitForGazetteer().Find(c.chosen);
        ASSERT_TRUE(found.match.has_value()) << c.chosen;
        EXPECT_NEAR(
            static_cast<double>(DegreesMinutesToDecimal(Shown().latitudeDeg, Shown().latitudeMin)),
            found.match->latitudeNorth, 0.5 / 60)
            << c.chosen;
        EXPECT_NEAR(static_cast<double>(
                        DegreesMinutesToDecimal(Shown().longitudeDeg, Shown().longitudeMin)),
                    -found.match->longitudeEast, 0.5 / 60)
            << c.chosen;
    }
}

TEST_F(CityField, LeavingTheFieldOnACityNameTakesItsPosition) {
    Type(QStringLiteral("orleans"));
    Leave();
    EXPECT_EQ(City()->text(), QStringLiteral("Orléans"));
    EXPECT_EQ(Shown(), (Position{47, 54, -1, 54}));

    City()->setFocus();
    Type(QStringLiteral("Fort-de-France"));
    Leave();
    EXPECT_EQ(City()->text(), QStringLiteral("Fort-de-France"));
    EXPECT_EQ(Shown(), (Position{14, 36, 61, 4}));
    EXPECT_EQ(RegionCombo()->currentText(), QStringLiteral("Martinique"));
}

// A name that is no city stays a free label: the position and region are left alone, also on
// OK straight from the field.
TEST_F(CityField, ANameThatIsNoCityChangesNothingElse) {
    const Position before = Shown();
    for (const char* typed : {"Chez moi", "orle", "Saint-Denis, Martinique", ""}) {
        City()->setFocus();
        Type(QString::fromUtf8(typed));
        Leave();
        EXPECT_EQ(City()->text(), QString::fromUtf8(typed));
        EXPECT_EQ(Shown(), before) << typed;
        EXPECT_EQ(RegionCombo()->currentText(), QStringLiteral("Métropole")) << typed;
    }
    City()->setFocus();
    Type(QStringLiteral("Mon village"));
    m_dialog.accept();
    Preferences stored;
    m_dialog.storeTo(stored, nullptr);
    EXPECT_EQ(stored.ville, "Mon village");
    EXPECT_EQ(stored.position, before);
}

// OK while the field still has the focus: the name typed counts.
TEST_F(CityField, OkTakesTheCityStillBeingTyped) {
    Type(QStringLiteral("Cayenne"));
    Suggestions()->hide();
    m_dialog.accept();
    Preferences stored;
    m_dialog.storeTo(stored, nullptr);
    EXPECT_EQ(stored.ville, "Cayenne");
    EXPECT_EQ(stored.position, (Position{4, 56, 52, 20}));
    EXPECT_EQ(stored.region, Region::Guyane);
}

// A city in an overseas region sets it, whether the region before was chosen by hand or by a
// city; a city abroad sets Métropole; a metropolitan city keeps Alsace-Moselle chosen by hand
// but ends an overseas region. The user may still choose the region afterwards.
TEST_F(CityField, TheCitysRegionFollowsButAlsaceMoselleStaysInFrance) {
    const auto chooseRegion = [this](const char* name) {
        RegionCombo()->setFocus();
        const int row = RegionCombo()->findText(QString::fromUtf8(name));
        while (RegionCombo()->currentIndex() != row) // as the user does it: the arrow keys
            QTest::keyClick(RegionCombo(),
                            RegionCombo()->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
        City()->setFocus();
    };
    const struct {
        const char* byHand; // chosen before the city, or none
        const char* typed;
        const char* chosen;
        const char* region;
    } cases[] = {
        {"Alsace-Moselle", "saint-denis", "Saint-Denis, La Réunion", "La Réunion"},
        {nullptr, "troms", "Tromsø, Troms og Finnmark, Norway", "Métropole"},
        {"Alsace-Moselle", "besan", "Besançon, Bourgogne-Franche-Comté, France", "Alsace-Moselle"},
        {"Guadeloupe", "fort-de-f", "Fort-de-France, Martinique", "Martinique"},
        {nullptr, "besan", "Besançon, Bourgogne-Franche-Comté, France", "Métropole"},
        {"Alsace-Moselle", "troms", "Tromsø, Troms og Finnmark, Norway", "Métropole"},
        {"Nouvelle-Calédonie", "orle", "Orléans, Centre-Val de Loire, France", "Métropole"},
    };
    for (const auto& c : cases) {
        if (c.byHand)
            chooseRegion(c.byHand);
        Type(QString::fromUtf8(c.typed));
        Choose(QString::fromUtf8(c.chosen));
        EXPECT_EQ(RegionCombo()->currentText(), QString::fromUtf8(c.region)) << c.chosen;
    }
    // After a city, the user's own choice.
    chooseRegion("Alsace-Moselle");
    Preferences stored;
    m_dialog.storeTo(stored, nullptr);
    EXPECT_EQ(stored.region, Region::AlsaceMoselle);
    EXPECT_FALSE(stored.regionSetByCity);
}

// A region from an earlier opening is handled the same way.
TEST_F(CityField, ARegionOfAnEarlierOpeningFollowsTheCity) {
    Preferences earlier;
    earlier.region = Region::LaReunion;
    m_dialog.loadFrom(earlier);
    City()->setFocus();
    Type(QStringLiteral("besan"));
    Choose(QStringLiteral("Besançon, Bourgogne-Franche-Comté, France"));
    EXPECT_EQ(RegionCombo()->currentText(), QStringLiteral("Métropole"));
}

// A region a city set is moved by later cities, at a later opening too (the record keeps how
// the region came), until the user chooses one.
TEST_F(CityField, ARegionACitySetFollowsLaterCities) {
    Type(QStringLiteral("saint-denis"));
    Choose(QStringLiteral("Saint-Denis, La Réunion"));
    ASSERT_EQ(RegionCombo()->currentText(), QStringLiteral("La Réunion"));
    m_dialog.accept();
    Preferences stored;
    m_dialog.storeTo(stored, nullptr);
    EXPECT_EQ(stored.region, Region::LaReunion);
    EXPECT_TRUE(stored.regionSetByCity);

    m_dialog.loadFrom(stored);
    m_dialog.show();
    City()->setFocus();
    Type(QStringLiteral("pointe-a"));
    Choose(QStringLiteral("Pointe-à-Pitre, Guadeloupe"));
    EXPECT_EQ(RegionCombo()->currentText(), QStringLiteral("Guadeloupe"));
    m_dialog.storeTo(stored, nullptr);
    EXPECT_TRUE(stored.regionSetByCity);

    City()->setFocus();
    Type(QStringLiteral("orle"));
    Choose(QStringLiteral("Orléans, Centre-Val de Loire, France"));
    EXPECT_EQ(RegionCombo()->currentText(), QStringLiteral("Métropole"));
    m_dialog.storeTo(stored, nullptr);
    EXPECT_FALSE(stored.regionSetByCity);
}

class OptionsHint : public ::testing::Test {
protected:
    OptionsHint() {
        m_dialog.loadFrom(Preferences());
        m_dialog.show();
        QCursor::setPos(m_dialog.mapToGlobal(QPoint(90, 100)));
    }
    QString HintText() const {
        auto* hint = qobject_cast<QLabel*>(m_dialog.shownHint());
        return hint ? hint->text() : QString();
    }
    OptionsDialog m_dialog;
};

TEST_F(OptionsHint, DegreeFieldsExplainTheSigns) {
    m_dialog.showSignHint(1);
    EXPECT_EQ(HintText(), QStringLiteral("Latitude Nord = +\nLatitude Sud = -"));
    EXPECT_EQ(m_dialog.shownHint()->geometry().topLeft(), QCursor::pos());
    // Both lines whole.
    const QFontMetrics metrics(m_dialog.shownHint()->font());
    EXPECT_GE(m_dialog.shownHint()->height(), 2 * metrics.lineSpacing());
    EXPECT_GT(m_dialog.shownHint()->width(),
              metrics.horizontalAdvance(QStringLiteral("Latitude Nord = +")));
    auto* timer = Child<QTimer>(&m_dialog, "hintTimer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);

    m_dialog.showSignHint(2); // the next request replaces the hint
    EXPECT_EQ(HintText(), QStringLiteral("Longitude Ouest = +\nLongitude Est = -"));

    m_dialog.showSignHint(0); // other contexts only hide it
    EXPECT_EQ(m_dialog.shownHint(), nullptr);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(OptionsHint, AskedFromTheFieldByHelpButtonOrF1) {
    // What the caption's help button sends to the control clicked next; the spin box's inner
    // edit receives it first.
    auto* degrees = Child<QSpinBox>(&m_dialog, "longitudeDegreesSpin");
    auto* inner = degrees->findChild<QLineEdit*>();
    ASSERT_NE(inner, nullptr);
    QHelpEvent help(QEvent::WhatsThis, QPoint(2, 2), inner->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(inner, &help);
    EXPECT_EQ(HintText(), QStringLiteral("Longitude Ouest = +\nLongitude Est = -"));

    // F1 in the field asks too.
    QTest::keyClick(Child<QSpinBox>(&m_dialog, "latitudeDegreesSpin"), Qt::Key_F1);
    EXPECT_EQ(HintText(), QStringLiteral("Latitude Nord = +\nLatitude Sud = -"));
}

TEST_F(OptionsHint, TimerAndMouseHideIt) {
    m_dialog.showSignHint(1);
    m_dialog.hideSignHint();
    EXPECT_EQ(m_dialog.shownHint(), nullptr);
    EXPECT_FALSE(Child<QTimer>(&m_dialog, "hintTimer")->isActive());

    m_dialog.showSignHint(1);
    const QPoint margin(2, m_dialog.height() / 2); // the dialog's own surface, beside the boxes
    ASSERT_EQ(m_dialog.childAt(margin), nullptr);
    QTest::mouseMove(&m_dialog, margin);
    EXPECT_EQ(m_dialog.shownHint(), nullptr);

    m_dialog.showSignHint(2);
    QTest::mousePress(&m_dialog, Qt::LeftButton, {}, margin);
    EXPECT_EQ(m_dialog.shownHint(), nullptr);
}

// At the dialog's font: every caption, value and button fits and nothing overlaps, with the
// rate's error shown or not and the widest values the fields take.
TEST(OptionsDialogLook, EveryTextFitsAndNothingOverlaps) {
    OptionsDialog dialog;
    Preferences prefs;
    prefs.position.latitudeDeg = -90;
    prefs.position.longitudeDeg = -180;
    prefs.position.longitudeMin = 60;
    dialog.loadFrom(prefs);
    dialog.show();
    EXPECT_EQ(testing::TextsThatDoNotFit(&dialog), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&dialog), QStringList());

    // Every region's name whole in its box.
    auto* region = dialog.findChild<QComboBox*>(QStringLiteral("regionCombo"));
    ASSERT_NE(region, nullptr);
    EXPECT_GE(region->width(), region->sizeHint().width());
    for (int i = 0; i < region->count(); ++i)
        EXPECT_GE(region->width(), region->fontMetrics().horizontalAdvance(region->itemText(i)) +
                                       region->iconSize().width())
            << region->itemText(i).toStdString();

    // Minutes with a sign of their own, at 0 degrees.
    prefs.position = {0, -59, 0, -59};
    dialog.loadFrom(prefs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("longitudeMinutesSpin"))->value(), -59);
    EXPECT_EQ(testing::TextsThatDoNotFit(&dialog), QStringList());

    dialog.findChild<QLineEdit*>(QStringLiteral("rateField"))->setText(QStringLiteral("six"));
    dialog.accept(); // refused: the error shows above the rate
    ASSERT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("rateError"))->isVisible());
    EXPECT_EQ(testing::TextsThatDoNotFit(&dialog), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&dialog), QStringList());
}

// The "Rappels" page: every field named for the screen reader and by what it holds, every text
// whole, and the dialog within a 1024 x 768 screen.
TEST(OptionsDialogLook, TheRemindersPageIsReadableAndFits) {
    OptionsDialog dialog;
    Preferences prefs;
    prefs.reminders.minutesBeforeSunset = 1440;
    prefs.reminders.names = {"Marie-Dominique", "Jean-Baptiste"};
    dialog.loadFrom(prefs);
    dialog.show();
    auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("optionsPages"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Rappels"));
    pages->setCurrentIndex(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const std::pair<const char*, const char*> fields[] = {
        {"reminderTimeField", "Heure des rappels"},
        {"reminderNamesField", "Prénoms à fêter"},
        {"reminderHolidayEveCheck", "Rappel la veille d’un jour férié"},
        {"reminderSkyEventsCheck",
         "Rappel des pleines lunes, nouvelles lunes, équinoxes et solstices"},
        {"reminderSunsetMinutesSpin", "Minutes avant le coucher du soleil"},
        {"reminderGoldenHourMinutesSpin", "Minutes avant l’heure dorée"},
    };
    for (const auto& [name, accessible] : fields) {
        auto* field = Child<QWidget>(&dialog, name);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isVisible()) << name;
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(accessible)) << name;
    }
    EXPECT_EQ(Child<QCheckBox>(&dialog, "reminderHolidayEveCheck")->text(),
              QStringLiteral("La veille d’un jour férié"));
    EXPECT_EQ(Child<QSpinBox>(&dialog, "reminderGoldenHourMinutesSpin")->text(),
              QStringLiteral("Aucun"));
    EXPECT_EQ(testing::TextsThatDoNotFit(&dialog), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&dialog), QStringList());
    EXPECT_LE(dialog.frameGeometry().width(), 1024);
    EXPECT_LE(dialog.frameGeometry().height(), 768);
}

// The names field completes the name being typed after the last comma from the name-day
// calendar, and keeps those before it.
TEST(OptionsDialogLook, TheNamesFieldCompletesTheLastName) {
    OptionsDialog dialog;
    dialog.loadFrom(Preferences());
    dialog.show();
    auto* names = Child<QLineEdit>(&dialog, "reminderNamesField");
    ASSERT_NE(names->completer(), nullptr);
    names->setText(QStringLiteral("Lucie, mar"));
    QCompleter* completer = names->completer();
    completer->setCompletionPrefix(completer->splitPath(names->text()).value(0));
    EXPECT_EQ(completer->completionPrefix(), QStringLiteral("mar"));
    ASSERT_GT(completer->completionCount(), 0);
    ASSERT_TRUE(completer->setCurrentRow(0));
    const QString name = completer->completionModel()->index(0, 0).data().toString();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Mar"))) << name.toStdString();
    EXPECT_EQ(completer->currentCompletion(), "Lucie, " + name);
}

} // namespace
} // namespace almanix
