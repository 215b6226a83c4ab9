// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A GNU gettext message catalogue (a compiled ".mo" file) read whole, whatever the process's
// locale: each original text with its translation.

#include <string>
#include <unordered_map>

namespace almanix {

// original -> translation (the first form of a plural); the catalogue's header (the empty
// original) aside. Empty for a file that cannot be read or is not a catalogue.
std::unordered_map<std::string, std::string> ReadMessageCatalog(const std::string& path);

} // namespace almanix
