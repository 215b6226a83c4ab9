#include "tools/optionsdialog.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "settings/preferences.h"
#include "support/errorbox_recorder.h"
#include "support/widgetchecks.h"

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
        return OptionsDialog::run(prefs, nullptr, [this](const Preferences& p, const QString& t) {
            ++writes;
            written = p;
            writtenRate = t;
            return writeError;
        });
    }

    Preferences prefs;
    int writes = 0;
    Preferences written;
    QString writtenRate;
    std::optional<QString> writeError;
    testing::ErrorBoxRecorder errors;
};

TEST_F(OptionsDialogRun, OpensOnTheCurrentValues) {
    prefs.ville = "Sydney";
    prefs.position.latitudeDeg = -33;
    const bool accepted = Run([](OptionsDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Tfopts"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Almanix Options"));
        // Its opening size, or more where the texts need it; the user does not resize it.
        EXPECT_GE(dialog->width(), 225);
        EXPECT_GE(dialog->height(), 222);
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(Child<QLineEdit>(dialog, "Edit1")->text(), QStringLiteral("Francs (Fr)"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "Edit2")->text(), QStringLiteral("6.55957"));
        EXPECT_EQ(Child<QSpinBox>(dialog, "Edit3")->value(), -33);
        EXPECT_EQ(Child<QSpinBox>(dialog, "Edit4")->value(), 50);
        EXPECT_EQ(Child<QSpinBox>(dialog, "Edit5")->value(), -2);
        EXPECT_EQ(Child<QSpinBox>(dialog, "Edit6")->value(), 20);
        EXPECT_EQ(Child<QLineEdit>(dialog, "Edit7")->text(), QStringLiteral("Sydney"));
        Click(dialog, "BitBtn2");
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
        prefs = Preferences();
        writes = 0;
        const bool accepted = Run([&c](OptionsDialog* dialog) {
            Child<QLineEdit>(dialog, "Edit2")->setText(QString::fromLatin1(c.typed));
            Child<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("Dollars ($)"));
            Click(dialog, "BitBtn1");
        });
        EXPECT_TRUE(accepted) << c.typed;
        EXPECT_DOUBLE_EQ(prefs.valeur, c.valeur) << c.typed;
        EXPECT_EQ(prefs.devise, "Dollars ($)");
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(writtenRate, QString::fromLatin1(c.inFile));
        EXPECT_DOUBLE_EQ(written.valeur, c.valeur);
    }
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(OptionsDialogRun, PositionEnteredWithTheArrowsReachesTheFile) {
    const bool accepted = Run([](OptionsDialog* dialog) {
        auto* degrees = Child<QSpinBox>(dialog, "Edit3");
        auto* minutes = Child<QSpinBox>(dialog, "Edit4");
        degrees->setFocus();
        while (degrees->value() > -33)
            QTest::keyClick(degrees, Qt::Key_Down);
        while (minutes->value() < 52)
            QTest::keyClick(minutes, Qt::Key_Up);
        Child<QLineEdit>(dialog, "Edit7")->setText(QStringLiteral("Sydney"));
        Click(dialog, "BitBtn1");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(written.position.latitudeDeg, -33);
    EXPECT_EQ(written.position.latitudeMin, 52);
    EXPECT_EQ(written.position.longitudeDeg, -2);
    EXPECT_EQ(written.ville, "Sydney");
    EXPECT_EQ(prefs.position.latitudeDeg, -33);
    EXPECT_EQ(prefs.position.latitudeMin, 52);
}

TEST_F(OptionsDialogRun, LatitudeStopsAtThePoles) {
    Run([](OptionsDialog* dialog) {
        auto* degrees = Child<QSpinBox>(dialog, "Edit3");
        degrees->setValue(120);
        EXPECT_EQ(degrees->value(), 90);
        degrees->setValue(-91);
        EXPECT_EQ(degrees->value(), -90);
        auto* minutes = Child<QSpinBox>(dialog, "Edit4");
        minutes->setValue(30); // -90° 30' would be beyond the pole
        EXPECT_EQ(minutes->value(), 0);
        Child<QSpinBox>(dialog, "Edit5")->setValue(-180);
        Click(dialog, "BitBtn1");
    });
    EXPECT_EQ(written.position.latitudeDeg, -90);
    EXPECT_EQ(written.position.latitudeMin, 0);
    EXPECT_TRUE(PositionInRange(written.position));
    EXPECT_EQ(written.position.longitudeDeg, -180);
}

TEST_F(OptionsDialogRun, BadRateKeepsTheDialogOpenWithEveryEdit) {
    const bool accepted = Run([](OptionsDialog* dialog) {
        auto* rate = Child<QLineEdit>(dialog, "Edit2");
        auto* error = Child<QLabel>(dialog, "rateError");
        Child<QLineEdit>(dialog, "Edit7")->setText(QStringLiteral("Lyon"));
        Child<QSpinBox>(dialog, "Edit3")->setValue(45);
        for (const char* bad : {"abc", "", "0", "-6.5", "6.5.5", "6,5,5"}) {
            rate->setText(QString::fromLatin1(bad));
            Click(dialog, "BitBtn1");
            EXPECT_TRUE(dialog->isVisible()) << bad;
            EXPECT_FALSE(error->isHidden()) << bad;
            EXPECT_EQ(Child<QLineEdit>(dialog, "Edit7")->text(), QStringLiteral("Lyon"));
            EXPECT_EQ(Child<QSpinBox>(dialog, "Edit3")->value(), 45);
        }
        EXPECT_FALSE(error->text().isEmpty());
        QTest::keyClicks(rate, QStringLiteral("6.5")); // typing clears the message
        EXPECT_TRUE(error->isHidden());
        rate->setText(QStringLiteral("6.5"));
        Click(dialog, "BitBtn1");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(prefs.ville, "Lyon");
    EXPECT_EQ(prefs.position.latitudeDeg, 45);
    EXPECT_EQ(writtenRate, QStringLiteral("6.5"));
}

TEST_F(OptionsDialogRun, CancelChangesNothing) {
    const Preferences before = prefs;
    for (const char* how : {"button", "escape"}) {
        const bool accepted = Run([how](OptionsDialog* dialog) {
            Child<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("7"));
            Child<QLineEdit>(dialog, "Edit7")->setText(QStringLiteral("Lyon"));
            Child<QSpinBox>(dialog, "Edit3")->setValue(-33);
            if (QByteArray(how) == "button")
                Click(dialog, "BitBtn2");
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        EXPECT_FALSE(accepted);
    }
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(prefs.valeur, before.valeur);
    EXPECT_EQ(prefs.ville, before.ville);
    EXPECT_EQ(prefs.position.latitudeDeg, before.position.latitudeDeg);
}

TEST_F(OptionsDialogRun, WriteFailureIsShownAndTheRecordKeepsTheEdits) {
    writeError = QStringLiteral("Impossible d'écrire dans /lecture-seule/almanix.ini");
    const bool accepted = Run([](OptionsDialog* dialog) {
        Child<QLineEdit>(dialog, "Edit7")->setText(QStringLiteral("Lyon"));
        Click(dialog, "BitBtn1");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(prefs.ville, "Lyon");
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages[0], *writeError);
}

class OptionsHint : public ::testing::Test {
protected:
    OptionsHint() {
        dialog.loadFrom(Preferences());
        dialog.show();
        QCursor::setPos(dialog.mapToGlobal(QPoint(90, 100)));
    }
    QString HintText() const {
        auto* hint = qobject_cast<QLabel*>(dialog.shownHint());
        return hint ? hint->text() : QString();
    }
    OptionsDialog dialog;
};

TEST_F(OptionsHint, DegreeFieldsExplainTheSigns) {
    dialog.showSignHint(1);
    EXPECT_EQ(HintText(), QStringLiteral("Latitude Nord = +\nLatitude Sud = -"));
    EXPECT_EQ(dialog.shownHint()->geometry().topLeft(), QCursor::pos());
    // Both lines whole.
    const QFontMetrics metrics(dialog.shownHint()->font());
    EXPECT_GE(dialog.shownHint()->height(), 2 * metrics.lineSpacing());
    EXPECT_GT(dialog.shownHint()->width(),
              metrics.horizontalAdvance(QStringLiteral("Latitude Nord = +")));
    auto* timer = Child<QTimer>(&dialog, "Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);

    dialog.showSignHint(2); // the next request replaces the hint
    EXPECT_EQ(HintText(), QStringLiteral("Longitude Ouest = +\nLongitude Est = -"));

    dialog.showSignHint(0); // other contexts only hide it
    EXPECT_EQ(dialog.shownHint(), nullptr);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(OptionsHint, AskedFromTheFieldByHelpButtonOrF1) {
    // What the caption's help button sends to the control clicked next; the spin box's inner
    // edit receives it first.
    auto* degrees = Child<QSpinBox>(&dialog, "Edit5");
    auto* inner = degrees->findChild<QLineEdit*>();
    ASSERT_NE(inner, nullptr);
    QHelpEvent help(QEvent::WhatsThis, QPoint(2, 2), inner->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(inner, &help);
    EXPECT_EQ(HintText(), QStringLiteral("Longitude Ouest = +\nLongitude Est = -"));

    // F1 in the field asks too.
    QTest::keyClick(Child<QSpinBox>(&dialog, "Edit3"), Qt::Key_F1);
    EXPECT_EQ(HintText(), QStringLiteral("Latitude Nord = +\nLatitude Sud = -"));
}

TEST_F(OptionsHint, TimerAndMouseHideIt) {
    dialog.showSignHint(1);
    dialog.hideSignHint();
    EXPECT_EQ(dialog.shownHint(), nullptr);
    EXPECT_FALSE(Child<QTimer>(&dialog, "Timer1")->isActive());

    dialog.showSignHint(1);
    const QPoint margin(2, dialog.height() / 2); // the dialog's own surface, beside the boxes
    ASSERT_EQ(dialog.childAt(margin), nullptr);
    QTest::mouseMove(&dialog, margin);
    EXPECT_EQ(dialog.shownHint(), nullptr);

    dialog.showSignHint(2);
    QTest::mousePress(&dialog, Qt::LeftButton, {}, margin);
    EXPECT_EQ(dialog.shownHint(), nullptr);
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

    dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("six"));
    dialog.accept(); // refused: the error shows above the rate
    ASSERT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("rateError"))->isVisible());
    EXPECT_EQ(testing::TextsThatDoNotFit(&dialog), QStringList());
    EXPECT_EQ(testing::OverlappingWidgets(&dialog), QStringList());
}

} // namespace
} // namespace almanix
