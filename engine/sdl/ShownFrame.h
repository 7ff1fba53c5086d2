#pragma once

#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/sdl/DrawList.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace crumb {

// How a new frame differs from the picture on the screen.
enum class FrameChange {
    None,    // the same draw list: the same picture
    Slight,  // only moves, turns, sizes, fills and tints of less than a pixel (or a colour step)
    Visible, // anything larger, or anything that appeared, went or changed its picture or text
};

// A rectangle of the screen, in pixels: left and top inclusive, right and
// bottom exclusive. Empty when it holds no pixel.
struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return !(right > left && bottom > top); }
    float area() const { return empty() ? 0.0f : (right - left) * (bottom - top); }
    bool Overlaps(const ScreenBox& other) const {
        return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
    ScreenBox United(const ScreenBox& other) const;
    friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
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
    // The list was presented; `boxes` (one a command, or none) are the
    // pixels each command touched, and `exact` (one a command, or none:
    // all) tells which pictures were drawn from textures of their exact size.
    void Remember(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes = {},
                  std::span<const char> exact = {});

    // Which of the commands should be drawn from a texture of exactly their
    // size: those whose size is what it was on the screen. A picture that is
    // growing or shrinking is drawn from one of a few sizes rasterised
    // meanwhile, and once it has stopped, the screen counts as slightly
    // changed until it is drawn again from the exact size; so the screen at
    // rest is what a full redraw gives, and clipping a picture at rest (a
    // partial redraw) cuts an unscaled texture, which is exact.
    std::vector<char> ExactSizes(std::span<const DrawCommand> commands) const;

    // Where the screen must be drawn again to show `commands`, whose boxes
    // are `boxes`: every box of a command that changed, as it was and as it
    // is. Where a command appeared or went, the boxes of every command
    // between the unchanged ones before and after it. Outside these the old
    // and the new list draw the same commands in the same order, so the
    // pixels there stay right. Call after Compare said Slight or Visible,
    // with the boxes of what was remembered known.
    std::vector<ScreenBox> ChangedAreas(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes) const;
    // Whether the boxes of what the screen shows are known.
    bool boxesKnown() const { return known_ && boxesKnown_; }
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
        bool exact = true;  // drawn from a texture of its exact size
    };

    static float Difference(const Shown& was, const DrawCommand& now);
    // The difference, or a slight one for a picture that is the same but
    // waits to be drawn at its exact size.
    static float Change(const Shown& was, const DrawCommand& now);
    // How many commands at the start and at the end are unchanged.
    std::pair<std::size_t, std::size_t> SameEnds(std::span<const DrawCommand> commands) const;

    std::vector<Shown> shown_;
    std::vector<ScreenBox> boxes_;
    bool known_ = false;
    bool boxesKnown_ = false;
};

}  // namespace crumb
