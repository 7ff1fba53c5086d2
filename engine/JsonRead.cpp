/*
 * Parses JSON text under a nesting limit and turns outside text into short, valid UTF-8 for
 * messages. ReadJson reports a failure as a reason rather than an exception, and passes library
 * messages through Utf8ForMessage because they can quote the input. CharacterLength decides what
 * counts as a character for both IsUtf8 and Utf8ForMessage, so the two agree. Preview and
 * Utf8ForMessage stop once they are past their limit, and that overshoot is what makes
 * CutAtCharacter trim the text and add its mark.
 */
#include "engine/JsonRead.h"

#include <algorithm>

namespace crumb {
namespace {

using nlohmann::json;

// Thrown from the parser callback to abandon the parse. It has no base class, so of ReadJson's
// handlers only its own catches it.
struct TooDeep {};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kCut = "...";

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                             : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    // Keeps the lead byte's payload bits: for two bytes 0x7F >> 2 is 0x1F, so 0xC3 0xA9 gives 3,
    // then (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next >> 6) != 0x2) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length. 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must reach, and is
    // refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Cuts `text` to at most `maxBytes` on a character boundary, marking the cut.
void CutAtCharacter(std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return;
    // Room for the mark comes off first: a limit of 40 keeps at most 37 bytes, fewer when byte 37
    // would fall inside a character.
    std::size_t end = maxBytes > kCut.size() ? maxBytes - kCut.size() : 0;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    text += kCut;
}

// The library's message without its "[json.exception...] " tag.
std::string Reason(const json::exception& e) {
    std::string_view what = e.what();
    if (const auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string_view::npos)
        what.remove_prefix(tag + 2);
    return Utf8ForMessage(what, 160);
}

// Writes `value` into `out` until `out` holds more than `budget` bytes; a
// string is read only as far as the budget reaches.
void Preview(const json& value, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    const auto text = [&](std::string_view s) {
        // One byte more than is left, so a string that does not fit carries `out` past the budget
        // and gets cut: with 40 allowed and 10 written, up to 31 bytes are read.
        const std::size_t room = out.size() > budget ? 0 : budget - out.size() + 1;
        out += json(Utf8ForMessage(s.substr(0, std::min(s.size(), room)), room + kReplacement.size()))
                   .dump(-1, ' ', false, json::error_handler_t::replace);
    };
    switch (value.type()) {
    case json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            text(key);
            out += ':';
            Preview(member, out, budget);
        }
        out += '}';
        return;
    }
    case json::value_t::array: {
        out += '[';
        bool first = true;
        for (const json& entry : value) {
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            Preview(entry, out, budget);
        }
        out += ']';
        return;
    }
    case json::value_t::string: text(value.get_ref<const std::string&>()); return;
    default: out += value.dump(); return;
    }
}

}  // namespace

std::optional<json> ReadJson(std::string_view text, std::string& error, JsonReadOptions options) {
    const int maxDepth = options.maxDepth;
    // The depth handed to the callback is that of the value being opened's
    // parent: 0 for the document itself.
    const json::parser_callback_t refuseDeep = [maxDepth](int depth, json::parse_event_t event, json&) {
        // With a limit of 64, the 64th nested array opens at depth 63 and passes; the 65th opens
        // at 64 and stops the parse.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, refuseDeep, /*allow_exceptions=*/true, options.ignoreComments);
    } catch (const TooDeep&) {
        error = "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const json::exception& e) {
        error = Reason(e);
    } catch (const std::exception& e) {  // out of memory
        error = Utf8ForMessage(e.what(), 160);
    }
    return std::nullopt;
}

std::string JsonPreview(const json& value, std::size_t maxBytes) {
    std::string out;
    Preview(value, out, maxBytes);
    CutAtCharacter(out, maxBytes);
    return out;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharacterLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string Utf8ForMessage(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + kReplacement.size());
    for (std::size_t i = 0; i < text.size() && out.size() <= maxBytes;) {
        const std::size_t length = CharacterLength(text.substr(i));
        if (length == 0) {
            out += kReplacement;
            // Steps one byte only, so a good character right after a bad byte is still found.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    CutAtCharacter(out, maxBytes);
    return out;
}

}  // namespace crumb
