// SPDX-License-Identifier: GPL-3.0-or-later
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
        m_window->setRate(6.55957);
        m_francs = m_window->findChild<QLineEdit*>(QStringLiteral("francsField"));
        m_euros = m_window->findChild<QLineEdit*>(QStringLiteral("eurosField"));
    }
    // Types text into a field, one key at a time, as the user would.
    static void Type(QLineEdit* edit, const QString& keys) {
        edit->clear();
        QTest::keyClicks(edit, keys);
    }
    static void Enter(QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Return); }

    std::unique_ptr<EuroConverter> m_window = std::make_unique<EuroConverter>();
    QLineEdit* m_francs = nullptr;
    QLineEdit* m_euros = nullptr;
    testing::ErrorBoxRecorder m_errors;
};

TEST_F(EuroConversion, KeyFilterLetsOnlyDigitsAndSeparatorsThrough) {
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"12.5", "12.5"},       {"1a2b3", "123"}, {"12,50", "12,50"}, {"-+eE/", ""},
        {"1 234,5", "1 234,5"}, {"3$%", "3"},     {"1.2.3", "1.2.3"}, // left for Enter to refuse
    };
    for (QLineEdit* edit : {m_francs, m_euros})
        for (const Case& c : cases) {
            Type(edit, QString::fromUtf8(c.keys));
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.field)) << c.keys;
        }
    // Accented letters too.
    Type(m_euros, QStringLiteral("4"));
    QTest::sendKeyEvent(QTest::Click, m_euros, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, m_euros, Qt::Key_unknown, QStringLiteral("€"),
                        Qt::NoModifier);
    EXPECT_EQ(m_euros->text(), QStringLiteral("4"));
    // The spaces that keep thousands together.
    for (const QChar space : {QChar(0x00A0), QChar(0x202F)}) {
        Type(m_euros, QStringLiteral("1"));
        QTest::sendKeyEvent(QTest::Click, m_euros, Qt::Key_unknown, QString(space), Qt::NoModifier);
        EXPECT_EQ(m_euros->text(), QStringLiteral("1") + space);
    }
    // Editing keys keep working.
    Type(m_francs, QStringLiteral("125"));
    QTest::keyClick(m_francs, Qt::Key_Backspace);
    QTest::keyClick(m_francs, Qt::Key_Home);
    QTest::keyClick(m_francs, Qt::Key_Delete);
    EXPECT_EQ(m_francs->text(), QStringLiteral("2"));
}

TEST_F(EuroConversion, EnterConvertsIntoTheOtherField) {
    Type(m_francs, QStringLiteral("100"));
    Enter(m_francs);
    EXPECT_EQ(m_euros->text(), QStringLiteral("15,24"));
    EXPECT_EQ(m_francs->text(), QStringLiteral("100")); // Enter adds nothing to the field

    Type(m_euros, QStringLiteral("10"));
    Enter(m_euros);
    EXPECT_EQ(m_francs->text(), QStringLiteral("65,60"));

    m_window->setRate(7);
    Type(m_euros, QStringLiteral("1"));
    Enter(m_euros);
    EXPECT_EQ(m_francs->text(), QStringLiteral("7,00"));
    EXPECT_TRUE(m_errors.messages().isEmpty());
}

TEST_F(EuroConversion, AmountsAreReadTheFrenchWay) {
    const struct {
        const char* typed;
        const char* francs;
    } cases[] = {
        {"12,5", "81,99"},
        {"12.5", "81,99"},
        {"1.000", "6559,57"},
        {"1 000", "6559,57"},
        {"1.000,5", "6562,85"},
        {"0.500", "3,28"},
        {"1 234,56", "8098,18"},
        {"1\u00A0234,56", "8098,18"},
        {"1\u202F234,56", "8098,18"},
        {"15,24", "99,97"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        m_euros->setText(typed); // pasted, as the key filter knows no way to type every space
        Enter(m_euros);
        EXPECT_EQ(m_francs->text(), QString::fromUtf8(c.francs)) << c.typed;
    }
    EXPECT_TRUE(m_errors.messages().isEmpty());
}

TEST_F(EuroConversion, EnterOnAnEmptyFieldEmptiesTheOther) {
    m_euros->setText(QStringLiteral("15,24"));
    Type(m_francs, QString());
    Enter(m_francs);
    EXPECT_EQ(m_euros->text(), QString());

    m_francs->setText(QStringLiteral("65,60"));
    Type(m_euros, QString());
    Enter(m_euros);
    EXPECT_EQ(m_francs->text(), QString());
    EXPECT_TRUE(m_errors.messages().isEmpty());
}

TEST_F(EuroConversion, NotAnAmountSaysHowToWriteOneAndKeepsTheOtherField) {
    for (const QString& typed : {QStringLiteral("."), QStringLiteral("12.3.45"),
                                 QStringLiteral("1,000.5"), QStringLiteral("1 23")}) {
        m_errors.messages().clear();
        m_francs->setText(QStringLiteral("42"));
        Type(m_euros, typed);
        Enter(m_euros);
        EXPECT_EQ(m_francs->text(), QStringLiteral("42"));
        ASSERT_EQ(m_errors.messages().size(), 1);
        EXPECT_EQ(m_errors.messages()[0],
                  QStringLiteral("« %1 » n'est pas un montant : écrivez-le comme « 1 234,56 ».")
                      .arg(typed));
    }
    // Pasted text passes by the key filter and meets the same check.
    m_errors.messages().clear();
    m_euros->setText(QStringLiteral("15,24"));
    m_francs->setText(QStringLiteral("dix"));
    Enter(m_francs);
    EXPECT_EQ(m_euros->text(), QStringLiteral("15,24"));
    EXPECT_EQ(m_errors.messages().size(), 1);
}

TEST_F(EuroConversion, UnusableRateIsReportedInsteadOfPrintingInfinity) {
    for (double rate : {0.0, -6.55957}) {
        m_errors.messages().clear();
        m_window->setRate(rate);
        m_euros->setText(QStringLiteral("5"));
        Type(m_francs, QStringLiteral("100"));
        Enter(m_francs);
        EXPECT_EQ(m_euros->text(), QStringLiteral("5"));
        ASSERT_EQ(m_errors.messages().size(), 1);
        EXPECT_TRUE(m_errors.messages()[0].contains(QStringLiteral("options")));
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
