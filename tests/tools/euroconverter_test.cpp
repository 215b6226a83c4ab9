#include "tools/euroconverter.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "support/errorbox_recorder.h"
#include "support/widgetchecks.h"

namespace almanix {
namespace {

class EuroConversion : public ::testing::Test {
protected:
    EuroConversion() {
        window->setRate(6.55957);
        francs = window->findChild<QLineEdit*>(QStringLiteral("francsField"));
        euros = window->findChild<QLineEdit*>(QStringLiteral("eurosField"));
    }
    // Types text into a field, one key at a time, as the user would.
    static void Type(QLineEdit* edit, const QString& keys) {
        edit->clear();
        QTest::keyClicks(edit, keys);
    }
    static void Enter(QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Return); }

    std::unique_ptr<EuroConverter> window = std::make_unique<EuroConverter>();
    QLineEdit* francs = nullptr;
    QLineEdit* euros = nullptr;
    testing::ErrorBoxRecorder errors;
};

TEST_F(EuroConversion, KeyFilterLetsOnlyDigitsAndThePointThrough) {
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"12.5", "12.5"}, {"1a2b3", "123"}, {"12,50", "12.50"}, // the comma becomes "."
        {"-+e E/ ", ""},  {"3$%", "3"},     {"1.2.3", "1.2.3"}, // left for Enter to refuse
    };
    for (QLineEdit* edit : {francs, euros})
        for (const Case& c : cases) {
            Type(edit, QString::fromUtf8(c.keys));
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.field)) << c.keys;
        }
    // Accented letters too.
    Type(euros, QStringLiteral("4"));
    QTest::sendKeyEvent(QTest::Click, euros, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, euros, Qt::Key_unknown, QStringLiteral("€"), Qt::NoModifier);
    EXPECT_EQ(euros->text(), QStringLiteral("4"));
    // Editing keys keep working.
    Type(francs, QStringLiteral("125"));
    QTest::keyClick(francs, Qt::Key_Backspace);
    QTest::keyClick(francs, Qt::Key_Home);
    QTest::keyClick(francs, Qt::Key_Delete);
    EXPECT_EQ(francs->text(), QStringLiteral("2"));
}

TEST_F(EuroConversion, EnterConvertsIntoTheOtherField) {
    Type(francs, QStringLiteral("100"));
    Enter(francs);
    EXPECT_EQ(euros->text(), QStringLiteral("15.24"));
    EXPECT_EQ(francs->text(), QStringLiteral("100")); // Enter adds nothing to the field

    Type(euros, QStringLiteral("10"));
    Enter(euros);
    EXPECT_EQ(francs->text(), QStringLiteral("65.60"));

    Type(euros, QStringLiteral("12,5")); // a French amount
    Enter(euros);
    EXPECT_EQ(francs->text(), QStringLiteral("81.99"));

    window->setRate(7);
    Type(euros, QStringLiteral("1"));
    Enter(euros);
    EXPECT_EQ(francs->text(), QStringLiteral("7.00"));
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(EuroConversion, EnterOnAnEmptyFieldEmptiesTheOther) {
    euros->setText(QStringLiteral("15.24"));
    Type(francs, QString());
    Enter(francs);
    EXPECT_EQ(euros->text(), QString());

    francs->setText(QStringLiteral("65.60"));
    Type(euros, QString());
    Enter(euros);
    EXPECT_EQ(francs->text(), QString());
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(EuroConversion, NotANumberShowsTheErrorAndKeepsTheOtherField) {
    for (const QString& typed : {QStringLiteral("."), QStringLiteral("1.2.3")}) {
        errors.messages.clear();
        francs->setText(QStringLiteral("42"));
        Type(euros, typed);
        Enter(euros);
        EXPECT_EQ(francs->text(), QStringLiteral("42"));
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_EQ(
            errors.messages[0],
            QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(typed));
    }
    // Pasted text passes by the key filter and meets the same check.
    errors.messages.clear();
    euros->setText(QStringLiteral("15.24"));
    francs->setText(QStringLiteral("dix"));
    Enter(francs);
    EXPECT_EQ(euros->text(), QStringLiteral("15.24"));
    EXPECT_EQ(errors.messages.size(), 1);
}

TEST_F(EuroConversion, UnusableRateIsReportedInsteadOfPrintingInfinity) {
    for (double rate : {0.0, -6.55957}) {
        errors.messages.clear();
        window->setRate(rate);
        euros->setText(QStringLiteral("5"));
        Type(francs, QStringLiteral("100"));
        Enter(francs);
        EXPECT_EQ(euros->text(), QStringLiteral("5"));
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages[0].contains(QStringLiteral("options")));
    }
}

TEST(EuroConverterEntry, OneWindowRefreshedFromThePreferencesAtTheBottomRight) {
    ASSERT_EQ(EuroConverter::instance(), nullptr);
    EuroConverter* first = EuroConverter::showFor(6.55957, QStringLiteral("Francs (Fr)"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), QStringLiteral("euroConverter"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Euro"));
    // Its opening size, or more where the texts need it; the user does not resize it.
    EXPECT_GE(first->width(), 163);
    EXPECT_GE(first->height(), 103);
    EXPECT_EQ(first->minimumSize(), first->maximumSize());
    EXPECT_EQ(first->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(first->findChild<QGroupBox*>(QStringLiteral("francsBox"))->title(),
              QStringLiteral("Francs (Fr)"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(first->frameGeometry().bottomRight(), area.bottomRight());

    auto* euros = first->findChild<QLineEdit*>(QStringLiteral("eurosField"));
    euros->setText(QStringLiteral("10"));
    EXPECT_EQ(EuroConverter::showFor(1.95583, QStringLiteral("Marks (DM)")),
              first); // no second window
    EXPECT_EQ(first->rate(), 1.95583);
    EXPECT_EQ(first->findChild<QGroupBox*>(QStringLiteral("francsBox"))->title(),
              QStringLiteral("Marks (DM)"));
    EXPECT_EQ(euros->text(), QStringLiteral("10")); // the fields stay

    first->close(); // frees itself and is forgotten
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EuroConverter::instance(), nullptr);
}

// At the platform's font: the captions, the amounts and the advice fit, nothing overlaps, also
// with a long currency label and the largest amounts.
TEST(EuroConverterLook, EveryTextFitsAndNothingOverlaps) {
    for (const char* devise : {"Francs (Fr)", "Couronnes danoises (DKK)"}) {
        SCOPED_TRACE(devise);
        EuroConverter* window = EuroConverter::showFor(6.55957, QString::fromUtf8(devise));
        window->findChild<QLineEdit*>(QStringLiteral("eurosField"))
            ->setText(QStringLiteral("999999.99"));
        window->convertFromEuros();
        EXPECT_EQ(testing::TextsThatDoNotFit(window), QStringList());
        EXPECT_EQ(testing::OverlappingWidgets(window), QStringList());
        auto* hint = window->findChild<QLabel*>(QStringLiteral("enterHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), QStringLiteral("Entrée pour calculer"));
    }
    EuroConverter::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace almanix
