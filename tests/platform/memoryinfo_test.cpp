// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memoryinfo.h"

#include <gtest/gtest.h>

namespace almanix::platform {
namespace {

// 511.6 MiB total (523878 kB), 256 MiB available.
constexpr char kMeminfo[] = "MemTotal:         523878 kB\n"
                            "MemFree:           81234 kB\n"
                            "MemAvailable:      262144 kB\n"
                            "Buffers:           12000 kB\n"
                            "Cached:           150000 kB\n"
                            "SwapCached:            0 kB\n";

TEST(MemoryInfo, TotalAndAvailableOfAGivenMeminfo) {
    const auto info = ParseMeminfo(kMeminfo);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->totalKiB, 523878);
    EXPECT_EQ(info->availableKiB, 262144);
}

TEST(MemoryInfo, RoundsToTheNearestWholeMiB) {
    const std::pair<qint64, qint64> cases[] = {
        {0, 0},
        {511, 0},
        {512, 1},
        {1023, 1},
        {1535, 1},
        {1536, 2},
        {523878, 512},
        {523775, 511},
        {67108864, 65536},
        {Q_INT64_C(17179869184), Q_INT64_C(16777216)},
    };
    for (const auto& [kib, mib] : cases)
        EXPECT_EQ(KiBToRoundedMiB(kib), mib) << kib << " kB";
}

TEST(MemoryInfo, OlderKernelsWithoutMemAvailable) {
    const auto info = ParseMeminfo("MemTotal: 2048000 kB\nMemFree: 100000 kB\n"
                                   "Buffers: 20000 kB\nCached: 300000 kB\nSwapCached: 5 kB\n");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->availableKiB, 420000); // SwapCached is not Cached
}

TEST(MemoryInfo, UnreadableTextsGiveNothing) {
    const char* cases[] = {
        "",
        "MemAvailable: 1000 kB\n",                   // no total
        "MemTotal: 1000 kB\n",                       // nothing for the available memory
        "MemTotal: lots kB\nMemAvailable: 10 kB\n",  // not a number
        "MemTotal: -5 kB\nMemAvailable: 10 kB\n",    // negative
        "MemTotalX: 1000 kB\nMemAvailable: 10 kB\n", // another key that only starts alike
    };
    for (const char* text : cases)
        EXPECT_FALSE(ParseMeminfo(text)) << text;
}

TEST(MemoryInfo, ThisMachinesFiguresAreReadable) {
    const auto info = ReadMemoryInfo();
    ASSERT_TRUE(info);
    EXPECT_GT(info->totalKiB, 0);
    EXPECT_LE(info->availableKiB, info->totalKiB);
}

} // namespace
} // namespace almanix::platform
