/*
 * Turns a recorded session into lines of JSON and back. Writing goes through HeaderJson and
 * EventJson to RecordingWriter, which puts out one object a line; ReadRecording takes the lines in
 * order, the first as the header, then events until an end line. Field checks go through Fields,
 * which words the problem into the caller's error string. The writing and reading halves share key
 * names, so a key changed in one must change in the other, and a change of meaning needs a new
 * format number.
 */
#include "app/Recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace crumb {
namespace {

using Json = nlohmann::json;

constexpr const char* kMagic = "crumbellia";
// Limits that bound what a file can make the reader hold: 64 MiB for the whole file, checked
// before it is opened, and 16 MiB for a level text or about that for one decoded saved file.
constexpr std::uintmax_t kMostFileBytes = 64u << 20;
constexpr std::size_t kMostSavedBytes = 16u << 20;
constexpr Tick kMostTicks = Tick{kTicksPerSecond} * 60 * 60 * 24;  // a day of play
constexpr int kMostPixels = 1 << 14;
constexpr float kMostCoordinate = 1e6f;

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each three bytes become four digits, and a short last group is filled up with '='. The single
// byte 0x4D makes the group 0x4D0000, whose top digits are 19 and 16, so the text is "TQ==".
std::string Base64(const std::string& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        std::uint32_t group = static_cast<std::uint8_t>(bytes[at]) << 16;
        // The cast through uint8_t matters: where char is signed, a byte from 0x80 up would
        // otherwise extend its sign over the other bytes of the group.
        if (left > 1) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[at + 2]);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

// Strict inverse of Base64: a length that is not a multiple of four, line breaks and foreign
// characters all give nothing. Empty text is valid and gives empty bytes.
std::optional<std::string> FromBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[at + k];
            // Padding only at the very end, and at most two.
            if (c == '=' && at + 4 == text.size() && k >= 2) {
                ++padding;
                // Padding still shifts, so the bytes sit where a full group has them: "TQ==" goes
                // 19, 1232, then two more shifts to 0x4D0000, and only its top byte is kept.
                group <<= 6;
                continue;
            }
            const std::size_t digit = kDigits.find(c);
            // '=' is not among the digits, so one placed too early fails the lookup; the padding
            // test refuses a digit after it, as in "TQ=A".
            if (digit == std::string_view::npos || padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(digit);
        }
        bytes += static_cast<char>((group >> 16) & 0xff);
        if (padding < 2) bytes += static_cast<char>((group >> 8) & 0xff);
        if (padding < 1) bytes += static_cast<char>(group & 0xff);
    }
    return bytes;
}

constexpr std::array<std::pair<TouchPhase, const char*>, 3> kPhases{
    {{TouchPhase::Down, "down"}, {TouchPhase::Move, "move"}, {TouchPhase::Up, "up"}}};

const char* PhaseName(TouchPhase phase) {
    for (const auto& [known, name] : kPhases)
        if (known == phase) return name;
    // PhaseNamed does not know this text, so a line written with it would be refused on reading.
    return "?";
}

std::optional<TouchPhase> PhaseNamed(const std::string& name) {
    for (const auto& [known, text] : kPhases)
        if (name == text) return known;
    return std::nullopt;
}

// Reading a field: each returns false and names the problem.
class Fields {
public:
    // Keeps references to the object and the error string, so both must outlive it. `where` is the
    // prefix of its messages.
    Fields(const Json& object, std::string& error, std::string where)
        : object_(object), error_(error), where_(std::move(where)) {}

    bool Has(const char* name) const { return object_.contains(name); }

    // Both bounds are included, `high` must not be negative, and the range must fit Number because
    // the value is cast to it. `out` is left alone on failure.
    template <class Number>
    bool Whole(const char* name, Number& out, std::int64_t low, std::int64_t high) {
        const Json* field = Find(name);
        if (!field || !field->is_number_integer()) return Fail(name, "is not a whole number");
        // Values above `high` are caught while still unsigned: 18446744073709551615 read as a
        // signed number would turn into -1 and could pass a range that allows negatives.
        const bool huge = field->is_number_unsigned() && field->get<std::uint64_t>() > static_cast<std::uint64_t>(high);
        const std::int64_t value = huge ? high : field->get<std::int64_t>();
        if (huge || value < low || value > high) return Fail(name, fmt::format("is outside {}..{}", low, high));
        out = static_cast<Number>(value);
        return true;
    }
    bool Unsigned(const char* name, std::uint64_t& out) {
        const Json* field = Find(name);
        // The parser stores whole numbers without a minus sign as unsigned, so this refuses -1 yet
        // takes the full 64 bits a seed may use.
        if (!field || !field->is_number_unsigned()) return Fail(name, "is not a whole number from 0");
        out = field->get<std::uint64_t>();
        return true;
    }
    bool Coordinate(const char* name, float& out) {
        const Json* field = Find(name);
        if (!field || !field->is_number()) return Fail(name, "is not a number");
        // Checked as a double, before narrowing, so a value too large for a float is refused
        // rather than converted.
        const double value = field->get<double>();
        if (!std::isfinite(value) || std::fabs(value) > kMostCoordinate) return Fail(name, "is out of range");
        out = static_cast<float>(value);
        return true;
    }
    bool Text(const char* name, std::string& out, std::size_t most) {
        const Json* field = Find(name);
        if (!field || !field->is_string()) return Fail(name, "is not text");
        // The length is counted in bytes and looked at by reference, so an overlong text is not
        // copied first.
        if (field->get_ref<const std::string&>().size() > most) return Fail(name, "is too long");
        out = field->get<std::string>();
        return true;
    }
    bool Flag(const char* name, bool& out) {
        const Json* field = Find(name);
        if (!field || !field->is_boolean()) return Fail(name, "is not true or false");
        out = field->get<bool>();
        return true;
    }
    bool Screen(const char* name, ScreenSize& out) {
        const Json* field = Find(name);
        if (!field || !field->is_array() || field->size() != 2 || !(*field)[0].is_number_integer() ||
            !(*field)[1].is_number_integer())
            return Fail(name, "is not [width, height]");
        // An unsigned value beyond the signed range comes out negative here and is then refused by
        // the lower bound.
        const auto width = (*field)[0].get<std::int64_t>();
        const auto height = (*field)[1].get<std::int64_t>();
        if (width < 1 || height < 1 || width > kMostPixels || height > kMostPixels)
            return Fail(name, "is not a screen size");
        out = {static_cast<int>(width), static_cast<int>(height)};
        return true;
    }
    // The pointer leads into the parsed line, so it is good only while that document lives.
    const Json* Object(const char* name) {
        const Json* field = Find(name);
        if (!field || !field->is_object()) {
            Fail(name, "is not an object");
            return nullptr;
        }
        return field;
    }
    bool Fail(const char* name, const std::string& problem) {
        error_ = fmt::format("{}: \"{}\" {}", where_, name, problem);
        return false;
    }

private:
    // A missing field gives null, which the readers above report with the same words as a field of
    // the wrong kind.
    const Json* Find(const char* name) {
        const auto found = object_.find(name);
        return found == object_.end() ? nullptr : &*found;
    }
    const Json& object_;
    std::string& error_;
    std::string where_;
};

// The scene is required. The level may be left out and then keeps its 0, but when present it must
// be at least 1; a level text must come with its levelName.
bool ReadStart(const Json& json, RecordingStart& start, std::string& error) {
    Fields f(json, error, "header start");
    if (!f.Text("scene", start.scene, 64)) return false;
    if (f.Has("level") && !f.Whole("level", start.level, 1, 1'000'000)) return false;
    if (f.Has("levelText")) {
        std::string text;
        if (!f.Text("levelText", text, kMostSavedBytes) || !f.Text("levelName", start.levelName, 4096)) return false;
        start.levelText = std::move(text);
    }
    return true;
}

// Names are held to the fixed list before anything is decoded, so a recording cannot bring in a
// file under a name of its own, such as a path.
bool ReadFiles(const Json& json, std::map<std::string, std::string>& files, std::string& error) {
    for (const auto& [name, value] : json.items()) {
        const auto& known = RecordedFileNames();
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            error = fmt::format("header files: \"{}\" is not a file a recording keeps", name);
            return false;
        }
        std::optional<std::string> bytes;
        // The most text that 16 MiB can encode to: 16777216 / 3 rounds down to 5592405 groups,
        // times 4 is 22369620, and the extra 4 covers the last partial group.
        if (value.is_string() && value.get_ref<const std::string&>().size() <= kMostSavedBytes / 3 * 4 + 4)
            bytes = FromBase64(value.get<std::string>());
        if (!bytes) {
            error = fmt::format("header files: \"{}\" is not base64 text of a saved file", name);
            return false;
        }
        files[name] = std::move(*bytes);
    }
    return true;
}

// The format is settled before the remaining fields are read, so a recording of another format is
// reported as that and not as some missing field.
bool ReadHeader(const Json& json, RecordingHeader& header, std::string& error) {
    if (!json.is_object() || json.value("recording", "") != kMagic) {
        error = "line 1: not a Crumbellia recording";
        return false;
    }
    Fields f(json, error, "header");
    if (!f.Whole("format", header.format, 1, 1'000'000)) return false;
    if (header.format != kRecordingFormat) {
        error = fmt::format("header: recording format {} (this game reads format {})", header.format, kRecordingFormat);
        return false;
    }
    if (!f.Text("version", header.version, 64) || !f.Unsigned("seed", header.seed) || !f.Screen("screen", header.screen))
        return false;
    const Json* start = f.Object("start");
    if (!start || !ReadStart(*start, header.start, error)) return false;
    const Json* clock = f.Object("wallClock");
    if (!clock) return false;
    Fields c(*clock, error, "header wallClock");
    // 2^50 milliseconds, more than 35,000 years after 1970, which leaves ample room below the
    // limits of int64_t.
    constexpr std::int64_t kMostMs = std::int64_t{1} << 50;
    if (!c.Whole("start", header.wallClockStartMs, 0, kMostMs) ||
        !c.Whole("utcOffset", header.utcOffsetSeconds, -24 * 3600, 24 * 3600))
        return false;
    const Json* files = f.Object("files");
    return files && ReadFiles(*files, header.files, error);
}

// The first key found decides the kind, in the order touch, screen, background, back; further keys
// on the line are ignored. `event` may be partly filled when this returns false, so the caller
// must drop it then.
bool ReadEvent(const Json& json, RecordedEvent& event, std::string& error, const std::string& where) {
    Fields f(json, error, where);
    if (!f.Whole("tick", event.tick, 0, kMostTicks)) return false;
    if (f.Has("touch")) {
        std::string phase;
        if (!f.Text("touch", phase, 8)) return false;
        const std::optional<TouchPhase> known = PhaseNamed(phase);
        if (!known) return f.Fail("touch", "is not down, move or up");
        event.kind = RecordedEvent::Kind::Touch;
        event.phase = *known;
        return f.Coordinate("x", event.position.x) && f.Coordinate("y", event.position.y);
    }
    if (f.Has("screen")) {
        event.kind = RecordedEvent::Kind::Screen;
        return f.Screen("screen", event.screen);
    }
    if (f.Has("background")) {
        event.kind = RecordedEvent::Kind::Background;
        return f.Flag("background", event.background);
    }
    if (f.Has("back")) {
        event.kind = RecordedEvent::Kind::Back;
        bool pressed = false;
        if (!f.Flag("back", pressed)) return false;
        // The back key has only a press, so false has no meaning here; Fail supplies both the
        // message and the false result.
        return pressed || f.Fail("back", "is not true");
    }
    return f.Fail("touch", "is missing, as are \"screen\", \"background\" and \"back\"");
}

// Writes only the fields of the event's own kind, since ReadEvent tells kinds apart by which key
// is there.
Json EventJson(const RecordedEvent& event) {
    Json line{{"tick", event.tick}};
    switch (event.kind) {
        case RecordedEvent::Kind::Touch:
            line["touch"] = PhaseName(event.phase);
            // Widening a float to the double JSON keeps is exact, so the reader narrows it back to
            // the same position.
            line["x"] = event.position.x;
            line["y"] = event.position.y;
            break;
        case RecordedEvent::Kind::Screen:
            // Two plain numbers in braces become a JSON array, the [width, height] form that
            // Fields::Screen expects.
            line["screen"] = {event.screen.width, event.screen.height};
            break;
        case RecordedEvent::Kind::Background:
            line["background"] = event.background;
            break;
        case RecordedEvent::Kind::Back:
            line["back"] = true;
            break;
    }
    return line;
}

Json HeaderJson(const RecordingHeader& header) {
    Json start{{"scene", header.start.scene}};
    // Left out at 0, because ReadStart refuses a level below 1.
    if (header.start.level > 0) start["level"] = header.start.level;
    if (header.start.levelText) {
        start["levelText"] = *header.start.levelText;
        start["levelName"] = header.start.levelName;
    }
    // Must start as an object: a default Json is null, and with no files to add the reader would
    // then refuse the header.
    Json files = Json::object();
    // Saved files are raw bytes; written as plain text, those that are not UTF-8 would be altered
    // by the replacement in Line and not restore exactly.
    for (const auto& [name, bytes] : header.files) files[name] = Base64(bytes);
    return {{"recording", kMagic},
            {"format", header.format},
            {"version", header.version},
            {"seed", header.seed},
            {"start", std::move(start)},
            {"wallClock", {{"start", header.wallClockStartMs}, {"utcOffset", header.utcOffsetSeconds}}},
            {"screen", {header.screen.width, header.screen.height}},
            {"files", std::move(files)}};
}

}  // namespace

const std::vector<std::string>& RecordedFileNames() {
    static const std::vector<std::string> names{"cookie.dat", "prefs.json"};
    return names;
}

// Reads line by line and stops at the first problem, giving back nothing rather than the events
// read so far. Blank lines are skipped but still counted, so the numbers in messages match the
// file.
std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        error = fmt::format("cannot read {}: {}", path.string(), code.message());
        return std::nullopt;
    }
    if (size > kMostFileBytes) {
        error = fmt::format("{} is larger than a recording can be ({} bytes)", path.string(), kMostFileBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read {}", path.string());
        return std::nullopt;
    }
    Recording recording;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty()) continue;
        const std::string where = fmt::format("line {}", number);
        if (recording.endTick) {
            error = where + ": a line after the end";
            return std::nullopt;
        }
        // With exceptions turned off, bad JSON comes back as a discarded value, which is tested
        // next.
        const Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            error = where + ": not a JSON object";
            return std::nullopt;
        }
        // This is the count of lines in the file, so the header has to be on the very first one; a
        // blank line before it would make it be read as an event.
        if (number == 1) {
            if (!ReadHeader(line, recording.header, error)) return std::nullopt;
            continue;
        }
        // Tested before the event kinds, so a line with an "end" key is taken as the end whatever
        // else it holds.
        if (line.contains("end")) {
            Tick tick = 0;
            if (!Fields(line, error, where).Whole("tick", tick, 0, kMostTicks)) return std::nullopt;
            if (!line["end"].is_object()) {
                error = where + ": \"end\" is not an object";
                return std::nullopt;
            }
            // Equal ticks are fine, as several things can happen in one tick: after a last event
            // at 120 an end at 120 is accepted and one at 119 is not.
            if (!recording.events.empty() && tick < recording.events.back().tick) {
                error = where + ": the end comes before the last event";
                return std::nullopt;
            }
            recording.endTick = tick;
            recording.endState = line["end"];
            continue;
        }
        RecordedEvent event;
        if (!ReadEvent(line, event, error, where)) return std::nullopt;
        // Holds the events in tick order, which Recording promises to its users; events on the
        // same tick keep the order of their lines.
        if (!recording.events.empty() && event.tick < recording.events.back().tick) {
            error = where + ": the tick goes back";
            return std::nullopt;
        }
        recording.events.push_back(event);
    }
    if (number == 0) {
        error = fmt::format("{} is empty", path.string());
        return std::nullopt;
    }
    // When no end line was met, endTick and endState stay empty, which tells a session that did
    // not end cleanly.
    return recording;
}

// An existing file is emptied on opening. If opening fails no header is written, ok() is false and
// the later writes do nothing.
RecordingWriter::RecordingWriter(const std::filesystem::path& path, const RecordingHeader& header)
    : out_(path, std::ios::binary | std::ios::trunc) {
    if (out_) Line(HeaderJson(header));
}

void RecordingWriter::Write(const RecordedEvent& event) { Line(EventJson(event)); }

// `state` has to be a JSON object, or ReadRecording will refuse the line. No event may be written
// after it, and its tick must not be below that of the last event.
void RecordingWriter::WriteEnd(Tick tick, const nlohmann::json& state) { Line({{"tick", tick}, {"end", state}}); }

// The dump has no indentation, and line breaks inside strings are escaped, so each object stays on
// one line as the reader needs. After a failed write the stream stays bad and further lines are
// dropped.
void RecordingWriter::Line(const nlohmann::json& line) {
    if (!out_) return;
    // Text that is not UTF-8 (a level file's) is written with replacement
    // characters rather than stopping the recording.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Hands the line to the system at once; text still in the stream's own buffer would be lost if
    // the process crashed.
    out_.flush();
}

}  // namespace crumb
