#include "ads/RetryBackoff.h"

#include <algorithm>
#include <cmath>

namespace crumb {

RetryBackoff::RetryBackoff(float firstSeconds, float longestSeconds)
    : first_(std::max(firstSeconds, 0.1f)), longest_(std::max(longestSeconds, first_)) {}

float RetryBackoff::Next() {
    // Capped before the power grows past what a float holds.
    const int doublings = std::min(failures_, 30);
    ++failures_;
    return std::min(longest_, first_ * std::exp2(static_cast<float>(doublings)));
}

}  // namespace crumb
