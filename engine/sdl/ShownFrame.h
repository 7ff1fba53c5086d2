#pragma once

#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/sdl/DrawList.h"

#include <span>
#include <string>
#include <vector>

namespace crumb {

// How a new frame differs from the picture on the screen.
enum class FrameChange {
    None,    // the same draw list: the same picture
    Slight,  // only moves, turns, sizes, fills and tints of less than a pixel (or a colour step)
    Visible, // anything larger, or anything that appeared, went or changed its picture or text
};

// What the screen shows: a copy of the draw list last presented. The next
// frame's list is compared with it, so a screen at rest is not drawn again,
// and a change too small to see can wait for a few more ticks of it.
// Comparing with what was presented (not with the frame before) adds up the
// small changes, so the screen never falls more than a pixel behind.
class ShownFrame {
public:
    // Visible while nothing is known to be on the screen.
    FrameChange Compare(std::span<const DrawCommand> commands) const;
    // The list was presented.
    void Remember(std::span<const DrawCommand> commands);
    // The screen's pixels are no longer known (a new or resized window, one
    // uncovered, a lost renderer): the next frame is drawn whatever it holds.
    void Forget();
    bool known() const { return known_; }

    // The largest change from `was` to `now`, in pixels of movement or
    // colour steps (of 255); infinite for a change of picture, text, kind,
    // flip or fill method. 0 when they draw the same.
    static float Difference(const DrawCommand& was, const DrawCommand& now);

private:
    // What a label looked like (a copy: the label itself may be gone).
    struct LabelLooks {
        std::string text;
        std::string font;
        int fontSize = 0;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        Color outline = Color::Clear();
        float outlineWidth = 0.0f;
    };
    // A command of the list, with copies of what it referred to.
    struct Shown {
        DrawCommand command;  // its picture and text left empty
        std::string picture;
        LabelLooks label;
    };

    static float Difference(const Shown& was, const DrawCommand& now);

    std::vector<Shown> shown_;
    bool known_ = false;
};

}  // namespace crumb
