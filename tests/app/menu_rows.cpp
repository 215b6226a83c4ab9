// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a screenshot of a popup menu and prints its lines from top to bottom: "E" for an entry
// (a band of text and icon), "S" for a separator (a thin rule). The menu's background is its
// most common colour; the frame (the outer 2 pixels) is left out.
//
//   menu_rows <menu.png>        e.g. prints EEEEEEEESEEESE

#include <QColor>
#include <QHash>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace {

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <menu.png>\n", argv[0]);
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.width() < 8 || image.height() < 8) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            background = it.key();
        }
    }

    QByteArray lines;
    int bandStart = -1;
    for (int y = 2; y <= image.height() - 2; ++y) {
        bool content = false;
        if (y < image.height() - 2) {
            for (int x = 2; x < image.width() - 2 && !content; ++x)
                content = Distance(image.pixel(x, y), background) > 12;
        }
        if (content && bandStart < 0) {
            bandStart = y;
        } else if (!content && bandStart >= 0) {
            lines.append(y - bandStart <= 2 ? 'S' : 'E');
            bandStart = -1;
        }
    }
    std::printf("%s\n", lines.constData());
    return 0;
}
