/*
 * Sends request lines of JSON text to a Protocol object and checks the JSON it gives back. Most
 * tests pass one line at a time to Handle through the fixture's Answer; two tests feed a whole
 * stream to Serve and read back its lines. The requests of a test share one session, so a loaded
 * level stays in place for the dump, swap and touch requests after it. Tests that compare boards
 * load level 10 with seed 5 and run it until idle first, so they start from a waiting board with
 * 25 moves.
 */
#include "engine/TextAssets.h"
#include "model/ItemRules.h"
#include "tools/play/Protocol.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace crumb {
namespace {

using nlohmann::json;

class ProtocolTest : public ::testing::Test {
protected:
    // Runs after the protocol member is constructed but before the test body, so the asset root is
    // set by the time the first request asks for a level by number.
    void SetUp() override { SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets"); }

    // For lines that must be answered. A missing answer is recorded as a failure and a null JSON
    // value is returned, so the test goes on to its own checks; ASSERT would not compile here,
    // since it needs a function returning void.
    json Answer(const std::string& line) {
        auto answer = protocol.Handle(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or(json{});
    }
    // The checks stop only this helper when they fail, not the test that called it. The run to
    // idle is needed because the callers list swaps, touch cells and compare moves on a waiting
    // board.
    void LoadAndSettle(int level, int seed) {
        ASSERT_EQ(Answer(R"({"cmd":"load","level":)" + std::to_string(level) + R"(,"seed":)" +
                         std::to_string(seed) + "}")["ok"],
                  true);
        ASSERT_EQ(Answer(R"({"cmd":"run","until":"idle"})")["outcome"], "idle");
    }
    // The dump lists its cells row by row in one flat array, so on a board of 9 columns row 4,
    // column 7 is element 4 * 9 + 7 = 43. The indexes must lie on the board: reading past the end
    // of a const JSON array is undefined.
    json Cell(const json& dump, int row, int column) {
        return dump["cells"][static_cast<std::size_t>(row * dump["columns"].get<int>() + column)];
    }

    // googletest builds a new fixture for each test, so no level or score carries over from one
    // test to the next.
    Protocol protocol;
};

// One session, request by request: every error answers and leaves the session
// as it was, so the requests after it still work.
TEST_F(ProtocolTest, ASessionOfRequestsAndTheirAnswers) {
    struct Step {
        const char* request;
        json fragment;          // keys the answer must hold with these values
        const char* error = "";  // text the error must contain
    };
    // The order matters. The first two steps need a session with no level yet, and the refused
    // requests after the load of level 10 must leave it alone, which the dump near the end checks
    // by its level, moves and score.
    const Step steps[] = {
        {R"({"cmd":"dump"})", {{"ok", false}}, "no level loaded"},
        {R"({"cmd":"down","row":0,"column":0})", {{"ok", false}}, "no level loaded"},
        {R"({"cmd":"load","level":4242})", {{"ok", false}}, "level does not load"},
        {R"({"cmd":"load","text":"{\"width\": 3"})", {{"ok", false}}, "level does not load"},
        {R"(this is not json)", {{"ok", false}}, "bad JSON"},
        {R"({"cmd":"load","level":10)", {{"ok", false}}, "bad JSON"},
        {R"([1, 2])", {{"ok", false}}, "JSON object"},
        {R"({"level":10})", {{"ok", false}}, "missing \"cmd\""},
        {R"({"cmd":"fly"})", {{"ok", false}}, "unknown command: fly"},
        {R"({"cmd":"load","level":10,"seed":-3})", {{"ok", false}}, "seed"},
        {R"({"cmd":"load","level":10,"seed":5})", {{"ok", true}, {"rows", 9}, {"columns", 9}, {"moves", 25}}},
        {R"({"cmd":"run","until":"idle"})", {{"ok", true}, {"outcome", "idle"}, {"state", "WAITING_USER_SWAP"}}},
        {R"({"cmd":"down","row":9,"column":0})", {{"ok", false}}, "cell outside the board: row 9, column 0"},
        {R"({"cmd":"up","row":0,"column":-1})", {{"ok", false}}, "cell outside the board"},
        {R"({"cmd":"swap","row":0,"column":8,"toRow":0,"toColumn":9})", {{"ok", false}}, "cell outside the board"},
        {R"({"cmd":"drag","row":"a","column":0})", {{"ok", false}}, "\"row\" must be an integer"},
        {R"({"cmd":"drag","row":1.5,"column":0})", {{"ok", false}}, "\"row\" must be an integer"},
        {R"({"cmd":"drag","column":0})", {{"ok", false}}, "missing \"row\""},
        {R"({"cmd":"run","until":"time","seconds":-1})", {{"ok", false}}, "seconds"},
        {R"({"cmd":"run","until":"time"})", {{"ok", false}}, "missing \"seconds\""},
        {R"({"cmd":"run","until":"time","seconds":1e9})", {{"ok", false}}, "at most 3600"},
        {R"({"cmd":"run","until":"forever"})", {{"ok", false}}, "\"until\""},
        {R"({"cmd":"load","level":4242})", {{"ok", false}}, "level does not load"},
        // The failed load kept the game going: still level 10, untouched.
        {R"({"cmd":"dump","id":"after-errors"})",
         {{"ok", true}, {"level", 10}, {"moves", 25}, {"score", 0}, {"id", "after-errors"}}},
        {R"({"cmd":"run","until":"time","seconds":0.5})", {{"ok", true}, {"tick", 150}}},
    };
    for (const Step& step : steps) {
        // The answer must be a JSON object, because value() throws on other types. For a key that
        // is absent it gives the null default, which then fails the comparison instead of ending
        // the test.
        const json answer = Answer(step.request);
        for (const auto& [key, value] : step.fragment.items())
            EXPECT_EQ(answer.value(key, json{}), value) << step.request << " -> " << answer.dump();
        // An empty error text marks a step that should succeed, and its answer is not searched for
        // a message.
        if (*step.error) {
            EXPECT_NE(answer.value("error", std::string{}).find(step.error), std::string::npos)
                << step.request << " -> " << answer.dump();
        }
    }
    // A blank line gets no answer at all, so this calls Handle directly: Answer would record the
    // empty result as a failure.
    EXPECT_FALSE(protocol.Handle("   ").has_value());
}

// The dump holds every cell with its layers, and the targets as the level set them.
TEST_F(ProtocolTest, DumpShowsEveryCellAndTheTargets) {
    LoadAndSettle(10, 5);
    const json dump = Answer(R"({"cmd":"dump"})");
    // 9 rows of 9 columns. This stops the test on a wrong count, since the checks below index into
    // the array.
    ASSERT_EQ(dump["cells"].size(), 81u);
    int waffles = 0, marshmallows = 0;
    for (const json& cell : dump["cells"]) {
        for (const char* key : {"row", "column", "tile", "waffle", "item", "cage"}) ASSERT_TRUE(cell.contains(key));
        // The value is a number of layers, so a cell with two layers adds 2 and the sum can be
        // compared with the target's count.
        waffles += cell["waffle"].get<int>();  // layers
        marshmallows += cell["item"].get<int>() == static_cast<int>(ITEM_TYPE::MARSHMALLOW) ? 1 : 0;
    }
    // Level 10: clear 12 marshmallows and break all 33 waffle layers.
    EXPECT_EQ(waffles, 33);
    // Only the presence of some marshmallows is checked on the board; the 12 is checked below as
    // what the first target still has left.
    EXPECT_GT(marshmallows, 0);
    EXPECT_EQ(dump["targets"][0]["type"], static_cast<int>(TARGET_TYPE::MARSHMALLOW));
    EXPECT_EQ(dump["targets"][0]["left"], 12);
    EXPECT_EQ(dump["targets"][1]["left"], 33);
    // Unequal row and column numbers catch a swapped order: element 43 would be row 7, column 4 if
    // the cells were listed column by column.
    EXPECT_EQ(Cell(dump, 4, 7)["row"], 4);
    EXPECT_EQ(Cell(dump, 4, 7)["column"], 7);
    EXPECT_EQ(dump["state"], "WAITING_USER_SWAP");
    EXPECT_EQ(dump["ended"], false);
}

// Touches by cell land on the right pieces: a listed swap, done as down, drag
// and up, spends a move in either direction; a swap that lines nothing up
// slides back and changes nothing.
TEST_F(ProtocolTest, TouchesAtCellsSwapThePiecesTheyName) {
    // The level is loaded afresh for each direction, so both start from 25 moves and must end on
    // 24.
    for (const bool vertical : {false, true}) {
        LoadAndSettle(10, 5);
        const json swaps = Answer(R"({"cmd":"swaps"})")["swaps"];
        // A swap is vertical when its two rows differ; comparing that with the flag finds the
        // first horizontal swap in one pass and the first vertical one in the other.
        const auto it = std::find_if(swaps.begin(), swaps.end(), [&](const json& s) {
            return (s["toRow"] != s["row"]) == vertical;
        });
        ASSERT_NE(it, swaps.end()) << "vertical " << vertical;
        const json& s = *it;
        const json before = Answer(R"({"cmd":"dump"})");
        EXPECT_EQ(Answer(json{{"cmd", "down"}, {"row", s["row"]}, {"column", s["column"]}}.dump())["ok"], true);
        EXPECT_EQ(Answer(json{{"cmd", "drag"}, {"row", s["toRow"]}, {"column", s["toColumn"]}}.dump())["ok"], true);
        EXPECT_EQ(Answer(json{{"cmd", "up"}, {"row", s["toRow"]}, {"column", s["toColumn"]}}.dump())["ok"], true);
        EXPECT_EQ(Answer(R"({"cmd":"run","until":"idle"})")["moves"], 24) << "vertical " << vertical;
        EXPECT_NE(Answer(R"({"cmd":"dump"})")["cells"], before["cells"]);
    }

    LoadAndSettle(10, 5);
    const json swaps = Answer(R"({"cmd":"swaps"})")["swaps"];
    // Each swap is kept as a pair of cell numbers, row * 9 + column: from row 2, column 3 to row
    // 2, column 4 becomes {21, 22}.
    std::set<std::pair<int, int>> listed;
    for (const json& s : swaps) listed.insert({s["row"].get<int>() * 9 + s["column"].get<int>(), s["toRow"].get<int>() * 9 + s["toColumn"].get<int>()});
    const json before = Answer(R"({"cmd":"dump"})");
    bool tried = false;
    // Looks for the first horizontal pair that is not listed. j stops at 7, so a + 1 is still in
    // the same row.
    for (int i = 0; i < 9 && !tried; ++i)
        for (int j = 0; j + 1 < 9 && !tried; ++j) {
            const int a = i * 9 + j, b = a + 1;
            // The list may name a swap from either end, so both orders have to be absent.
            if (listed.count({a, b}) || listed.count({b, a})) continue;
            // Both cells must hold cookies; a pair with another kind of item in either cell is
            // passed over.
            if (!IsCookie(static_cast<ITEM_TYPE>(Cell(before, i, j)["item"].get<int>())) ||
                !IsCookie(static_cast<ITEM_TYPE>(Cell(before, i, j + 1)["item"].get<int>())))
                continue;
            tried = true;
            EXPECT_EQ(Answer(json{{"cmd", "swap"}, {"row", i}, {"column", j}, {"toRow", i}, {"toColumn", j + 1}}.dump())["ok"],
                      true);
            EXPECT_EQ(Answer(R"({"cmd":"run","until":"idle"})")["moves"], 25);
            EXPECT_EQ(Answer(R"({"cmd":"dump"})")["cells"], before["cells"]);
        }
    // Without this the test would pass with nothing checked if the search found no such pair.
    EXPECT_TRUE(tried);
}

// Requests nested too deep are refused as they are read: echoing such an id
// would copy and write it.
TEST_F(ProtocolTest, DeepRequestsAreRefusedWhileRead) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The deep value stands in three places: in the id, under a key other than those the other
    // load requests use, and as the whole request.
    for (const std::string& line : {R"({"cmd":"dump","id":)" + deep + "}", R"({"cmd":"load","level":1,"x":)" + deep + "}",
                                    deep}) {
        const json answer = Answer(line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer["error"].get<std::string>().find("nest deeper than 64 levels"), std::string::npos)
            << answer["error"];
        // An accepted request gets its id back, as the session test shows with "after-errors"; a
        // refused deep one must not.
        EXPECT_FALSE(answer.contains("id"));
    }
}

// Hostile lines each get one answer that is JSON, says what is wrong, and
// leaves the session serving the lines after them.
TEST_F(ProtocolTest, HostileRequestsAreAnsweredAndTheSessionGoesOn) {
    // Thirty two-byte UTF-8 characters. A message cut by bytes could end inside one, and the
    // answer would then fail to parse as JSON below.
    std::string accents;
    for (int k = 0; k < 30; ++k) accents += "\xC3\xA9";
    // The level is itself JSON carried as a string, so the inner dump() is escaped by the outer
    // one. Its height is text where a number is expected.
    const json badLevel = {{"cmd", "load"},
                           {"text", json{{"width", 3}, {"height", accents}}.dump()}};
    struct Case {
        std::string line;
        const char* error;
    };
    // The level numbers sit at the edges of the integer types: the largest unsigned 64-bit value,
    // 2^63, -2^63, and 2^32 + 1, which would turn into a valid level 1 if cut to 32 bits. The run
    // request is refused for want of a level because no load before it succeeds. The last line is
    // blank but over the length limit, so unlike a short blank line it must be answered.
    const Case cases[] = {
        {"{\"cmd\":\"dump\xFF\"}", "bad JSON"},
        {"\xFF", "bad JSON"},
        {"{\"cmd\":\"load\",\"level\":\xE2\x82}", "bad JSON"},
        {R"({"cmd":"load","level":1e400})", "bad JSON: number overflow"},
        {R"({"cmd":"load","level":18446744073709551615})", "\"level\" is out of range"},
        {R"({"cmd":"load","level":9223372036854775808})", "\"level\" is out of range"},
        {R"({"cmd":"load","level":-9223372036854775808})", "\"level\" is out of range"},
        {R"({"cmd":"load","level":4294967297})", "\"level\" is out of range"},
        {R"({"cmd":"load","level":1,"seed":1e300})", "\"seed\" must be a whole number"},
        {R"({"cmd":"run","seconds":1e308})", "no level loaded"},
        // The loader's message quotes the height, cut short: never half of a character.
        {badLevel.dump(), "level does not load: level text: key 'height': expected a number, got \"\xC3\xA9"},
        {std::string(Protocol::kLongestRequest + 10, ' '), "request longer than"},
    };
    std::string input;
    for (const auto& c : cases) input += c.line + "\n";
    input += "{\"cmd\":\"load\",\"level\":1}\n";
    std::istringstream in(input);
    std::ostringstream out;
    protocol.Serve(in, out);
    std::istringstream lines(out.str());
    std::vector<json> answers;
    for (std::string line; std::getline(lines, line);) {
        // Parsing without exceptions gives a discarded value for bad JSON, so the failure shows
        // the start of the line and the remaining answers are still read.
        auto answer = json::parse(line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line.substr(0, 200);
        answers.push_back(std::move(answer));
    }
    // One answer for each case and one for the final load. The loop below pairs answers with cases
    // by position, so a missing or extra answer must stop the test here.
    ASSERT_EQ(answers.size(), std::size(cases) + 1);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].line.substr(0, 80));
        EXPECT_EQ(answers[k]["ok"], false);
        EXPECT_NE(answers[k].value("error", "").find(cases[k].error), std::string::npos) << answers[k];
    }
    EXPECT_EQ(answers.back()["ok"], true);
}

// Four lines go in and three answers come out, because the empty second line gets none. The
// unknown command in between must not unload level 1, which the dump after it still reports.
TEST_F(ProtocolTest, ServeAnswersEachRequestLineOnItsOwnLine) {
    std::istringstream in("{\"cmd\":\"load\",\"level\":1}\n\n{\"cmd\":\"nope\"}\n{\"cmd\":\"dump\"}\n");
    std::ostringstream out;
    protocol.Serve(in, out);
    std::istringstream lines(out.str());
    std::vector<json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["level"], 1);
}

}  // namespace
}  // namespace crumb
