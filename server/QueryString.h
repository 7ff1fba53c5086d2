#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb::server {

struct QueryParam {
    std::string key;
    std::string value;  // with %2c / %2C turned into "," and %3b / %3B into ";"
};

// The query of a score request, split the strict way: at "&" only, since the
// synchronise data holds ";" and must not be cut there. Keys are letters;
// values keep to the characters the game's client sends (letters, digits,
// ",", ";"), either as they are or escaped (%2c, %3b). Anything else (another
// escape, "+", an empty part, a key without "=", a key given twice) makes
// the whole query unreadable: nothing is guessed.
struct QueryParse {
    std::vector<QueryParam> params;  // in the order they came
    std::string error;               // why the query was refused; empty when read
    bool Ok() const { return error.empty(); }
};

QueryParse ParseQuery(std::string_view query);

// The value under `key`, or nothing.
const std::string* FindParam(const std::vector<QueryParam>& params, std::string_view key);

// A decimal number written as the client writes it: digits only, no sign, no
// leading zero (except "0" itself), at most `max`. Anything else is refused,
// so one value has one spelling and a hash over the text is a hash over the
// number.
std::optional<unsigned long long> ParseCanonicalNumber(std::string_view text, unsigned long long max);

}  // namespace crumb::server
