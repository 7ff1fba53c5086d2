/*
 * Checks what a won level leaves behind: unspent moves turned into breakers that fire, then stars,
 * coins, the opened level and the online posts. The bonus test plays a real drag on a small
 * picture board and inspects the state after everything has run out. The result tests skip play:
 * they rebuild the fixture's board with a progress store and one fake for the online services, set
 * the score by hand and call SaveLevelInfo. The fake keeps its calls as text, so a test compares
 * complete messages. Item picking and the star's path are tested on their own.
 */
#include "tests/board/BoardPicture.h"

#include "model/Settings.h"
#include "progress/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace crumb::test {
namespace {

TEST(BoardBonus, RandomItemsArePlainCookiesDrawnWithoutRepeats) {
    // Only r, g, b and y count as plain here, so a request for 9 yields 4 and one for -1 yields
    // none. C and @ are the two special pieces; m and 2 belong to neither group.
    BoardFixture f(LevelFromPicture({"rgCm", "b2@y"}));
    Board& board = f.Ready();
    for (int number : {-1, 0, 2, 4, 9}) {
        const std::vector<Item*> drawn = board.GetRandomItems(number);
        EXPECT_EQ(static_cast<int>(drawn.size()), std::clamp(number, 0, 4)) << number;
        const std::set<Item*> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), drawn.size()) << number;
        for (const Item* piece : drawn) EXPECT_TRUE(piece->IsCookie()) << number;
    }
    const std::vector<Item*> specials = board.GetAllSpecialItems();
    ASSERT_EQ(specials.size(), 2u);
    EXPECT_EQ(specials[0], board.GetNode(0, 2)->item) << "board order";
    EXPECT_EQ(specials[1], board.GetNode(1, 2)->item);
}

// A red line on the first move meets the only target; a breaker waits in the corner.
BoardLevel WonOnFirstMove(int moves) {
    auto level = LevelFromPicture({"gpbgC", "rrbrg", "gbgpb", "pgbgp"});
    level.moves = moves;
    level.targets[0] = {TARGET_TYPE::COOKIE, 3, 5};
    return level;
}

TEST(BoardBonus, RemainingMovesBecomeBreakersAndEverySpecialPieceFires) {
    struct Case {
        int moves;
        int leftAfter;  // moves the bonus could not spend: 19 plain cookies stand on the board
    };
    // With 30 moves the drag leaves 29; 19 go to the plain cookies and 10 remain. With 4, the
    // remaining 3 are all converted, and with 1 there is nothing to convert.
    for (const Case c : {Case{1, 0}, Case{4, 0}, Case{30, 10}}) {
        BoardFixture f(WonOnFirstMove(c.moves));
        Board& board = f.Ready();
        // Moves the b at (1,2) one cell to the right, which brings the r from (1,3) next to the
        // two reds at the row's start.
        f.Drag(1, 2, 1, 0);
        f.RunFor(60.0f);
        EXPECT_EQ(f.recorder.Count(f.recorder.opened, "WinPopup"), 1) << c.moves;
        EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP) << c.moves;
        EXPECT_EQ(board.moveLeft, c.leftAfter) << c.moves;
        // One for the move, then one per converted cookie.
        EXPECT_EQ(f.recorder.movesShown, -c.moves + c.leftAfter) << c.moves;
        // The last move won: nothing converted, but the corner breaker still fired.
        EXPECT_TRUE(board.GetAllSpecialItems().empty()) << c.moves;
        EXPECT_EQ(board.matching, 0) << c.moves;
        EXPECT_EQ(board.destroyingItems, 0) << c.moves;
        EXPECT_GT(board.score, 0) << c.moves;
    }
}

class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp overwrites the six X's in this string, so path may be taken from it only after
        // the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "crumb-bonus-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path = pattern;
    }
    ~TempDirectory() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// One object stands in for three services, so a single test variable holds both logs and the login
// switch.
struct Online : ScoreServer, SocialLogin, GameServices {
    bool loggedIn = true;
    std::vector<std::string> posts, reports;
    void PostScoreStar(const std::string& id, int level, int score, int star) override {
        posts.push_back(id + " " + std::to_string(level) + " " + std::to_string(score) + " " + std::to_string(star));
    }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return "fb42"; }
    void ReportScore(const std::string& id, long value) override { reports.push_back(id + " " + std::to_string(value)); }
};

// The fixture's board again, with the progress store and the online services.
Board& WithResultServices(BoardFixture& f, const BoardLevel& level, GameData* data, Online& online) {
    BoardServices services;
    services.audio = &f.recorder;
    services.popups = &f.recorder;
    services.help = &f.help;
    services.gameData = data;
    services.scoreServer = &online;
    services.login = &online;
    services.gameServices = &online;
    // Replaces the board the fixture built, since the services are handed over at construction.
    // The services are plain pointers, so the caller owns data and online.
    f.board = std::make_unique<Board>(level, BoardSettings{}, f.random, services);
    return f.Ready();
}

TEST(BoardResult, StarsCoinsAndTheOpenedLevel) {
    // The star scores are 100, 200, 300; the bonus coins 10, 20, 30.
    struct Case {
        const char* name;
        int level, opened, starsBefore, score;
        int star;
        bool isNewStar;
        int coins, openedAfter;
    };
    // A star is new when none was stored for the level, even if the win earns zero. Hence the
    // replay raises 1 star to 3 but pays no coins, and level 100 opens nothing further.
    const Case cases[] = {
        {"first win, below one star", 5, 5, 0, 99, 0, true, 0, 6},
        {"first win, exactly two stars", 5, 5, 0, 200, 2, true, 20, 6},
        {"first win, three stars", 5, 5, 0, 300, 3, true, 30, 6},
        {"first win with stars after one without", 5, 6, 0, 150, 1, true, 10, 6},
        {"replay of a level with stars", 5, 9, 1, 350, 3, false, 0, 9},
        {"the last level", 100, 100, 0, 100, 1, true, 10, 100},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        // Declared after dir, so the store is destroyed before its directory is removed.
        GameData data(dir.path, Settings::FromText("{}", "test"));
        data.SaveOpendedLevel(c.opened);
        // The stored score is just 1, so the replay's 350 is the best and its post reads "fb42 5
        // 350 3".
        if (c.starsBefore > 0) data.SaveLevelStatistics(c.level, 1, c.starsBefore);
        const int coinsBefore = data.GetPlayerCoin();
        auto level = LevelFromPicture({"rgb"});
        level.level = c.level;
        BoardFixture f(level);
        Online online;
        Board& board = WithResultServices(f, level, &data, online);
        board.score = c.score;
        board.SaveLevelInfo();
        f.RunFor(0.1f);
        EXPECT_EQ(board.star, c.star) << c.name;
        EXPECT_EQ(board.isNewStar, c.isNewStar) << c.name;
        EXPECT_EQ(data.GetPlayerCoin() - coinsBefore, c.coins) << c.name;
        EXPECT_EQ(data.GetOpendedLevel(), c.openedAfter) << c.name;
        EXPECT_EQ(data.GetLevelStar(c.level), std::max(c.star, c.starsBefore)) << c.name;
        // The server hears the best so far; the leaderboard the opened level before this win.
        const std::string expectedPost = "fb42 " + std::to_string(c.level) + " " +
                                         std::to_string(std::max(c.score, c.starsBefore > 0 ? 1 : 0)) + " " +
                                         std::to_string(std::max(c.star, c.starsBefore));
        EXPECT_EQ(online.posts, std::vector<std::string>{expectedPost}) << c.name;
        EXPECT_EQ(online.reports, std::vector<std::string>{"CgkIlocal000000001 " + std::to_string(c.opened)})
            << c.name;
    }
}

TEST(BoardResult, NothingIsPostedWhenLoggedOutAndNothingStoredWithoutProgress) {
    GameData* const saved = GameData::instance;
    // Both routes to a progress store are closed: this global and the null service pointer below.
    // The old value is put back before the checks.
    GameData::instance = nullptr;
    Online online;
    online.loggedIn = false;
    auto level = LevelFromPicture({"rgb"});
    BoardFixture f(level);
    Board& board = WithResultServices(f, level, nullptr, online);
    // 250 lies between the second and third star scores, so two stars are still worked out without
    // a store.
    board.score = 250;
    board.SaveLevelInfo();
    f.RunFor(0.1f);
    GameData::instance = saved;
    EXPECT_EQ(board.star, 2);
    EXPECT_TRUE(board.isNewStar);
    EXPECT_TRUE(online.posts.empty());
    EXPECT_TRUE(online.reports.empty()) << "no opened level to report";
}

TEST(BoardBonus, TheStarArcsUpAndRightBetweenItsEnds) {
    const Vec3 from{0, 0, 0}, to{2, -4, 0};
    EXPECT_EQ(BonusStarArc(from, to, 0.0f), from);
    // Times past the end are held at 1, so the star does not overshoot.
    EXPECT_EQ(BonusStarArc(from, to, 1.5f), BonusStarArc(from, to, 1.0f));
    // The straight midpoint would be (1, -2); the arc passes one unit to its right and one above.
    const Vec3 middle = BonusStarArc(from, to, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 2.0f);
    EXPECT_FLOAT_EQ(middle.y, -1.0f);
}

}  // namespace
}  // namespace crumb::test
