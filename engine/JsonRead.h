#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reading JSON that comes from outside the program: level files, the player's
// files, requests of the line protocol, answers of servers.
//
// The JSON library copies, compares and writes a value by recursing once a
// level of nesting, so a document nested 100,000 arrays deep reads fine and
// then overflows the stack the first time it is copied or written. Every
// reader of outside input goes through ReadJson, which refuses such a document
// while it parses, before any value of it exists.

namespace crumb {

// Our own files nest four levels deep at most.
inline constexpr int kJsonDepthLimit = 64;

struct JsonReadOptions {
    int maxDepth = kJsonDepthLimit;  // arrays and objects inside each other
    bool ignoreComments = false;
};

// The document `text` holds, or nothing with `error` set to a short reason
// (valid UTF-8, a line at most). Never throws.
std::optional<nlohmann::json> ReadJson(std::string_view text, std::string& error, JsonReadOptions options = {});

// A value as it may appear in a message: its JSON text, cut to at most
// `maxBytes` (ending in "...") without reading more of the value than that.
std::string JsonPreview(const nlohmann::json& value, std::size_t maxBytes = 40);

// Whether `text` is UTF-8 that JSON text can carry: no malformed sequence, no
// overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// `text` with every byte that is not part of such UTF-8 replaced by U+FFFD,
// cut to at most `maxBytes` on a character boundary (ending in "..." when
// cut): outside text quoted in a message or an answer.
std::string Utf8ForMessage(std::string_view text, std::size_t maxBytes = 200);

}  // namespace crumb
