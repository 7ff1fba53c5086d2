/*
 * Checks that a session can be written as a recording, read back, and replayed to the same end.
 * The first two tests exercise the text format alone, once with good input and once with bad. The
 * others play a real headless game: saved preferences go into the header, the seed is set, a
 * recorder is attached before the run starts, and touches are queued on ticks to come. The
 * recording is then replayed over a second, empty data directory. The game's preferences are a
 * global pointer, so each replay switches it to the restored store and back again.
 */
#include "tests/app/HeadlessGame.h"

#include "app/Automation.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/SessionRecorder.h"
#include "progress/DateTimeText.h"
#include "progress/PreferenceKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace crumb {
namespace {

using testing::TempDir;
using Json = nlohmann::json;

// Puts the text in a file and reads it as a recording. The stream is a temporary that closes at
// the end of its statement, so the text is complete on disk before it is read. Binary mode keeps
// the line ends as given on every platform. A second call overwrites the first call's file.
std::optional<Recording> Read(const TempDir& dir, const std::string& text, std::string& error) {
    const std::filesystem::path file = dir / "recording.jsonl";
    std::ofstream(file, std::ios::binary) << text;
    return ReadRecording(file, error);
}

// A valid header on one line without a line end, so a case that adds events must add the newline
// first. The refusal cases cut pieces out by exact text and length, so respacing or reordering
// these fields breaks them.
const char* kHeader =
    R"({"recording":"crumbellia","format":1,"version":"0.1.0","seed":7,"start":{"scene":"Map"},)"
    R"("wallClock":{"start":1799000000000,"utcOffset":3600},"screen":[405,720],"files":{}})";

TEST(Recording, WhatIsWrittenReadsBackTheSame) {
    TempDir dir;
    RecordingHeader header;
    header.version = "0.1.0";
    header.seed = 0xfedcba9876543210u;  // above what a double holds exactly
    header.start = {"Play", 4, std::string("{\"level\": \"text\"}"), "mine.json"};
    // Every byte value, including zero, quotes and bytes above 127, which a JSON string could not
    // carry as they are.
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    // Lengths 0 to 2 past a multiple of three: every padding of the text.
    header.files = {{"cookie.dat", everyByte}, {"prefs.json", everyByte.substr(0, 254)}};
    header.wallClockStartMs = 1799048125520;
    header.utcOffsetSeconds = -18000;
    header.screen = {405, 720};
    std::vector<RecordedEvent> events(5);
    // Two events share tick 12: equal ticks are allowed, only going back is refused. 0.1f and
    // 1279.9f have no exact binary value, so the text must hold enough digits to give back the
    // very same float.
    events[0] = {12, RecordedEvent::Kind::Touch, TouchPhase::Down, {56.25f, 135.5f}, {}, false};
    events[1] = {12, RecordedEvent::Kind::Touch, TouchPhase::Up, {0.1f, 1279.9f}, {}, false};
    events[2] = {30, RecordedEvent::Kind::Screen, TouchPhase::Down, {}, {800, 600}, false};
    events[3] = {31, RecordedEvent::Kind::Background, TouchPhase::Down, {}, {}, true};
    events[4] = {33, RecordedEvent::Kind::Back, TouchPhase::Down, {}, {}, false};
    {
        // The inner block destroys the writer before the file is read.
        RecordingWriter writer(dir / "r.jsonl", header);
        for (const RecordedEvent& event : events) writer.Write(event);
        writer.WriteEnd(40, {{"scene", "Play"}, {"board", "00ff"}});
    }
    std::string error;
    const std::optional<Recording> read = ReadRecording(dir / "r.jsonl", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header.seed, header.seed);
    EXPECT_EQ(read->header.start.scene, "Play");
    EXPECT_EQ(read->header.start.level, 4);
    EXPECT_EQ(read->header.start.levelText, header.start.levelText);
    EXPECT_EQ(read->header.files, header.files);
    EXPECT_EQ(read->header.wallClockStartMs, header.wallClockStartMs);
    EXPECT_EQ(read->header.utcOffsetSeconds, header.utcOffsetSeconds);
    ASSERT_EQ(read->events.size(), events.size());
    for (std::size_t k = 0; k < events.size(); ++k) {
        EXPECT_EQ(read->events[k].tick, events[k].tick);
        EXPECT_EQ(read->events[k].kind, events[k].kind);
        // Phase and position mean something only for a touch. The screen size and the background
        // flag are checked by index after the loop.
        if (events[k].kind != RecordedEvent::Kind::Touch) continue;
        EXPECT_EQ(read->events[k].phase, events[k].phase);
        EXPECT_EQ(read->events[k].position.x, events[k].position.x);  // exactly: the window's pixel
        EXPECT_EQ(read->events[k].position.y, events[k].position.y);
    }
    EXPECT_EQ(read->events[2].screen, (ScreenSize{800, 600}));
    EXPECT_TRUE(read->events[3].background);
    EXPECT_EQ(read->endTick, 40);
    // If the key were lost, value() would give the empty default and the comparison would fail
    // without throwing.
    EXPECT_EQ(read->endState->value("board", ""), "00ff");
}

// A recording may come with a bug report: what is wrong is named, nothing
// outside the data directory's two files is ever restored.
TEST(Recording, ABadRecordingIsRefusedWithItsLineAndField) {
    const std::string header = kHeader;
    // Replaces the ten characters of the empty files entry and keeps the header's closing brace,
    // so the result differs from a valid header only in its files.
    auto withFiles = [&](const std::string& files) {
        std::string text = header;
        text.replace(text.find(R"("files":{})"), 10, R"("files":)" + files);
        return text;
    };
    // The error is a fragment that the message must contain, not the whole message.
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "is empty"},
        {"not json\n", "line 1: not a JSON object"},
        {R"({"recording":"other"})", "not a Crumbellia recording"},
        {std::string(kHeader).replace(std::string(kHeader).find("\"format\":1"), 10, "\"format\":2"), "format 2"},
        {withFiles(R"({"../cookie.dat":"AAAA"})"), "\"../cookie.dat\" is not a file a recording keeps"},
        {withFiles(R"({"cookie.dat":"A=AA"})"), "not base64"},
        {header + "\n" + R"({"tick":5,"touch":"down","x":1,"y":2})" + "\n" + R"({"tick":4,"touch":"up","x":1,"y":2})",
         "line 3: the tick goes back"},
        {header + "\n" + R"({"tick":-1,"touch":"down","x":1,"y":2})", "line 2: \"tick\" is outside"},
        {header + "\n" + R"({"tick":1,"touch":"tap","x":1,"y":2})", "is not down, move or up"},
        {header + "\n" + R"({"tick":1,"touch":"down","x":1e12,"y":2})", "\"x\" is out of range"},
        {header + "\n" + R"({"tick":1,"screen":[0,720]})", "\"screen\" is not a screen size"},
        {header + "\n" + R"({"tick":1})", "\"touch\" is missing"},
        {header + "\n" + R"({"tick":1,"back":false})", "\"back\" is not true"},
        {header + "\n" + R"({"tick":9,"end":{}})" + "\n" + R"({"tick":9,"background":true})", "after the end"},
        {std::string(kHeader).replace(std::string(kHeader).find(R"({"scene":"Map"})"), 15,
                                      R"({"scene":"Play","level":0})"),
         "\"level\" is outside"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(dir, c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "asked for \"" << c.error << "\", told \"" << error << "\"";
    }
}

using RecordAndReplay = testing::HeadlessGameTest;

// A session recorded from the first screen with no lives in the starting
// preferences: the tap on level 1 is refused. Its replay in a data directory
// of its own must restore those preferences to end in the same place: with
// a full set of lives the level would start.
TEST_F(RecordAndReplay, TheReplayStartsFromTheRecordedPreferences) {
    // No lives, and an exit time of this moment, so almost no time has passed since then when the
    // session starts.
    store.SetInt(pref::string_life, 0);
    store.SetString(pref::string_exit_date_time, NowText(RealWallClock()));
    ASSERT_TRUE(store.Save());
    const std::filesystem::path file = dir / "session.jsonl";
    // Made after the save, because the header carries the contents of prefs.json. The assertion
    // below makes sure the file was picked up; without it the replay would have nothing to
    // restore.
    const RecordingHeader header = NewRecordingHeader(21, {"Map", 0, std::nullopt, {}}, backend.Screen());
    ASSERT_EQ(header.files.count("prefs.json"), 1u);
    {
        // The seed is set before the run is built, and the recorder is attached before Start, so
        // neither a random draw nor an input of the session comes too early.
        SeedGame(header.seed);
        GameRun run(backend, {}, RecordedClock(header), std::nullopt);
        SessionRecorder recorder(run.game(), file, header);
        run.Start(header.start);
        HeadlessRunner runner(run.game(), true);
        runner.RunFor(0.5);
        const Json state = Json::parse(Automation::StateLine(run.game()));
        // Points into the state above, which must stay alive and unchanged while the pointer is
        // used.
        const Json* levelOne = nullptr;
        for (const Json& button : state["buttons"])
            if (button["name"] == "Level1") levelOne = &button;
        ASSERT_NE(levelOne, nullptr) << state.dump();
        const Vec2 at{(*levelOne)["at"][0].get<float>(), (*levelOne)["at"][1].get<float>()};
        // Input goes on ticks that have not run yet: down on the next, up on the one after. These
        // two make up the two events expected in the recording below.
        run.game().input().Queue(runner.tick() + 1, TouchPhase::Down, at);
        run.game().input().Queue(runner.tick() + 2, TouchPhase::Up, at);
        runner.RunFor(2.0);
        ASSERT_EQ(run.game().scenes().activeSceneName(), "Map") << "no life, no level";
        recorder.Finish();
    }

    // A fresh process, as far as the game can tell: its own data directory
    // with nothing in it, a new store, a new Configure.
    TempDir other;
    // The order matters: first the data directory is switched, then the recorded files are
    // restored into it, and only then are the preferences opened and the game configured from
    // them.
    DataDirectory::Set(other.Path());
    std::string error;
    const std::optional<Recording> recording = ReadRecording(file, error);
    ASSERT_TRUE(recording) << error;
    ASSERT_EQ(recording->events.size(), 2u);
    RestoreRecordedFiles(recording->header);
    Preferences restored(other / "prefs.json");
    SetGamePreferences(&restored);
    configure = Configure(GameSettings());
    const ReplayResult result = PlayRecording(*recording, std::nullopt);
    // The restored preferences are a local object, so the game must be given the fixture's store
    // back before the test returns.
    SetGamePreferences(&store);
    EXPECT_EQ(result.finalState.value("scene", ""), "Map");
    EXPECT_EQ(result.matches, true) << result.finalState.dump();
}

// A session on the map, recorded as the window records one and replayed as
// `--replay` plays it, in a data directory of its own.
class MapSession : public RecordAndReplay {
protected:
    struct Played {
        Json recorded;  // the state the session ended in
        Json replayed;  // the state its replay ended in
        // Stays empty if the recording cannot be read. An empty value does not equal true, so the
        // tests that compare it with true fail then as well.
        std::optional<bool> matches;
        std::vector<RecordedEvent> events;
    };

    // `steps` play the session through the run and its runner.
    Played RecordAndReplay(const std::function<void(GameRun&, HeadlessRunner&)>& steps) {
        // Set and saved before the header is made, so that the session and its replay start from
        // the same value.
        store.SetInt(pref::ads_consent, 0);
        // EXPECT, not ASSERT: the fatal form returns without a value, which a function returning
        // Played cannot do. For the same reason an unreadable recording is handled below by an
        // explicit return.
        EXPECT_TRUE(store.Save());
        const std::filesystem::path file = dir / "session.jsonl";
        const RecordingHeader header = NewRecordingHeader(5, {"Map", 0, std::nullopt, {}}, backend.Screen());
        Played played;
        {
            SeedGame(header.seed);
            GameRun run(backend, {}, RecordedClock(header), std::nullopt);
            SessionRecorder recorder(run.game(), file, header);
            run.Start(header.start);
            HeadlessRunner runner(run.game(), true);
            runner.RunFor(0.5);
            // A failed ASSERT inside the steps leaves only the steps. The session is still
            // finished and replayed, so later failures may just follow from the first one.
            steps(run, runner);
            // Taken while the run still exists and before the recorder finishes, so it describes
            // the moment the recording ends.
            played.recorded = Json::parse(Automation::StateLine(run.game()));
            recorder.Finish();
        }
        std::string error;
        const std::optional<Recording> recording = ReadRecording(file, error);
        EXPECT_TRUE(recording) << error;
        if (!recording) return played;
        played.events = recording->events;
        TempDir other;
        DataDirectory::Set(other.Path());
        RestoreRecordedFiles(recording->header);
        Preferences restored(other / "prefs.json");
        SetGamePreferences(&restored);
        configure = Configure(GameSettings());
        // The replay writes its state lines here. The last line that is not empty is the state it
        // ended in; with no such line the parse below throws and the test fails.
        const std::filesystem::path lines = other / "automation.jsonl";
        played.matches = PlayRecording(*recording, lines.string()).matches;
        // Must happen while the restored preferences still exist, as they end with this function.
        SetGamePreferences(&store);
        std::ifstream in(lines);
        std::string line;
        std::string last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        played.replayed = Json::parse(last);
        return played;
    }

    // A tap on the button the automation names, as the window would send it.
    static void Tap(GameRun& run, HeadlessRunner& runner, const std::string& name) {
        // The position is looked up afresh for each tap, since buttons come and go with popups.
        // The second that runs afterwards lets the game react, so the caller can check the result
        // at once.
        const Json state = Json::parse(Automation::StateLine(run.game()));
        for (const Json& button : state["buttons"]) {
            if (button["name"] != name) continue;
            const Vec2 at{button["at"][0].get<float>(), button["at"][1].get<float>()};
            run.game().input().Queue(runner.tick() + 1, TouchPhase::Down, at);
            run.game().input().Queue(runner.tick() + 2, TouchPhase::Up, at);
            runner.RunFor(1.0);
            return;
        }
        // Reached only when no button has the name. Nothing was queued then, and the steps go on
        // with the failure noted.
        ADD_FAILURE() << "no button " << name << " in " << state.dump();
    }
    // The name of the open popup, or an empty string when none is open.
    static std::string PopupOf(GameRun& run) {
        return Json::parse(Automation::StateLine(run.game()))["popup"].get<std::string>();
    }
};

// The back key is input like a touch: a session that closed the level popup
// with it replays onto the bare map, not onto the popup left open.
TEST_F(MapSession, TheBackKeyIsRecordedOnItsTickAndReplayed) {
    Tick backTick = 0;
    const Played played = RecordAndReplay([&](GameRun& run, HeadlessRunner& runner) {
        Tap(run, runner, "Level1");
        ASSERT_EQ(PopupOf(run), "LevelPopup(Clone)");
        // Three ticks ahead, and kept outside the lambda so that the recorded tick can be compared
        // with it.
        backTick = runner.tick() + 3;
        run.game().input().QueueBack(backTick);
        runner.RunFor(1.0);
        ASSERT_EQ(PopupOf(run), "");
    });
    std::vector<Tick> backs;
    for (const RecordedEvent& event : played.events)
        if (event.kind == RecordedEvent::Kind::Back) backs.push_back(event.tick);
    // Comparing whole lists asks for exactly one back event, on exactly that tick: a lost, doubled
    // or shifted one fails.
    EXPECT_EQ(backs, std::vector<Tick>{backTick});
    EXPECT_EQ(played.matches, true);
    EXPECT_EQ(played.replayed["popup"], "") << played.replayed.dump();
}

// The wheel's prize is paid and saved: its replay must draw the same one.
TEST_F(MapSession, ASpinOfTheWheelReplaysOntoTheSamePrize) {
    int before = 0;
    const Played played = RecordAndReplay([&](GameRun& run, HeadlessRunner& runner) {
        before = Json::parse(Automation::StateLine(run.game()))["progress"]["coins"].get<int>();
        Tap(run, runner, "DailyWheelButton");
        ASSERT_EQ(PopupOf(run), "DailyWheelPopup(Clone)");
        Tap(run, runner, "SpinButton");
        // Together with the second inside Tap this gives the wheel seven seconds to stop and pay.
        runner.RunFor(6.0);
    });
    // Without a prize actually paid, the comparisons below would hold for two sessions in which
    // nothing happened.
    EXPECT_GT(played.recorded["progress"]["coins"].get<int>(), before) << played.recorded.dump();
    EXPECT_EQ(played.replayed["progress"], played.recorded["progress"]);
    EXPECT_EQ(played.replayed["map"]["coins"], played.recorded["map"]["coins"]);
}

}  // namespace
}  // namespace crumb
