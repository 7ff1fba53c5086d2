/*
 * Reads a request's query text into named values, and number texts into numbers, refusing whatever
 * does not fit exactly. ParseQuery cuts the text at "&", checks each name, looks for a repeat with
 * FindParam and passes what follows the "=" to DecodeValue. The first failure ends the parse
 * through Refuse, so a refused result carries an error and no parameters. ParseCanonicalNumber
 * stands apart from that and works on any text.
 */
#include "server/QueryString.h"

#include <algorithm>

namespace crumb::server {
namespace {

constexpr std::size_t kMaxParams = 8;  // the longest request has six

// Plain range checks instead of isalpha: they do not depend on the locale and take a negative char
// without trouble.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsValueChar(char c) { return IsLetter(c) || IsDigit(c) || c == ',' || c == ';'; }

// Decodes the escapes of the two separators the client's values hold (a
// client that escapes the synchronise data sends %3b); refuses every other.
std::optional<std::string> DecodeValue(std::string_view raw) {
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%') {
            if (i + 3 > raw.size()) return std::nullopt;
            const std::string_view escape = raw.substr(i, 3);
            if (escape == "%2c" || escape == "%2C")
                value.push_back(',');
            else if (escape == "%3b" || escape == "%3B")
                value.push_back(';');
            else
                return std::nullopt;
            // Together with the loop's own ++i this steps over all three characters of the escape.
            i += 2;
            continue;
        }
        if (!IsValueChar(c)) return std::nullopt;
        value.push_back(c);
    }
    return value;
}

QueryParse Refuse(std::string why) {
    QueryParse parse;
    parse.error = std::move(why);
    return parse;
}

}  // namespace

QueryParse ParseQuery(std::string_view query) {
    QueryParse parse;
    if (query.empty()) return Refuse("empty query");
    std::size_t start = 0;
    // The "<=" makes a trailing "&" show up as an empty part: for "a=1&" the second round starts
    // at 4, the query's size, and is refused. Without one, start ends one past the size and the
    // loop stops.
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view part = query.substr(start, end - start);
        if (part.empty()) return Refuse("empty parameter");
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) return Refuse("parameter without a value");
        const std::string_view key = part.substr(0, equals);
        if (key.empty() || !std::all_of(key.begin(), key.end(), IsLetter)) return Refuse("malformed parameter name");
        if (FindParam(parse.params, key)) return Refuse("parameter given twice: " + std::string(key));
        if (parse.params.size() == kMaxParams) return Refuse("too many parameters");
        auto value = DecodeValue(part.substr(equals + 1));
        if (!value) return Refuse("malformed value of " + std::string(key));
        parse.params.push_back({std::string(key), std::move(*value)});
        start = end + 1;
    }
    return parse;
}

const std::string* FindParam(const std::vector<QueryParam>& params, std::string_view key) {
    for (const auto& p : params)
        if (p.key == key) return &p.value;
    return nullptr;
}

std::optional<unsigned long long> ParseCanonicalNumber(std::string_view text, unsigned long long max) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    if (text.size() > 1 && text.front() == '0') return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Both tests come before the arithmetic they guard, so value cannot pass max or wrap. With
        // max 4096, "4097" reaches 409, which is allowed, becomes 4090, and is refused because 7
        // is more than the 6 left.
        if (value > max / 10) return std::nullopt;
        value *= 10;
        if (digit > max - value) return std::nullopt;
        value += digit;
    }
    return value;
}

}  // namespace crumb::server
