// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text reduced for comparisons that ignore case, accents and punctuation, and for identifiers
// made from French names.

#include <string>
#include <string_view>

namespace almanix {

// Latin letters lose their case and diacritics ("É" gives "e", "œ" "oe", "ß" "ss"), digits
// stay, every run of spaces, punctuation and symbols becomes one space, with none at either
// end: "Saint-Étienne" and " saint  etienne" both give "saint etienne". Letters of other
// scripts are kept (Cyrillic capitals lowered); combining marks and invalid UTF-8 bytes are
// dropped.
std::string FoldForSearch(std::string_view utf8);

// The words of FoldForSearch cut down to a-z and 0-9 and joined by "-": "Fête nationale"
// gives "fete-nationale", "Camille(f)" "camille-f". Empty when nothing of the kind remains.
std::string Slug(std::string_view utf8);

} // namespace almanix
