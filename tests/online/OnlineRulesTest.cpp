// The online features' rules that need no server: the level leaderboard's
// ranking, where friends stand on the map, the more-games feed, outside
// pictures and the rating prompt.
#include "online/FBLeaderboard.h"
#include "online/FriendLevels.h"
#include "online/LinkOpener.h"
#include "online/Moregame.h"
#include "online/Pictures.h"
#include "online/RateController.h"

#include "engine/Preferences.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"
#include "ServerProcess.h"

#include <gmock/gmock.h>

namespace crumb {
namespace {

using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Calls each rule directly with input made by hand and compares whole results. Labels turns
// leaderboard rows into "label score" strings, so that one comparison covers order, place, name
// and score. FakeServer answers within the call, which lets the friend search finish before Find
// returns, and the draws for the more-games choice come from lambdas instead of chance. The image
// tests build just enough of a file for its size to be read.
std::vector<std::string> Labels(const std::vector<LeaderboardRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.label + " " + std::to_string(row.score));
    return out;
}

TEST(RankLeaderboard, TheTwoBestFriendsAndThePlayerWithTheTieRules) {
    const std::vector<FBFriend> friends{{"111", "Bruno", "", ""}, {"222", "Chiara", "", ""}, {"333", "Dmitri", "", ""}};
    const struct {
        const char* what;
        std::uint64_t mine;
        // Pairs of friend id and score, whose order matters for ties. With 111, 222 and 333 all at
        // 500, the last one, Dmitri, comes first, then Chiara, and Bruno drops out because only
        // two friends are shown.
        Pairs theirs;
        // A label is the place, a dot, a space and the name. Without a name the space stays and
        // Labels adds its own, which is why "1.  50" has two.
        std::vector<std::string> rows;
    } cases[] = {
        {"no friend has played", 700, {}, {"1. Ada 700"}},
        {"the player between the best two", 1000, {{111, 900}, {222, 1400}, {333, 700}},
         {"1. Chiara 1400", "2. Ada 1000", "3. Bruno 900"}},
        {"a friend level with the player ranks below", 900, {{111, 900}}, {"1. Ada 900", "2. Bruno 900"}},
        {"of equal friends the later one ranks higher", 100, {{111, 500}, {222, 500}, {333, 500}},
         {"1. Dmitri 500", "2. Chiara 500", "3. Ada 100"}},
        {"a friend without a name shows the place alone", 10, {{444, 50}}, {"1.  50", "2. Ada 10"}},
        {"the player's own id among the friends is left out", 10, {{999, 80}, {111, 20}}, {"1. Bruno 20", "2. Ada 10"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Labels(RankLeaderboard("999", "Ada", c.mine, c.theirs, friends)), c.rows) << c.what;
}

// A server that knows each friend's last level with a result; counts questions.
struct FakeServer {
    std::map<std::string, int> last;
    int questions = 0;
    // Counts questions from zero, so 2 makes the third one fail, and -1 matches none.
    int failAt = -1;
    // The returned function keeps a pointer to this object, which must therefore outlive the
    // search.
    FriendLevels::Ask Ask() {
        return [this](int level, const std::vector<std::string>& ids,
                      std::function<void(std::optional<std::vector<std::string>>)> answer) {
            // The count goes up before the comparison's outcome is acted on, so a failed question
            // is counted as well.
            if (questions++ == failAt) return answer(std::nullopt);
            std::vector<std::string> have;
            for (const auto& id : ids)
                if (last[id] >= level) have.push_back(id);
            answer(have);
        };
    }
};

TEST(FriendLevels, EachFriendStandsOnePastTheirLastResultWithinFewQuestions) {
    FakeServer server;
    // One value for each edge: 0 is a friend without a result, who stands on level 1; 57 gives 58;
    // 99 gives 100; and 100 stays at 100 because there is no level beyond it.
    server.last = {{"1", 0}, {"2", 1}, {"3", 57}, {"4", 99}, {"5", 100}};
    std::map<std::string, int> found;
    int done = 0;
    // Halving 100 levels takes at most seven rounds, as 2 to the power of 7 is 128, and five
    // friends can have at most five different middles in a round, so 35 questions are the limit.
    FriendLevels::Find(100, {"1", "2", "3", "4", "5"}, server.Ask(), [&](const auto& levels) { found = levels, ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(found, (std::map<std::string, int>{{"1", 1}, {"2", 2}, {"3", 58}, {"4", 100}, {"5", 100}}));
    // Seven rounds of at most one question per distinct middle level.
    EXPECT_LE(server.questions, 5 * 7);

    FakeServer failing;
    failing.last = server.last;
    failing.failAt = 2;
    done = 0;
    // One unanswered question empties the whole result instead of leaving some friends placed, and
    // done is still called once. found holds the levels from the first search, so its being empty
    // shows that it was overwritten.
    FriendLevels::Find(100, {"1", "2", "3"}, failing.Ask(), [&](const auto& levels) { found = levels, ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(found.empty());
}

TEST(Moregame, TheFeedIsReadWithBoundsAndNoEntityOfItsOwn) {
    const auto apps = Moregame::ParseFeed(
        "<moregames><app><link>https://a/x</link><icon>https://a/x.png</icon></app><other/>"
        "<app><link>https://b/y</link><icon>https://b/y.png</icon></app></moregames>");
    ASSERT_TRUE(apps);
    ASSERT_EQ(apps->size(), 2u);
    EXPECT_EQ((*apps)[1].link, "https://b/y");
    EXPECT_EQ(Moregame::ParseFeed("<moregames/>")->size(), 0u);  // an empty feed: nothing to show
    // These give no list at all, unlike the feed without apps above, which gives an empty one: no
    // text, no XML, the wrong root element, and elements left open.
    for (const char* notAFeed : {"", "Page not found", "<apps><app/></apps>", "<moregames><app>"})
        EXPECT_FALSE(Moregame::ParseFeed(notAFeed)) << notAFeed;
    const auto entity = Moregame::ParseFeed(
        "<!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><moregames><app><link>&e;</link></app></moregames>");
    // The app itself is still read; only the contents of the named file must stay out. On Unix
    // systems that file has an entry for root, which is what the next check looks for.
    ASSERT_TRUE(entity && entity->size() == 1);
    EXPECT_THAT((*entity)[0].link, ::testing::Not(::testing::HasSubstr("root")));
}

TEST(Moregame, ThisGameIsDrawnAgainAtMostTwentyOneTimes) {
    const std::vector<Moregame::App> onlySelf{{"https://s/com.crumbellia.game", ""}};
    int draws = 0;
    // The lambda counts the draw and returns index 0 each time. After the first draw and twenty
    // repeats the choice gives up and keeps this game.
    EXPECT_EQ(Moregame::Pick(onlySelf, "com.crumbellia.game", [&](std::size_t) { return ++draws, std::size_t{0}; }), 0u);
    EXPECT_EQ(draws, 21);

    const std::vector<Moregame::App> two{{"https://s/com.crumbellia.game", ""}, {"https://s/other", ""}};
    std::size_t next = 0;
    // Three draws hit this game and the fourth hits the other one, so the last entry is never used
    // and next stops at 4.
    const std::size_t sequence[] = {0, 0, 0, 1, 0};
    EXPECT_EQ(Moregame::Pick(two, "com.crumbellia.game", [&](std::size_t) { return sequence[next++]; }), 1u);
    EXPECT_EQ(next, 4u);
}

TEST(Links, OnlyWebAddressesOpenAndOutsideOnesOnlyOverHttps) {
    for (const char* url : {"https://store.example/app", "https://x.example/a?b=c"}) EXPECT_TRUE(IsHttpsLink(url)) << url;
    // The refusals cover other schemes, a scheme with no host, a space inside, a character before
    // the scheme and a newline at the end.
    for (const char* url : {"http://store.example/app", "javascript:alert(1)", "https://", "https://a b", "file:///etc",
                            "-https://x", "https://x\n"})
        EXPECT_FALSE(IsHttpsLink(url)) << url;
    // The wider rule also takes plain http, as a local server offers it, but still not other
    // schemes.
    EXPECT_TRUE(IsWebLink("http://127.0.0.1:8080/store/crumbellia"));
    EXPECT_FALSE(IsWebLink("ftp://x"));
}

// Builds the start of a PNG: 16 fixed bytes, then width and height with the highest byte first, so
// 128 becomes 0, 0, 0, 128. The length 16 is passed because the literal contains zero bytes, at
// which it would otherwise end. The five closing bytes fill the header block to its 13, and no
// pixels follow.
std::string Png(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    return bytes + std::string(5, '\0');
}

TEST(Pictures, OnlyPngAndJpegOfAModestSizeAreDecoded) {
    EXPECT_EQ(pictures::HeaderSize(Png(128, 64))->height, 64);
    // A JPEG: start, an APP0 segment, then a baseline frame of 300 x 200.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\xC8\x01\x2C\x03", 18);
    ASSERT_TRUE(pictures::HeaderSize(jpeg));
    // A JPEG frame gives the height before the width: 00 C8 is 200 and 01 2C is 256 + 44 = 300.
    // Reading them in the PNG's order would swap the two.
    EXPECT_EQ(pictures::HeaderSize(jpeg)->width, 300);
    EXPECT_EQ(pictures::HeaderSize(jpeg)->height, 200);
    // Another format, a width of zero, a PNG cut at byte 20 where the height would begin, a JPEG
    // whose scan starts before any frame, and no bytes at all.
    for (const std::string& bad : {std::string("GIF89a"), Png(0, 10), std::string(Png(10, 10).substr(0, 20)),
                                   std::string("\xFF\xD8\xFF\xDA", 4), std::string()})
        EXPECT_FALSE(pictures::HeaderSize(bad));
    EXPECT_TRUE(pictures::Store("Test/Small", Png(100, 100)));
    EXPECT_TRUE(pictures::Have("Test/Small"));
    // Differs from the accepted picture only in the size its header claims, so the refusal comes
    // from that size, and nothing may be kept under the name.
    EXPECT_FALSE(pictures::Store("Test/Huge", Png(30000, 30000)));
    EXPECT_FALSE(pictures::Have("Test/Huge"));
}

class Opener final : public LinkOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST(RateController, OfferedEveryFifthLevelFromTheTenthAndRatingPaysOnce) {
    testing::TempDir dir;
    GameData data(dir.Path(), Settings());
    Preferences prefs;
    Opener opener;
    RateController rate(prefs, &opener, nullptr, {"https://store.example/crumbellia", 10}, &data);
    // Level 5 is a multiple of five but too early, and 16 is late enough but not a multiple.
    for (const auto& [level, offered] : {std::pair{5, false}, std::pair{10, true}, std::pair{15, true}, std::pair{16, false},
                                        std::pair{20, true}})
        EXPECT_EQ(rate.ShouldOffer(level), offered) << level;
    int closed = 0;
    rate.hidePopup = [&] { ++closed; };
    const int coins = data.GetPlayerCoin();
    rate.OnClickRateMe();
    // A prompt opened before the first rating was stored pays nothing more.
    rate.OnClickRateMe();
    // Two clicks, one payment of 10: the second click finds the rating already stored.
    EXPECT_EQ(data.GetPlayerCoin(), coins + 10);
    EXPECT_EQ(prefs.GetInt(pref::Rated), 1);
    EXPECT_FALSE(rate.ShouldOffer(15));
    // The store page opens on both clicks, whether or not coins are paid.
    EXPECT_EQ(opener.opened.size(), 2u);
    rate.CloseRatePopup();
    // Each click closes the prompt as well, so two clicks and the explicit close make three.
    EXPECT_EQ(closed, 3);
}

}  // namespace
}  // namespace crumb
