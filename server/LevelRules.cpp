/*
 * Loads the star lines of the numbered level files and works out from them how many stars a score
 * earns. FromDirectory hands each file's text to ReadStarScores, which looks up three entries with
 * Property and converts them with WholeNumber. The results sit in one vector where level n has
 * index n - 1, so the files must be read in order and without a gap.
 */
#include "server/LevelRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace crumb::server {
namespace {

using nlohmann::json;

// Level files hold numbers either as numbers or as decimal text; Tiled keeps
// properties as a list of {name, type, value} records, our files as an object.
std::optional<int> WholeNumber(const json& value) {
    if (value.is_number_integer()) {
        const auto wide = value.get<long long>();
        // The range is tested in 64 bits before the cast, so 2147483648 is refused and does not
        // wrap to a negative int.
        if (wide < 0 || wide > 2147483647LL) return std::nullopt;
        return static_cast<int>(wide);
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "120x" stops at the x, an empty text is an error, and a
    // number too large for int reports out of range.
    if (error != std::errc{} || end != text.data() + text.size() || number < 0) return std::nullopt;
    return number;
}

// Returns a pointer into `properties`, or null when the name is not there. In a list, the first
// record with both the name and a value wins.
const json* Property(const json& properties, const char* name) {
    if (properties.is_object()) {
        const auto found = properties.find(name);
        return found == properties.end() ? nullptr : &*found;
    }
    if (properties.is_array()) {
        for (const auto& record : properties)
            if (record.is_object() && record.value("name", "") == name && record.contains("value"))
                return &record["value"];
    }
    return nullptr;
}

}  // namespace

LevelRules::LevelRules(std::vector<StarScores> stars, int maxLevel) : stars_(std::move(stars)), maxLevel_(maxLevel) {}

bool LevelRules::ReadStarScores(const std::string& text, StarScores& stars, std::string& error) {
    // With exceptions off, malformed text yields a discarded value, which the next test catches.
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto properties = document.find("properties");
    if (properties == document.end()) {
        error = "no properties";
        return false;
    }
    const char* names[] = {"score_1_star", "score_2_star", "score_3_star"};
    // Pairs with `names` by index. The fields are filled one by one, so after a failure `stars`
    // may be partly written and must not be used.
    int* fields[] = {&stars.oneStar, &stars.twoStars, &stars.threeStars};
    for (int k = 0; k < 3; ++k) {
        const json* value = Property(*properties, names[k]);
        const auto number = value ? WholeNumber(*value) : std::nullopt;
        if (!number) {
            error = std::string("no whole number under ") + names[k];
            return false;
        }
        *fields[k] = *number;
    }
    return true;
}

LevelRules LevelRules::FromDirectory(const std::filesystem::path& levelsDir, int maxLevel, std::string& error) {
    std::vector<StarScores> stars;
    for (int level = 1; level <= maxLevel; ++level) {
        const auto path = levelsDir / (std::to_string(level) + ".json");
        std::error_code ec;
        // The first missing number ends the list: with 1.json, 2.json and 4.json, two levels are
        // loaded. The overload with an error code keeps a failing lookup from throwing.
        if (!std::filesystem::is_regular_file(path, ec)) break;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        StarScores scores;
        std::string why;
        if (!in || !ReadStarScores(text.str(), scores, why)) {
            // `why` is still empty if the stream failed, because ReadStarScores was then not
            // called.
            error = path.string() + ": " + (why.empty() ? "cannot be read" : why);
            return {};
        }
        stars.push_back(scores);
    }
    // Having no levels also sets `error`, though an object is still returned. On success `error`
    // is left as it was, so the caller should pass it in empty.
    if (stars.empty()) error = "no level files (1.json, 2.json, ...) in " + levelsDir.string();
    return LevelRules(std::move(stars), maxLevel);
}

// With 40 level files and a last level of 50 this gives 41; with 50 files it stays at 50.
int LevelRules::HighestOpenedLevel() const { return std::min(maxLevel_, LevelCount() + 1); }

int LevelRules::StarsFor(int level, long long score) const {
    if (!IsShipped(level)) return 0;
    const auto& s = stars_[static_cast<std::size_t>(level - 1)];
    // Each line reached adds one: with lines at 100, 200 and 300, a score of 250 gives 1 + 1 + 0 =
    // 2.
    return (score >= s.oneStar) + (score >= s.twoStars) + (score >= s.threeStars);
}

}  // namespace crumb::server
