// A session played with the mouse in a real window (Xvfb) and recorded, then
// replayed headless: the replay must end on the board the window ended on.
#include "tests/e2e/GameWindow.h"

#include <string>

namespace crumb::e2e {
namespace {

class RecordReplayTest : public WindowTest {};

TEST_F(RecordReplayTest, ASessionPlayedInTheWindowReplaysHeadlessOntoTheSameBoard) {
    const fs::path recording = scratch / "session.jsonl";
    // A returning player, who has answered the ads' consent question: the
    // recording carries these preferences, and the replay must start from them.
    window->WritePreferences({{"ads_consent", {{"type", "int"}, {"value", 0}}}, {"sound_on", {{"type", "int"}, {"value", 0}}}});
    window->Launch({"--record", recording.string()});

    // From the first screen: its play button, the level 1 button on the map
    // and the level popup's play button, as a player taps them. Each is
    // pressed once it stands still (a popup grows open first).
    window->ClickWhenShown("PlayButton", 40.0);
    window->ClickWhenShown("ScrollView/Content/Levels/Level1", 40.0);
    window->ClickWhenShown("LevelPopup(Clone)/PlayButton", 40.0);

    // A new player's level 1 opens on the tutorial's first page: its Next.
    const Json page = window->ClickNamedWhenShown("NextButton", 40.0);
    const Json ready = window->WaitAfter(page, [](const Json& s) { return Waiting(s) && !ListsButtonNamed(s, "NextButton"); }, 40.0);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    // Level 1's tutorial swap lines up three red cookies: a move and a score.
    window->DragCell(ready, 0, 5, 1, 5);
    const Json played = window->WaitFor(
        [&](const Json& s) { return Waiting(s) && s.value("moves", 0) == ready["moves"].get<int>() - 1; }, 40.0);
    ASSERT_EQ(played.value("moves", 0), ready["moves"].get<int>() - 1) << played.dump();
    ASSERT_EQ(window->process().Stop(), 0) << "the game did not close cleanly";
    const Json windowEnd = window->Latest();

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    Child replay;
    ASSERT_TRUE(replay.Start({CRUMBELLIA_BINARY, "--replay", recording.string()},
                             {"XDG_STATE_HOME=" + (scratch / "state").string(), "ASAN_OPTIONS=detect_leaks=0"},
                             scratch / "replay.log", pipeEnds[1]));
    close(pipeEnds[1]);
    std::string printed;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    EXPECT_EQ(replay.Wait(), 0) << "the replay did not end where the recording did";
    const Json replayed = Json::parse(printed, nullptr, false);
    ASSERT_FALSE(replayed.is_discarded()) << printed;
    EXPECT_EQ(replayed.value("board", ""), windowEnd.value("board", "?")) << printed << "\n" << windowEnd.dump();
    EXPECT_EQ(replayed.value("score", -1), windowEnd.value("score", -2));
    EXPECT_EQ(replayed.value("moves", -1), windowEnd.value("moves", -2));
    EXPECT_EQ(replayed.value("state", ""), windowEnd.value("state", "?"));
}

}  // namespace
}  // namespace crumb::e2e
