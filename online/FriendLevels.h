#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crumb {

// Where each friend has got to on the map, found with the score server's one
// question about friends: which of these friends have a result on level L.
// Levels open one after another, so a friend has results up to some level
// and none past it, and a bisection finds that level for every friend at
// once: each round asks one question per distinct middle level, for the
// friends whose range it halves. For 100 levels that is at most 7 rounds.
class FriendLevels {
public:
    // Answers which of `ids` have a result on `level`; nothing when the
    // question failed. `answer` must run exactly once.
    using Ask = std::function<void(int level, const std::vector<std::string>& ids,
                                   std::function<void(std::optional<std::vector<std::string>>)> answer)>;
    // Each friend's current level: one past the last level they have a result
    // on, within 1..maxLevel. Empty when a question failed.
    using Done = std::function<void(const std::map<std::string, int>& levels)>;

    // `done` runs exactly once, also when the search is dropped.
    static void Find(int maxLevel, const std::vector<std::string>& ids, Ask ask, Done done);
};

}  // namespace crumb
