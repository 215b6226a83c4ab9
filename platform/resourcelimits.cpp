// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/resourcelimits.h"

#include <algorithm>
#include <sys/resource.h>

namespace almanix::platform {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

std::optional<std::uint64_t> FromRlim(rlim_t value) {
    if (value == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

bool Below(const std::optional<std::uint64_t>& allowed, std::uint64_t needed) {
    return allowed && *allowed < needed;
}

// The soft limit of resource raised to needed where the hard limit allows it; what is then
// allowed.
ResourceLimit Raised(int resource, std::uint64_t needed) {
    rlimit current{};
    if (getrlimit(resource, &current) != 0)
        return {};
    ResourceLimit limit{FromRlim(current.rlim_cur), FromRlim(current.rlim_max)};
    if (!Below(limit.soft, needed))
        return limit;
    const std::uint64_t target = limit.hard ? std::min(*limit.hard, needed) : needed;
    rlimit raised = current;
    raised.rlim_cur = static_cast<rlim_t>(target);
    if (target > *limit.soft && setrlimit(resource, &raised) == 0)
        limit.soft = target;
    return limit;
}

} // namespace

QString ResourceShortage(const QString& program, const ResourceLimits& limits,
                         const ResourceNeeds& needs) {
    if (Below(limits.descriptors.soft, needs.descriptors)) {
        return QStringLiteral("%1 : trop peu de fichiers ouverts permis (%2, il lui en faut au "
                              "moins %3) ; relevez la limite (ulimit -n) avant de le démarrer.")
            .arg(program)
            .arg(*limits.descriptors.soft)
            .arg(needs.descriptors);
    }
    if (Below(limits.addressSpace.soft, needs.addressSpace)) {
        return QStringLiteral(
                   "%1 : trop peu de mémoire permise (%2 Mio d'espace d'adressage, il "
                   "lui en faut au moins %3 Mio) ; relevez la limite (ulimit -v) avant de "
                   "le démarrer.")
            .arg(program)
            .arg(*limits.addressSpace.soft / kMiB)
            .arg(needs.addressSpace / kMiB);
    }
    return {};
}

QString RaiseLimitsOrSayWhy(const QString& program, const ResourceNeeds& needs) {
    const ResourceLimits limits{Raised(RLIMIT_NOFILE, needs.descriptors),
                                Raised(RLIMIT_AS, needs.addressSpace)};
    return ResourceShortage(program, limits, needs);
}

} // namespace almanix::platform
