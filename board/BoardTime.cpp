// The board's tick: input, movements and their callbacks, routines, fast play.
#include "board/Board.h"

#include <algorithm>
#include <cmath>

namespace crumb {

void Board::Step() {
    clock_.SetPhase(Phase::Input);
    TakeInput();
    for (Phase phase : {Phase::FixedStep, Phase::Update, Phase::Routines, Phase::Tweens, Phase::EndOfFrame}) {
        clock_.SetPhase(phase);
        if (phase == Phase::Update) {
            TouchEntry();
            // Dragged pieces follow the finger; without new input they have
            // nothing to do, so idle ticks stay empty.
            if (touchMoved_ || touchDown_)
                for (std::size_t k = 0; k < dragging_.size(); ++k) ItemUpdate(*dragging_[k]);
        }
        while (clock_.HasDue(phase)) {
            const BoardEvent event = clock_.PopDue();
            switch (event.kind) {
            case EventKind::ResumeRoutine: routines_.Resume(event.index, event.generation); break;
            case EventKind::TweenStart:
            case EventKind::TweenComplete: OnMotionEvent(event); break;
            case EventKind::CopyLanded: OnCopyLanded(event); break;
            }
        }
    }
    clock_.SetPhase(Phase::Done);
    routines_.CollectFinished();
    std::erase_if(dragging_, [](const Item* item) { return !item->drag; });
    clock_.Advance();
}

Tick Board::NextDueTick() const {
    Tick due = clock_.NextDueTick();
    if (inputNext_ < input_.size()) {
        const Tick touch = std::max(input_[inputNext_].tick, clock_.Now());
        due = due < 0 ? touch : std::min(due, touch);
    }
    return due < 0 ? -1 : std::max(due, clock_.Now());
}

bool Board::JumpAndStep() {
    const Tick due = NextDueTick();
    if (due < 0) return false;
    clock_.JumpTo(due);
    Step();
    return true;
}

void Board::RunUntilTick(Tick tick) {
    for (Tick due = NextDueTick(); due >= 0 && due < tick; due = NextDueTick()) JumpAndStep();
    clock_.JumpTo(tick);
}

bool Board::Idle() const {
    return clock_.Empty() && inputNext_ >= input_.size() && destroyingItems == 0 && droppingItems == 0 &&
           flyingItems == 0 && matching == 0 && !lockSwap && state == GAME_STATE::WAITING_USER_SWAP;
}

// ---- Movements ----

void Board::StartMotion(Item& item, MotionTag tag, std::span<const Vec3> points, float seconds) {
    Motion& m = item.motion_;
    const Vec3 from = item.Position();
    m.points.assign(points.begin(), points.end());
    if (m.points.empty()) m.points.push_back(from);
    if (tag != MotionTag::Drop || item.dropPath.size() < 2) m.points.insert(m.points.begin(), from);
    m.begin = clock_.NextTickFor(Phase::Tweens);
    m.end = m.begin + TicksFor(seconds);
    m.active = true;
    item.rest_ = m.points.back();

    BoardEvent start;
    start.tick = m.begin;
    start.phase = Phase::Tweens;
    start.kind = EventKind::TweenStart;
    start.tag = static_cast<std::uint8_t>(tag);
    start.index = item.slot;
    start.generation = item.generation;
    clock_.Schedule(start);
    BoardEvent end = start;
    end.tick = m.end;
    end.kind = EventKind::TweenComplete;
    clock_.Schedule(end);
}

void Board::StartMotionTo(Item& item, MotionTag tag, Vec3 to, float seconds) {
    const Vec3 points[] = {to};
    StartMotion(item, tag, points, seconds);
}

void Board::StartScale(Item& item, MotionTag tag, float toScale, float seconds) {
    item.scale = toScale;
    BoardEvent start;
    start.tick = clock_.NextTickFor(Phase::Tweens);
    start.phase = Phase::Tweens;
    start.kind = EventKind::TweenStart;
    start.tag = static_cast<std::uint8_t>(tag);
    start.index = item.slot;
    start.generation = item.generation;
    clock_.Schedule(start);
    BoardEvent end = start;
    end.tick = start.tick + TicksFor(seconds);
    end.kind = EventKind::TweenComplete;
    clock_.Schedule(end);
}

void Board::OnMotionEvent(const BoardEvent& event) {
    if (event.index >= pool_.size()) return;
    Item& item = pool_[event.index];
    // A movement whose piece has gone is dropped silently.
    if (!item.alive || item.generation != event.generation) return;
    const auto tag = static_cast<MotionTag>(event.tag);
    const bool start = event.kind == EventKind::TweenStart;
    if (!start && item.motion_.active && item.motion_.end <= clock_.Now() && tag != MotionTag::Destroy &&
        tag != MotionTag::Grow)
        item.motion_.active = false;
    switch (tag) {
    case MotionTag::Swap: start ? OnStartSwap(item) : OnCompleteSwap(item); break;
    case MotionTag::SwapBack: start ? OnStartSwapBack(item) : OnCompleteSwapBack(item); break;
    case MotionTag::Destroy: start ? OnStartDestroy(item) : OnCompleteDestroy(item); break;
    case MotionTag::Drop:
        if (!start) OnCompleteDrop(item);
        break;
    case MotionTag::Grow:
        if (!start) CompleteChangeToBig(item);
        break;
    case MotionTag::SwapPartner:
    case MotionTag::Plain: break;
    }
}

// ---- Input ----

void Board::QueueTouch(TouchEvent event) {
    // Kept in tick order; events of one tick keep the order they came in.
    auto at = std::upper_bound(input_.begin() + static_cast<std::ptrdiff_t>(inputNext_), input_.end(), event.tick,
                               [](Tick tick, const TouchEvent& e) { return tick < e.tick; });
    input_.insert(at, event);
}

void Board::TakeInput() {
    touchDown_ = touchUp_ = touchMoved_ = false;
    while (inputNext_ < input_.size() && input_[inputNext_].tick <= clock_.Now()) {
        const TouchEvent& e = input_[inputNext_++];
        touchPosition_ = e.world;
        touchMoved_ = true;
        if (e.kind == TouchKind::Down) {
            touchDown_ = true;
            touchHeld_ = true;
        } else if (e.kind == TouchKind::Up) {
            touchUp_ = true;
            touchHeld_ = false;
        }
    }
    if (inputNext_ == input_.size() && inputNext_ > 0) {
        input_.clear();
        inputNext_ = 0;
    }
}

Item* Board::PieceAt(Vec3 world) {
    if (nodes.empty()) return nullptr;
    const Vec3 first = NodeLocalPosition(0, 0);
    const int j = static_cast<int>(std::lround((world.x - first.x) / NodeSize()));
    const int i = static_cast<int>(std::lround((first.y - world.y) / NodeSize()));
    // The collider of a piece is its cell's square around where it stands now;
    // look at the cell under the point and its neighbours.
    const float half = NodeSize() * 0.5f;
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) {
            Node* node = GetNode(i + di, j + dj);
            if (!node || !node->item) continue;
            const Vec3 p = node->item->Position();
            if (std::fabs(p.x - world.x) <= half && std::fabs(p.y - world.y) <= half) return node->item;
        }
    return nullptr;
}

void Board::TouchEntry() {
    if (!touchDown_ && !touchUp_) return;
    if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap || moveLeft < 1 || settings_.touchIsSwallowed) return;
    Item* piece = PieceAt(touchPosition_);
    if (booster != BOOSTER_TYPE::NONE) return;  // the boosters take their touches themselves (later)
    if (touchDown_) {
        if (!piece || !piece->Movable()) return;
        piece->drag = true;
        piece->mousePostion = GetMousePosition();
        piece->deltaPosition = {};
        if (std::find(dragging_.begin(), dragging_.end(), piece) == dragging_.end()) dragging_.push_back(piece);
        movingGingerbread = generatingGingerbread = skipGenerateGingerbread = false;
    } else if (touchUp_ && piece) {
        piece->drag = false;
        piece->swapDirection = {};
    }
}

}  // namespace crumb
