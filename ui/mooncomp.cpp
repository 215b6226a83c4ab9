// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mooncomp.h"

#include <algorithm>
#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QtDebug>

#include "astro/angles.h"
#include "astro/fpu.h"
#include "lunar/moonphase.h"

namespace almanix {

const TMoon::TSizeGeometry TMoon::SizeGeometry[3] = {
    {64, 64, 28, 31, 28, 41, 29},
    {32, 32, 14, 15, 14, 20, 15},
    {16, 16, 7, 7, 7, 9, 7},
};

const char* const TMoon::ClassicPictureNames[3] = {"MOON_LARGE", "MOON_SMALL", "MOON_TINY"};
const char* const TMoon::ColorPictureNames[3] = {"MOON_COLOR_LARGE", "MOON_COLOR_SMALL",
                                                 "MOON_COLOR_TINY"};
const char* const TMoon::MaskPictureNames[3] = {"MOON_BW_LARGE", "MOON_BW_SMALL", "MOON_BW_TINY"};
const char* const TMoon::FinePictureNames[2] = {"MOON_FINE", "MOON_COLOR_FINE"};

namespace {

// The picture's own colours, whatever the theme: the moon's shadow and the landing site's dot.
constexpr QRgb kShadowColour = qRgb(0, 0, 0);
constexpr QRgb kLandingMarkColour = qRgb(255, 0, 0);

// 1969-07-20 (day 25404 of the TDateTime count) at 20:17:43.
constexpr TDateTime kLandingMoment = 25404.0 + 73063000.0 / 86400000.0;

// A picture from the program's resources as RGB32, side x side. A picture that cannot be
// read leaves a black square, so that drawing on it stays within bounds.
QImage LoadResourcePicture(const char* name, int side) {
    QImage image(QStringLiteral(":/moon/") + QLatin1String(name), "BMP");
    if (image.width() != side || image.height() != side) {
        qWarning("Image de la lune illisible : %s", name);
        image = QImage(side, side, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Copies source into the top-left corner of target, as far as target reaches.
void CopyTopLeft(QImage& target, const QImage& source) {
    const int w = std::min(target.width(), source.width());
    const int h = std::min(target.height(), source.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(source.constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(target.scanLine(y)));
}

// The side of the 64-pixel pictures' fine sources.
constexpr int kFineSide = 128;
// Rows of the shadow's outline at any scale: smooth to the eye at 2x.
constexpr int kShadowSteps = 128;

TMoonSize IconMoonSize(QSize systemIconSize) {
    if (systemIconSize == QSize(16, 16))
        return ms16;
    if (systemIconSize == QSize(64, 64))
        return ms64;
    return ms32;
}

} // namespace

TMoon::TMoon(QWidget* parent) : QLabel(parent) {
    // The first picture is built while every setting is still at zero: classic, 64 pixels,
    // unturned, unmarked.
    SetMoonSize(ms64);
    FShowApollo11 = true;
    FLandingMoment = kLandingMoment;
}

TMoon::~TMoon() = default;

void TMoon::SetMoonSize(TMoonSize value) {
    if (value > ms16) // not a size (a stray integer through the property system)
        return;
    FMoonSize = value;
    FPictureHeight = SizeGeometry[value].Height;
    FPictureWidth = SizeGeometry[value].Width;
    resize(FPictureWidth, FPictureHeight);
    updateGeometry();
    RebuildPicture();
}

void TMoon::SetDate(TDateTime value) {
    SetDateAndPhase(value, MoonPhaseAngle(value));
}

void TMoon::SetDateAndPhase(TDateTime value, Extended phaseAngle) {
    FDate = value;
    FPhaseAngle = Normalize360(phaseAngle);
    RebuildPicture();
    FDateStored = true;
}

void TMoon::SetRotation(TRotate value) {
    if (value == FRotation)
        return;
    FRotation = value;
    RebuildPicture();
}

void TMoon::SetMoonStyle(TMoonStyle value) {
    if (value == FMoonStyle)
        return;
    FMoonStyle = value;
    RebuildPicture();
}

QImage TMoon::LoadPicture(TMoonSize size) const {
    const char* const* names = FMoonStyle == msClassic ? ClassicPictureNames : ColorPictureNames;
    return LoadResourcePicture(names[size], SizeGeometry[size].Width);
}

QImage TMoon::PictureFor(qreal devicePixelRatio) const {
    if (devicePixelRatio == 1 || FMoonSize != ms64)
        return FPicture;
    const TSizeGeometry& geometry = SizeGeometry[ms64];
    const int side = static_cast<int>(std::lround(geometry.Width * devicePixelRatio));
    const qreal scale = static_cast<qreal>(side) / geometry.Width;
    QImage picture = LoadResourcePicture(FinePictureNames[FMoonStyle], kFineSide)
                         .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (MarkDue())
        painter.fillRect(
            QRectF(geometry.MarkColumn * scale, geometry.MarkRow * scale, scale, scale),
            QColor::fromRgb(kLandingMarkColour));
    // The shadow of DrawPhaseShadow, its pixel rows made a smooth outline: the rows' centres
    // and the circle's rim at the edges of its outermost pixels.
    const double k = static_cast<double>(CosDeg(FPhaseAngle));
    const bool waning = FPhaseAngle >= 180;
    const qreal cx = (geometry.CenterColumn + 0.5) * scale;
    const qreal cy = (geometry.CenterRow + 0.5) * scale;
    const qreal r = (geometry.Radius + 0.5) * scale;
    QPolygonF left, right;
    for (int i = 0; i <= kShadowSteps; ++i) {
        const qreal y = -r + 2 * r * i / kShadowSteps;
        const qreal h = std::sqrt(std::max<qreal>(0, r * r - y * y));
        left << QPointF(waning ? cx + h * k : cx - h, cy + y);
        right.prepend(QPointF(waning ? cx + h : cx - h * k, cy + y));
    }
    painter.setBrush(QColor::fromRgb(kShadowColour));
    painter.drawPolygon(left + right);
    painter.end();
    if (FRotation != rot_none) {
        // Quarter turns as RotateBitmap makes them: rot_90 anticlockwise.
        const qreal degrees = FRotation == rot_90 ? -90 : FRotation == rot_270 ? 90 : 180;
        picture = picture.transformed(QTransform().rotate(degrees));
    }
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

void TMoon::RebuildPicture() {
    FScreenPicture = QImage();
    FSourceBitmap = LoadPicture(FMoonSize);
    FPicture = FSourceBitmap.copy();
    DrawPhaseShadow(FPicture, SizeGeometry[FMoonSize], FPhaseAngle, MarkDue());
    RotateBitmap(FPicture, FRotation);
    update();
    emit PictureRebuilt();
}

void TMoon::DrawPhaseShadow(QImage& surface, const TSizeGeometry& geometry, Extended phaseAngle,
                            bool markDue) {
    const int width = surface.width();
    const int height = surface.height();
    if (surface.depth() != 32)
        return;
    if (markDue && QRect(0, 0, width, height).contains(geometry.MarkColumn, geometry.MarkRow))
        surface.setPixel(geometry.MarkColumn, geometry.MarkRow, kLandingMarkColour);

    const Extended k = CosDeg(phaseAngle);
    const int r = geometry.Radius;
    const int cx = geometry.CenterColumn;
    const int cy = geometry.CenterRow;
    for (int g = 0; g <= r; ++g) {
        const Extended h = fpu::Sqrt(static_cast<Extended>(r * r - g * g));
        // Nearest integers, halves to even.
        const int a = static_cast<int>(llrintl(h));
        const int b = static_cast<int>(llrintl(h * k));
        // Waning: the shadow runs from the terminator to the right rim; waxing, to the left.
        int first = phaseAngle >= 180 ? cx + b : cx - a;
        int last = phaseAngle >= 180 ? cx + a : cx - b;
        first = std::max(first, 0);
        last = std::min(last, width - 1);
        if (first > last)
            continue;
        for (const int row : {cy - g, cy + g}) {
            if (row < 0 || row >= height)
                continue;
            QRgb* line = reinterpret_cast<QRgb*>(surface.scanLine(row));
            std::fill(line + first, line + last + 1, kShadowColour);
        }
    }
}

void TMoon::RotateBitmap(QImage& bitmap, TRotate rotation) {
    const int n = bitmap.width();
    if (rotation == rot_none || n != bitmap.height() || bitmap.depth() != 32)
        return;
    const QImage snapshot = bitmap.copy();
    for (int y = 0; y < n; ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(snapshot.constScanLine(y));
        for (int x = 0; x < n; ++x) {
            switch (rotation) {
            case rot_90: // anticlockwise: (x, y) goes to (y, n - 1 - x)
                reinterpret_cast<QRgb*>(bitmap.scanLine(n - 1 - x))[y] = source[x];
                break;
            case rot_270: // clockwise: (x, y) goes to (n - 1 - y, x)
                reinterpret_cast<QRgb*>(bitmap.scanLine(x))[n - 1 - y] = source[x];
                break;
            case rot_180: // half turn: (x, y) goes to (n - 1 - x, n - 1 - y)
                reinterpret_cast<QRgb*>(bitmap.scanLine(n - 1 - y))[n - 1 - x] = source[x];
                break;
            case rot_none:
                break;
            }
        }
    }
}

QIcon TMoon::Icon() const {
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    return BuildIcon(QSize(side, side));
}

QIcon TMoon::BuildIcon(QSize systemIconSize) const {
    if (systemIconSize.isEmpty())
        return QIcon();
    const TMoonSize size = IconMoonSize(systemIconSize);
    const TSizeGeometry& geometry = SizeGeometry[size];

    // White (transparent) around the picture as well as around the disk.
    QImage mask(systemIconSize, QImage::Format_RGB32);
    mask.fill(Qt::white);
    CopyTopLeft(mask, LoadResourcePicture(MaskPictureNames[size], geometry.Width));

    QImage color(systemIconSize, QImage::Format_RGB32);
    color.fill(Qt::black);
    CopyTopLeft(color, LoadPicture(size));
    DrawPhaseShadow(color, geometry, FPhaseAngle, MarkDue());
    RotateBitmap(color, FRotation);
    RotateBitmap(mask, FRotation);

    QImage icon(systemIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        const QRgb* c = reinterpret_cast<const QRgb*>(color.constScanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            out[x] = qGray(m[x]) >= 128 ? qRgba(0, 0, 0, 0) : (c[x] | 0xff000000u);
    }
    return QIcon(QPixmap::fromImage(icon));
}

QSize TMoon::sizeHint() const {
    return QSize(FPictureWidth, FPictureHeight);
}

QSize TMoon::minimumSizeHint() const {
    return sizeHint();
}

void TMoon::paintEvent(QPaintEvent* event) {
    // The picture is finished when a property is written; painting only shows it, at its
    // own size in the top-left corner.
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // On a screen of more device pixels than pixels, the picture made for it.
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1) {
        painter.drawImage(0, 0, FPicture);
        return;
    }
    if (FScreenPicture.isNull() || FScreenPicture.devicePixelRatio() != ratio)
        FScreenPicture = PictureFor(ratio);
    painter.drawImage(QPointF(0, 0), FScreenPicture);
}

} // namespace almanix
