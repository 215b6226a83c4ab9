// SPDX-License-Identifier: GPL-3.0-or-later
// The first completion of a city's name in a fresh process: opening the places index, then the
// suggestions for "besan". Prints the milliseconds it took.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "almanac/gazetteer.h"
#include "platform/placesfile.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    const auto gazetteer = almanix::platform::OpenGazetteer();
    const auto found = gazetteer->Complete("besan", 10);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (found.empty())
        return 1;
    std::printf("%.3f\n", took.count());
    return 0;
}
