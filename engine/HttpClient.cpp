/*
 * Fetches http and https URLs over libcurl without blocking the caller. Get checks the URL, builds
 * an easy handle, adds it to the multi set and gives back a request that shares an HttpExchange
 * with the client. Poll drives the set, TakeBody gathers the bytes, and Finish turns curl's result
 * into a status and an error text. Completion, cancelling and closing the client all end in Abort,
 * which frees the handle and settles the exchange. Nothing here locks, so a client and its
 * requests belong on one thread.
 */
#include "engine/HttpClient.h"

#include "engine/Log.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace crumb {

// The state of one transfer, shared by the client (while it runs) and the
// request handle (for as long as the caller keeps it).
struct HttpExchange {
    std::string url;
    std::size_t maxBody = 0;
    CURL* easy = nullptr;
    HttpClient* client = nullptr;  // set while the transfer runs
    bool done = false;
    bool tooLarge = false;
    long status = 0;
    std::string body;
    std::string error;
    // curl writes here through a raw pointer for as long as the easy handle lives, so the exchange
    // must not move; it stays put on the heap.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

void InitCurlOnce() {
    // A function-local static runs its initialiser once per process, so later clients skip it; a
    // failed start is logged and not tried again.
    static const bool initialised = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log().error("libcurl failed to start");
        return true;
    }();
    (void)initialised;
}

// ASCII only, whatever the locale says.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsSchemeChar(char c) { return IsAsciiAlnum(c) || c == '+' || c == '-' || c == '.'; }

// A URL as it may go into a log line: control bytes shown as \xNN, so a
// URL built from outside input cannot forge lines of its own.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // Unsigned, because a signed char above 0x7F would be negative and pass for a control
        // byte; UTF-8 text stays readable this way.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            shown += fmt::format("\\x{:02x}", byte);
        else
            shown += c;
    }
    return shown;
}

// Why `url` may not be fetched, or nothing when it may.
std::string RefusalOf(std::string_view url) {
    const auto colon = url.find(':');
    // Without a colon the scheme is empty and the URL is refused. "example.com/a:b" yields
    // "example.com/a", whose slash is no scheme character; "localhost:80" gets further and fails
    // as the scheme "localhost".
    const auto scheme = url.substr(0, colon == std::string_view::npos ? 0 : colon);
    if (scheme.empty() || !std::all_of(scheme.begin(), scheme.end(), IsSchemeChar))
        return "refused a URL without an http or https scheme";
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (lower != "http" && lower != "https")
        return fmt::format("refused the URL scheme \"{}\": only http and https are allowed",
                           Printable(lower));
    // c_str() ends at the first NUL, so curl would check and fetch a shorter URL than the one
    // given.
    if (url.find('\0') != std::string_view::npos) return "refused a URL holding a NUL byte";

    // Spaces, line breaks and other control bytes could smuggle text into the
    // request line or its headers; curl's own parser rejects them.
    CURLU* parsed = curl_url();
    const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0);
    curl_url_cleanup(parsed);
    if (code != CURLUE_OK) return fmt::format("refused a malformed URL: {}", curl_url_strerror(code));
    return {};
}

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& exchange = *static_cast<HttpExchange*>(context);
    const std::size_t bytes = size * count;
    // Exactly maxBody bytes still pass. With a limit of 10 and 8 bytes held, a chunk of 2 fits and
    // a chunk of 3 aborts before anything of it is stored.
    if (exchange.body.size() + bytes > exchange.maxBody) {
        // Remembered because curl reports the abort as a mere write error; Finish uses the flag to
        // name the real reason.
        exchange.tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    exchange.body.append(data, bytes);
    return bytes;
}

CURL* MakeEasy(HttpExchange& exchange, const HttpSettings& settings) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, exchange.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, settings.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    // Stops early when the server announces a length above the limit; TakeBody covers answers that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, exchange.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &exchange);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
    // An empty proxy string tells curl to use none, even when the environment names one.
    if (!settings.useSystemProxy) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    return easy;
}

const std::string& NoText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- HttpRequest ----------------------------------------------------------

HttpRequest::HttpRequest(std::shared_ptr<HttpExchange> exchange) : exchange_(std::move(exchange)) {}

HttpRequest::HttpRequest(HttpRequest&& other) noexcept = default;

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The request held so far would otherwise keep running with no handle left to cancel it.
        Cancel();
        exchange_ = std::move(other.exchange_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { Cancel(); }

bool HttpRequest::Done() const { return !exchange_ || exchange_->done; }

bool HttpRequest::Succeeded() const {
    return exchange_ && exchange_->done && exchange_->error.empty() && exchange_->status >= 200 &&
           exchange_->status < 300;
}

long HttpRequest::Status() const { return exchange_ ? exchange_->status : 0; }

// Bytes show up here while the transfer still runs, so wait for Done before taking them as whole.
const std::string& HttpRequest::Body() const { return exchange_ ? exchange_->body : NoText(); }

const std::string& HttpRequest::Error() const {
    static const std::string noRequest = "no request";
    return exchange_ ? exchange_->error : noRequest;
}

const std::string& HttpRequest::Url() const { return exchange_ ? exchange_->url : NoText(); }

void HttpRequest::Cancel() {
    // client is null before a start and after the end, so cancelling a finished, refused or
    // already cancelled request changes nothing, and neither does outliving the client.
    if (exchange_ && exchange_->client) exchange_->client->Abort(*exchange_, "cancelled");
}

// ---- HttpClient -----------------------------------------------------------

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) Log().error("libcurl could not make a transfer set; HTTP requests will fail");
}

HttpClient::~HttpClient() {
    // A copy, since Abort erases from running_ and would upset a loop over it.
    const auto running = running_;
    for (const auto& exchange : running) Abort(*exchange, "the HTTP client was closed");
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

HttpRequest HttpClient::Get(std::string_view url) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->url = std::string(url);
    exchange->maxBody = settings_.maxBodyBytes;
    exchange->done = true;  // until it is running

    if (std::string refusal = RefusalOf(url); !refusal.empty()) {
        Log().warn("HTTP GET {}: {}", Printable(exchange->url), refusal);
        exchange->error = std::move(refusal);
        return HttpRequest(exchange);
    }
    exchange->easy = multi_ ? MakeEasy(*exchange, settings_) : nullptr;
    if (!exchange->easy || curl_multi_add_handle(Multi(multi_), exchange->easy) != CURLM_OK) {
        if (exchange->easy) curl_easy_cleanup(exchange->easy);
        exchange->easy = nullptr;
        exchange->error = "could not start the transfer";
        return HttpRequest(exchange);
    }
    // Only a transfer that is in the set counts as running; from here on Cancel and the client's
    // destructor can reach it.
    exchange->done = false;
    exchange->client = this;
    running_.push_back(exchange);
    return HttpRequest(exchange);
}

void HttpClient::Poll() {
    // Also covers a missing multi handle: without one, Get never puts anything into running_.
    if (running_.empty()) return;
    int stillRunning = 0;
    if (const CURLMcode code = curl_multi_perform(Multi(multi_), &stillRunning); code != CURLM_OK)
        Log().error("HTTP transfers could not move on: {}", curl_multi_strerror(code));
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpExchange* exchange = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
        // The result is passed by value because removing the handle in Abort makes curl's message
        // invalid.
        if (exchange) Finish(*exchange, message->data.result);
    }
}

void HttpClient::Finish(HttpExchange& exchange, int result) {
    // Must come before Abort, which frees the handle the status is read from.
    curl_easy_getinfo(exchange.easy, CURLINFO_RESPONSE_CODE, &exchange.status);
    std::string error;
    if (exchange.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        error = fmt::format("the answer is larger than {} bytes", exchange.maxBody);
    else if (result != CURLE_OK)
        error = exchange.errorBuffer[0] ? exchange.errorBuffer : curl_easy_strerror(CURLcode(result));
    Abort(exchange, std::move(error));
}

// Takes the transfer out of the set and settles the request with `error`
// (empty for a transfer that ended well).
void HttpClient::Abort(HttpExchange& exchange, std::string error) {
    if (exchange.easy) {
        curl_multi_remove_handle(Multi(multi_), exchange.easy);
        curl_easy_cleanup(exchange.easy);
        exchange.easy = nullptr;
    }
    if (!error.empty()) {
        exchange.error = std::move(error);
        exchange.body.clear();
    }
    exchange.done = true;
    exchange.client = nullptr;
    // Drops the client's share; the request's own keeps the result readable.
    std::erase_if(running_, [&](const auto& item) { return item.get() == &exchange; });
}

std::string HttpClient::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned so that the shifts below give an index from 0 to 15: the byte 0xC3 becomes
        // "%c3", while a negative char would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace crumb
