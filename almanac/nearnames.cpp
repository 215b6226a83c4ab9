// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac/nearnames.h"

#include <algorithm>
#include <utility>

#include "almanac/utf8.h"

namespace almanix {
namespace {

std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Step step = DecodeUtf8(utf8, i);
        out += step.codePoint;
        i += step.length;
    }
    return out;
}

std::size_t Distance(const std::u32string& a, const std::u32string& b, std::size_t limit) {
    const std::size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > limit)
        return limit + 1;
    std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        std::size_t rowMinimum = current[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
            rowMinimum = std::min(rowMinimum, current[j]);
        }
        if (rowMinimum > limit)
            return limit + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[m];
}

} // namespace

std::size_t MistakesAllowed(std::size_t length) {
    return length <= 3 ? 0 : length <= 5 ? 1 : length <= 9 ? 2 : 3;
}

std::size_t TypingMistakes(std::string_view a, std::string_view b, std::size_t limit) {
    return Distance(CodePoints(a), CodePoints(b), limit);
}

NearNameRule::NearNameRule(std::string_view foldedQuery)
    : m_query(foldedQuery), m_codePoints(CodePoints(foldedQuery)),
      m_allowed(MistakesAllowed(m_codePoints.size())) {}

std::optional<std::size_t> NearNameRule::Rank(std::string_view foldedName) const {
    if (m_query.empty())
        return std::nullopt;
    if (foldedName.starts_with(m_query))
        return 0;
    const std::size_t mistakes = Distance(m_codePoints, CodePoints(foldedName), m_allowed);
    if (mistakes > m_allowed)
        return std::nullopt;
    return mistakes; // not 0: a name equal to the query starts with it
}

std::vector<std::size_t> NearNames(std::string_view foldedQuery, std::size_t count,
                                   const std::function<std::string_view(std::size_t)>& foldedName,
                                   std::size_t limit, const NearNameOrder& before,
                                   const std::function<bool(std::size_t)>& keep) {
    std::vector<std::size_t> chosen;
    const NearNameRule rule(foldedQuery);
    std::vector<std::pair<std::size_t, std::size_t>> near; // rank, candidate
    for (std::size_t i = 0; i < count && limit > 0; ++i)
        if (const std::optional<std::size_t> rank = rule.Rank(foldedName(i)))
            near.emplace_back(*rank, i);
    std::stable_sort(near.begin(), near.end(), [&before](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return before && before(a.second, b.second, a.first);
    });
    for (const auto& [rank, candidate] : near) {
        if (chosen.size() == limit)
            break;
        if (!keep || keep(candidate))
            chosen.push_back(candidate);
    }
    return chosen;
}

} // namespace almanix
