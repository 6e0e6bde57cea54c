// SPDX-License-Identifier: MIT
#include "stress_run.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tapwise::stress {

double StressRun::totalMilliseconds() const {
    return static_cast<double>(std::accumulate(eventNanos.begin(), eventNanos.end(), qint64{0})) /
           1e6;
}

double StressRun::percentileMicroseconds(double fraction) const {
    if (eventNanos.empty()) return 0;
    std::vector<qint64> sorted = eventNanos;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank: the smallest time that at least `fraction` of the events stayed within.
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, sorted.size()) - 1;
    return static_cast<double>(sorted[index]) / 1e3;
}

}  // namespace tapwise::stress
