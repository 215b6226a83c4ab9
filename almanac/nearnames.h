// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The near-name rule that every "did you mean" of Almanix follows (places for --city, first
// names for the name days): among folded names (almanac/textfold.h), those that start with what
// was typed come first, then those within a few typing mistakes of it, nearest first.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almanix {

// How many near names a message offers.
inline constexpr std::size_t kMaxNearNames = 5;

// How many typing mistakes a name of that many characters may hold and still be offered: none
// up to 3 characters, 1 up to 5, 2 up to 9, then 3.
std::size_t MistakesAllowed(std::size_t length);

// The optimal string alignment distance of two texts (insertions, deletions, substitutions
// and transpositions of neighbouring characters, counted in code points), or limit + 1 as soon
// as it is certain to exceed limit.
std::size_t TypingMistakes(std::string_view a, std::string_view b, std::size_t limit);

// One folded query, measured against folded names.
class NearNameRule {
public:
    explicit NearNameRule(std::string_view foldedQuery);

    // 0 for a name that starts with the query (the query itself included), else the number of
    // typing mistakes between them, 1 or more; nothing for a name too far to be offered, and
    // for every name when the query is empty.
    std::optional<std::size_t> Rank(std::string_view foldedName) const;

private:
    std::string m_query;
    std::u32string m_codePoints;
    std::size_t m_allowed;
};

// Among equal ranks, whether candidate a comes before candidate b (rank 0: names the query
// starts; otherwise the same number of mistakes). Candidates it does not order keep their own
// order.
using NearNameOrder = std::function<bool(std::size_t a, std::size_t b, std::size_t rank)>;

// The best near names of `count` candidates, the folded name of candidate i being
// foldedName(i): their indices, by rank, then as `before` orders them, then in candidate order.
// `keep`, when given, is asked in that order and may refuse a candidate (another name for one
// already offered, one that does not suit the query otherwise): it takes no place. At most
// `limit`.
std::vector<std::size_t> NearNames(std::string_view foldedQuery, std::size_t count,
                                   const std::function<std::string_view(std::size_t)>& foldedName,
                                   std::size_t limit, const NearNameOrder& before = {},
                                   const std::function<bool(std::size_t)>& keep = {});

} // namespace almanix
