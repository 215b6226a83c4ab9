#pragma once

// The name-day table lives in the core, almanac/namedays.h; the day-sheet window still
// includes it from here.

#include "almanac/namedays.h"
