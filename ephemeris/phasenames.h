#pragma once

// The moon's phase names live in the core, almanac/phasenames.h; the day-sheet window still
// includes them from here.

#include "almanac/phasenames.h"
