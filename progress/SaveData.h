#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// The best result of one level.
struct LevelRecord {
    std::int32_t level_number = 0;
    std::int32_t level_score = 0;
    std::int32_t level_star = 0;  // 0 to 3

    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

struct ParsedSaveData;

// Everything "cookie.dat" keeps, and its JSON text (the inner layer of the
// file). The text is written without whitespace, its keys in a fixed order
// that the original game used; reading looks keys up by name.
struct SaveData {
    std::int32_t playerCoin = 0;
    std::int32_t openedLevel = 1;
    std::string facebookID;
    std::int32_t singleBreaker = 0;
    std::int32_t rowBreaker = 0;
    std::int32_t columnBreaker = 0;
    std::int32_t rainbowBreaker = 0;
    std::int32_t ovenBreaker = 0;
    std::int32_t beginFiveMoves = 0;
    std::int32_t beginRainbow = 0;
    std::int32_t beginBombBreaker = 0;
    std::vector<LevelRecord> levelStatistics;  // in the order first saved

    friend bool operator==(const SaveData&, const SaveData&) = default;

    std::string ToJsonText() const;
    // Every key must be there. Integers may be JSON numbers or decimal text
    // ("12" reads as 12) and must fit 32 bits; anything else is damage, never
    // quietly a zero. An opened level below 1 reads as 1.
    static ParsedSaveData FromJsonText(std::string_view text);
};

struct ParsedSaveData {
    std::optional<SaveData> data;  // empty when the text is damaged
    std::string error;             // why, for the log
};

// A whole value from its decimal text: an optional sign and digits, with
// surrounding spaces allowed. Empty when it is no such number or does not fit.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace crumb
