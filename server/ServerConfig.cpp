/*
 * Turns the command line and an optional JSON config file into a ServerConfig, or into a message
 * and an exit code. ParseServerConfig first collects the command line as lists of text by option
 * name, then reads the config file into a second set and lays the command line over it. Only then
 * are the texts converted into fields and checked, and empty paths filled in from the assets and
 * demo folders. Both sources are held against one table of options, which also produces the help
 * text.
 */
#include "server/ServerConfig.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace crumb::server {
namespace {

struct Option {
    const char* name;
    const char* value;  // nullptr: a flag without a value
    const char* help;
};

// A row here makes an option known to the command line, the config file and the help, but its
// value reaches ServerConfig only through a matching line in ParseServerConfig.
const Option kOptions[] = {
    {"config", "FILE", "read settings from a JSON file of these option names (the command line wins)"},
    {"port", "N", "TCP port to listen on (default 8080; 0 picks a free one)"},
    {"bind", "ADDRESS", "address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)"},
    {"port-file", "FILE", "write the port here once listening (useful with --port 0)"},
    {"data-dir", "DIR", "where the SQLite database lives, created if missing (default ./crumb-data)"},
    {"database", "URL", "postgresql://user@host/dbname to use PostgreSQL instead of SQLite"},
    {"sqlite-synchronous", "full|normal", "flush SQLite's log at every commit (full, default) or at checkpoints"},
    {"assets", "DIR", "the game's assets folder: settings.json and Levels/ (default: the source tree's)"},
    {"settings", "FILE", "the game's settings file holding server.salt (default ASSETS/settings.json)"},
    {"salt-file", "FILE", "read the salt from this file instead of the settings (one line)"},
    {"levels", "DIR", "the shipped level files 1.json, 2.json, ... (default ASSETS/Levels)"},
    {"profiles", "FILE|off", "demo social profiles for the desktop login stand-in (off: no social service)"},
    {"more-games", "FILE|off", "the more-games XML feed to serve at /moregames.xml"},
    {"public-url", "URL", "how players reach this server, for links in answers (default http://BIND:PORT)"},
    {"threads", "N", "request threads; each open connection holds one (default 32)"},
    {"largest-batch", "N", "most writes committed in one transaction (default 512)"},
    {"rate-per-address", "R", "requests a second allowed per client address (default 50; 0 turns off)"},
    {"burst-per-address", "B", "requests at once allowed per client address (default 200)"},
    {"rate-per-player", "R", "requests a second allowed per player id (default 5; 0 turns off)"},
    {"burst-per-player", "B", "requests at once allowed per player id (default 120)"},
    {"trusted-proxy", "ADDRESS", "a proxy whose X-Forwarded-For names the client (may be repeated)"},
    {"log-file", "FILE", "server log file (default: standard error)"},
    {"access-log", "FILE|off", "access log file (default: with the server log)"},
    {"log-level", "LEVEL", "trace, debug, info (default), warn or error"},
    {"help", nullptr, "print this help"},
    {"version", nullptr, "print the version"},
};

const Option* FindOption(std::string_view name) {
    for (const auto& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

using Values = std::map<std::string, std::vector<std::string>>;

ConfigParse Fail(std::string message) {
    ConfigParse parse;
    parse.message = std::move(message) + "\nTry crumb_server --help.";
    parse.exitCode = 2;
    return parse;
}

// Gives back the error text, so nothing means success. After an error values may hold the keys
// read so far; the caller then gives up and does not use them.
std::optional<std::string> ReadConfigFile(const std::string& path, Values& values) {
    std::ifstream in(path);
    if (!in) return "cannot read the config file " + path;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: bad JSON comes back as a discarded value, which the next
    // line tests.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
    if (json.is_discarded() || !json.is_object()) return "the config file " + path + " is not a JSON object";
    for (const auto& [key, value] : json.items()) {
        const Option* option = FindOption(key);
        // Options without a value are refused too, and so is "config", so a config file cannot
        // name another.
        if (!option || !option->value || key == "config") return "the config file " + path + " has an unknown key " + key;
        auto& list = values[key];
        list.clear();
        // Numbers go back to text, 8081 to "8081", so that the file and the command line pass
        // through the same ParseNumber later.
        const auto add = [&](const nlohmann::json& v) -> bool {
            if (v.is_string()) list.push_back(v.get<std::string>());
            else if (v.is_number() || v.is_boolean()) list.push_back(v.dump());
            else return false;
            return true;
        };
        bool ok = true;
        if (value.is_array())
            for (const auto& v : value) ok = ok && add(v);
        else
            ok = add(value);
        if (!ok) return "the config file " + path + " key " + key + " must be text or a number";
    }
    return std::nullopt;
}

template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
    // from_chars stops at the first character that does not fit, so the end must be checked as
    // well: "80x" yields 80 with no error but stops before the "x", and is refused. An empty text
    // is an error in itself.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string ServerHelp() {
    std::string help =
        "Usage: crumb_server [options]\n"
        "The Crumbellia score server: face.php for the game's scores, the share page, the more-games\n"
        "feed, and a demo social profile service. SQLite by default, PostgreSQL with --database.\n\n";
    for (const auto& option : kOptions) {
        std::string left = std::string("  --") + option.name + (option.value ? std::string(" ") + option.value : "");
        // Help texts start after 30 characters. "  --port N" is padded to that; "
        // --sqlite-synchronous full|normal" has 34, so its help moves to the next line.
        if (left.size() < 30) left.resize(30, ' ');
        else left += "\n" + std::string(30, ' ');
        help += left + option.help + "\n";
    }
    help += "\nStops cleanly on SIGTERM or SIGINT: what is being written is committed first.\n";
    return help;
}

ConfigParse ParseServerConfig(int argc, const char* const argv[]) {
    Values cli;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.rfind("--", 0) != 0) return Fail("unexpected argument " + std::string(arg));
        arg.remove_prefix(2);
        std::string value;
        bool hasValue = false;
        // Only the first "=" splits, so a value may hold more of them, as a connection string can.
        if (const auto equals = arg.find('='); equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
            arg = arg.substr(0, equals);
            hasValue = true;
        }
        const Option* option = FindOption(arg);
        if (!option) return Fail("unknown option --" + std::string(arg));
        // help and version are the only options without a value, so whatever is not help prints
        // the version; a third such option needs its own case here. The parse ends at once with
        // exit code 0, and later arguments are not looked at.
        if (!option->value) {
            ConfigParse parse;
            parse.message = arg == "help" ? ServerHelp() : std::string("crumb_server ") + CRUMB_VERSION + "\n";
            return parse;
        }
        if (!hasValue) {
            if (i + 1 >= argc) return Fail("--" + std::string(arg) + " needs a value");
            // Taken as it stands, even if it begins with "--". The ++i keeps the loop from reading
            // it again as an option.
            value = argv[++i];
        }
        cli[std::string(arg)].push_back(value);
    }

    Values values;
    if (auto config = cli.find("config"); config != cli.end())
        if (auto error = ReadConfigFile(config->second.back(), values)) return Fail(*error);
    // The whole list is replaced, not extended: one --trusted-proxy on the command line drops
    // every proxy the file names.
    for (auto& [key, list] : cli)
        if (key != "config") values[key] = list;  // the command line wins

    ServerConfig c;
    std::string error;
    // For an option given more than once the last one counts; trusted-proxy is read apart, below,
    // because it keeps them all.
    const auto text = [&](const char* key, auto& field) {
        if (auto v = values.find(key); v != values.end()) field = v->second.back();
    };
    // Keeps the first error and skips the numbers after it. The field may already hold a value
    // outside the range by then, but the error makes the parse fail before c is handed out.
    const auto number = [&](const char* key, auto& field, double low, double high) {
        auto v = values.find(key);
        if (v == values.end() || !error.empty()) return;
        if (!ParseNumber(v->second.back(), field) || field < low || field > high)
            error = "--" + std::string(key) + " must be a number from " + std::to_string(static_cast<long long>(low)) +
                    " to " + std::to_string(static_cast<long long>(high));
    };
    text("bind", c.bind);
    number("port", c.port, 0, 65535);
    text("port-file", c.portFile);
    text("data-dir", c.dataDir);
    text("database", c.database);
    text("sqlite-synchronous", c.sqliteSynchronous);
    text("assets", c.assets);
    text("settings", c.settingsFile);
    text("salt-file", c.saltFile);
    text("levels", c.levelsDir);
    text("profiles", c.profiles);
    text("more-games", c.moreGames);
    text("public-url", c.publicUrl);
    number("threads", c.threads, 2, 4096);
    number("largest-batch", c.largestBatch, 1, 100000);
    number("rate-per-address", c.ratePerAddress, 0, 1e9);
    number("burst-per-address", c.burstPerAddress, 1, 1e9);
    number("rate-per-player", c.ratePerPlayer, 0, 1e9);
    number("burst-per-player", c.burstPerPlayer, 1, 1e9);
    if (auto v = values.find("trusted-proxy"); v != values.end()) c.trustedProxies = v->second;
    text("log-file", c.logFile);
    text("access-log", c.accessLog);
    text("log-level", c.logLevel);
    if (!error.empty()) return Fail(error);
    if (c.sqliteSynchronous != "full" && c.sqliteSynchronous != "normal")
        return Fail("--sqlite-synchronous must be full or normal");
    if (!c.database.empty() && !c.UsesPostgres())
        return Fail("--database takes a postgresql:// connection string (SQLite needs only --data-dir)");
    if (c.logLevel != "trace" && c.logLevel != "debug" && c.logLevel != "info" && c.logLevel != "warn" &&
        c.logLevel != "error")
        return Fail("--log-level must be trace, debug, info, warn or error");

    // Assets must be settled first, as the next two paths are built on it: with --assets /srv/game
    // the settings become /srv/game/settings.json unless --settings names another file.
    if (c.assets.empty()) c.assets = std::filesystem::path(CRUMB_SOURCE_DIR) / "assets";
    if (c.settingsFile.empty()) c.settingsFile = c.assets / "settings.json";
    if (c.levelsDir.empty()) c.levelsDir = c.assets / "Levels";
    const auto demo = std::filesystem::path(CRUMB_SOURCE_DIR) / "server" / "demo";
    // "off" is not empty, so it passes through and is not replaced by the demo file.
    if (c.profiles.empty()) c.profiles = (demo / "profiles.json").string();
    if (c.moreGames.empty()) c.moreGames = (demo / "moregames.xml").string();
    ConfigParse parse;
    parse.config = std::move(c);
    return parse;
}

}  // namespace crumb::server
