// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's artwork: the 31 tray day icons, the application icon and the 12 menu
// glyphs, each at 16, 22, 24, 32 and 48 pixels, as PNG files under the given folder:
//   <out>/<size>/day-01.png .. day-31.png, almanix.png, glyph-00.png .. glyph-11.png
// Every picture is drawn on a 16-unit grid scaled to its size; at 16 pixels the day numbers
// use a pixel font so that they stay sharp.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstdio>

namespace {

const QColor kRed(0xC8, 0x10, 0x10);
const QColor kInk(0x30, 0x30, 0x30);
const QColor kFrame(0x55, 0x55, 0x55);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kBand(0x4A, 0x5A, 0x70);
const QColor kBlue(0x2A, 0x6A, 0xC0);
const QColor kGold(0xE0, 0xB0, 0x20);

// Seven-segment bold digits on a 5x7 grid: verticals two pixels wide, bars one pixel high.
//  aaaaa
//  ff bb
//  ff bb
//  ggggg
//  ee cc
//  ee cc
//  ddddd
constexpr std::array<const char*, 10> kSegments = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

void PixelDigit(QPainter& p, int digit, int x, int y, const QColor& colour) {
    for (const char* s = kSegments[static_cast<std::size_t>(digit)]; *s; ++s) {
        switch (*s) {
        case 'a':
            p.fillRect(x, y, 5, 1, colour);
            break;
        case 'b':
            p.fillRect(x + 3, y, 2, 4, colour);
            break;
        case 'c':
            p.fillRect(x + 3, y + 3, 2, 4, colour);
            break;
        case 'd':
            p.fillRect(x, y + 6, 5, 1, colour);
            break;
        case 'e':
            p.fillRect(x, y + 3, 2, 4, colour);
            break;
        case 'f':
            p.fillRect(x, y, 2, 4, colour);
            break;
        case 'g':
            p.fillRect(x, y + 3, 5, 1, colour);
            break;
        default:
            break;
        }
    }
}

// The number, in the box (16-unit grid), with the pixel font at 16 px and a bold font above.
void Number(QPainter& p, int size, int number, const QRectF& box, const QColor& colour) {
    const QString text = QString::number(number);
    if (size == 16) {
        p.save();
        p.resetTransform();
        p.setRenderHint(QPainter::Antialiasing, false);
        // A "1" is a single two-pixel bar; the other digits are five pixels wide.
        const auto advance = [](QChar c) { return c == u'1' ? 3 : 6; };
        int width = -1;
        for (const QChar c : text)
            width += advance(c);
        int x = static_cast<int>(box.center().x() - width / 2.0 + 0.5);
        const int y = static_cast<int>(box.center().y() - 3.5 + 0.5);
        for (const QChar c : text) {
            if (c == u'1')
                p.fillRect(x, y, 2, 7, colour);
            else
                PixelDigit(p, c.digitValue(), x, y, colour);
            x += advance(c);
        }
        p.restore();
        return;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    font.setStretch(text.size() > 1 ? QFont::SemiCondensed : QFont::Unstretched);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    p.fillPath(t.map(path), colour);
}

// A calendar sheet with its top band; frame is the border's width on the 16-unit grid.
void Sheet(QPainter& p, double frame, const QColor& frameColour) {
    const QRectF sheet(1.0, 1.0, 14.0, 14.0);
    p.setPen(Qt::NoPen);
    p.setBrush(frameColour);
    p.drawRoundedRect(sheet, 1.6, 1.6);
    p.setBrush(kPaper);
    p.drawRoundedRect(sheet.adjusted(frame, frame, -frame, -frame), 1.0, 1.0);
    p.setBrush(kBand);
    p.drawRect(QRectF(1.0 + frame, 1.0 + frame, 14.0 - 2 * frame, 3.0));
}

void DayIcon(QPainter& p, int size, int day) {
    Sheet(p, 1.0, kFrame);
    Number(p, size, day, QRectF(2.5, 5.5, 11.0, 8.0), kRed);
}

void MainIcon(QPainter& p, int size) {
    Sheet(p, 1.6, QColor(0x90, 0x90, 0x90));
    Number(p, size, 6, QRectF(3.0, 5.5, 10.0, 8.5), kRed);
}

void Pen(QPainter& p, const QColor& c, double w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Glyph(QPainter& p, int index) {
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // notepad: a ruled page with its spiral
        Pen(p, kInk, 0.8);
        p.setBrush(kPaper);
        p.drawRect(QRectF(3, 2.5, 10, 12.5));
        Pen(p, kBlue, 0.7);
        for (double y = 6.5; y < 14; y += 2)
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
        Pen(p, kInk, 0.9);
        for (double x = 5; x < 12; x += 2)
            p.drawLine(QPointF(x, 1.2), QPointF(x, 3.8));
        break;
    case 1: // calculator
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x60, 0x68, 0x70));
        p.drawRoundedRect(QRectF(3, 1, 10, 14), 1.2, 1.2);
        p.setBrush(QColor(0xB8, 0xE0, 0xB0));
        p.drawRect(QRectF(4.5, 2.5, 7, 3));
        p.setBrush(kPaper);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(4.5 + c * 2.5, 7 + r * 2.5, 1.8, 1.8));
        break;
    case 2: // calendar page
        Sheet(p, 0.8, kFrame);
        Pen(p, kInk, 0.8);
        for (double y = 7; y < 14; y += 2.2)
            p.drawLine(QPointF(4, y), QPointF(12, y));
        break;
    case 3: // clock
        Pen(p, kInk, 1.0);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
        Pen(p, kInk, 1.1);
        p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case 4: // door, half open
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(4, 1.5, 9, 13.5));
        p.setBrush(QColor(0xA0, 0x60, 0x20));
        p.drawPolygon(
            QPolygonF({QPointF(4, 1.5), QPointF(9.5, 3), QPointF(9.5, 16), QPointF(4, 15)}));
        p.setBrush(kGold);
        p.drawEllipse(QPointF(8.2, 9), 0.8, 0.8);
        break;
    case 5: { // question mark in a blue disc
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(8, 8), 7, 7);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(11);
        p.setPen(kPaper);
        p.setFont(font);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 6: // tools: a spanner
        Pen(p, QColor(0x70, 0x78, 0x80), 2.6);
        p.drawLine(QPointF(4, 12), QPointF(10, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x70, 0x78, 0x80));
        p.drawEllipse(QPointF(11, 5), 3.2, 3.2);
        p.setBrush(QColor(0, 0, 0, 0));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawRect(QRectF(10.2, 1.0, 1.8, 4.5));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case 7: // memory module
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x80, 0x40));
        p.drawRect(QRectF(1, 5, 14, 6));
        p.setBrush(kInk);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(2 + i * 3.3, 6, 2.4, 3));
        p.setBrush(kGold);
        for (int i = 0; i < 7; ++i)
            p.drawRect(QRectF(1.6 + i * 1.9, 11, 1.1, 1.6));
        break;
    case 8: // windows
        for (const QPointF at : {QPointF(1, 2), QPointF(5, 6)}) {
            Pen(p, kInk, 0.7);
            p.setBrush(kPaper);
            p.drawRect(QRectF(at, QSizeF(10, 8)));
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawRect(QRectF(at, QSizeF(10, 2)));
        }
        break;
    case 9: // month grid
        Sheet(p, 0.8, kFrame);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(3 + c * 2.6, 6 + r * 2.2, 1.6, 1.3));
        break;
    case 10: { // euro sign in a gold coin
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(QPointF(8, 8), 7, 7);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(11);
        p.setPen(QColor(0x70, 0x50, 0x00));
        p.setFont(font);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("€"));
        break;
    }
    case 11: // help book
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3, 1.5, 10, 13), 1, 1);
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 12.5, 8.5, 1.5));
        {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            font.setPixelSize(9);
            p.setPen(kPaper);
            p.setFont(font);
            p.drawText(QRectF(3, 1.5, 10, 11), Qt::AlignCenter, QStringLiteral("?"));
        }
        break;
    default:
        break;
    }
}

template <typename Draw> bool Save(const QString& path, int size, Draw draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    p.end();
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const int size : {16, 22, 24, 32, 48}) {
        const QString dir = QStringLiteral("%1/%2").arg(out).arg(size);
        QDir().mkpath(dir);
        for (int day = 1; day <= 31; ++day)
            ok &= Save(QStringLiteral("%1/day-%2.png").arg(dir).arg(day, 2, 10, QChar('0')), size,
                       [&](QPainter& p) { DayIcon(p, size, day); });
        ok &= Save(dir + QStringLiteral("/almanix.png"), size,
                   [&](QPainter& p) { MainIcon(p, size); });
        for (int g = 0; g < 12; ++g)
            ok &= Save(QStringLiteral("%1/glyph-%2.png").arg(dir).arg(g, 2, 10, QChar('0')), size,
                       [&](QPainter& p) { Glyph(p, g); });
    }
    return ok ? 0 : 1;
}
