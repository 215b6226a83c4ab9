// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the nine moon pictures: the full moon at 64, 32 and 16 pixels in greys (4-bit
// bitmaps), in blue-greys (8-bit bitmaps), and the 1-bit masks that are black on the disk and
// white around it; and the full moon at 128 pixels in both styles, in smooth tones, for
// screens at more than one device pixel per pixel. The surface comes from a small albedo model of
// the near side (maria and bright craters at their selenographic places, north up, east to the
// right) seen at full moon, averaged over each pixel and reduced to the few colours of each
// picture.
//
// Usage: moonart <output folder>   (writes MOON_*.bmp)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    std::uint8_t r, g, b;
};

// ---------------------------------------------------------------- the disk outlines

// First and last painted column of each row; first > last for an empty row.
struct Span {
    int first, last;
};

struct Outline {
    int side;
    std::vector<Span> rows;
    // Where the model's disk lies in the picture: centre and semi-axes, pixels.
    double xc, yc, ax, ay;
    bool Inside(int x, int y) const { return x >= rows[y].first && x <= rows[y].last; }
};

Outline EllipseOutline(int side, double xc, double yc, double ax, double ay) {
    Outline o{side, std::vector<Span>(side, Span{1, 0}), xc, yc, ax, ay};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double u = (x - xc) / ax, v = (y - yc) / ay;
            if (u * u + v * v <= 1.0) {
                if (o.rows[y].first > o.rows[y].last)
                    o.rows[y] = {x, x};
                o.rows[y].last = x;
            }
        }
    return o;
}

// At 16 pixels the outline is drawn by hand, row by row.
Outline TinyOutline() {
    Outline o{16, std::vector<Span>(16, Span{1, 0}), 7.5, 7.5, 7.0, 7.0};
    const Span rows[14] = {{5, 10}, {3, 12}, {2, 13}, {2, 13}, {1, 14}, {1, 14}, {1, 14},
                           {1, 14}, {1, 14}, {1, 13}, {2, 13}, {3, 12}, {4, 11}, {5, 10}};
    for (int y = 1; y <= 14; ++y)
        o.rows[y] = rows[y - 1];
    return o;
}

void Check(bool ok, const std::string& what) {
    if (!ok)
        throw std::runtime_error("outline check failed: " + what);
}

// The painted disk's extent, and that the shadow circle (cx, cy, r) covers it but for the
// listed pixels.
void CheckOutline(const Outline& o, int top, int bottom, int left, int right, int cx, int cy, int r,
                  const std::vector<std::pair<int, int>>& outside) {
    int t = o.side, b = -1, l = o.side, rt = -1;
    for (int y = 0; y < o.side; ++y)
        if (o.rows[y].first <= o.rows[y].last) {
            t = std::min(t, y), b = std::max(b, y);
            l = std::min(l, o.rows[y].first), rt = std::max(rt, o.rows[y].last);
        }
    Check(t == top && b == bottom && l == left && rt == right, "extent");
    for (int y = 0; y < o.side; ++y)
        for (int x = 0; x < o.side; ++x) {
            if (!o.Inside(x, y))
                continue;
            const int g = std::abs(y - cy);
            const bool covered =
                g <= r && std::abs(x - cx) <= std::lrint(std::sqrt(double(r * r - g * g)));
            const bool listed =
                std::find(outside.begin(), outside.end(), std::make_pair(x, y)) != outside.end();
            Check(covered != listed,
                  "shadow circle at " + std::to_string(x) + "," + std::to_string(y));
        }
}

// ---------------------------------------------------------------- the surface model

struct Feature {
    double lat, lon; // selenographic degrees, east positive
    double radius;   // angular radius, degrees
    double weight;   // darkening (maria) or brightening (craters)
};

// Maria, each made of one or a few round patches.
const Feature kMaria[] = {
    // Oceanus Procellarum
    {30, -55, 13, 1.0},
    {15, -58, 14, 1.0},
    {0, -52, 12, 0.95},
    {-10, -43, 9, 0.9},
    {20, -43, 10, 0.95},
    {42, -57, 8, 0.9},
    {5, -40, 8, 0.9},
    // Mare Imbrium and Sinus Iridum
    {33, -17, 17, 1.0},
    {39, -28, 10, 1.0},
    {44, -32, 4, 0.9},
    // Mare Frigoris
    {56, -38, 5, 0.8},
    {57, -20, 5, 0.8},
    {58, -2, 5, 0.8},
    {57, 15, 5, 0.8},
    {55, 32, 5, 0.75},
    // Mare Serenitatis
    {28, 17.5, 10, 1.0},
    // Mare Tranquillitatis
    {8, 30, 12, 1.1},
    {2, 22, 7, 1.1},
    {16, 36, 7, 1.05},
    {18, 26, 5, 1.0},
    {0, 40, 6, 1.0},
    // Mare Crisium
    {17, 59, 8, 1.1},
    // Mare Fecunditatis
    {-6, 51, 10, 0.95},
    {-14, 50, 6, 0.9},
    // Mare Nectaris
    {-15, 35, 5, 0.95},
    // Mare Vaporum, Sinus Medii, Sinus Aestuum
    {13, 4, 4, 0.9},
    {2, 2, 3, 0.8},
    {11, -8, 3, 0.85},
    // Mare Insularum, Mare Cognitum, Mare Nubium, Mare Humorum
    {8, -30, 7, 0.85},
    {-10, -23, 5, 0.85},
    {-20, -15, 10, 0.9},
    {-24, -39, 7, 1.0},
    // Mare Marginis, Mare Smythii, Mare Australe (near the eastern limb)
    {13, 86, 4, 0.7},
    {-2, 86, 4, 0.7},
    {-46, 80, 6, 0.6},
};

// Bright young craters with their ray systems' glow.
const Feature kCraters[] = {
    {-43.3, -11.2, 4.5, 0.45}, // Tycho
    {9.6, -20.1, 3.5, 0.45},   // Copernicus
    {8.1, -38.0, 2.5, 0.4},    // Kepler
    {23.7, -47.4, 2.0, 0.6},   // Aristarchus
    {-0.9, 60.2, 1.8, 0.3},    // Langrenus
    {-2.6, 28.2, 1.5, 0.25},   // Censorinus
    {29.9, 31.0, 1.5, 0.2},    // Posidonius rim
};

double AngularDistance(double lat1, double lon1, double lat2, double lon2) {
    const double d = kPi / 180;
    const double c = std::sin(lat1 * d) * std::sin(lat2 * d) +
                     std::cos(lat1 * d) * std::cos(lat2 * d) * std::cos((lon1 - lon2) * d);
    return std::acos(std::clamp(c, -1.0, 1.0)) / d;
}

double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A fixed pseudo-random value in [0, 1) for a cell of the sphere: small highland craters.
double Hash(int a, int b) {
    std::uint32_t h = std::uint32_t(a) * 374761393u + std::uint32_t(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967296.0;
}

// Brightness of the full moon at a point of the near side: 1 on the highlands, about 0.45
// in the darkest maria.
double Albedo(double lat, double lon) {
    double mare = 0;
    for (const Feature& f : kMaria) {
        const double d = AngularDistance(lat, lon, f.lat, f.lon) / f.radius;
        mare = std::max(mare, f.weight * SmoothStep(1.25, 0.8, d));
    }
    double value = 1.0 - 0.55 * std::min(mare, 1.0);
    for (const Feature& f : kCraters) {
        const double d = AngularDistance(lat, lon, f.lat, f.lon) / f.radius;
        value += f.weight * SmoothStep(1.0, 0.3, d);
    }
    // Highland texture: a few darker crater floors on a 6-degree grid.
    const int i = int(std::floor(lat / 6)), j = int(std::floor(lon / 6));
    if (Hash(i, j) < 0.18 && mare < 0.3) {
        const double clat = (i + 0.5) * 6, clon = (j + 0.5) * 6;
        value -= 0.18 * SmoothStep(2.5, 1.0, AngularDistance(lat, lon, clat, clon));
    }
    return std::clamp(value, 0.0, 1.3);
}

// Mean brightness over one pixel, by 8 x 8 samples projected orthographically on the sphere.
double PixelAlbedo(const Outline& o, int x, int y) {
    constexpr int n = 8;
    double sum = 0;
    for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
            double u = (x - 0.5 + (sx + 0.5) / n - o.xc) / (o.ax + 0.5);
            double v = (o.yc - (y - 0.5 + (sy + 0.5) / n)) / (o.ay + 0.5);
            const double rr = std::hypot(u, v);
            if (rr > 0.999)
                u *= 0.999 / rr, v *= 0.999 / rr;
            const double lat = std::asin(v);
            const double lon = std::asin(std::clamp(u / std::cos(lat), -1.0, 1.0));
            sum += Albedo(lat * 180 / kPi, lon * 180 / kPi);
        }
    return sum / (n * n);
}

// ---------------------------------------------------------------- bitmap files

// The 16 colours of the Windows VGA palette, in their order: light grey at 7, mid-grey at 8.
std::vector<Rgb> Standard16() {
    return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

// The 20 fixed colours of the 256-colour display at both ends, our blue-greys at 11 to 13.
std::vector<Rgb> Palette256() {
    std::vector<Rgb> p(256, Rgb{0, 0, 0});
    const Rgb low[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                         {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                         {192, 220, 192}, {166, 202, 240}};
    const Rgb high[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                          {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                          {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 10; ++i)
        p[i] = low[i], p[246 + i] = high[i];
    p[11] = {140, 156, 173};
    p[12] = {189, 206, 222};
    p[13] = {222, 239, 255};
    return p;
}

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v)), b.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// An uncompressed bottom-up bitmap with a 40-byte header; pixels[y][x] are palette indices.
void WriteBmp(const std::string& path, int bits, const std::vector<Rgb>& palette,
              const std::vector<std::vector<int>>& pixels) {
    const int side = int(pixels.size());
    const int stride = ((side * bits + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(palette.size());
    const std::uint32_t size = offset + std::uint32_t(stride * side);
    std::vector<std::uint8_t> b;
    b.push_back('B'), b.push_back('M');
    Put32(b, size), Put32(b, 0), Put32(b, offset);
    Put32(b, 40), Put32(b, std::uint32_t(side)), Put32(b, std::uint32_t(side));
    Put16(b, 1), Put16(b, std::uint16_t(bits));
    Put32(b, 0), Put32(b, std::uint32_t(stride * side));
    Put32(b, 2835), Put32(b, 2835); // 72 dpi
    Put32(b, std::uint32_t(palette.size())), Put32(b, 0);
    for (const Rgb& c : palette)
        b.push_back(c.b), b.push_back(c.g), b.push_back(c.r), b.push_back(0);
    for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(stride), 0);
        for (int x = 0; x < side; ++x) {
            const int v = pixels[y][x];
            const int bit = x * bits;
            row[std::size_t(bit / 8)] |= std::uint8_t(v << (8 - bits - bit % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// One size: brightness levels per pixel (0 background, 1 dark, 2 middle, 3 bright).
std::vector<std::vector<int>> Levels(const Outline& o, bool twoTone) {
    std::vector<std::vector<int>> level(o.side, std::vector<int>(o.side, 0));
    for (int y = 0; y < o.side; ++y)
        for (int x = 0; x < o.side; ++x) {
            if (!o.Inside(x, y))
                continue;
            const double a = PixelAlbedo(o, x, y);
            if (twoTone) // the middle tone as a checkerboard of the two others
                level[y][x] = a < 0.66 ? 1 : a < 0.80 ? ((x + y) % 2 ? 1 : 3) : 3;
            else
                level[y][x] = a < 0.66 ? 1 : a < 0.86 ? 2 : 3;
        }
    return level;
}

std::vector<std::vector<int>> Map(const std::vector<std::vector<int>>& level,
                                  const int (&index)[4]) {
    auto out = level;
    for (auto& row : out)
        for (int& v : row)
            v = index[v];
    return out;
}

void WriteSize(const std::string& dir, const Outline& o, const char* classic, const char* color,
               const char* mask) {
    // Grey pictures: black, mid-grey, light grey, white of the 16-colour palette; the largest
    // has no light grey. Colour pictures: black and the blue-greys at 11 to 13.
    const auto classicLevels = Levels(o, o.side == 64);
    const auto colorLevels = o.side == 64 ? Levels(o, false) : classicLevels;
    const int greys[4] = {0, 8, 7, 15};
    const int blues[4] = {0, 11, 12, 13};
    const int maskBits[4] = {1, 0, 0, 0};
    WriteBmp(dir + "/" + classic + ".bmp", 4, Standard16(), Map(classicLevels, greys));
    WriteBmp(dir + "/" + color + ".bmp", 8, Palette256(), Map(colorLevels, blues));
    WriteBmp(dir + "/" + mask + ".bmp", 1, {{0, 0, 0}, {255, 255, 255}},
             Map(classicLevels, maskBits));
}

// The 64-pixel picture's disk at 128 pixels, in 8-bit bitmaps whose palettes run from the
// darkest tone to the brightest of each style (index 0 the black around the disk).
void WriteHighResolution(const std::string& dir, const Outline& o, const char* classic,
                         const char* color) {
    const auto ramp = [](Rgb dark, Rgb bright) {
        std::vector<Rgb> p(256, Rgb{0, 0, 0});
        for (int i = 1; i < 256; ++i) {
            const double t = (i - 1) / 254.0;
            const auto mix = [t](std::uint8_t a, std::uint8_t b) {
                return std::uint8_t(std::lround(a + (b - a) * t));
            };
            p[i] = {mix(dark.r, bright.r), mix(dark.g, bright.g), mix(dark.b, bright.b)};
        }
        return p;
    };
    std::vector<std::vector<int>> index(o.side, std::vector<int>(o.side, 0));
    for (int y = 0; y < o.side; ++y)
        for (int x = 0; x < o.side; ++x)
            if (o.Inside(x, y)) {
                const double t = std::clamp((PixelAlbedo(o, x, y) - 0.5) / 0.5, 0.0, 1.0);
                index[y][x] = 1 + int(std::lround(t * 254));
            }
    WriteBmp(dir + "/" + classic + ".bmp", 8, ramp({128, 128, 128}, {255, 255, 255}), index);
    WriteBmp(dir + "/" + color + ".bmp", 8, ramp({140, 156, 173}, {222, 239, 255}), index);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: moonart <output folder>\n";
        return 2;
    }
    try {
        const std::string dir = argv[1];
        const Outline large = EllipseOutline(64, 31.5, 28.0, 27.45, 26.9);
        const Outline small = EllipseOutline(32, 15.5, 14.0, 13.9, 13.5);
        const Outline tiny = TinyOutline();
        CheckOutline(large, 2, 54, 5, 58, 31, 28, 28, {});
        CheckOutline(small, 1, 27, 2, 29, 15, 14, 14, {});
        CheckOutline(tiny, 1, 14, 1, 14, 7, 7, 7, {{5, 14}, {6, 14}, {8, 14}, {9, 14}, {10, 14}});
        WriteSize(dir, large, "MOON_LARGE", "MOON_COLOR_LARGE", "MOON_BW_LARGE");
        WriteSize(dir, small, "MOON_SMALL", "MOON_COLOR_SMALL", "MOON_BW_SMALL");
        WriteSize(dir, tiny, "MOON_TINY", "MOON_COLOR_TINY", "MOON_BW_TINY");
        // The large disk twice as fine: its centre and semi-axes, pixel edges kept in place.
        const Outline fine =
            EllipseOutline(128, 2 * 31.5 + 0.5, 2 * 28.0 + 0.5, 2 * 27.45 + 0.5, 2 * 26.9 + 0.5);
        WriteHighResolution(dir, fine, "MOON_FINE", "MOON_COLOR_FINE");
    } catch (const std::exception& e) {
        std::cerr << "moonart: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
