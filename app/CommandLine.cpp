/*
 * Turns the argument list into a CommandLine by walking it once from the left and looking up the
 * options that take a value in a table of small functions that parse, check and store. Parsing
 * stops at the first argument it cannot use and reports it in the error field. Options read before
 * that point stay stored, so a caller has to look at error before using the rest. The usage text
 * is written by hand beside the table and has to change along with it.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace crumb {
namespace {

// The whole text must be the number: "12" parses, while "12x", " 12", "+12" and an empty text
// fail, as does a number too large for the type or a minus sign for an unsigned one. After "12x"
// fails, out already holds 12.
template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Names match exactly and in lower case, so "Info" is refused.
bool KnownLogLevel(const std::string& level) {
    for (const char* name : {"trace", "debug", "info", "warn", "error", "critical", "off"})
        if (level == name) return true;
    return false;
}

// Each option that takes a value stores it; a false return names a bad value.
using ValueOption = std::function<bool(CommandLine&, const std::string&)>;

// The table is built on the first call and shared by later ones. Its keys are bare option names,
// because the parser cuts off any "=value" before the lookup.
const std::map<std::string, ValueOption>& ValueOptions() {
    static const std::map<std::string, ValueOption> options{
        {"--data-dir", [](CommandLine& c, const std::string& v) { c.dataDir = v; return !v.empty(); }},
        {"--seed",
         [](CommandLine& c, const std::string& v) {
             // Parsed into a local, so a bad value leaves the seed unset.
             std::uint64_t seed = 0;
             if (!ParseNumber(v, seed)) return false;
             c.seed = seed;
             return true;
         }},
        {"--level",
         [](CommandLine& c, const std::string& v) {
             // The range is checked against the shipped levels once they are known.
             int level = 0;
             if (!ParseNumber(v, level)) return false;
             c.level = level;
             return true;
         }},
        {"--scene", [](CommandLine& c, const std::string& v) { c.scene = v; return !v.empty(); }},
        {"--screenshot", [](CommandLine& c, const std::string& v) { c.screenshot = v; return !v.empty(); }},
        {"--level-file", [](CommandLine& c, const std::string& v) { c.levelFile = v; return !v.empty(); }},
        {"--automation", [](CommandLine& c, const std::string& v) { c.automation = v; return !v.empty(); }},
        {"--settings", [](CommandLine& c, const std::string& v) { c.settings = v; return !v.empty(); }},
        {"--window",
         [](CommandLine& c, const std::string& v) {
             // Splits at the first lower-case x: "800x600" gives 800 and 600, "800X600" has
             // nothing to split at, and "800x600x2" fails because "600x2" is not a number.
             const auto x = v.find('x');
             if (x == std::string::npos) return false;
             int width = 0;
             int height = 0;
             if (!ParseNumber(v.substr(0, x), width) || !ParseNumber(v.substr(x + 1), height)) return false;
             // Both sides may run from 100 to 8192 inclusive, and neither is stored until both
             // pass.
             if (width < 100 || height < 100 || width > 8192 || height > 8192) return false;
             c.windowWidth = width;
             c.windowHeight = height;
             return true;
         }},
        {"--record", [](CommandLine& c, const std::string& v) { c.record = v; return !v.empty(); }},
        {"--replay", [](CommandLine& c, const std::string& v) { c.replay = v; return !v.empty(); }},
        {"--frames", [](CommandLine& c, const std::string& v) { return ParseNumber(v, c.frames) && c.frames >= 0; }},
        {"--log-level",
         [](CommandLine& c, const std::string& v) {
             c.logLevel = v;
             return KnownLogLevel(v);
         }},
    };
    return options;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    for (std::size_t n = 0; n < args.size(); ++n) {
        std::string arg = args[n];
        std::optional<std::string> inlineValue;
        // Cuts at the first equals sign, so "--data-dir=a=b" gives the value "a=b". "--seed="
        // gives an empty value that counts as given, so the next argument is not taken in its
        // place.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        if (arg == "-h" || arg == "--help") {
            // Parsing goes on after this, so a later bad argument can still set error beside help.
            result.help = true;
        } else if (arg == "-V" || arg == "--version") {
            result.version = true;
        } else if (arg == "--headless") {
            result.headless = true;
        } else if (const auto option = ValueOptions().find(arg); option != ValueOptions().end()) {
            if (!inlineValue && n + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return result;
            }
            // Stepping n past the value keeps the loop from reading it as an option. The next
            // argument is taken whatever it looks like: "--record --headless" records to a file
            // named "--headless".
            const std::string value = inlineValue ? *inlineValue : args[++n];
            if (!option->second(result, value)) {
                result.error = "bad value for " + arg + ": '" + value + "'";
                return result;
            }
        } else {
            // Quotes args[n] because arg may have lost its "=value" part. A plain word without
            // dashes ends here too.
            result.error = "unknown option '" + args[n] + "'";
            return result;
        }
    }
    return result;
}

// The default window size and log level are spelled out in this text, so they have to follow the
// initial values in CommandLine.
std::string UsageText(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "\n"
           "Crumbellia, a match-3 puzzle game.\n"
           "\n"
           "Options:\n"
           "  -h, --help            show this help and exit\n"
           "  -V, --version         show the version and exit\n"
           "      --data-dir DIR    keep saves and settings in DIR\n"
           "                        (default: the per-user application data directory)\n"
           "      --seed N          seed the game's random generator (replays, bug reports)\n"
           "      --level N         open level N directly\n"
           "      --level-file FILE play the level in FILE (a level document as the game ships them)\n"
           "      --scene NAME      open the scene NAME (Splash, Map) instead of the first screen\n"
           "      --headless        run without a window\n"
           "      --frames N        run N frames, then exit\n"
           "      --window WxH      open the window W x H points large (default 405x720)\n"
           "      --screenshot FILE save the last frame as a PNG (or .bmp) at exit\n"
           "      --automation FILE write the game's state to FILE as one JSON object a line\n"
           "                        each time it changes (for tests and tools)\n"
           "      --settings FILE   read the tuning values (prices, unlock levels, lives) from\n"
           "                        FILE instead of the shipped settings\n"
           "      --record FILE     record the session to FILE: the seed, the starting save\n"
           "                        and preferences, the clock and every touch\n"
           "      --replay FILE     play a recording headless, in a data directory of its own,\n"
           "                        print the state it ends in and check it against the\n"
           "                        recorded end (exit status 1 when they differ); with\n"
           "                        --record, write it again with the end it reaches now\n"
           "      --log-level L     trace, debug, info, warn, error, critical or off (default info)\n"
           "\n"
           "Logs go to the terminal and to crumbellia.log in $XDG_STATE_HOME/crumbellia\n"
           "(default ~/.local/state/crumbellia).\n";
}

}  // namespace crumb
