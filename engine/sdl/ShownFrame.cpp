/*
 * Compares a new draw list with a stored copy of an earlier one and tells how much differs and
 * where. Differences are measured on one scale, roughly pixels or colour steps: zero is the same,
 * below one is slight, and one or more is visible. Compare sorts a whole list by its largest
 * difference, while ExactSizes and ChangedAreas first set aside the unchanged commands at both
 * ends and look at what lies between. All of them measure against the state left by the last
 * Remember, so it has to be called with what was really drawn.
 */
#include "engine/sdl/ShownFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace crumb {
namespace {

// Infinity survives every later maximum and fails the "below one" test, so one such difference
// makes the frame visible.
constexpr float kDifferent = std::numeric_limits<float>::infinity();

// The largest channel counts, not the sum: alpha going from 0.50 to 0.51 is 2.55 steps, hence
// visible.
float ColourSteps(const Color& a, const Color& b) {
    const float largest = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    return largest * 255.0f;
}

// Everything but the picture and the label's own looks: where and how the
// command draws. Movements count in pixels; a turn by how far the corner
// farthest from the centre moves.
float PlacementDifference(const DrawCommand& was, const DrawCommand& now) {
    if (was.kind != now.kind || was.flipX != now.flipX || was.flipY != now.flipY ||
        was.fillMethod != now.fillMethod || was.fillOrigin != now.fillOrigin ||
        was.fillClockwise != now.fillClockwise)
        return kDifferent;
    float largest = std::max(std::abs(was.centre.x - now.centre.x), std::abs(was.centre.y - now.centre.y));
    largest = std::max({largest, std::abs(was.size.x - now.size.x), std::abs(was.size.y - now.size.y)});
    // Half the diagonal: a 60 by 80 picture has a reach of 50, so a turn of one degree counts as
    // 0.87 pixels and stays slight.
    const float reach = std::max(std::hypot(now.size.x, now.size.y) / 2.0f, 1.0f);
    if (was.angle != now.angle) {
        const float turn = std::abs(was.angle - now.angle) * std::numbers::pi_v<float> / 180.0f;
        // A label's extent is not known here; a turn of a label counts as seen.
        largest = std::max(largest, now.kind == DrawCommand::Kind::Text ? kDifferent : turn * reach);
    }
    largest = std::max(largest, ColourSteps(was.color, now.color));
    largest = std::max(largest, std::abs(was.fillAmount - now.fillAmount) * 2.0f * reach);
    largest = std::max(largest, std::abs(was.pixelFontSize - now.pixelFontSize));
    // NaN in, seen out.
    return largest == largest ? largest : kDifferent;
}

}  // namespace

float ShownFrame::Difference(const DrawCommand& was, const DrawCommand& now) {
    if (was.picture != now.picture) return kDifferent;
    if ((was.text == nullptr) != (now.text == nullptr)) return kDifferent;
    float largest = 0.0f;
    if (was.text) {
        const Text& a = *was.text;
        const Text& b = *now.text;
        if (a.text != b.text || a.font != b.font || a.fontSize != b.fontSize || a.alignment != b.alignment ||
            a.outlineWidth != b.outlineWidth)
            return kDifferent;
        largest = ColourSteps(a.outline, b.outline);
    }
    return std::max(largest, PlacementDifference(was, now));
}

// The stored command has no text pointer any more, so its kind tells whether a label was there and
// the copied looks stand in for the text.
float ShownFrame::Difference(const Shown& was, const DrawCommand& now) {
    if (was.picture != now.picture) return kDifferent;
    if ((was.command.kind == DrawCommand::Kind::Text) != (now.text != nullptr)) return kDifferent;
    float largest = 0.0f;
    if (now.text) {
        const LabelLooks& a = was.label;
        const Text& b = *now.text;
        if (a.text != b.text || a.font != b.font || a.fontSize != b.fontSize || a.alignment != b.alignment ||
            a.outlineWidth != b.outlineWidth)
            return kDifferent;
        largest = ColourSteps(a.outline, b.outline);
    }
    return std::max(largest, PlacementDifference(was.command, now));
}

// An unchanged picture last drawn from a texture of a nearby size counts as half a pixel. That
// keeps it slight rather than the same, so a frame at rest still asks for one sharper drawing.
float ShownFrame::Change(const Shown& was, const DrawCommand& now) {
    const float difference = Difference(was, now);
    return difference == 0.0f && !was.exact ? 0.5f : difference;
}

// Slow drifts add up, because the stored frame stays put between calls to Remember: at 0.3 pixels
// a tick the fourth tick reaches 1.2 and is visible.
FrameChange ShownFrame::Compare(std::span<const DrawCommand> commands) const {
    if (!known_ || commands.size() != shown_.size()) return FrameChange::Visible;
    float largest = 0.0f;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        largest = std::max(largest, Change(shown_[i], commands[i]));
        if (!(largest < 1.0f)) return FrameChange::Visible;
    }
    return largest > 0.0f ? FrameChange::Slight : FrameChange::None;
}

std::pair<std::size_t, std::size_t> ShownFrame::SameEnds(std::span<const DrawCommand> commands) const {
    const std::size_t shortest = std::min(commands.size(), shown_.size());
    std::size_t before = 0;
    while (before < shortest && Change(shown_[before], commands[before]) == 0.0f) ++before;
    std::size_t after = 0;
    // Stopping at what the first loop left keeps the two ends from sharing commands. From A A to A
    // A A the start takes two and the end none, leaving just the third as new.
    while (after < shortest - before &&
           Change(shown_[shown_.size() - 1 - after], commands[commands.size() - 1 - after]) == 0.0f)
        ++after;
    return {before, after};
}

std::vector<char> ShownFrame::ExactSizes(std::span<const DrawCommand> commands) const {
    std::vector<char> exact(commands.size(), 1);
    if (!known_) return exact;
    const auto [before, after] = SameEnds(commands);
    const bool inPlace = commands.size() == shown_.size();
    for (std::size_t i = before; i < commands.size() - after; ++i) {
        // A picture still changing size gets 0 here. Once its size holds, Change still reports
        // 0.5, so it falls in this range again and now gets 1.
        const bool sameSize = inPlace && shown_[i].picture == commands[i].picture &&
                              shown_[i].command.size == commands[i].size;
        exact[i] = sameSize ? 1 : 0;
    }
    return exact;
}

ScreenBox ScreenBox::United(const ScreenBox& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

// Needs a box for each command on both sides: the stored ones are indexed like the stored list,
// the new ones like `commands`. The areas may overlap.
std::vector<ScreenBox> ShownFrame::ChangedAreas(std::span<const DrawCommand> commands,
                                                std::span<const ScreenBox> boxes) const {
    std::vector<ScreenBox> areas;
    const auto add = [&areas](const ScreenBox& box) {
        if (!box.empty()) areas.push_back(box);
    };
    // The commands that stayed the same at the start and at the end.
    const auto [before, after] = SameEnds(commands);
    if (commands.size() == shown_.size()) {
        // The same length: commands changed in place.
        for (std::size_t i = before; i < commands.size() - after; ++i) {
            if (Change(shown_[i], commands[i]) == 0.0f) continue;
            // The old box has to be drawn again to clear what was there, the new one to show the
            // command in its place.
            add(boxes_[i]);
            add(boxes[i]);
        }
        return areas;
    }
    // With A B C becoming A C, one command matches at each end and only B's old box is added.
    for (std::size_t i = before; i < shown_.size() - after; ++i) add(boxes_[i]);
    for (std::size_t i = before; i < commands.size() - after; ++i) add(boxes[i]);
    return areas;
}

void ShownFrame::Remember(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes,
                          std::span<const char> exact) {
    shown_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Shown& shown = shown_[i];
        shown.command = commands[i];
        // These point at data owned elsewhere, which may change or go before the next comparison;
        // a text edited in place would then be compared with itself. The picture's name and the
        // label's looks are copied instead.
        shown.command.picture = {};
        shown.command.text = nullptr;
        shown.command.object = nullptr;
        shown.picture.assign(commands[i].picture);
        shown.exact = i >= exact.size() || exact[i] != 0;
        if (const Text* text = commands[i].text) {
            LabelLooks& label = shown.label;
            label.text = text->text;
            label.font = text->font;
            label.fontSize = text->fontSize;
            label.alignment = text->alignment;
            label.outline = text->outline;
            label.outlineWidth = text->outlineWidth;
        }
    }
    // Boxes are optional, and a count that doesn't match the commands marks them as unknown.
    boxesKnown_ = boxes.size() == commands.size();
    boxes_.assign(boxes.begin(), boxes.end());
    known_ = true;
}

// The stored lists stay, but until the next Remember Compare answers Visible and ExactSizes asks
// for exact textures throughout.
void ShownFrame::Forget() { known_ = false; }

}  // namespace crumb
