// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// TMoon: a label that shows the moon as it looks on a given date, drawn from a stored picture
// of the full moon with the unlit part painted black, optionally marked at the Apollo 11
// landing site and turned by quarter turns. It can give the same picture as an icon.

#include <cstdint>

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QSize>

#include "astro/types.h"

namespace almanix {

class TMoon : public QLabel {
    Q_OBJECT

public:
    enum TMoonSize : std::uint8_t { ms64 = 0, ms32 = 1, ms16 = 2 };
    Q_ENUM(TMoonSize)
    enum TMoonStyle : std::uint8_t { msClassic = 0, msColor = 1 };
    Q_ENUM(TMoonStyle)
    enum TRotate : std::uint8_t { rot_none = 0, rot_90 = 1, rot_180 = 2, rot_270 = 3 };
    Q_ENUM(TRotate)

private:
    Q_PROPERTY(TMoonSize MoonSize READ MoonSize WRITE SetMoonSize)
    // Worth saving only once something has written it (see DateStored()).
    Q_PROPERTY(double Date READ Date WRITE SetDate)
    Q_PROPERTY(QImage Picture READ Picture WRITE SetPicture STORED false)
    Q_PROPERTY(QIcon Icon READ Icon WRITE SetIcon STORED false)
    Q_PROPERTY(TRotate Rotation READ Rotation WRITE SetRotation)
    Q_PROPERTY(bool ShowApollo11 READ ShowApollo11 WRITE SetShowApollo11)
    Q_PROPERTY(TMoonStyle MoonStyle READ MoonStyle WRITE SetMoonStyle)

public:
    // The classic 64-pixel picture, unturned and unmarked, of no moment yet: Date 0 and phase
    // angle 0 until the caller writes the moment (SetDate or SetDateAndPhase).
    explicit TMoon(QWidget* parent = nullptr);
    ~TMoon() override;

    // Picture side; writing rebuilds always and resizes the widget to the picture.
    TMoonSize MoonSize() const { return FMoonSize; }
    void SetMoonSize(TMoonSize value);

    // Local date and time shown (TDateTime, passed unchanged to the phase computation);
    // writing computes the phase angle, rebuilds and marks the date as worth saving.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime value);
    // Date written with its phase angle already known (degrees, in any turn, as PhaseAngle
    // after normalising): the picture is rebuilt without computing the phase again.
    void SetDateAndPhase(TDateTime value, Extended phaseAngle);
    bool DateStored() const { return FDateStored; }

    // The generated picture (RGB32, side of MoonSize); writing it does nothing.
    const QImage& Picture() const { return FPicture; }
    // The 64-pixel picture for a screen of devicePixelRatio device pixels per pixel: at 1,
    // Picture(); otherwise drawn at that many device pixels from a 128-pixel source, with the
    // same shadow, mark and turn, its device pixel ratio set. Other sizes: Picture().
    QImage PictureFor(qreal devicePixelRatio) const;
    void SetPicture(const QImage&) {}

    // The picture as an icon at the style's large icon size, transparent around the disk;
    // built anew at each read. Writing it does nothing.
    QIcon Icon() const;
    void SetIcon(const QIcon&) {}
    // The icon for a given system icon size (16, 32 or 64 square choose the picture side,
    // anything else the 32-pixel picture in the top-left corner).
    QIcon BuildIcon(QSize systemIconSize) const;

    // Quarter turns of the picture; writing rebuilds only on a change.
    TRotate Rotation() const { return FRotation; }
    void SetRotation(TRotate value);

    // Red mark on the landing site after 1969-07-20 20:17:43; writing only stores the flag.
    bool ShowApollo11() const { return FShowApollo11; }
    void SetShowApollo11(bool value) { FShowApollo11 = value; }

    // Grey or blue-grey pictures; writing rebuilds only on a change.
    TMoonStyle MoonStyle() const { return FMoonStyle; }
    void SetMoonStyle(TMoonStyle value);

    // Phase angle of Date, degrees in [0, 360): waxing below 180, waning above.
    Extended PhaseAngle() const { return FPhaseAngle; }
    // 1969-07-20 20:17:43 as a TDateTime.
    TDateTime LandingMoment() const { return FLandingMoment; }
    // Whether the landing-site mark belongs on the picture: ShowApollo11 and a later date.
    bool MarkDue() const { return FShowApollo11 && FDate > FLandingMoment; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Geometry of one picture side: shadow circle and landing-site pixel, in picture pixels.
    struct TSizeGeometry {
        std::int32_t Height;
        std::int32_t Width;
        std::int32_t CenterRow;
        std::int32_t CenterColumn;
        std::int32_t Radius;
        std::int32_t MarkColumn;
        std::int32_t MarkRow;
    };
    static const TSizeGeometry SizeGeometry[3];
    // Resource paths of the pictures, by size.
    static const char* const ClassicPictureNames[3];
    static const char* const ColorPictureNames[3];
    static const char* const MaskPictureNames[3];
    // The 64-pixel pictures' 128-pixel sources, by style.
    static const char* const FinePictureNames[2];

    // Paints the red landing-site mark (when markDue), then the unlit part black, on a 32-bit
    // surface for a phase angle in degrees [0, 360): one run per row from the terminator to
    // the rim of the shadow circle, on the left while waxing (below 180), else on the right.
    static void DrawPhaseShadow(QImage& surface, const TSizeGeometry& geometry, Extended phaseAngle,
                                bool markDue);
    // Turns a square image in place: rot_90 anticlockwise, rot_270 clockwise, rot_180 half.
    static void RotateBitmap(QImage& bitmap, TRotate rotation);

signals:
    // Emitted at the end of every rebuild of the picture.
    void PictureRebuilt();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RebuildPicture();
    QImage LoadPicture(TMoonSize size) const;

    QImage FSourceBitmap;
    QImage FPicture;
    // PictureFor() of the last ratio painted, until the next rebuild.
    mutable QImage FScreenPicture;
    std::int32_t FPictureWidth = 0;
    std::int32_t FPictureHeight = 0;
    TMoonSize FMoonSize = ms64;
    Extended FPhaseAngle = 0;
    TDateTime FDate = 0;
    bool FDateStored = false;
    TRotate FRotation = rot_none;
    bool FShowApollo11 = false;
    TDateTime FLandingMoment = 0;
    TMoonStyle FMoonStyle = msClassic;
};

using TMoonSize = TMoon::TMoonSize;
using TMoonStyle = TMoon::TMoonStyle;
using TRotate = TMoon::TRotate;
using enum TMoon::TMoonSize;
using enum TMoon::TMoonStyle;
using enum TMoon::TRotate;

} // namespace almanix
