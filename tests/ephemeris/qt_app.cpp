// One QApplication for the whole test program, made before the first test runs, with the
// French formats the day sheet is read in.

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "daysheet_tests";
        static char* argv[] = {name, nullptr};
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
