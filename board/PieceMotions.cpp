// The pieces' movements and the moments that carry their callbacks.
#include "board/PieceMotions.h"

#include "engine/Game.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace crumb {

PieceMotions::PieceMotions(Listener& listener, Game& game, const FrameSystem& input)
    : listener_(listener), game_(game), input_(input) {
    KeepDueTickAt(queue_.NextTick());
}

void PieceMotions::RunDue(Tick tick) {
    do listener_.OnMotionMoment(queue_.PopDue());
    while (queue_.HasDue(tick));
}

// Between the input system's turn in a frame and this one's, a movement
// begins in this frame's tweens phase; at any other time, in the next.
Tick PieceMotions::NextTick() const {
    const Tick now = game_.time().tick();
    return input_.walkedTick() == now && walkedTick() != now ? now : now + 1;
}

void PieceMotions::Start(Item& item, MotionTag tag, std::span<const Vec3> points, float seconds) {
    Motion& m = item.motion_;
    const Vec3 from = item.PositionAt(game_.time().tick());
    const bool fromHere = tag != MotionTag::Drop || item.dropPath.size() < 2;
    Vec3* out = m.points.Resize((fromHere ? 1 : 0) + std::max<std::size_t>(points.size(), 1));
    if (fromHere) *out++ = from;
    if (points.empty()) *out = from;
    for (const Vec3& point : points) *out++ = point;
    Run(item, tag, seconds);
}

void PieceMotions::StartTo(Item& item, MotionTag tag, Vec3 to, float seconds) {
    StartLine(item, tag, item.PositionAt(game_.time().tick()), to, seconds);
}

void PieceMotions::StartLine(Item& item, MotionTag tag, Vec3 from, Vec3 to, float seconds) {
    item.motion_.points.AssignLine(from, to);
    Run(item, tag, seconds);
}

// Movements come in a few lengths at a time (a wave of pieces breaking, the
// falls of one refill), but a fall's length carries the rounding of the rows
// it spans, so the lengths interleave: the ticks of the last few asked are
// kept, each in a place picked by its bits.
Tick PieceMotions::Ticks(float seconds) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(seconds);
    KnownLength& known = knownLengths_[(bits * 0x9E3779B1u) >> (32 - kKnownLengthBits)];
    if (seconds != known.seconds) known = {seconds, TicksFor(seconds)};
    return known.ticks;
}

void PieceMotions::Run(Item& item, MotionTag tag, float seconds) {
    Motion& m = item.motion_;
    m.begin = NextTick();
    m.end = m.begin + Ticks(seconds);
    m.active = true;
    item.rest_ = m.points.back();
    item.settledIn_ = nullptr;
    Schedule(item, tag, m.begin, m.end);
}

void PieceMotions::StartScale(Item& item, MotionTag tag, float toScale, float seconds) {
    item.scale = toScale;
    const Tick begin = NextTick();
    Schedule(item, tag, begin, begin + Ticks(seconds));
}

// It sets up what Run would and queues the end itself.
void PieceMotions::StartFall(Item& item, Vec3 from, Vec3 to, Tick begin, float seconds) {
    Motion& m = item.motion_;
    m.points.AssignLine(from, to);
    m.begin = begin;
    m.end = begin + Ticks(seconds);
    m.active = true;
    item.rest_ = to;
    item.settledIn_ = nullptr;
    MotionEvent end;
    end.tick = m.end;
    end.item = &item;
    end.generation = item.generation;
    end.start = false;
    end.tag = static_cast<std::uint8_t>(MotionTag::Drop);
    queue_.Schedule(end);
}

namespace {
// Swaps and destructions do something as they begin; the other movements
// only as they end, and a moment with nothing to do would cost a frame.
bool StartHasWork(MotionTag tag) {
    return tag == MotionTag::Swap || tag == MotionTag::SwapBack || tag == MotionTag::Destroy;
}
}  // namespace

void PieceMotions::Schedule(Item& item, MotionTag tag, Tick begin, Tick end) {
    MotionEvent event;
    event.tag = static_cast<std::uint8_t>(tag);
    event.item = &item;
    event.generation = item.generation;
    if (StartHasWork(tag)) {
        event.tick = begin;
        event.start = true;
        queue_.Schedule(event);
    }
    event.tick = end;
    event.start = false;
    queue_.Schedule(event);
}

}  // namespace crumb
