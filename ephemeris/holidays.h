#pragma once

// The holiday calendar lives in the core, almanac/holidays.h; the day-sheet window and the
// month calendar still include it from here.

#include "almanac/holidays.h"
