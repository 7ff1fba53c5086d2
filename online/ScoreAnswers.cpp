/*
 * Turns the score server's plain-text answers into numbers and records. Each reader trims the
 * body, splits it into records or fields and passes the fields through bounded number parsing. The
 * pieces are views into the body, which must outlive them, while the returned records hold plain
 * values.
 */
#include "online/ScoreAnswers.h"

#include <charconv>

namespace crumb::score_answers {

std::optional<long long> Number(std::string_view text, long long low, long long high) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a" stops at the "a" and is refused, as are blanks or a
    // leading "+".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// There is at least one piece even for empty text, so callers may read the first without a check.
// "a,,b" gives "a", an empty piece and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view Trimmed(std::string_view body) {
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!body.empty() && blank(body.front())) body.remove_prefix(1);
    while (!body.empty() && blank(body.back())) body.remove_suffix(1);
    return body;
}

std::optional<OwnScore> ReadOwnScore(std::string_view body) {
    const auto fields = Split(Trimmed(body), ',');
    // Extra fields are ignored, and the first two are not checked.
    if (fields.size() < 4) return std::nullopt;
    const auto score = Number(fields[2], 0, kLargestScore);
    const auto star = Number(fields[3], 0, 3);
    if (!score || !star) return std::nullopt;
    return OwnScore{static_cast<int>(*score), static_cast<int>(*star)};
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> ReadFriendScores(std::string_view body, std::size_t most) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> scores;
    for (const auto record : Split(Trimmed(body), ' ')) {
        if (record.empty()) continue;
        const auto fields = Split(record, ',');
        if (fields[0].empty()) continue;
        if (fields.size() < 3) break;
        std::uint64_t id = 0;
        // Ids are read as unsigned 64-bit numbers, so a minus sign or an overflowing value counts
        // as an error and ends the reading.
        const auto [end, error] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), id);
        const auto score = Number(fields[2], 0, kLargestScore);
        if (error != std::errc{} || end != fields[0].data() + fields[0].size() || !score) break;
        // The pairs read so far are kept when the limit is reached.
        if (scores.size() == most) break;
        scores.emplace_back(id, static_cast<std::uint64_t>(*score));
    }
    return scores;
}

std::vector<SyncRecord> ReadSyncRecords(std::string_view body, int maxLevel) {
    std::vector<SyncRecord> records;
    for (const auto record : Split(Trimmed(body), ';')) {
        if (record.empty()) continue;
        const auto fields = Split(record, ',');
        if (fields.size() < 3) break;
        // The bounds are wide on purpose, to tell a bad record from an unwanted one. With a last
        // level of 100, "5000,10,3" parses and is skipped below, while "x,10,3" ends the reading.
        const auto level = Number(fields[0], -kLargestScore, kLargestScore);
        const auto score = Number(fields[1], -kLargestScore, kLargestScore);
        const auto star = Number(fields[2], -kLargestScore, kLargestScore);
        if (!level || !score || !star) break;
        // Scores and stars of zero or less still pass here, so the caller has to filter them.
        if (*level < 1 || *level > maxLevel || *star > 3) continue;
        records.push_back({static_cast<int>(*level), static_cast<int>(*score), static_cast<int>(*star)});
    }
    return records;
}

}  // namespace crumb::score_answers
