// The board in the game's frame: touches, movements and their callbacks,
// routines, fast play.
#include "board/Board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace crumb {

// ---- The board's part of the frame ----

// Only a frame that takes a touch does anything (the game passes over the
// others, as the touch system keeps its due tick): a held piece follows the
// finger only when it moves. The pieces let go of meanwhile leave the
// dragged list at the next such frame, before anything reads it; only that
// frame's touch entry can take hold of a piece again.
void Board::OnTouchFrame(Tick tick) {
    std::erase_if(dragging_, [](const Item* item) { return !item->drag; });
    touches_.Take(tick);
    // One finger holds one piece at most. A piece stays held only while its
    // gesture goes on: a release the touch entry does not take (the board
    // was busy) ends it all the same, and so does a new press, or the held
    // piece would follow the next gesture and swap a second time. A piece
    // whose swap is under way finishes it; only its hold ends.
    const auto letGo = [this] {
        for (Item* piece : dragging_) {
            piece->drag = false;
            if (!piece->swapItem) piece->swapDirection = {};
        }
        dragging_.clear();
    };
    if (touches_.Down()) letGo();
    // The touch entry runs here rather than in an Update of its own: nothing
    // between the input phase and the updates (the fixed steps move only the
    // flying copies) changes what it reads. Only a press or a release enters.
    if (touches_.Down() || touches_.Up()) TouchEntry();
    // Dragged pieces follow the finger.
    if (touches_.Moved() || touches_.Down())
        for (std::size_t k = 0; k < dragging_.size(); ++k) ItemUpdate(*dragging_[k]);
    // The finger is off the board once this frame's touches are taken.
    if (!touches_.Held()) letGo();
}

RoutineHandle Board::StartRoutine(Routine routine) { return game_.scheduler().Start(std::move(routine), &routines_); }

void Board::StopRoutine(RoutineHandle handle) { game_.scheduler().Stop(handle); }

std::vector<std::string> Board::RoutineListing() const { return game_.scheduler().Listing(); }

// ---- Fast play ----

bool Board::RunUntilIdle(double maxSeconds) {
    // One frame at least, so touches queued for now are taken.
    Step();
    return clock_.RunUntil([this] { return Idle(); }, maxSeconds);
}

bool Board::Idle() const {
    return !HasRoutines() && motions_.Empty() && !touches_.Pending() && destroyingItems == 0 &&
           droppingItems == 0 && flyingItems == 0 && matching == 0 && !lockSwap &&
           state == GAME_STATE::WAITING_USER_SWAP;
}

// ---- Movements ----

void Board::OnMotionMoment(const MotionEvent& event) {
    Item& item = *event.item;
    // A movement whose piece has gone is dropped silently.
    if (!item.alive || item.generation != event.generation) return;
    const auto tag = static_cast<MotionTag>(event.tag);
    const bool start = event.start;
    if (!start && item.motion_.active && item.motion_.end <= Now() && tag != MotionTag::Destroy &&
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

void Board::OnCompleteDrop(Item& item) {
    if (!item.dropping) return;
    services_.audio->Play("DropAudio");
    item.dropPath.clear();
    --droppingItems;
    item.dropping = false;
    gravity_.SettleAfterFall(item, Now());
}

// ---- Input ----

void Board::QueueTouch(BoardTouch event) { touches_.Queue(event); }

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
    if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap || moveLeft < 1 || settings_.touchIsSwallowed) return;
    Item* piece = PieceAt(touches_.Position());
    if (booster != BOOSTER_TYPE::NONE) {
        if (touches_.Down()) DestroyBoosterItems(piece);
        return;
    }
    if (touches_.Down()) {
        if (!piece || !piece->Movable()) return;
        piece->drag = true;
        piece->mousePostion = GetMousePosition();
        piece->deltaPosition = {};
        if (std::find(dragging_.begin(), dragging_.end(), piece) == dragging_.end()) dragging_.push_back(piece);
        movingGingerbread = generatingGingerbread = skipGenerateGingerbread = false;
    } else if (touches_.Up() && piece) {
        piece->drag = false;
        piece->swapDirection = {};
    }
}

}  // namespace crumb
