#pragma once

#include "engine/HttpClient.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crumb {

// The GET requests of one online service, each with its own deadline and a
// handler that always runs exactly once: with the answer, or with why there
// is none (transport error, an HTTP status other than 2xx, the deadline
// passed, the service closed). So a screen that waits on an answer never waits
// for ever. Update, once a frame after the HTTP client's Poll, runs the
// handlers of the requests that ended; a handler may send new requests.
class RequestQueue {
public:
    using Clock = std::chrono::steady_clock;
    // `error` is empty when a 2xx answer arrived; `body` is its bytes.
    using Handler = std::function<void(const std::string& error, const std::string& body)>;

    RequestQueue(HttpClient& http, std::chrono::milliseconds timeout,
                 std::function<Clock::time_point()> now = Clock::now);
    // Runs every handler still waiting, with the error "cancelled".
    ~RequestQueue();
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    void Get(const std::string& url, Handler handler);
    void Update();
    std::size_t InFlight() const { return waiting_.size(); }

private:
    struct Waiting {
        HttpRequest request;
        Clock::time_point deadline;
        Handler handler;
    };

    HttpClient& http_;
    std::chrono::milliseconds timeout_;
    std::function<Clock::time_point()> now_;
    std::vector<std::unique_ptr<Waiting>> waiting_;
    bool closing_ = false;
};

}  // namespace crumb
