// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/textfold.h"

#include <gtest/gtest.h>

namespace almanix {
namespace {

TEST(FoldForSearch, IgnoresCaseAccentsAndPunctuation) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Saint-Étienne", "saint etienne"},
        {"  SAINT   etienne ", "saint etienne"},
        {"Besançon", "besancon"},
        {"Orléans", "orleans"},
        {"L'Haÿ-les-Roses", "l hay les roses"},
        {"Œuvre Ærø Straße Þór", "oeuvre aero strasse thor"},
        {"Český Těšín", "cesky tesin"},
        {"Hà Nội", "ha noi"},
        {"Şanlıurfa", "sanliurfa"},
        {"Bucureşti, Ilfov", "bucuresti ilfov"},
        {"Sainte\u2011Anne \u00ABla\u00BB", "sainte anne la"},
        {"Ma\u02BCale", "ma ale"},
        {"e\u0301te\u0301", "ete"}, // combining accents
        {"Москва", "москва"},       // other scripts kept, capitals lowered
        {"Camille(f) 1918", "camille f 1918"},
        {"a\xff\xc3z", "az"}, // bytes that are not UTF-8
        {"", ""},
        {" -'- ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
}

TEST(Slug, KeepsLatinLettersAndDigitsJoinedByHyphens) {
    const struct {
        const char* text;
        const char* slug;
    } cases[] = {
        {"Fête nationale", "fete-nationale"},
        {"Jour de l'an", "jour-de-l-an"},
        {"Abolition de l'esclavage", "abolition-de-l-esclavage"},
        {"Fête à souhaiter : Camille(f) Camille(m) Fête Nationale",
         "fete-a-souhaiter-camille-f-camille-m-fete-nationale"},
        {"Équinoxe de mars — 2026", "equinoxe-de-mars-2026"},
        {"Москва", ""},
        {"Москва 2026", "2026"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Slug(c.text), c.slug) << c.text;
}

} // namespace
} // namespace almanix
