// SPDX-License-Identifier: GPL-3.0-or-later
// The nine embedded moon pictures: file format, palettes, colours and disk outlines.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Bmp {
    int width = 0, height = 0, bits = 0;
    std::uint32_t headerSize = 0, compression = 0;
    std::vector<QRgb> palette;
    std::vector<std::vector<int>> index; // [row from the top][column]
};

std::uint32_t Le(const QByteArray& b, int at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

Bmp ReadBmp(const std::string& name) {
    QFile file(QString::fromStdString(":/moon/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray b = file.readAll();
    Bmp bmp;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << name << " is not a bitmap";
        return bmp;
    }
    bmp.headerSize = Le(b, 14, 4);
    bmp.width = int(Le(b, 18, 4));
    bmp.height = int(std::int32_t(Le(b, 22, 4))); // positive: rows stored bottom-up
    bmp.bits = int(Le(b, 28, 2));
    bmp.compression = Le(b, 30, 4);
    const int colours = int(Le(b, 46, 4));
    for (int i = 0; i < colours; ++i) {
        const int at = 14 + int(bmp.headerSize) + 4 * i;
        bmp.palette.push_back(
            qRgb(std::uint8_t(b[at + 2]), std::uint8_t(b[at + 1]), std::uint8_t(b[at])));
    }
    const int offset = int(Le(b, 10, 4));
    const int stride = (bmp.width * bmp.bits + 31) / 32 * 4;
    if (bmp.height <= 0 || b.size() < offset + stride * bmp.height)
        return bmp;
    bmp.index.assign(std::size_t(bmp.height), std::vector<int>(std::size_t(bmp.width)));
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) {
            const int bit = x * bmp.bits;
            const std::uint8_t byte =
                std::uint8_t(b[offset + (bmp.height - 1 - y) * stride + bit / 8]);
            bmp.index[y][x] = (byte >> (8 - bmp.bits - bit % 8)) & ((1 << bmp.bits) - 1);
        }
    return bmp;
}

std::set<QRgb> ColoursUsed(const Bmp& bmp) {
    std::set<QRgb> used;
    for (const auto& row : bmp.index)
        for (int i : row)
            used.insert(bmp.palette.at(std::size_t(i)));
    return used;
}

struct SizeCase {
    const char* classic;
    const char* color;
    const char* mask;
    int side, top, bottom, left, right;
    std::set<QRgb> classicColours;
};

const QRgb black = qRgb(0, 0, 0), grey = qRgb(128, 128, 128), light = qRgb(192, 192, 192),
           white = qRgb(255, 255, 255);

const SizeCase kSizes[] = {
    {"MOON_LARGE", "MOON_COLOR_LARGE", "MOON_BW_LARGE", 64, 2, 54, 5, 58, {black, grey, white}},
    {"MOON_SMALL",
     "MOON_COLOR_SMALL",
     "MOON_BW_SMALL",
     32,
     1,
     27,
     2,
     29,
     {black, grey, light, white}},
    {"MOON_TINY", "MOON_COLOR_TINY", "MOON_BW_TINY", 16, 1, 14, 1, 14, {black, grey, light, white}},
};

TEST(MoonPictures, FormatsAndPalettes) {
    // The Windows VGA palette in its order: light grey at 7, mid-grey at 8.
    const std::vector<QRgb> standard16 = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    const std::set<QRgb> blueGreys = {black, qRgb(140, 156, 173), qRgb(189, 206, 222),
                                      qRgb(222, 239, 255)};
    for (const SizeCase& s : kSizes) {
        const Bmp classic = ReadBmp(s.classic), color = ReadBmp(s.color), mask = ReadBmp(s.mask);
        for (const Bmp* b : {&classic, &color, &mask}) {
            EXPECT_EQ(b->headerSize, 40u);
            EXPECT_EQ(b->compression, 0u);
            EXPECT_EQ(b->width, s.side);
            EXPECT_EQ(b->height, s.side);
        }
        EXPECT_EQ(classic.bits, 4) << s.classic;
        EXPECT_EQ(classic.palette, standard16) << s.classic;
        ASSERT_EQ(classic.palette.size(), 16u) << s.classic;
        EXPECT_EQ(classic.palette[7], light) << s.classic << ": entry 7 is the light grey";
        EXPECT_EQ(classic.palette[8], grey) << s.classic << ": entry 8 is the mid-grey";
        // The 256-colour pictures keep the display's fixed colours at both ends.
        ASSERT_EQ(color.palette.size(), 256u) << s.color;
        EXPECT_EQ(color.palette[7], light) << s.color;
        EXPECT_EQ(color.palette[248], grey) << s.color;
        EXPECT_EQ(ColoursUsed(classic), s.classicColours) << s.classic;

        EXPECT_EQ(color.bits, 8) << s.color;
        ASSERT_EQ(color.palette.size(), 256u) << s.color;
        EXPECT_EQ(color.palette[11], qRgb(140, 156, 173));
        EXPECT_EQ(color.palette[12], qRgb(189, 206, 222));
        EXPECT_EQ(color.palette[13], qRgb(222, 239, 255));
        EXPECT_EQ(ColoursUsed(color), blueGreys) << s.color;
        for (const auto& row : color.index)
            for (int i : row)
                EXPECT_TRUE(i == 0 || (i >= 11 && i <= 13)) << s.color << " uses entry " << i;

        EXPECT_EQ(mask.bits, 1) << s.mask;
        EXPECT_EQ(mask.palette, (std::vector<QRgb>{black, white})) << s.mask;
    }
}

// The three pictures of a size share one disk: the mask is white exactly where the pictures
// are black, and the disk spans the given rows and columns.
TEST(MoonPictures, DiskOutlines) {
    for (const SizeCase& s : kSizes) {
        const Bmp classic = ReadBmp(s.classic), color = ReadBmp(s.color), mask = ReadBmp(s.mask);
        ASSERT_EQ(mask.index.size(), std::size_t(s.side));
        int top = s.side, bottom = -1, left = s.side, right = -1;
        std::vector<int> widths(std::size_t(s.side), 0);
        for (int y = 0; y < s.side; ++y)
            for (int x = 0; x < s.side; ++x) {
                const bool outside = mask.palette[mask.index[y][x]] == white;
                EXPECT_EQ(classic.palette[classic.index[y][x]] == black, outside)
                    << s.classic << " at " << x << "," << y;
                EXPECT_EQ(color.palette[color.index[y][x]] == black, outside)
                    << s.color << " at " << x << "," << y;
                if (!outside) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                    ++widths[std::size_t(y)];
                }
            }
        EXPECT_EQ(top, s.top) << s.mask;
        EXPECT_EQ(bottom, s.bottom) << s.mask;
        EXPECT_EQ(left, s.left) << s.mask;
        EXPECT_EQ(right, s.right) << s.mask;
        if (s.side == 64) {
            for (int y = 0; y < 64; ++y)
                EXPECT_EQ(widths[std::size_t(y)] == 54, y >= 21 && y <= 35) << "row " << y;
        }
    }
}

} // namespace
