/*
 * Turns the saved progress into compact JSON text and back. Two tables tie JSON keys to struct
 * members, and writer and reader both loop over them, while the account id and the list of level
 * records are handled separately. Reading stops at the first bad value, and its message travels up
 * through `error` into the result.
 */
#include "progress/SaveData.h"

#include "engine/JsonRead.h"
#include "model/Configure.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <limits>

namespace crumb {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Pairs a key with a pointer to member, so one loop can serve all the integers. An entry added to
// the table is written and also required on reading: text saved without that key is then refused.
struct IntField {
    const char* key;
    std::int32_t SaveData::*field;
};

// The integer fields in the order the writer emits them; "facebook_id" and
// "level_statistics" follow.
constexpr auto kIntFields = std::to_array<IntField>({
    {Configure::player_coin, &SaveData::playerCoin},
    {Configure::opened_level, &SaveData::openedLevel},
    {Configure::single_breaker, &SaveData::singleBreaker},
    {Configure::row_breaker, &SaveData::rowBreaker},
    {Configure::column_breaker, &SaveData::columnBreaker},
    {Configure::rainbow_breaker, &SaveData::rainbowBreaker},
    {Configure::oven_breaker, &SaveData::ovenBreaker},
    {Configure::begin_five_moves, &SaveData::beginFiveMoves},
    {Configure::begin_rainbow, &SaveData::beginRainbow},
    {Configure::begin_bomb_breaker, &SaveData::beginBombBreaker},
});

struct RecordField {
    const char* key;
    std::int32_t LevelRecord::*field;
};

constexpr auto kRecordFields = std::to_array<RecordField>({
    {Configure::level_number, &LevelRecord::level_number},
    {Configure::level_score, &LevelRecord::level_score},
    {Configure::level_star, &LevelRecord::level_star},
});

// The original game read each integer through its text form, so both 12 and
// "12" are accepted; a fraction, a boolean or null is not an integer.
std::optional<std::int32_t> IntegerValue(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            // Unsigned values are checked in their own type, because one above the signed 64-bit
            // range could turn negative if fetched as `int64_t`. 2147483647 passes and 2147483648
            // is refused.
            if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return std::nullopt;
            return static_cast<std::int32_t>(n);
        }
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_string()) return ParseInt32(value.get_ref<const std::string&>());
    return std::nullopt;
}

// Reads `key` of `object` into `out`; false with `error` set when it is
// missing or no integer.
bool ReadInt(const nlohmann::json& object, const char* key, std::int32_t& out, std::string& error) {
    // `out` changes only on success; a missing key and an unusable value give different messages
    // for the log.
    const auto found = object.find(key);
    if (found == object.end()) {
        error = std::string("the key \"") + key + "\" is missing";
        return false;
    }
    const auto value = IntegerValue(*found);
    if (!value) {
        error = std::string("the value of \"") + key + "\" is no 32-bit integer";
        return false;
    }
    out = *value;
    return true;
}

// Appends the records in file order. An empty array is valid and gives no records, but one bad
// entry fails the whole list; `out` may then hold the earlier entries, which FromJsonText
// discards.
bool ReadLevelStatistics(const nlohmann::json& root, std::vector<LevelRecord>& out, std::string& error) {
    const auto found = root.find(Configure::level_statistics);
    if (found == root.end() || !found->is_array()) {
        error = "\"level_statistics\" is missing or no array";
        return false;
    }
    out.reserve(found->size());
    for (const auto& entry : *found) {
        if (!entry.is_object()) {
            error = "a level record is no object";
            return false;
        }
        LevelRecord record;
        for (const auto& [key, field] : kRecordFields)
            if (!ReadInt(entry, key, record.*field, error)) return false;
        out.push_back(record);
    }
    return true;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // `std::from_chars` accepts a minus but no plus, so the plus is removed here. Without the
    // check after it, "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // `ptr != end` refuses leftovers, as in "12.5", where parsing stops at the point. A number
    // beyond 32 bits, such as "2147483648", sets `ec`.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::string SaveData::ToJsonText() const {
    // The ordered JSON type keeps keys as inserted; plain `nlohmann::json` would sort them, so the
    // order of the assignments below is the order in the text.
    OrderedJson root = OrderedJson::object();
    for (const auto& [key, field] : kIntFields) root[key] = this->*field;
    root[Configure::facebookID] = facebookID;
    auto records = OrderedJson::array();
    for (const auto& record : levelStatistics) {
        OrderedJson entry = OrderedJson::object();
        for (const auto& [key, field] : kRecordFields) entry[key] = record.*field;
        records.push_back(std::move(entry));
    }
    root[Configure::level_statistics] = std::move(records);
    // An id that is not UTF-8 cannot be JSON text; replacing the bad bytes
    // keeps the rest of the progress savable.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ParsedSaveData SaveData::FromJsonText(std::string_view text) {
    // Each failure returns no data at all, so a partly filled `data` never reaches the caller.
    const auto fail = [](std::string why) { return ParsedSaveData{std::nullopt, std::move(why)}; };
    std::string why;
    const auto parsed = ReadJson(text, why);
    if (!parsed) return fail("the text is not JSON: " + why);
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) return fail("the text is not a JSON object");

    SaveData data;
    std::string error;
    for (const auto& [key, field] : kIntFields)
        if (!ReadInt(root, key, data.*field, error)) return fail(std::move(error));
    const auto id = root.find(Configure::facebookID);
    if (id == root.end() || !id->is_string()) return fail("\"facebook_id\" is missing or no text");
    data.facebookID = id->get<std::string>();
    if (!ReadLevelStatistics(root, data.levelStatistics, error)) return fail(std::move(error));

    // Applied after all reads have succeeded, so it corrects a readable number such as 0 but does
    // not stand in for a missing key.
    if (data.openedLevel < 1) data.openedLevel = 1;
    return ParsedSaveData{std::move(data), {}};
}

}  // namespace crumb
