// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/placesfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "almanac/gazetteer.h"
#include "support/notafile.h"

namespace almanix::platform {
namespace {

// A copy of the index the build made, in a folder of the test's own.
class PlacesFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFile::copy(ALMANIX_BUILT_PLACES_INDEX, path()));
    }
    QString path() const { return m_dir.filePath("places.idx"); }

private:
    QTemporaryDir m_dir;
};

// What an installation over a running copy does to its index: a running program's lookups go on
// as before, whatever happens to the file (a mapped file would have it killed by SIGBUS).
TEST_F(PlacesFile, ARunningProgramKeepsItsIndexWhateverHappensToTheFile) {
    const struct {
        const char* name;
        std::function<bool(const QString& path)> change;
    } cases[] = {
        {"cut to nothing",
         [](const QString& p) { return ::truncate(QFile::encodeName(p), 0) == 0; }},
        {"cut in half", [](const QString& p) { return QFile::resize(p, QFile(p).size() / 2); }},
        {"rewritten in place with other bytes",
         [](const QString& p) {
             QFile file(p);
             return file.open(QIODevice::ReadWrite) &&
                    file.write(QByteArray(file.size(), 'x')) == file.size();
         }},
        {"removed", [](const QString& p) { return QFile::remove(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFile::exists(path())) {
            ASSERT_TRUE(QFile::copy(ALMANIX_BUILT_PLACES_INDEX, path()));
        }
        QString problem = "unset";
        const std::shared_ptr<const Gazetteer> places = OpenGazetteerAt(path(), &problem);
        ASSERT_TRUE(places->loaded());
        EXPECT_EQ(problem, "");
        ASSERT_TRUE(c.change(path()));
        ASSERT_TRUE(places->Find("Besançon").match.has_value());
        EXPECT_EQ(places->Find("Besançon").match->countryCode, "FR");
        EXPECT_FALSE(places->Complete("Saint-", 50).empty());
        QFile::remove(path());
    }
}

// A pipe or a device where the index should be: no index, said at once, never a wait.
TEST_F(PlacesFile, PipesAndDevicesAreNoIndex) {
    const auto cases = almanix::testing::NotAFileCases();
    const QByteArray name = QFile::encodeName(path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(name.constData());
        ::rmdir(name.constData());
        ASSERT_TRUE(c.make(name));
        QString problem;
        const std::shared_ptr<const Gazetteer> places = OpenGazetteerAt(path(), &problem);
        EXPECT_FALSE(places->loaded());
        EXPECT_TRUE(problem.startsWith("l'index des villes « ")) << problem.toStdString();
        EXPECT_TRUE(problem.contains("absent ou abîmé")) << problem.toStdString();
    }
}

} // namespace
} // namespace almanix::platform
