/*
 * Tracks HTTP GETs from sending to their single handler call. Get stores the request with its
 * deadline, Update collects those that ended or ran out of time, and the destructor answers
 * whatever is left. Entries leave the waiting list before their handlers run, so a handler can
 * call Get again.
 */
#include "online/RequestQueue.h"

#include <fmt/format.h>

#include <utility>

namespace crumb {

RequestQueue::RequestQueue(HttpClient& http, std::chrono::milliseconds timeout,
                           std::function<Clock::time_point()> now)
    : http_(http), timeout_(timeout), now_(std::move(now)) {}

RequestQueue::~RequestQueue() {
    // Set before any handler runs, so a handler that calls Get from here is answered "cancelled"
    // at once and adds nothing to the queue.
    closing_ = true;
    auto waiting = std::move(waiting_);
    for (auto& w : waiting) {
        w->request.Cancel();
        if (w->handler) w->handler("cancelled", {});
    }
}

void RequestQueue::Get(const std::string& url, Handler handler) {
    if (closing_) {
        if (handler) handler("cancelled", {});
        return;
    }
    auto waiting = std::make_unique<Waiting>();
    waiting->request = http_.Get(url);
    waiting->deadline = now_() + timeout_;
    waiting->handler = std::move(handler);
    waiting_.push_back(std::move(waiting));
}

void RequestQueue::Update() {
    // One time reading serves the whole call, so a request cancelled for its deadline is also
    // named "timed out" below.
    const auto now = now_();
    std::vector<std::unique_ptr<Waiting>> ended;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        Waiting& w = **it;
        // Only a pending request is cancelled; an answer that is already in is delivered even
        // after the deadline.
        if (w.request.Pending() && now >= w.deadline) w.request.Cancel();
        if (w.request.Done()) {
            ended.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers run after the walk: they may send requests of their own.
    for (auto& w : ended) {
        std::string error;
        if (!w->request.Error().empty())
            error = w->request.Error() == "cancelled" && now >= w->deadline ? "timed out" : w->request.Error();
        else if (!w->request.Succeeded())
            error = fmt::format("HTTP status {}", w->request.Status());
        if (w->handler) w->handler(error, error.empty() ? w->request.Body() : std::string());
    }
}

}  // namespace crumb
