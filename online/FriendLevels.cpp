/*
 * Bisects all friends' levels together as a chain of callbacks: Round sends one question per
 * middle level, and the last answer of a round starts the next round or ends the search. Each
 * answer callback holds a shared pointer to the Search, which keeps it alive after Find has
 * returned.
 */
#include "online/FriendLevels.h"

#include <algorithm>
#include <utility>

namespace crumb {
namespace {

// The level sought lies between the two bounds; once they are adjacent, known is the last level
// with a result.
struct Range {
    int known = 0;     // a level with a result (0: none yet)
    int missing = 0;   // a level without one
};

struct Search : std::enable_shared_from_this<Search> {
    int maxLevel = 0;
    std::map<std::string, Range> ranges;
    FriendLevels::Ask ask;
    FriendLevels::Done done;
    int waiting = 0;
    bool failed = false;

    void Round() {
        std::map<int, std::vector<std::string>> questions;
        for (const auto& [id, range] : ranges)
            if (range.missing - range.known > 1) questions[(range.known + range.missing) / 2].push_back(id);
        if (questions.empty()) {
            Finish();
            return;
        }
        // Set before the first question, as answers may come inside ask and each one counts this
        // down.
        waiting = static_cast<int>(questions.size());
        auto self = shared_from_this();
        for (auto& [level, ids] : questions) {
            ask(level, ids, [self, level, ids](std::optional<std::vector<std::string>> have) {
                if (!have) self->failed = true;
                for (const auto& id : ids) {
                    Range& range = self->ranges[id];
                    const bool played = have && std::find(have->begin(), have->end(), id) != have->end();
                    (played ? range.known : range.missing) = level;
                }
                if (--self->waiting == 0) self->failed ? self->Finish() : self->Round();
            });
        }
    }

    void Finish() {
        std::map<std::string, int> levels;
        // A friend with a result on the last level would get maxLevel + 1, hence the clamp.
        if (!failed)
            for (const auto& [id, range] : ranges) levels[id] = std::clamp(range.known + 1, 1, maxLevel);
        auto call = std::move(done);
        done = nullptr;
        if (call) call(levels);
    }
};

}  // namespace

void FriendLevels::Find(int maxLevel, const std::vector<std::string>& ids, Ask ask, Done done) {
    auto search = std::make_shared<Search>();
    search->maxLevel = std::max(1, maxLevel);
    search->ask = std::move(ask);
    search->done = std::move(done);
    // Both bounds lie outside the real levels. For 100 levels the range is 0 to 101: level 50 is
    // asked first, then 75 if played or 25 if not.
    for (const auto& id : ids) search->ranges[id] = Range{0, search->maxLevel + 1};
    search->Round();
}

}  // namespace crumb
