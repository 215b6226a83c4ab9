#pragma once

// The observer's position rule lives in the core, almanac/position.h; the day-sheet window
// still includes it from here.

#include "almanac/position.h"
