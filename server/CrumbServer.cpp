/*
 * Sets up and runs the HTTP server for scores, share pages, the more-games feed and the demo
 * profiles. Start prepares everything in order of need, from salt and levels through database,
 * writer and face service to the bound socket, and then attaches the routes; Run blocks in the
 * listening loop until Stop is called from another thread. A request passes the per-address limit,
 * then its route, then the access log. The handlers run on pool threads and share the members that
 * Start has filled.
 */
#include "server/CrumbServer.h"

#include "model/Settings.h"
#include "server/AvatarPicture.h"
#include "server/PostgresScoreStore.h"
#include "server/PublicPages.h"
#include "server/ServerLog.h"
#include "server/SqliteScoreStore.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace crumb::server {
namespace {

constexpr int kTooMany = 429;

// Gives nothing when the file cannot be opened; an empty file gives an empty string, so callers
// can tell the two apart.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path as the access log shows it: printable ASCII only, and short.
std::string Printable(std::string_view path) {
    std::string out;
    // Spaces, control characters and bytes above ASCII all become '?', so a path cannot split or
    // blur a log line.
    for (const char c : path.substr(0, 200)) out.push_back(c > 0x20 && c < 0x7F ? c : '?');
    if (path.size() > 200) out += "...";
    return out;
}

// Set by the pre-routing handler and read by the logger, which run on the same thread for one
// request; one copy per thread keeps parallel requests apart.
thread_local std::chrono::steady_clock::time_point requestStart;

}  // namespace

std::unique_ptr<ScoreStore> OpenScoreStore(const ServerConfig& config) {
    if (config.UsesPostgres()) return std::make_unique<PostgresScoreStore>(config.database);
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) throw StoreError("cannot create the data directory " + config.dataDir.string() + ": " + ec.message());
    return std::make_unique<SqliteScoreStore>(config.dataDir / "scores.sqlite3", config.sqliteSynchronous);
}

// The limiters read config_ and not the moved-from parameter. That works because config_ is
// declared before them and so is built first.
CrumbServer::CrumbServer(ServerConfig config)
    : config_(std::move(config)),
      perAddress_(config_.ratePerAddress, config_.burstPerAddress),
      perPlayer_(config_.ratePerPlayer, config_.burstPerPlayer) {}

// Requests are stopped before the writer, so it is not closed under a server still taking them.
// The members then go in reverse order of declaration: http_ before face_, and writer_ before the
// store_ it writes to.
CrumbServer::~CrumbServer() {
    Stop();
    if (writer_) writer_->Stop();
}

bool CrumbServer::LoadSalt(std::string& salt, std::string& error) const {
    std::string source;
    if (!config_.saltFile.empty()) {
        const auto text = ReadFile(config_.saltFile);
        if (!text) {
            error = "cannot read the salt file " + config_.saltFile.string();
            return false;
        }
        // Just the first line counts, so a line break at the end of the file does not become part
        // of the salt.
        salt = text->substr(0, text->find_first_of("\r\n"));
        source = config_.saltFile.string();
    } else {
        const auto text = ReadFile(config_.settingsFile);
        if (!text) {
            error = "cannot read the settings file " + config_.settingsFile.string() + " (or give --salt-file)";
            return false;
        }
        salt = Settings::FromText(*text, config_.settingsFile.string()).GetString("server", "salt", "");
        source = config_.settingsFile.string() + " (server.salt)";
    }
    const bool lettersAndDigits = std::all_of(salt.begin(), salt.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    // all_of is true for an empty string, so emptiness needs its own test.
    if (salt.empty() || !lettersAndDigits) {
        error = "the salt in " + source + " must be letters and digits, and not empty";
        return false;
    }
    // The length is said, the salt itself never.
    ServerLog().info("Salt read from {}: {} characters", source, salt.size());
    if (salt.size() != 37) ServerLog().warn("The game's client uses a salt of 37 characters; this one has {}", salt.size());
    return true;
}

// Pass `error` empty: after the levels are read, text in it counts as failure. Trouble with the
// salt, levels, database or port ends the start with false; the profiles and the feed are extras
// whose absence is just logged.
bool CrumbServer::Start(std::string& error) {
    std::string salt;
    if (!LoadSalt(salt, error)) return false;

    int maxLevel = 100;
    if (const auto text = ReadFile(config_.settingsFile))
        maxLevel = Settings::FromText(*text, config_.settingsFile.string()).GetInt("configure", "maxLevel", 100);
    levels_ = LevelRules::FromDirectory(config_.levelsDir, maxLevel, error);
    if (!error.empty()) return false;
    ServerLog().info("Levels: {} shipped in {}, opened level at most {}", levels_.LevelCount(),
                     config_.levelsDir.string(), levels_.HighestOpenedLevel());
    parser_ = std::make_unique<FaceRequestParser>(levels_, std::move(salt));

    try {
        store_ = OpenScoreStore(config_);
    } catch (const StoreError& e) {
        error = e.what();
        return false;
    }
    ServerLog().info("Database: {}", store_->Describe());
    writer_ = std::make_unique<WriteBatcher>(*store_, static_cast<std::size_t>(config_.largestBatch));
    face_ = std::make_unique<FaceService>(*parser_, *store_, *writer_, perPlayer_);

    http_ = std::make_unique<httplib::Server>();
    // Socket options before binding: the listening socket passes them on to
    // every connection it accepts.
    const std::size_t threads = static_cast<std::size_t>(config_.threads);
    // Runs when serving begins, after Start has returned, so the count is captured by value;
    // httplib takes over the pool it is given.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Small answers go out at once instead of waiting for more to send.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(100'000);
    // An idle connection holds its thread, and a stop waits for it to time
    // out: two seconds keep a proxy's connections alive between requests and
    // let SIGTERM end the server soon.
    http_->set_keep_alive_timeout(2);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_payload_max_length(4096);
    port_ = config_.port;
    // Port 0 lets the system pick a free one. Both ways of binding leave port_ at 0 on failure, so
    // one check below serves both.
    if (port_ == 0) {
        port_ = http_->bind_to_any_port(config_.bind);
        if (port_ < 0) port_ = 0;
    } else if (!http_->bind_to_port(config_.bind, port_)) {
        port_ = 0;
    }
    if (port_ == 0) {
        error = "cannot listen on " + config_.bind + ":" + std::to_string(config_.port);
        return false;
    }
    // Made after binding, because the port may have been picked just now. Closing slashes are cut,
    // so a path can be added with its own.
    if (config_.publicUrl.empty()) config_.publicUrl = "http://" + config_.bind + ":" + std::to_string(port_);
    while (!config_.publicUrl.empty() && config_.publicUrl.back() == '/') config_.publicUrl.pop_back();

    if (config_.profiles != "off") {
        std::string why;
        social_ = SocialService::FromFile(config_.profiles, config_.publicUrl, why);
        if (social_)
            ServerLog().info("Demo social profiles: {} from {} (development only; --profiles off turns them off)",
                             social_->ProfileCount(), config_.profiles);
        else
            ServerLog().warn("No social profile service: {}", why);
    }
    if (config_.moreGames != "off") {
        if (const auto feed = ReadFile(config_.moreGames))
            feed_ = FillFeed(*feed, config_.publicUrl);
        else
            ServerLog().warn("No more-games feed: cannot read {}", config_.moreGames);
    }
    // Comes after social_ is filled, since the profile routes are registered only if it exists.
    SetRoutes();

    // Written once the socket is bound, so the file names the real port even when 0 was
    // configured.
    if (!config_.portFile.empty()) {
        std::ofstream out(config_.portFile);
        out << port_ << "\n";
    }
    ServerLog().info("crumb_server {} listening on {}:{} ({} request threads)", CRUMB_VERSION, config_.bind, port_,
                     config_.threads);
    return true;
}

std::string CrumbServer::ClientAddress(const httplib::Request& req) const {
    // The header counts only when the connection comes from a listed proxy; a direct client could
    // otherwise name another address and get a fresh rate allowance.
    const bool trusted = std::find(config_.trustedProxies.begin(), config_.trustedProxies.end(), req.remote_addr) !=
                         config_.trustedProxies.end();
    if (!trusted || !req.has_header("X-Forwarded-For")) return req.remote_addr;
    // The proxy appends the address it saw; what stands before it the client wrote.
    std::string forwarded = req.get_header_value("X-Forwarded-For");
    const auto comma = forwarded.rfind(',');
    if (comma != std::string::npos) forwarded.erase(0, comma + 1);
    // A header of blanks is erased whole here, since find_first_not_of gives npos, and the
    // connection's own address is used instead.
    forwarded.erase(0, forwarded.find_first_not_of(' '));
    forwarded.erase(forwarded.find_last_not_of(' ') + 1);
    return forwarded.empty() ? req.remote_addr : forwarded.substr(0, 64);
}

void CrumbServer::SetRoutes() {
    auto& http = *http_;

    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Timed before the limit is tested, so refused requests show a duration in the log too.
        requestStart = std::chrono::steady_clock::now();
        if (!perAddress_.Allow(ClientAddress(req))) {
            res.status = kTooMany;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Errors are a status and nothing else: no page, no echo of the request.
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& res) {
            // httplib calls this for a status from 400 up, so a route that refuses needs to set
            // nothing but the status.
            res.body.clear();
            res.headers.erase("Content-Type");
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        ServerLog().error("Request {} failed: {}", Printable(req.path), what);
        res.status = 500;
        res.body.clear();
    });
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        // A request refused before routing (too long, malformed) has no start time.
        std::string took = "-";
        if (requestStart != std::chrono::steady_clock::time_point{}) {
            const auto micros =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - requestStart);
            took = fmt::format("{:.3f}ms", static_cast<double>(micros.count()) / 1000.0);
            // Cleared so that a later request on this thread, refused before routing, is not timed
            // from this one.
            requestStart = {};
        }
        // The path only: queries carry player ids and hashes.
        AccessLog().info("{} \"{} {}\" {} {} {}", ClientAddress(req), Printable(req.method), Printable(req.path),
                         res.status, res.body.size(), took);
    });

    http.Get("/face.php", [this](const httplib::Request& req, httplib::Response& res) {
        // The query is cut from the raw target rather than taken from httplib's decoded
        // parameters, so the parser judges the text exactly as it was sent. The view points into
        // req.target, which lives through the call.
        const auto mark = req.target.find('?');
        const std::string_view query =
            mark == std::string::npos ? std::string_view() : std::string_view(req.target).substr(mark + 1);
        FaceAnswer answer = face_->Handle(query);
        res.status = answer.status;
        res.set_header("Cache-Control", "no-store");
        if (answer.status == 200) res.set_content(std::move(answer.body), "text/plain; charset=utf-8");
    });
    http.Get("/share.php", [this](const httplib::Request& req, httplib::Response& res) {
        const auto single = [&](const char* key) -> std::optional<std::string> {
            if (req.get_param_value_count(key) != 1) return std::nullopt;
            return req.get_param_value(key);
        };
        const auto page = SharePage(single("level"), single("scored"), single("stars"), levels_.HighestOpenedLevel());
        if (!page) {
            res.status = 404;
            return;
        }
        res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
        res.set_content(*page, "text/html; charset=utf-8");
    });
    http.Get("/moregames.xml", [this](const httplib::Request&, httplib::Response& res) {
        if (feed_.empty()) {
            res.status = 404;
            return;
        }
        res.set_header("Cache-Control", "public, max-age=300");
        res.set_content(feed_, "application/xml; charset=utf-8");
    });
    http.Get(R"(/moregames/icon/(\d{1,4})\.png)", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "public, max-age=86400");
        // The pattern admits at most four digits, so the number is at most 9999 and stoull cannot
        // overflow; icon 12 is drawn from seed 7000012.
        res.set_content(AvatarPng(std::stoull(req.matches[1]) + 7'000'000, 128, 128), "image/png");
    });
    http.Get(R"(/store/[A-Za-z0-9_.-]{1,64})", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(StorePage(), "text/html; charset=utf-8");
    });
    http.Get("/healthz", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok\n", "text/plain"); });
    if (social_) social_->Register(http);
}

void CrumbServer::Run() {
    // Uses the socket that Start has bound, so Start must have returned true first.
    if (http_) http_->listen_after_bind();
}

void CrumbServer::Stop() {
    if (http_) http_->stop();
}

}  // namespace crumb::server
