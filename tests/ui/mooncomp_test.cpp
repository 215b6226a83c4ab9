// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "lunar/moonphase.h"
#include "ui/mooncomp.h"

namespace almanix {
namespace {

using Pixel = std::pair<int, int>; // column, row

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

QImage Resource(const char* name) {
    return QImage(QStringLiteral(":/moon/") + QLatin1String(name), "BMP")
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of the disk: where the size's mask is black.
std::set<Pixel> Disk(TMoonSize size) {
    const QImage mask = Resource(TMoon::MaskPictureNames[size]);
    std::set<Pixel> disk;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.pixel(x, y) == kBlack)
                disk.insert({x, y});
    return disk;
}

std::set<Pixel> NonBlack(const QImage& image) {
    std::set<Pixel> lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBlack)
                lit.insert({x, y});
    return lit;
}

struct Extent {
    int top, bottom, left, right;
    bool operator==(const Extent&) const = default;
};

Extent ExtentOf(const std::set<Pixel>& pixels) {
    Extent e{1000, -1, 1000, -1};
    for (const auto& [x, y] : pixels)
        e = {std::min(e.top, y), std::max(e.bottom, y), std::min(e.left, x), std::max(e.right, x)};
    return e;
}

TDateTime UtDate(int year, int month, int day, int hour, int minute) {
    return EncodeCalendarDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                              static_cast<std::uint16_t>(day)) +
           (hour * 60 + minute) / 1440.0;
}

// Full moon of 2024-01-25 17:54 UT: the shadow is a thin rim on the left.
const TDateTime kFullMoon = UtDate(2024, 1, 25, 17, 54);

// ------------------------------------------------------------------ the shadow

TEST(DrawPhaseShadow, NewMoonCoversTheDisk) {
    for (const TMoonSize size : {ms64, ms32, ms16}) {
        QImage picture = Resource(TMoon::ClassicPictureNames[size]);
        TMoon::DrawPhaseShadow(picture, TMoon::SizeGeometry[size], 180, false);
        const std::set<Pixel> expected =
            size == ms16 ? std::set<Pixel>{{5, 14}, {6, 14}, {8, 14}, {9, 14}, {10, 14}}
                         : std::set<Pixel>{};
        EXPECT_EQ(NonBlack(picture), expected) << "size " << int(size);
    }
}

// One run per row of the shadow circle, from the terminator to the rim, and nothing else.
TEST(DrawPhaseShadow, RunsPerRow) {
    const Extended below360 = std::nextafter(360.0L, 0.0L);
    for (const TMoonSize size : {ms64, ms32, ms16}) {
        const TMoon::TSizeGeometry& g = TMoon::SizeGeometry[size];
        for (const Extended angle : {0.0L, 90.0L, 180.0L, 270.0L, below360}) {
            QImage surface(g.Width, g.Height, QImage::Format_RGB32);
            surface.fill(Qt::white);
            TMoon::DrawPhaseShadow(surface, g, angle, false);
            for (int y = 0; y < g.Height; ++y) {
                std::vector<int> black;
                for (int x = 0; x < g.Width; ++x)
                    if (surface.pixel(x, y) == kBlack)
                        black.push_back(x);
                const int dy = std::abs(y - g.CenterRow);
                if (dy > g.Radius) {
                    EXPECT_TRUE(black.empty()) << "row " << y;
                    continue;
                }
                const int a = int(std::lrint(std::sqrt(double(g.Radius * g.Radius - dy * dy))));
                const int cx = g.CenterColumn;
                const std::pair<int, int> run = angle == 0     ? std::pair{cx - a, cx - a}
                                                : angle == 90  ? std::pair{cx - a, cx}
                                                : angle == 180 ? std::pair{cx - a, cx + a}
                                                : angle == 270 ? std::pair{cx, cx + a}
                                                               : std::pair{cx + a, cx + a};
                ASSERT_FALSE(black.empty()) << "angle " << angle << " row " << y;
                EXPECT_EQ(std::pair(black.front(), black.back()), run)
                    << "size " << int(size) << " angle " << angle << " row " << y;
                EXPECT_EQ(int(black.size()), run.second - run.first + 1);
            }
        }
    }
}

// At full moon the rim pixels miss the disk but for two pixels of the 16-pixel picture.
TEST(DrawPhaseShadow, FullMoonRimOnTheDisk) {
    for (const TMoonSize size : {ms64, ms32, ms16}) {
        const QImage picture = Resource(TMoon::ClassicPictureNames[size]);
        QImage shaded = picture;
        TMoon::DrawPhaseShadow(shaded, TMoon::SizeGeometry[size], 0, false);
        std::set<Pixel> darkened;
        for (const Pixel& p : Disk(size))
            if (shaded.pixel(p.first, p.second) != picture.pixel(p.first, p.second))
                darkened.insert(p);
        const std::set<Pixel> expected =
            size == ms16 ? std::set<Pixel>{{1, 10}, {7, 14}} : std::set<Pixel>{};
        EXPECT_EQ(darkened, expected) << "size " << int(size);

        // Just after full moon the rim pixels sit on the right, some of them on the disk.
        QImage waning = picture;
        TMoon::DrawPhaseShadow(waning, TMoon::SizeGeometry[size], std::nextafter(360.0L, 0.0L),
                               false);
        int onDisk = 0;
        for (const Pixel& p : Disk(size))
            onDisk += waning.pixel(p.first, p.second) == kBlack;
        EXPECT_GT(onDisk, 0) << "size " << int(size);
    }
}

// The mark lies on the disk and is drawn before the shadow, which paints over it.
TEST(DrawPhaseShadow, MarkThenShadow) {
    for (const TMoonSize size : {ms64, ms32, ms16}) {
        const TMoon::TSizeGeometry& g = TMoon::SizeGeometry[size];
        EXPECT_TRUE(Disk(size).count({g.MarkColumn, g.MarkRow})) << "size " << int(size);
        QImage lit = Resource(TMoon::ColorPictureNames[size]);
        TMoon::DrawPhaseShadow(lit, g, 0, true);
        EXPECT_EQ(lit.pixel(g.MarkColumn, g.MarkRow), kRed);
        QImage dark = Resource(TMoon::ColorPictureNames[size]);
        TMoon::DrawPhaseShadow(dark, g, 180, true);
        EXPECT_EQ(dark.pixel(g.MarkColumn, g.MarkRow), kBlack);
    }
}

// ------------------------------------------------------------------ the turns

TEST(RotateBitmap, DiskAndMarkAfterEachTurn) {
    const TMoon::TSizeGeometry& g = TMoon::SizeGeometry[ms64];
    const struct {
        TRotate rotation;
        Extent disk;
        Pixel mark;
    } cases[] = {
        {rot_none, {2, 54, 5, 58}, {41, 29}},
        {rot_90, {5, 58, 2, 54}, {29, 63 - 41}}, // anticlockwise
        {rot_180, {9, 61, 5, 58}, {63 - 41, 63 - 29}},
        {rot_270, {5, 58, 9, 61}, {63 - 29, 41}}, // clockwise
    };
    for (const auto& c : cases) {
        QImage picture = Resource(TMoon::ClassicPictureNames[ms64]);
        TMoon::DrawPhaseShadow(picture, g, 0, true);
        TMoon::RotateBitmap(picture, c.rotation);
        std::set<Pixel> lit = NonBlack(picture);
        EXPECT_EQ(ExtentOf(lit), c.disk) << "rotation " << int(c.rotation);
        EXPECT_EQ(picture.pixel(c.mark.first, c.mark.second), kRed)
            << "rotation " << int(c.rotation);
    }
}

// ------------------------------------------------------------------ the widget

class MoonWidget : public ::testing::Test {};

TEST_F(MoonWidget, Construction) {
    TMoon moon;
    // No moment of its own: the caller writes it.
    EXPECT_EQ(moon.Date(), 0);
    EXPECT_EQ(moon.PhaseAngle(), 0);
    EXPECT_FALSE(moon.DateStored());
    EXPECT_EQ(moon.MoonSize(), ms64);
    EXPECT_EQ(moon.MoonStyle(), msClassic);
    EXPECT_EQ(moon.Rotation(), rot_none);
    EXPECT_TRUE(moon.ShowApollo11());
    EXPECT_EQ(moon.size(), QSize(64, 64));
    EXPECT_EQ(moon.Picture().size(), QSize(64, 64));
    // Built before the mark was switched on: classic picture, no mark.
    const TMoon::TSizeGeometry& g = TMoon::SizeGeometry[ms64];
    EXPECT_EQ(moon.Picture().pixel(g.MarkColumn, g.MarkRow),
              Resource("MOON_LARGE").pixel(g.MarkColumn, g.MarkRow));

    moon.SetDate(kFullMoon);
    EXPECT_TRUE(moon.DateStored());
    EXPECT_EQ(moon.PhaseAngle(), Normalize360(MoonPhaseAngle(kFullMoon)));
    EXPECT_EQ(moon.Picture().pixel(g.MarkColumn, g.MarkRow), kRed);
}

// A phase angle given with the date is drawn as given, the signed waning angles of the day
// model included; the date still decides the landing-site mark.
TEST_F(MoonWidget, DateWithItsPhaseAngle) {
    TMoon computed;
    computed.SetDate(kFullMoon);
    TMoon given;
    given.SetDateAndPhase(kFullMoon, MoonPhaseAngle(kFullMoon));
    EXPECT_EQ(given.Date(), kFullMoon);
    EXPECT_TRUE(given.DateStored());
    EXPECT_EQ(given.PhaseAngle(), computed.PhaseAngle());
    EXPECT_EQ(given.Picture(), computed.Picture());

    const struct {
        Extended given;
        Extended shown;
    } cases[] = {{90, 90}, {-90, 270}, {-1, 359}, {360, 0}};
    for (const auto& c : cases) {
        given.SetDateAndPhase(kFullMoon, c.given);
        EXPECT_EQ(given.PhaseAngle(), c.shown) << static_cast<double>(c.given);
    }
    given.SetDateAndPhase(given.LandingMoment(), 90);
    EXPECT_FALSE(given.MarkDue());
}

TEST_F(MoonWidget, MarkFollowsTheLandingMomentAndTheFlag) {
    TMoon moon;
    const TMoon::TSizeGeometry& g = TMoon::SizeGeometry[ms64];
    auto marked = [&] { return moon.Picture().pixel(g.MarkColumn, g.MarkRow) == kRed; };

    EXPECT_DOUBLE_EQ(moon.LandingMoment(), 25404.0 + (20 * 3600 + 17 * 60 + 43) / 86400.0);
    // At the landing moment itself the site lies right on the terminator, in the shadow.
    moon.SetDate(moon.LandingMoment());
    EXPECT_FALSE(moon.MarkDue());
    moon.SetDate(moon.LandingMoment() + 1.0 / 86400);
    EXPECT_TRUE(moon.MarkDue());
    moon.SetDate(kFullMoon);
    EXPECT_TRUE(marked());

    moon.SetShowApollo11(false); // stored only: the picture keeps its mark
    EXPECT_TRUE(marked());
    moon.SetMoonStyle(msColor);
    EXPECT_FALSE(marked());
    moon.SetShowApollo11(true);
    EXPECT_FALSE(marked());
    moon.SetRotation(rot_180);
    EXPECT_EQ(moon.Picture().pixel(63 - g.MarkColumn, 63 - g.MarkRow), kRed);
}

TEST_F(MoonWidget, WhichWritesRebuild) {
    TMoon moon;
    int rebuilds = 0;
    QObject::connect(&moon, &TMoon::PictureRebuilt, [&] { ++rebuilds; });
    auto count = [&](auto&& write) {
        rebuilds = 0;
        write();
        return rebuilds;
    };
    EXPECT_EQ(count([&] { moon.SetMoonSize(ms64); }), 1); // also when unchanged
    EXPECT_EQ(count([&] { moon.SetRotation(rot_none); }), 0);
    EXPECT_EQ(count([&] { moon.SetRotation(rot_90); }), 1);
    EXPECT_EQ(count([&] { moon.SetMoonStyle(msClassic); }), 0);
    EXPECT_EQ(count([&] { moon.SetMoonStyle(msColor); }), 1);
    EXPECT_EQ(count([&] { moon.SetShowApollo11(false); }), 0);
    EXPECT_EQ(count([&] { moon.SetDate(kFullMoon); }), 1);
    EXPECT_EQ(count([&] { moon.setProperty("Rotation", QVariant::fromValue(rot_270)); }), 1);
    EXPECT_EQ(moon.Rotation(), rot_270);

    // Writing the picture or the icon from outside changes nothing; painting rebuilds nothing.
    const QImage before = moon.Picture();
    QImage foreign(64, 64, QImage::Format_RGB32);
    foreign.fill(Qt::green);
    EXPECT_EQ(count([&] {
                  moon.setProperty("Picture", foreign);
                  moon.setProperty("Icon", QIcon());
                  (void)moon.grab();
              }),
              0);
    EXPECT_EQ(moon.Picture(), before);
    EXPECT_EQ(moon.grab().toImage().convertToFormat(QImage::Format_RGB32), before);
}

TEST_F(MoonWidget, MoonSizeSetsTheWidgetSize) {
    TMoon moon;
    moon.resize(100, 80);
    EXPECT_EQ(moon.Picture().size(), QSize(64, 64)); // the picture keeps its own size
    moon.SetMoonSize(ms16);
    EXPECT_EQ(moon.size(), QSize(16, 16));
    EXPECT_EQ(moon.Picture().size(), QSize(16, 16));
    moon.SetMoonSize(ms32);
    EXPECT_EQ(moon.size(), QSize(32, 32));
    EXPECT_EQ(moon.sizeHint(), QSize(32, 32));
    // A number that names no size leaves everything as it was.
    moon.setProperty("MoonSize", 7);
    EXPECT_EQ(moon.MoonSize(), ms32);
    EXPECT_EQ(moon.Picture().size(), QSize(32, 32));
}

// The icon: the picture of the system size over a transparent background.
TEST_F(MoonWidget, IconFromTheSystemSize) {
    TMoon moon; // 64-pixel picture: the icon ignores it
    moon.SetDate(kFullMoon);
    const struct {
        int system;
        TMoonSize pictures;
    } cases[] = {{16, ms16}, {32, ms32}, {64, ms64}, {48, ms32}, {24, ms32}};
    for (const auto& c : cases) {
        const QImage icon = moon.BuildIcon(QSize(c.system, c.system))
                                .pixmap(c.system, c.system)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(c.system, c.system));
        const std::set<Pixel> disk = Disk(c.pictures);
        QImage expected = Resource(TMoon::ClassicPictureNames[c.pictures]);
        TMoon::DrawPhaseShadow(expected, TMoon::SizeGeometry[c.pictures], moon.PhaseAngle(), true);
        for (int y = 0; y < c.system; ++y)
            for (int x = 0; x < c.system; ++x) {
                const QRgb p = icon.pixel(x, y);
                if (!disk.count({x, y})) {
                    EXPECT_EQ(qAlpha(p), 0) << c.system << ": " << x << "," << y;
                    continue;
                }
                EXPECT_EQ(qAlpha(p), 255) << c.system << ": " << x << "," << y;
                EXPECT_EQ(p, expected.pixel(x, y)) << c.system << ": " << x << "," << y;
            }
    }
    // The mask turns with the picture.
    moon.SetRotation(rot_90);
    const QImage turned = moon.BuildIcon(QSize(32, 32))
                              .pixmap(32, 32)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    QImage expected = Resource(TMoon::ClassicPictureNames[ms32]);
    TMoon::DrawPhaseShadow(expected, TMoon::SizeGeometry[ms32], moon.PhaseAngle(), true);
    TMoon::RotateBitmap(expected, rot_90);
    const std::set<Pixel> disk = Disk(ms32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool onDisk = disk.count({31 - y, x}) > 0; // where (x, y) came from
            EXPECT_EQ(qAlpha(turned.pixel(x, y)), onDisk ? 255 : 0) << x << "," << y;
            if (onDisk) {
                EXPECT_EQ(turned.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            }
        }

    const int side = moon.style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, &moon);
    EXPECT_FALSE(moon.Icon().pixmap(side, side).isNull());
}

// The eight phases of one lunation in colour, side by side, for anyone to look at.
TEST_F(MoonWidget, EightOctantsPicture) {
    const TDateTime newMoon = UtDate(2024, 1, 11, 11, 57);
    TMoon moon;
    moon.SetMoonStyle(msColor);
    moon.SetShowApollo11(true);
    // Each phase at its own 64 pixels, and below it twice as large.
    QImage sheet(8 * 136 + 8, 8 + 64 + 8 + 128 + 8, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 60));
    QPainter painter(&sheet);
    int previousLit = -1;
    for (int k = 0; k < 8; ++k) {
        const TDateTime date = newMoon + k * double(SynodicMonth) / 8;
        moon.SetDate(date);
        EXPECT_EQ(PhaseOctant(date), TPhaseOctant(k));
        painter.drawImage(8 + 136 * k + 32, 8, moon.Picture());
        painter.drawImage(QRect(8 + 136 * k, 80, 128, 128), moon.Picture());
        // The lit part grows to full moon, then shrinks.
        const int lit = int(NonBlack(moon.Picture()).size());
        if (k > 0 && k <= 4) {
            EXPECT_GT(lit, previousLit) << k;
        } else if (k > 4) {
            EXPECT_LT(lit, previousLit) << k;
        }
        previousLit = lit;
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QStringLiteral(ALMANIX_MOON_OCTANTS_PNG)));
}

} // namespace
} // namespace almanix

namespace almanix {
namespace {

// Pixels where one picture is in shadow (near black) and the other lit, per thousand.
int ShadowDisagreementsPerThousand(const QImage& a, const QImage& b) {
    int disagree = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
            disagree += (ga < 24 && gb > 96) || (gb < 24 && ga > 96);
        }
    return 1000 * disagree / (a.width() * a.height());
}

// Of the picture's 2x2 blocks on the lit moon (not all black), the share (per thousand) whose
// four pixels are the same colour: all of them in a picture scaled up from one of half the side.
int UniformBlocksPerThousand(const QImage& picture) {
    int uniform = 0, blocks = 0;
    for (int y = 0; y + 1 < picture.height(); y += 2)
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb p = picture.pixel(x, y);
            if (qGray(p) < 24 && qGray(picture.pixel(x + 1, y + 1)) < 24)
                continue;
            uniform += p == picture.pixel(x + 1, y) && p == picture.pixel(x, y + 1) &&
                       p == picture.pixel(x + 1, y + 1);
            ++blocks;
        }
    return blocks == 0 ? 1000 : 1000 * uniform / blocks;
}

// On a screen of 1.5 or 2 device pixels per pixel the moon is drawn at that many device pixels:
// the same phase, mark and turn as the 64-pixel picture, but not its pixels made larger.
TEST(TMoonOnHighDensityScreens, DrawnForTheDevicePixelRatio) {
    TMoon moon;
    moon.SetMoonStyle(msColor);
    moon.SetShowApollo11(true);
    const struct {
        Extended phase;
        TRotate rotation;
    } cases[] = {{45, rot_none}, {100, rot_none}, {240, rot_180}, {300, rot_90}, {120, rot_270}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(c.phase)) + " " +
                     std::to_string(c.rotation));
        moon.SetRotation(c.rotation);
        moon.SetDateAndPhase(45000, c.phase);
        EXPECT_EQ(moon.PictureFor(1), moon.Picture());
        for (const qreal ratio : {1.5, 2.0}) {
            const QImage fine = moon.PictureFor(ratio);
            const int side = static_cast<int>(std::lround(64 * ratio));
            ASSERT_EQ(fine.size(), QSize(side, side));
            EXPECT_EQ(fine.devicePixelRatio(), ratio);
            const QImage back = fine.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
            EXPECT_LT(ShadowDisagreementsPerThousand(back, moon.Picture()), 25) << ratio;
        }
        const QImage blocky = moon.Picture().scaled(128, 128);
        EXPECT_EQ(UniformBlocksPerThousand(blocky), 1000);
        EXPECT_LT(UniformBlocksPerThousand(moon.PictureFor(2)), 800);
    }
}

} // namespace
} // namespace almanix
