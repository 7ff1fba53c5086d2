/*
 * Checks how a new list of draw commands is judged against the one last presented. Remember stores
 * what the screen shows; Compare then grades a later list as None, Slight or Visible, and
 * ChangedAreas gives the boxes to redraw. ExactSizes tells which pictures may be drawn at their
 * true size, and its answer goes back in through Remember. Comparing stores nothing, so the
 * reference stays put until the next Remember or Forget.
 */
#include "engine/sdl/ShownFrame.h"

#include "engine/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace crumb {
namespace {

// A picture of 40 x 40 pixels and a label, as a frame of the screen shows them.
struct Frame {
    // The text command points at this label, so a Frame has to stay where it was built: a copy's
    // command would still point at the first one's label.
    Text label;
    std::vector<DrawCommand> commands;

    Frame() {
        label.text = "Score 120";
        DrawCommand piece;
        piece.picture = "Prefabs/Cookies/blue";
        piece.centre = {100, 200};
        piece.size = {40, 40};
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = &label;
        text.centre = {200, 40};
        text.pixelFontSize = 20;
        commands = {piece, text};
    }
};

TEST(ShownFrameTest, TellsNothingFromSlightFromVisible) {
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        FrameChange expected;
    };
    // The numbers straddle one pixel or one colour step. On a 40 pixel picture a tenth of the fill
    // is 4 pixels, a hundredth is 0.4. A five degree turn moves a corner 28 pixels out by about
    // 2.5 pixels. The last case guards against a plain "difference above the limit" test, which is
    // false for a NaN and would leave the change unseen.
    const Case cases[] = {
        {"nothing", [](Frame&) {}, FrameChange::None},
        {"a move of a third of a pixel", [](Frame& f) { f.commands[0].centre.y += 0.3f; }, FrameChange::Slight},
        {"a move of a pixel", [](Frame& f) { f.commands[0].centre.x -= 1.0f; }, FrameChange::Visible},
        {"a growth of half a pixel", [](Frame& f) { f.commands[0].size.x += 0.5f; }, FrameChange::Slight},
        // A corner 28 pixels out moves 0.5 pixel for a turn of 1 degree.
        {"a turn of one degree", [](Frame& f) { f.commands[0].angle = 1.0f; }, FrameChange::Slight},
        {"a turn of five degrees", [](Frame& f) { f.commands[0].angle = 5.0f; }, FrameChange::Visible},
        {"a label turning at all", [](Frame& f) { f.commands[1].angle = 0.1f; }, FrameChange::Visible},
        {"a tint by half a colour step", [](Frame& f) { f.commands[0].color.a -= 0.5f / 255; }, FrameChange::Slight},
        {"a tint by two steps", [](Frame& f) { f.commands[0].color.g -= 2.0f / 255; }, FrameChange::Visible},
        {"a fill shown a tenth less", [](Frame& f) { f.commands[0].fillAmount = 0.9f; }, FrameChange::Visible},
        {"a fill shown a hundredth less", [](Frame& f) { f.commands[0].fillAmount = 0.99f; }, FrameChange::Slight},
        {"another picture", [](Frame& f) { f.commands[0].picture = "Prefabs/Cookies/red"; }, FrameChange::Visible},
        {"a flip", [](Frame& f) { f.commands[0].flipX = true; }, FrameChange::Visible},
        {"another text", [](Frame& f) { f.label.text = "Score 130"; }, FrameChange::Visible},
        {"another font size", [](Frame& f) { f.label.fontSize = 15; }, FrameChange::Visible},
        {"a rim of another colour", [](Frame& f) { f.label.outline = Color::Black(); }, FrameChange::Visible},
        {"a label grown a tenth of a pixel", [](Frame& f) { f.commands[1].pixelFontSize += 0.1f; },
         FrameChange::Slight},
        {"one more thing drawn", [](Frame& f) { f.commands.push_back(f.commands[0]); }, FrameChange::Visible},
        {"one thing less", [](Frame& f) { f.commands.pop_back(); }, FrameChange::Visible},
        {"two things in the other order", [](Frame& f) { std::swap(f.commands[0], f.commands[1]); },
         FrameChange::Visible},
        {"a position that is no number",
         [](Frame& f) { f.commands[0].centre.x = std::numeric_limits<float>::quiet_NaN(); }, FrameChange::Visible},
    };
    for (const Case& c : cases) {
        ShownFrame shown;
        {
            // What was presented may be gone before the next frame is built.
            Frame presented;
            shown.Remember(presented.commands);
        }
        // This frame has a label of its own at another address, so the "nothing" case gives None
        // only if labels are compared by content and not by pointer.
        Frame next;
        c.change(next);
        EXPECT_EQ(shown.Compare(next.commands), c.expected) << c.what;
    }
}

TEST(ShownFrameTest, SmallChangesAddUpAgainstWhatWasPresented) {
    ShownFrame shown;
    Frame frame;
    shown.Remember(frame.commands);
    // A slow drift of 0.3 pixel a tick: each step alone is slight, but the
    // screen is compared with what it shows, so the third step is seen.
    std::vector<FrameChange> seen;
    // The distance from the remembered frame grows 0.3, 0.6, 0.9, 1.2: three slight answers, then
    // a visible one once it passes a pixel. Remembering inside the loop would reset the sum and
    // hide the drift.
    for (int tick = 1; tick <= 4; ++tick) {
        frame.commands[0].centre.y += 0.3f;
        seen.push_back(shown.Compare(frame.commands));
    }
    EXPECT_EQ(seen, (std::vector<FrameChange>{FrameChange::Slight, FrameChange::Slight, FrameChange::Slight,
                                              FrameChange::Visible}));
    shown.Remember(frame.commands);
    EXPECT_EQ(shown.Compare(frame.commands), FrameChange::None);
}

TEST(ShownFrameTest, AForgottenScreenIsDrawnWhateverTheFrameHolds) {
    ShownFrame shown;
    const Frame frame;
    EXPECT_EQ(shown.Compare(frame.commands), FrameChange::Visible) << "nothing presented yet";
    shown.Remember(frame.commands);
    EXPECT_EQ(shown.Compare(frame.commands), FrameChange::None);
    shown.Forget();
    EXPECT_EQ(shown.Compare(frame.commands), FrameChange::Visible);
    // A remembered empty list is not the same as no memory: the first compares as None, the second
    // as Visible.
    const std::vector<DrawCommand> nothing;
    shown.Remember(nothing);
    EXPECT_EQ(shown.Compare(nothing), FrameChange::None) << "an empty screen at rest";
}

// Three pictures in a row, 40 pixels apart, as boxes a painter would give.
struct Row {
    // Centres at x 20, 60 and 100 with a side of 30 give boxes from 5 to 35, 45 to 75 and 85 to
    // 115, all from 5 to 35 in y.
    std::vector<DrawCommand> commands;
    Row() {
        for (int i = 0; i < 3; ++i) {
            DrawCommand piece;
            piece.picture = "Prefabs/Cookies/blue";
            piece.centre = {20.0f + 40.0f * static_cast<float>(i), 20};
            piece.size = {30, 30};
            commands.push_back(piece);
        }
    }
    // Box i belongs to command i, so the boxes must be taken again after each change to the list.
    // Angles are ignored, which is exact here because no piece is turned.
    std::vector<ScreenBox> Boxes() const {
        std::vector<ScreenBox> boxes;
        for (const DrawCommand& c : commands)
            boxes.push_back({c.centre.x - c.size.x / 2, c.centre.y - c.size.y / 2, c.centre.x + c.size.x / 2,
                             c.centre.y + c.size.y / 2});
        return boxes;
    }
};

TEST(ShownFrameTest, ChangedAreasAreWhereChangedThingsWereAndAreNow) {
    struct Case {
        const char* what;
        std::function<void(Row&)> change;
        std::vector<ScreenBox> areas;
    };
    // Expected areas list the old boxes first, then the new ones, and the order counts because
    // whole vectors are compared. Moving the middle piece by 5 gives 45 to 75 as it was, then 50
    // to 80 as it is.
    const Case cases[] = {
        {"the middle one moved right", [](Row& r) { r.commands[1].centre.x += 5; },
         {{45, 5, 75, 35}, {50, 5, 80, 35}}},
        {"the last one turned red", [](Row& r) { r.commands[2].picture = "Prefabs/Cookies/red"; },
         {{85, 5, 115, 35}, {85, 5, 115, 35}}},
        // The other two are the same at the end of the list: only where the
        // first one was.
        {"the first one went", [](Row& r) { r.commands.erase(r.commands.begin()); }, {{5, 5, 35, 35}}},
        {"the first one went and the last moved",
         [](Row& r) {
             r.commands.erase(r.commands.begin());
             // After the erase the last piece is at index 1; its centre goes from y 20 to 30, so
             // its box runs from 15 to 45.
             r.commands.back().centre.y += 10;
         },
         // Everything between the unchanged ends, as it was and as it is.
         {{5, 5, 35, 35}, {45, 5, 75, 35}, {85, 5, 115, 35}, {45, 5, 75, 35}, {85, 15, 115, 45}}},
        {"one more at the end", [](Row& r) {
             r.commands.push_back(r.commands[0]);
             r.commands.back().centre = {140, 20};
         },
         {{125, 5, 155, 35}}},
    };
    for (const Case& c : cases) {
        const Row before;
        ShownFrame shown;
        shown.Remember(before.commands, before.Boxes());
        ASSERT_TRUE(shown.boxesKnown());
        Row after;
        c.change(after);
        EXPECT_EQ(shown.ChangedAreas(after.commands, after.Boxes()), c.areas) << c.what;
    }
}

TEST(ShownFrameTest, APictureThatStopsGrowingIsDrawnAgainAtItsExactSize) {
    Row row;
    ShownFrame shown;
    shown.Remember(row.commands, row.Boxes());
    // The middle piece grows: it is drawn from a texture of a nearby size.
    row.commands[1].size = {33, 33};
    // Ask before remembering: the sizes are held against the previous frame, where the middle
    // piece was 30 and is now 33, hence its 0. Once the new frame is remembered the sizes agree
    // and the same call gives 1.
    const std::vector<char> growing = shown.ExactSizes(row.commands);
    EXPECT_EQ(growing, (std::vector<char>{1, 0, 1}));
    shown.Remember(row.commands, row.Boxes(), growing);
    // It stopped: the same list, but the screen waits to show it sharp.
    EXPECT_EQ(shown.Compare(row.commands), FrameChange::Slight);
    // The two areas are the middle piece's old and new box, which coincide here; its neighbours
    // were already exact and add none.
    EXPECT_EQ(shown.ChangedAreas(row.commands, row.Boxes()).size(), 2u);
    const std::vector<char> settled = shown.ExactSizes(row.commands);
    EXPECT_EQ(settled, (std::vector<char>{1, 1, 1}));
    shown.Remember(row.commands, row.Boxes(), settled);
    EXPECT_EQ(shown.Compare(row.commands), FrameChange::None);
    shown.Forget();
    // With nothing remembered there is no earlier size to differ from, so no picture counts as
    // growing.
    EXPECT_EQ(shown.ExactSizes(row.commands), (std::vector<char>{1, 1, 1})) << "a full redraw is drawn sharp";
}

}  // namespace
}  // namespace crumb
