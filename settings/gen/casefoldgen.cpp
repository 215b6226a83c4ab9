// SPDX-License-Identifier: GPL-3.0-or-later
// Writes settings/casefold_table.h: Unicode's simple case folding (one code point for one) as
// runs of code points that fold by the same offset, from Qt's Unicode tables.
//
//   casefoldgen <output file>

#include <QChar>
#include <QFile>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    char32_t first;
    char32_t last;
    int delta;
    char32_t stride; // 1: every code point of the run, 2: every other one
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: casefoldgen <output file>\n");
        return 2;
    }
    std::vector<Run> runs;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded == c)
            continue;
        const int delta = static_cast<int>(folded) - static_cast<int>(c);
        if (!runs.empty() && runs.back().delta == delta) {
            Run& run = runs.back();
            const char32_t step = c - run.last;
            if ((run.first == run.last && step <= 2) || step == run.stride) {
                run.stride = step;
                run.last = c;
                continue;
            }
        }
        runs.push_back({c, c, delta, 1});
    }

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "casefoldgen: cannot write %s\n", argv[1]);
        return 1;
    }
    out.write("#pragma once\n\n"
              "// Made by settings/gen/casefoldgen.cpp (target almanix_casefold): do not edit.\n"
              "// Unicode's simple case folding: each code point from first to last, stride "
              "apart, folds to\n"
              "// itself + delta.\n\n"
              "#include <cstdint>\n\n"
              "namespace almanix {\n\n"
              "struct CaseFoldRun {\n"
              "    char32_t first;\n"
              "    char32_t last;\n"
              "    std::int32_t delta;\n"
              "    char32_t stride;\n"
              "};\n\n"
              "// clang-format off\n"
              "inline constexpr CaseFoldRun kCaseFoldRuns[] = {\n");
    for (const Run& run : runs) {
        char line[96];
        std::snprintf(line, sizeof line, "    {0x%04X, 0x%04X, %d, %u},\n",
                      static_cast<unsigned>(run.first), static_cast<unsigned>(run.last), run.delta,
                      static_cast<unsigned>(run.stride));
        out.write(line);
    }
    out.write("};\n// clang-format on\n\n} // namespace almanix\n");
    return out.error() == QFile::NoError ? 0 : 1;
}
