#pragma once

namespace crumb {

// How long to wait before loading again after failed loads: the first
// delay, then twice the one before, never more than the longest. A success
// starts over. Offline, a retry at once would load sixty times a second.
class RetryBackoff {
public:
    RetryBackoff(float firstSeconds, float longestSeconds);

    // The wait before the next attempt; each call counts one more failure.
    float Next();
    void Reset() { failures_ = 0; }
    int failures() const { return failures_; }

private:
    float first_;
    float longest_;
    int failures_ = 0;
};

}  // namespace crumb
