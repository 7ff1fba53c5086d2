#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

struct HttpSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};  // the whole exchange, body included
    std::size_t maxBodyBytes = 8 * 1024 * 1024;     // enough for a profile picture
    // Off: a redirect arrives as its own 3xx answer. On: followed up to
    // maxRedirects times, still only to http and https.
    bool followRedirects = false;
    long maxRedirects = 3;
    // Honour http_proxy and friends from the environment.
    bool useSystemProxy = true;
    std::string userAgent = "Crumbellia/" CRUMB_VERSION;
};

class HttpClient;
struct HttpExchange;

// One GET request, as seen by the code that asked for it. The client fills it
// in during Poll; destroying (or cancelling) it aborts the transfer.
//
// A routine waits for it with the core's WaitWhile, for example
//   HttpRequest request = http.Get(url);
//   co_await WaitWhile(request.WhilePending());
//   if (!request.Error().empty()) ...
// WhilePending is a plain pointer wrapper, safe to build inside co_await.
// The request must stay where it is while the routine waits (a local of the
// routine or a member of its component is fine).
class HttpRequest {
public:
    HttpRequest() = default;  // no request: done, with an error
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool Done() const;
    bool Pending() const { return !Done(); }
    // Done, no transport error and a 2xx status.
    bool Succeeded() const;
    // The HTTP status of the answer; 0 when none arrived.
    long Status() const;
    // The answer's bytes (text or a picture). Cleared when the transfer failed
    // part way, so a cut-off body is never mistaken for a whole one.
    const std::string& Body() const;
    // Why the exchange failed at the transport level (refused URL, no
    // connection, time-out, body too large, cancelled); empty otherwise. An
    // HTTP error status such as 404 is not a transport error: see Status.
    const std::string& Error() const;
    const std::string& Url() const;

    // Aborts the transfer if it still runs; the request then reads as done
    // with the error "cancelled".
    void Cancel();

    struct PendingCheck {
        const HttpRequest* request;
        bool operator()() const { return request->Pending(); }
    };
    PendingCheck WhilePending() const { return {this}; }

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<HttpExchange> exchange);
    std::shared_ptr<HttpExchange> exchange_;
};

// GET requests over libcurl's multi interface, all on the game thread: Get
// starts a transfer, and Poll, called once a frame by the frame loop, moves
// every transfer along without blocking and finishes those that ended.
// Only http and https URLs are accepted, since URLs may be built from outside
// input; redirects are not followed unless the settings say so.
class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    // Ends every transfer still running; their requests read as done with an error.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequest Get(std::string_view url);
    void Poll();

    std::size_t InFlight() const { return running_.size(); }
    const HttpSettings& Settings() const { return settings_; }

    // A query value escaped for a URL: every byte but letters, digits and
    // "-._~" as "%" and two lower-case hex digits (a comma becomes %2c).
    static std::string Escape(std::string_view text);

private:
    friend class HttpRequest;
    void Abort(HttpExchange& exchange, std::string error);
    void Finish(HttpExchange& exchange, int result);

    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::vector<std::shared_ptr<HttpExchange>> running_;
};

}  // namespace crumb
