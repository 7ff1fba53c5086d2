/*
 * Turns text requests into calls on one board session and builds the JSON answers. Serve reads a
 * line, Handle parses it and passes the object to Dispatch, and Dispatch picks the method for its
 * "cmd". Those methods check the fields they use before they act on the session, and refuse by
 * throwing RequestError, which Handle catches. The session is the state that carries over between
 * requests, so a load must succeed before any other command is served.
 */
#include "tools/play/Protocol.h"

#include "engine/JsonRead.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>

namespace crumb {

using nlohmann::json;

namespace {

// A request that cannot be served. It never leaves this file: Handle turns it
// into the error answer.
struct RequestError {
    std::string text;
};

// The longest run one request may ask for, in game seconds: a typo must not
// hang the session for hours of jumped ticks.
constexpr double kLongestRun = 3600.0;
// Used when an idle run names no "seconds". SecondsField returns its fallback unchecked, so this
// must itself stay within kLongestRun.
constexpr double kIdleRunDefault = 600.0;

json Ok() { return {{"ok", true}}; }
json Error(std::string text) { return {{"ok", false}, {"error", std::move(text)}}; }

// Whole numbers past 2^63 read as unsigned: their range is checked before
// any conversion, so 18446744073709551615 is out of range, never -1.
int IntField(const json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end()) throw RequestError{std::string("missing \"") + name + "\""};
    // The test is on the JSON type, not the value: 5.0 is a float and is refused, while -1 passes
    // here and is left to checks such as CheckCell.
    if (!it->is_number_integer()) throw RequestError{std::string("\"") + name + "\" must be an integer"};
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                          : it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX;
    if (!fits) throw RequestError{std::string("\"") + name + "\" is out of range"};
    return static_cast<int>(it->get<std::int64_t>());
}

std::uint64_t SeedField(const json& request) {
    const auto it = request.find("seed");
    if (it == request.end()) return 1;
    // A negative number is stored as signed and so falls through to the error; the whole unsigned
    // 64-bit range is accepted.
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    throw RequestError{"\"seed\" must be a whole number of 0 or more"};
}

double SecondsField(const json& request, double fallback) {
    const auto it = request.find("seconds");
    if (it == request.end()) return fallback;
    if (!it->is_number()) throw RequestError{"\"seconds\" must be a number"};
    const double seconds = it->get<double>();
    // A NaN would slip through both comparisons, hence the separate finite test. Exactly 3600 is
    // still accepted.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > kLongestRun)
        throw RequestError{"\"seconds\" must be above 0 and at most 3600"};
    return seconds;
}

}  // namespace

std::optional<json> Protocol::Handle(std::string_view line) {
    if (line.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    std::string why;
    const std::optional<json> parsed = ReadJson(line, why);
    // Without a parsed request there is no "id" to copy, so this answer carries none.
    if (!parsed) return Error("bad JSON: " + why);
    const json& request = *parsed;
    json answer;
    try {
        if (!request.is_object()) throw RequestError{"a request must be a JSON object"};
        answer = Dispatch(request);
    } catch (const RequestError& e) {
        // RequestError does not derive from std::exception, so it needs a handler of its own.
        answer = Error(e.text);
    } catch (const std::exception& e) {
        // Whatever else goes wrong (out of memory, a value of a kind nobody
        // expected), the request still gets its answer and the session goes on.
        answer = Error("request failed: " + Utf8ForMessage(e.what()));
    }
    // Copied after the handlers, so error answers carry the caller's "id" too, whatever its JSON
    // type. The object test comes first because a request such as [1] also gets here.
    if (request.is_object() && request.contains("id")) answer["id"] = request["id"];
    return answer;
}

namespace {

// The next line of `in` without its newline, at most kLongestRequest bytes of
// it (`tooLong` tells that more followed and was skipped). False at the end.
bool ReadRequestLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        // Reading straight from the buffer leaves the stream's state alone, which is why the end
        // of input is flagged by hand below.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a request; the call after it finds
            // nothing and ends the loop in Serve.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // Bytes past the limit are dropped but still consumed up to the newline, so the next call
        // starts on a new request and not in the middle of this one.
        if (line.size() < Protocol::kLongestRequest) line.push_back(static_cast<char>(c));
        else tooLong = true;
    }
}

}  // namespace

void Protocol::Serve(std::istream& in, std::ostream& out) {
    std::string line;
    for (bool tooLong = false; ReadRequestLine(in, line, tooLong);) {
        // Flushing after each answer lets a caller wait for it before sending its next request.
        std::optional<json> answer =
            tooLong ? Error("request longer than " + std::to_string(kLongestRequest) + " bytes") : Handle(line);
        // Answers quote requests and level files: a byte that is not UTF-8
        // becomes U+FFFD rather than stopping the session.
        if (answer) out << answer->dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
}

json Protocol::Dispatch(const json& request) {
    const auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string()) throw RequestError{"missing \"cmd\""};
    const std::string name = cmd->get<std::string>();
    if (name == "load") return Load(request);
    // A command needs its name in this list and a branch below. One that is only listed would fall
    // through to the last lines and be answered with a dump.
    if (name == "down" || name == "drag" || name == "up" || name == "swap" || name == "run" || name == "dump" ||
        name == "swaps") {
        if (!session_.Loaded()) throw RequestError{"no level loaded"};
    } else {
        throw RequestError{"unknown command: " + name};
    }
    if (name == "down") return Touch(request, SessionTouch::Down);
    if (name == "drag") return Touch(request, SessionTouch::Drag);
    if (name == "up") return Touch(request, SessionTouch::Up);
    if (name == "swap") return Swap(request);
    if (name == "run") return Run(request);
    if (name == "swaps") return Swaps();
    json answer = session_.Dump();
    answer["ok"] = true;
    return answer;
}

json Protocol::Load(const json& request) {
    const std::uint64_t seed = SeedField(request);
    std::optional<std::string> error;
    // When both are given, "text" wins and "level" is not even looked at.
    if (const auto text = request.find("text"); text != request.end()) {
        if (!text->is_string()) throw RequestError{"\"text\" must be a string holding a level document"};
        error = session_.LoadLevelText(text->get<std::string>(), seed);
    } else {
        error = session_.LoadLevel(IntField(request, "level"), seed);
    }
    if (error) throw RequestError{"level does not load: " + *error};
    json answer = Ok();
    answer["rows"] = session_.Rows();
    answer["columns"] = session_.Columns();
    answer["moves"] = session_.MovesLeft();
    answer["state"] = session_.StateName();
    return answer;
}

namespace {

void CheckCell(const BoardSession& session, int row, int column) {
    if (!session.Inside(row, column))
        throw RequestError{"cell outside the board: row " + std::to_string(row) + ", column " +
                           std::to_string(column) + " (the board has " + std::to_string(session.Rows()) +
                           " rows and " + std::to_string(session.Columns()) + " columns)"};
}

}  // namespace

json Protocol::Touch(const json& request, SessionTouch kind) {
    const int row = IntField(request, "row");
    const int column = IntField(request, "column");
    CheckCell(session_, row, column);
    session_.Touch(kind, row, column);
    json answer = Ok();
    answer["tick"] = session_.Now();
    return answer;
}

json Protocol::Swap(const json& request) {
    const int row = IntField(request, "row");
    const int column = IntField(request, "column");
    const int toRow = IntField(request, "toRow");
    const int toColumn = IntField(request, "toColumn");
    CheckCell(session_, row, column);
    CheckCell(session_, toRow, toColumn);
    // An ok answer means the gesture was played, not that the board took the swap. A caller can
    // compare "moves" before and after a run.
    session_.Swap(row, column, toRow, toColumn);
    json answer = Ok();
    answer["tick"] = session_.Now();
    return answer;
}

json Protocol::Run(const json& request) {
    std::string until = "idle";
    if (const auto it = request.find("until"); it != request.end()) {
        if (!it->is_string()) throw RequestError{"\"until\" must be \"idle\" or \"time\""};
        until = it->get<std::string>();
    }
    json answer = Ok();
    if (until == "idle") {
        // A run that times out or gets stuck is still an ok answer; "outcome" tells them apart.
        answer["outcome"] = OutcomeName(session_.RunUntilIdle(SecondsField(request, kIdleRunDefault)));
    } else if (until == "time") {
        // A timed run has no default length, and this check means the 0.0 fallback below is never
        // used.
        if (!request.contains("seconds")) throw RequestError{"missing \"seconds\""};
        session_.RunFor(SecondsField(request, 0.0));
    } else {
        throw RequestError{"\"until\" must be \"idle\" or \"time\""};
    }
    answer["tick"] = session_.Now();
    answer["state"] = session_.StateName();
    answer["moves"] = session_.MovesLeft();
    answer["score"] = session_.Score();
    return answer;
}

json Protocol::Swaps() {
    // Made an array from the start, so that having no swaps gives [] and not null.
    json list = json::array();
    // The offsets become target cells: row 4, column 2 with dRow 1 and dColumn 0 gives toRow 5,
    // toColumn 2, the same fields a "swap" request takes.
    for (const SwapOption& o : session_.SwapOptions())
        list.push_back({{"row", o.row},
                        {"column", o.column},
                        {"toRow", o.row + o.dRow},
                        {"toColumn", o.column + o.dColumn},
                        {"linedUp", o.linedUp},
                        {"combination", o.combination}});
    json answer = Ok();
    answer["swaps"] = std::move(list);
    return answer;
}

}  // namespace crumb
