// One QApplication for a whole test program, made before the first test runs. Test programs
// that read the French formats are built with ALMANIX_TEST_FRENCH_LOCALE.

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "almanix_tests";
        static char* argv[] = {name, nullptr};
#ifdef ALMANIX_TEST_FRENCH_LOCALE
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
#endif
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
