// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/resourcelimits.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace almanix::platform {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr ResourceNeeds kNeeds{64, 256 * kMiB};

TEST(ResourceShortage, NamesTheFirstLimitBelowItsNeed) {
    const ResourceLimit unlimited{};
    const struct {
        const char* what;
        ResourceLimits limits;
        const char* said;
    } cases[] = {
        {"unlimited", {unlimited, unlimited}, ""},
        {"just enough", {{64, 64}, {256 * kMiB, 256 * kMiB}}, ""},
        {"one descriptor short",
         {{63, 63}, unlimited},
         "Almanix : trop peu de fichiers ouverts permis (63, il lui en faut au moins 64) ; "
         "relevez la limite (ulimit -n) avant de le démarrer."},
        {"100 MiB",
         {unlimited, {100 * kMiB, std::nullopt}},
         "Almanix : trop peu de mémoire permise (100 Mio d'espace d'adressage, il lui en faut au "
         "moins 256 Mio) ; relevez la limite (ulimit -v) avant de le démarrer."},
        {"both short: the descriptors first",
         {{12, 12}, {100 * kMiB, 100 * kMiB}},
         "Almanix : trop peu de fichiers ouverts permis (12, il lui en faut au moins 64) ; "
         "relevez la limite (ulimit -n) avant de le démarrer."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceShortage(QStringLiteral("Almanix"), c.limits, kNeeds),
                  QString::fromUtf8(c.said))
            << c.what;
}

} // namespace
} // namespace almanix::platform
