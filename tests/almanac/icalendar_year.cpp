// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the iCalendar file of one year to standard output: the holidays of a region and the
// name days, plus any instants given as "Summary@YYYYMMDDTHHMMSSZ" (taken as moon phases).
// For the parse-back test; the stamp is an argument so that runs can be compared.
//
//   almanix_ics_year <year> <region> <stamp YYYYMMDDTHHMMSSZ> [summary@instant ...]

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "almanac/almanacevents.h"
#include "almanac/icalendar.h"
#include "almanac/regions.h"

namespace {

bool ParseMoment(const std::string& text, almanix::UtcDateTime& t) {
    char z = 0;
    return text.size() == 16 &&
           std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2d%c", &t.year, &t.month, &t.day, &t.hour,
                       &t.minute, &t.second, &z) == 7 &&
           z == 'Z';
}

} // namespace

int main(int argc, char** argv) {
    using namespace almanix;
    if (argc < 4) {
        std::cerr << "usage: almanix_ics_year <year> <region> <stamp> [summary@instant ...]\n";
        return 2;
    }
    const auto region = ParseRegion(argv[2]);
    UtcDateTime stamp{};
    if (!region || !ParseMoment(argv[3], stamp)) {
        std::cerr << "bad region or stamp\n";
        return 2;
    }
    try {
        std::vector<AlmanacEvent> events = YearEvents(std::stoi(argv[1]), *region, true);
        for (int i = 4; i < argc; ++i) {
            const std::string arg = argv[i];
            const std::size_t at = arg.rfind('@');
            UtcDateTime instant{};
            if (at == std::string::npos || !ParseMoment(arg.substr(at + 1), instant)) {
                std::cerr << "bad instant " << arg << '\n';
                return 2;
            }
            events.push_back({AlmanacEventKind::MoonPhase,
                              arg.substr(0, at),
                              {"Phase de la Lune"},
                              {},
                              instant,
                              std::nullopt});
        }
        std::cout << WriteICalendar(events, stamp, "Almanach " + std::string(argv[1]));
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return std::cout.good() ? 0 : 1;
}
