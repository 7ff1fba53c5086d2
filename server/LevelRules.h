#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace crumb::server {

// What the server knows of the shipped levels: how many there are and the
// score each star needs. The server reads the same level files the game ships,
// so a result the board could not have given (three stars for a score below the
// three-star line, a level that does not exist) is refused.
class LevelRules {
public:
    struct StarScores {
        int oneStar = 0;
        int twoStars = 0;
        int threeStars = 0;
    };

    LevelRules() = default;
    // `stars[0]` is level 1. `maxLevel` is the game's last level setting: the
    // opened level never passes it.
    LevelRules(std::vector<StarScores> stars, int maxLevel);

    // Reads "1.json", "2.json", ... from `levelsDir` until a number is missing.
    // A file that is there but unreadable is an error (`error` says which):
    // better no server than one that refuses every result of a level.
    static LevelRules FromDirectory(const std::filesystem::path& levelsDir, int maxLevel, std::string& error);
    // The star scores from one level document's text; false when it has none.
    static bool ReadStarScores(const std::string& text, StarScores& stars, std::string& error);

    int LevelCount() const { return static_cast<int>(stars_.size()); }
    bool IsShipped(int level) const { return level >= 1 && level <= LevelCount(); }
    // The highest opened level a player can have: one past the last level won,
    // within the game's last level.
    int HighestOpenedLevel() const;
    // The star scores of a shipped level.
    const StarScores& Stars(int level) const { return stars_.at(static_cast<std::size_t>(level - 1)); }
    // The most stars `score` earns on `level` (0 to 3); 0 for a level not shipped.
    int StarsFor(int level, long long score) const;

private:
    std::vector<StarScores> stars_;
    int maxLevel_ = 0;
};

}  // namespace crumb::server
