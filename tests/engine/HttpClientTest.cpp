/*
 * Runs the HTTP client against a small server on a second thread of the test process, so that
 * every address contacted is on the loopback interface. A test starts the server with a table of
 * routes, asks the client for its URLs and calls Poll() until the requests are no longer pending;
 * only then does it read status, body and error from the request objects. The test and the server
 * thread share the list of requested paths, guarded by a mutex, and two atomics. Later cases put
 * the client behind a coroutine scheduler and behind the game's frame loop.
 */
#include "engine/HttpClient.h"

#include "engine/Game.h"
#include "engine/HttpPolling.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace crumb {
namespace {

using namespace std::chrono_literals;

// The extra headers are pasted between two complete header lines, so each of them has to bring its
// own "\r\n". An empty body still announces "Content-Length: 0".
std::string Answer(int status, const std::string& reason, const std::string& body,
                   const std::string& headers = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + headers + "Connection: close\r\n\r\n" + body;
}

// A tiny HTTP server on 127.0.0.1 and a free port, in a thread of the test.
// Each path answers with fixed bytes, or holds the connection open without
// answering. Unknown paths get a 404.
class LocalHttpServer {
public:
    // The bytes go out verbatim, status line included, which lets a route send an answer without a
    // length. With hang set they are not sent at all.
    struct Route {
        std::string bytes;
        bool hang = false;
    };

    // Listening starts before the constructor returns, so a client may connect at once: the kernel
    // queues the connection until the thread accepts it.
    explicit LocalHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname() below reads back which one it
        // was.
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0)
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The thread starts in the constructor body, when every member is initialised, including
        // those declared after thread_, which Serve() uses.
        thread_ = std::thread([this] { Serve(); });
    }

    // The join comes before the closing because held_ and the listener are in use by the thread
    // until it ends. An idle thread notices stop_ within its 10 ms poll timeout.
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    // Held connections the client has since closed.
    int ClosedByClient() const { return closedByClient_; }

private:
    // The poll set is rebuilt each round because held_ changes: the listener is at index 0 and the
    // held connections follow. The timeout bounds how long a set stop_ goes unnoticed.
    void Serve() {
        while (!stop_) {
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (int fd : held_) watched.push_back({fd, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), 10) <= 0) continue;
            if (watched[0].revents & POLLIN) Accept();
            // This walks the snapshot in watched, so erasing from held_ is harmless, and a
            // connection that Accept() has just added waits for the next round.
            for (std::size_t n = 1; n < watched.size(); ++n) {
                char byte;
                // A result of 0 is the end of the stream, meaning that the client closed its side.
                // MSG_DONTWAIT keeps the server thread from blocking here.
                if (watched[n].revents && ::recv(watched[n].fd, &byte, 1, MSG_DONTWAIT) == 0) {
                    ::close(watched[n].fd);
                    std::erase(held_, watched[n].fd);
                    ++closedByClient_;
                }
            }
        }
    }

    // Serves one connection to its end on the server thread, so simultaneous requests are answered
    // one after another.
    void Accept() {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        std::string head;
        char buffer[1024];
        // The request head may arrive in pieces, so reading goes on until the blank line that ends
        // it. A client silent for a second, or gone, ends the loop too.
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) break;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, std::size_t(n));
        }
        // The path lies between the first two spaces: in "GET /empty HTTP/1.1" start is 4, the
        // next space is at 10, and the 6 characters between are "/empty". A query string stays
        // part of it, which is why routes are keyed with theirs.
        const auto start = head.find(' ') + 1;
        const std::string path = head.substr(start, head.find(' ', start) - start);
        {
            // The path is recorded before any answer, so a test can see that a request arrived
            // even on a route that hangs.
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
        }
        const auto found = routes_.find(path);
        if (found != routes_.end() && found->second.hang) {
            // The descriptor now belongs to held_; Serve() closes it when the client hangs up,
            // otherwise the destructor does.
            held_.push_back(fd);
            return;
        }
        const std::string bytes =
            found != routes_.end() ? found->second.bytes : Answer(404, "Not Found", "no such page");
        for (std::size_t sent = 0; sent < bytes.size();) {
            // send() may take only part of the bytes, so the loop resumes at the offset reached.
            // MSG_NOSIGNAL turns writing to a connection the client has dropped into an error; the
            // default SIGPIPE would end the whole test process.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += std::size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    std::map<std::string, Route> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;  // only the server thread touches it
    std::atomic<int> closedByClient_{0};
    // Mutable so that the const Paths() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

// Polls as the frame loop would, a frame at a time, until every request is done.
void PollUntilDone(HttpClient& client, const std::vector<const HttpRequest*>& requests,
                   std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto allDone = [&] {
        for (const auto* request : requests)
            if (request->Pending()) return false;
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    // ASSERT_TRUE returns from this helper only; the calling test carries on and its own checks
    // run as well.
    ASSERT_TRUE(allDone()) << "requests still running after the time limit";
}

HttpSettings TestSettings() {
    HttpSettings settings;
    settings.useSystemProxy = false;  // the tests talk to 127.0.0.1 only
    // The routes /exactly-the-limit and /too-large send 1000 and 1001 bytes, one on either side of
    // this limit.
    settings.maxBodyBytes = 1000;
    // Shorter than the 5 s PollUntilDone() allows, so a stuck transfer ends as a failed request
    // before the helper gives up.
    settings.totalTimeout = 2s;
    return settings;
}

const std::string kScoreBody = "7,100000123,1500,3";

// The server can be neither copied nor moved, because of its mutex and atomics. Returning it works
// only because the returned temporary is constructed directly in the caller's variable.
LocalHttpServer ScoreServer() {
    return LocalHttpServer({
        {"/face.php?act=getMyScore", {Answer(200, "OK", kScoreBody)}},
        {"/empty", {Answer(200, "OK", "")}},
        {"/gone", {Answer(404, "Not Found", "no such page")}},
        {"/broken", {Answer(500, "Internal Server Error", "oops")}},
        {"/moved", {Answer(302, "Found", "see elsewhere", "Location: /face.php?act=getMyScore\r\n")}},
        {"/to-file", {Answer(302, "Found", "", "Location: file:///etc/passwd\r\n")}},
        {"/exactly-the-limit", {Answer(200, "OK", std::string(1000, 'x'))}},
        {"/too-large", {Answer(200, "OK", std::string(1001, 'x'))}},
        {"/too-large-unannounced", {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(50'000, 'x')}},
        {"/silent", {"", true}},
    });
}

// Separates two kinds of failure: an error status such as 404 keeps its body and leaves Error()
// empty, while a transfer broken off by the client has an error text and no body.
TEST(HttpClient, AnswersArriveThroughPollingWhateverTheirOutcome) {
    struct Case {
        const char* path;
        bool succeeded;
        long status;
        std::string body;
        const char* errorHas;  // empty: no transport error
    };
    // The two oversized answers differ in how they can be noticed. /too-large announces 1001 bytes
    // in its header, while the other gives no length, so its size shows only as the bytes come in.
    // Both keep status 200 and still count as failed.
    const Case cases[] = {
        {"/face.php?act=getMyScore", true, 200, kScoreBody, ""},
        {"/empty", true, 200, "", ""},
        {"/gone", false, 404, "no such page", ""},
        {"/not-routed", false, 404, "no such page", ""},
        {"/broken", false, 500, "oops", ""},
        {"/moved", false, 302, "see elsewhere", ""},  // redirects are not followed by default
        {"/exactly-the-limit", true, 200, std::string(1000, 'x'), ""},
        {"/too-large", false, 200, "", "larger than 1000 bytes"},
        {"/too-large-unannounced", false, 200, "", "larger than 1000 bytes"},
    };
    LocalHttpServer server = ScoreServer();
    HttpClient client(TestSettings());
    // All at once, as several routines may have requests under way.
    std::vector<HttpRequest> requests;
    for (const auto& c : cases) requests.push_back(client.Get(server.Url(c.path)));
    EXPECT_EQ(client.InFlight(), std::size(cases));
    std::vector<const HttpRequest*> waiting;
    // Pointers are taken only now that the vector has stopped growing, since push_back may
    // reallocate and move the requests.
    for (const auto& request : requests) waiting.push_back(&request);
    PollUntilDone(client, waiting);

    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        const HttpRequest& request = requests[n];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(request.Succeeded(), c.succeeded);
        EXPECT_EQ(request.Status(), c.status);
        EXPECT_EQ(request.Body(), c.body);
        // An empty expected text means that Error() has to be empty, not merely that it contains
        // the empty string.
        if (*c.errorHas)
            EXPECT_NE(request.Error().find(c.errorHas), std::string::npos) << request.Error();
        else
            EXPECT_EQ(request.Error(), "");
        EXPECT_EQ(request.Url(), server.Url(c.path));
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, FollowsRedirectsWhenAskedButNeverToOtherSchemes) {
    LocalHttpServer server = ScoreServer();
    HttpSettings settings = TestSettings();
    settings.followRedirects = true;
    HttpClient client(settings);
    // Both routes answer 302; they differ in the scheme of the Location header. The first leads to
    // the score, the second has to end as a transport error with nothing read from the file.
    HttpRequest moved = client.Get(server.Url("/moved"));
    HttpRequest toFile = client.Get(server.Url("/to-file"));
    PollUntilDone(client, {&moved, &toFile});

    EXPECT_TRUE(moved.Succeeded());
    EXPECT_EQ(moved.Body(), kScoreBody);
    EXPECT_FALSE(toFile.Succeeded());
    EXPECT_NE(toFile.Error(), "");
    EXPECT_EQ(toFile.Body(), "");
}

TEST(HttpClient, AServerThatNeverAnswersRunsIntoTheTimeout) {
    LocalHttpServer server = ScoreServer();
    HttpSettings settings = TestSettings();
    settings.totalTimeout = 300ms;
    HttpClient client(settings);
    // Taken before Get(), so the measured span includes the whole 300 ms timeout.
    const auto start = std::chrono::steady_clock::now();
    HttpRequest request = client.Get(server.Url("/silent"));
    PollUntilDone(client, {&request});

    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(request.Succeeded());
    EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
    // No status line ever arrived, which reads as status 0.
    EXPECT_EQ(request.Status(), 0);
}

TEST(HttpClient, ARefusedConnectionIsATransportError) {
    int port = 0;
    {
        // This server exists only to obtain a port number. Once the block ends its listener is
        // closed, and connecting to that port is refused.
        LocalHttpServer closedSoon({});
        // Url("") is the 17-character prefix followed by the port, so cutting the prefix leaves
        // only digits for stoi.
        port = std::stoi(closedSoon.Url("").substr(std::string("http://127.0.0.1:").size()));
    }
    HttpClient client(TestSettings());
    HttpRequest request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/face.php");
    PollUntilDone(client, {&request});
    EXPECT_FALSE(request.Succeeded());
    EXPECT_NE(request.Error(), "");
    EXPECT_EQ(request.Status(), 0);
    EXPECT_EQ(request.Body(), "");
}

TEST(HttpClient, RefusesUrlsThatAreNotPlainHttpAtOnce) {
    LocalHttpServer server = ScoreServer();
    const std::string local = server.Url("");
    // Covers other schemes, missing schemes, the empty text, and a space, line break or NUL inside
    // a URL. The explicit length 29 (17 + 1 + 11) keeps the part after the NUL, which a plain
    // literal would lose.
    const std::string urls[] = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "ftp://127.0.0.1/cookie.dat",
        "gopher://127.0.0.1/",
        "dict://127.0.0.1:11211/stats",
        "127.0.0.1/face.php",
        "//127.0.0.1/face.php",
        "",
        local + "/face.php?fbID=1 2",
        local + "/face.php\r\nX-Forged: yes",
        std::string("http://127.0.0.1/\0/etc/passwd", 29),
    };
    HttpClient client(TestSettings());
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        HttpRequest request = client.Get(url);
        // Done without a single Poll(): the refusal is decided inside Get() and no transfer is
        // started.
        EXPECT_TRUE(request.Done());
        EXPECT_FALSE(request.Succeeded());
        EXPECT_NE(request.Error().find("refused"), std::string::npos) << request.Error();
        EXPECT_EQ(client.InFlight(), 0u);
    }
    // Leaves the server thread time to record a request, had one been sent, before its list is
    // checked.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(server.Paths().empty());
}

TEST(HttpClient, AcceptsHttpsAndUpperCaseSchemes) {
    LocalHttpServer server = ScoreServer();
    const std::string address = server.Url("/").substr(std::string("http://").size());
    HttpClient client(TestSettings());
    for (const std::string& url : {"https://" + address, "HTTP://" + address}) {
        HttpRequest request = client.Get(url);
        // Only the refusal is ruled out here. Nothing is polled, and the server speaks no TLS, so
        // the https request is not expected to succeed.
        EXPECT_EQ(request.Error().find("refused"), std::string::npos) << url << ": " << request.Error();
    }
}

TEST(HttpClient, DroppingARequestCancelsItsTransfer) {
    LocalHttpServer server = ScoreServer();
    HttpClient client(TestSettings());
    {
        HttpRequest request = client.Get(server.Url("/silent"));
        // The request has to reach the server first; otherwise there would be no held connection
        // whose closing could be observed.
        for (int frame = 0; frame < 2000 && server.Paths().empty(); ++frame) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(server.Paths().size(), 1u);

        HttpRequest moved = std::move(request);  // moving keeps it running
        client.Poll();
        EXPECT_TRUE(moved.Pending());
        EXPECT_EQ(client.InFlight(), 1u);
    }
    // Leaving the block destroyed the request, and the transfer is gone without another Poll().
    EXPECT_EQ(client.InFlight(), 0u);
    // The server notices the closed connection on its own thread, so the count may lag behind the
    // client.
    for (int wait = 0; wait < 500 && server.ClosedByClient() == 0; ++wait) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(server.ClosedByClient(), 1);

    HttpRequest cancelled = client.Get(server.Url("/silent"));
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.Done());
    EXPECT_EQ(cancelled.Error(), "cancelled");
}

TEST(HttpClient, ARequestOutlivingItsClientReadsAsFailed) {
    LocalHttpServer server = ScoreServer();
    // Declared outside the block so that it outlives the client. Until it is assigned it counts as
    // done, with an error text of its own.
    HttpRequest request;
    EXPECT_TRUE(request.Done());
    EXPECT_EQ(request.Error(), "no request");
    {
        HttpClient client(TestSettings());
        request = client.Get(server.Url("/silent"));
        client.Poll();
    }
    EXPECT_TRUE(request.Done());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_NE(request.Error(), "");
    request.Cancel();  // nothing left to cancel, and no client to reach
}

// A routine as the game writes one: ask, wait without blocking the frame, use the answer.
Routine FetchOnce(HttpClient* http, std::string url, std::string* body, RoutineName = "FetchOnce") {
    // The request lives in the coroutine's frame, so stopping the routine destroys it and cancels
    // the transfer. The url is taken by value for the same reason: a reference to the caller's
    // temporary would dangle after the first wait.
    HttpRequest request = http->Get(url);
    co_await WaitWhile(request.WhilePending());
    *body = request.Succeeded() ? request.Body() : "failed: " + request.Error();
}

// The scheduler is built on time, so time has to be declared first.
struct Frames {
    GameTime time;
    Scheduler scheduler{time};
    HttpClient http{TestSettings()};

    // Polling comes before the routines run, so an answer that completes in this frame can be
    // picked up in the same frame.
    void Frame() {
        time.Advance();
        http.Poll();
        scheduler.RunDue();
        std::this_thread::sleep_for(1ms);
    }
};

TEST(HttpClient, ARoutineWaitsForItsAnswerAndCancelsItWhenStopped) {
    LocalHttpServer server = ScoreServer();
    Frames frames;
    std::string score, never;
    frames.scheduler.Start(FetchOnce(&frames.http, server.Url("/face.php?act=getMyScore"), &score));
    const RoutineHandle waiting = frames.scheduler.Start(FetchOnce(&frames.http, server.Url("/silent"), &never));
    // Both transfers exist before the first frame, so Start() has already run each routine up to
    // its wait.
    EXPECT_EQ(frames.http.InFlight(), 2u);
    // A failure would also write text to score, so the loop ends early either way and the
    // comparison shows the error.
    for (int n = 0; n < 3000 && score.empty(); ++n) frames.Frame();
    EXPECT_EQ(score, kScoreBody);

    frames.scheduler.Stop(waiting);
    frames.Frame();
    EXPECT_EQ(frames.http.InFlight(), 0u);
    // The routine was stopped at its wait, so the assignment after it never ran.
    EXPECT_EQ(never, "");
}

TEST(HttpClient, TheFrameLoopPollsAndKeepsEveryTickWhileATransferRuns) {
    LocalHttpServer server = ScoreServer();
    HeadlessBackend backend;
    Game game(backend);
    HttpClient http(TestSettings());
    HttpPolling polling(http);
    game.AddSystem(polling, FramePhase::Input);

    game.Frame();
    // With no transfer running, the next work lies far ahead and idle ticks can be skipped.
    EXPECT_GT(game.NextWorkTick(), game.time().tick() + 1000);
    HttpRequest request = http.Get(server.Url("/face.php?act=getMyScore"));
    for (int n = 0; n < 3000 && request.Pending(); ++n) {
        // A running transfer makes the very next tick count as work; otherwise skipped ticks would
        // leave it unpolled.
        EXPECT_EQ(game.NextWorkTick(), game.time().tick() + 1);
        game.Frame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(request.Body(), kScoreBody);
    EXPECT_GT(game.NextWorkTick(), game.time().tick() + 1000);
    // polling is declared after game and destroyed before it, so it is taken out while both still
    // exist.
    game.RemoveSystem(polling);
}

TEST(HttpClient, EscapesQueryValuesWithLowerCaseHex) {
    struct Case {
        std::string text, escaped;
    };
    // Escaping works on bytes: the two UTF-8 bytes of "ë" become "%c3%ab". Letters, digits and
    // "-._~" pass unchanged, while a space becomes "%20" and not "+".
    const Case cases[] = {
        {"", ""},
        {"1008611,2233445", "1008611%2c2233445"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d/e?f#g+h%", "a%20b%26c%3dd%2fe%3ff%23g%2bh%25"},
        {"Zoë", "Zo%c3%ab"},
        {std::string("\0\n", 2), "%00%0a"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::Escape(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace crumb
