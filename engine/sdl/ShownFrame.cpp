#include "engine/sdl/ShownFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace crumb {
namespace {

constexpr float kDifferent = std::numeric_limits<float>::infinity();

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

FrameChange ShownFrame::Compare(std::span<const DrawCommand> commands) const {
    if (!known_ || commands.size() != shown_.size()) return FrameChange::Visible;
    float largest = 0.0f;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        largest = std::max(largest, Difference(shown_[i], commands[i]));
        if (!(largest < 1.0f)) return FrameChange::Visible;
    }
    return largest > 0.0f ? FrameChange::Slight : FrameChange::None;
}

void ShownFrame::Remember(std::span<const DrawCommand> commands) {
    shown_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Shown& shown = shown_[i];
        shown.command = commands[i];
        shown.command.picture = {};
        shown.command.text = nullptr;
        shown.command.object = nullptr;
        shown.picture.assign(commands[i].picture);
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
    known_ = true;
}

void ShownFrame::Forget() { known_ = false; }

}  // namespace crumb
