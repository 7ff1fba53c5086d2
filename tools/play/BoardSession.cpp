/*
 * Plays a board from code: it builds one from a level or a snapshot, feeds it touches, advances
 * its clock and reads back the result. LoadLevel, LoadLevelText and Restore go through Replace,
 * which renews the board together with its generator and its popup listener. Touch and Swap queue
 * input and step the board, and RunUntilIdle then carries it on until it rests, ends, gets stuck
 * or runs out of time. A board must exist before touching, running, taking a snapshot or dumping;
 * the plain getters such as Score and Rows also answer without one.
 */
#include "tools/play/BoardSession.h"

#include "board/Board.h"
#include "board/GameBoardSettings.h"
#include "level/LevelLoader.h"

#include <array>
#include <string_view>
#include <utility>

namespace crumb {

// The end of a level shows as the win or the lose popup; a session listens to
// the board's popups for nothing else.
struct BoardSession::Outcome final : BoardPopups {
    bool ended = false;
    bool won = false;
    // Other popups leave both flags as they are, so they do not end a run.
    void Open(std::string_view popup) override {
        if (popup == "WinPopup") ended = won = true;
        else if (popup == "LosePopup") ended = true, won = false;
    }
};

const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Idle: return "idle";
    case RunOutcome::Ended: return "ended";
    case RunOutcome::Stuck: return "stuck";
    case RunOutcome::TimedOut: return "timeout";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new outcome lacks a name.
    return "?";
}

BoardSession::BoardSession() : settings_(GameBoardSettings()) {}
// Defined here because destroying the owned Outcome needs its full type, which only this file has.
BoardSession::~BoardSession() = default;

namespace {

// Turns the result of a load into an error text, or nothing on success. The load runs while the
// arguments are evaluated, so LastError is read after it.
std::optional<std::string> ReadInto(LevelLoader& loader, bool loaded) {
    if (loaded) return std::nullopt;
    return loader.LastError().empty() ? std::string("level does not load") : loader.LastError();
}

}  // namespace

std::optional<std::string> BoardSession::LoadLevel(int number, std::uint64_t seed) {
    LevelLoader loader;
    loader.level = number;
    // Returning before Start leaves the previous board, if any, in play after a failed load.
    if (auto error = ReadInto(loader, loader.LoadLevel(false))) return error;
    Start(FromLoader(loader), seed);
    return std::nullopt;
}

std::optional<std::string> BoardSession::LoadLevelText(const std::string& text, std::uint64_t seed) {
    LevelLoader loader;
    if (auto error = ReadInto(loader, loader.LoadLevelText("level text", text))) return error;
    if (loader.row <= 0 || loader.column <= 0) return std::string("level has no cells");
    Start(FromLoader(loader), seed);
    return std::nullopt;
}

void BoardSession::Replace(const BoardLevel& level, std::uint64_t seed) {
    // The old board goes first: it refers to the generator and the popups.
    // Its pieces' storage serves the next board.
    Board::PoolBlocks pool = board_ ? board_->TakePool() : Board::PoolBlocks{};
    board_.reset();
    // A fresh listener clears the ended and won flags of the previous game. It and the generator
    // must exist before the board, which is given both.
    outcome_ = std::make_unique<Outcome>();
    random_ = std::make_unique<Random>(seed);
    BoardServices services;
    services.popups = outcome_.get();
    board_ = std::make_unique<Board>(level, settings_, *random_, services);
    // Handed over before Start or a snapshot fills the board, so that the old storage is there for
    // the new pieces.
    board_->AdoptPool(std::move(pool));
}

void BoardSession::Start(const BoardLevel& level, std::uint64_t seed) {
    Replace(level, seed);
    board_->Start();
}

LevelTarget BoardSession::Target(int slot) const {
    return board_->Level().Target(slot);
}
int BoardSession::TargetLeft(int slot) const { return board_->TargetLeft(slot); }

BoardSnapshot BoardSession::Snapshot() const { return BoardSnapshot::Take(*board_); }

void BoardSession::Restore(const BoardSnapshot& snapshot) {
    // Replace does not start the board; the snapshot sets its state instead. The seed 0 only
    // serves to construct the generator.
    Replace(snapshot.LaidOut(), 0);
    snapshot.Restore(*board_);
}

void BoardSession::Restore(const BoardSnapshot& snapshot, std::uint64_t seed) {
    // Reseeding comes last, so draws from here on follow the given seed whatever the restore did.
    // The generator is assigned in place because the board refers to that object.
    Restore(snapshot);
    *random_ = Random(seed);
}

int BoardSession::Rows() const { return board_ ? board_->Rows() : 0; }
int BoardSession::Columns() const { return board_ ? board_->Columns() : 0; }
bool BoardSession::Inside(int row, int column) const {
    // Without a board both sizes are 0, so no cell is inside.
    return row >= 0 && column >= 0 && row < Rows() && column < Columns();
}

void BoardSession::Touch(SessionTouch kind, int row, int column) {
    // Indexed by the value of SessionTouch, so the two enumerations must be kept in step here.
    static constexpr std::array kKinds{TouchKind::Down, TouchKind::Move, TouchKind::Up};
    const Vec3 world = board_->NodeLocalPosition(row, column);
    // The touch is stamped with the current tick and one step follows at once, so successive
    // touches fall in successive steps.
    board_->QueueTouch({board_->Now(), kKinds[static_cast<std::size_t>(kind)], world});
    board_->Step();
}

// Takes three steps and does not wait for the outcome; RunUntilIdle plays out what the swap sets
// off.
void BoardSession::Swap(int row, int column, int toRow, int toColumn) {
    Touch(SessionTouch::Down, row, column);
    Touch(SessionTouch::Drag, toRow, toColumn);
    Touch(SessionTouch::Up, toRow, toColumn);
}

RunOutcome BoardSession::RunUntilIdle(double maxSeconds) {
    const Tick limit = board_->Now() + TicksFor(maxSeconds);
    // One frame at least, so touches queued for now are taken.
    board_->Step();
    for (;;) {
        // Tested before Idle, so a finished level that has come to rest reports Ended.
        if (outcome_->ended) return RunOutcome::Ended;
        if (board_->Idle()) return RunOutcome::Idle;
        // A negative tick means nothing is scheduled though the board is not idle, so waiting
        // longer would not help.
        const Tick due = board_->NextDueTick(limit);
        if (due < 0) return RunOutcome::Stuck;
        // With a limit of tick 400, something due at 160 is jumped to and stepped, while something
        // due at 400 or 450 runs the clock to 400 and times out.
        if (due >= limit) {
            board_->RunUntilTick(limit);
            return RunOutcome::TimedOut;
        }
        board_->JumpAndStep(due);
    }
}

void BoardSession::RunFor(double seconds) {
    if (seconds > 0) board_->RunUntilTick(board_->Now() + TicksFor(seconds));
}

std::vector<SwapOption> BoardSession::SwapOptions() const {
    std::vector<SwapOption> options;
    SwapOptions(options);
    return options;
}

void BoardSession::SwapOptions(std::vector<SwapOption>& out, SwapsKept kept) const {
    // Cleared even when nothing is listed, so a missing or busy board leaves an empty list, not
    // stale swaps. Callers can pass the same vector again to reuse its storage.
    out.clear();
    if (board_ && board_->Idle()) listing_.List(*board_, out, kept);
}

int BoardSession::MovesLeft() const { return board_ ? board_->moveLeft : 0; }
int BoardSession::Score() const { return board_ ? board_->score : 0; }
int BoardSession::Stars() const { return board_ ? board_->star : 0; }
bool BoardSession::Won() const { return outcome_ && outcome_->ended && outcome_->won; }
bool BoardSession::Ended() const { return outcome_ && outcome_->ended; }
std::int64_t BoardSession::Now() const { return board_ ? board_->Now() : 0; }

std::string BoardSession::StateName() const {
    static constexpr std::array<const char*, 6> kNames{"PREPARING_LEVEL", "WAITING_USER_SWAP", "PRE_WIN_AUTO_PLAYING",
                                                       "OPENING_POPUP", "NO_MATCHES_REGENERATING", "DESTROYING_ITEMS"};
    if (!board_) return "NONE";
    // A negative state would become a huge index, so the one comparison below covers both ends of
    // the table.
    const auto k = static_cast<std::size_t>(board_->state);
    return k < kNames.size() ? kNames[k] : "UNKNOWN";
}

nlohmann::json BoardSession::Dump() const {
    using nlohmann::json;
    const Board& board = *board_;
    // Cells are listed row by row: with 9 columns, row 2, column 3 is entry 2 * 9 + 3 = 21.
    json cells = json::array();
    for (int i = 0; i < board.Rows(); ++i)
        for (int j = 0; j < board.Columns(); ++j) {
            const Node& node = *board.GetNode(i, j);
            // A cell without a piece is written as item 0.
            cells.push_back({{"row", i},
                             {"column", j},
                             {"tile", static_cast<int>(node.tile.type)},
                             {"waffle", static_cast<int>(node.waffle.type)},
                             {"item", node.item ? static_cast<int>(node.item->type) : 0},
                             {"cage", static_cast<int>(node.cage.type)}});
        }
    json targets = json::array();
    // Slots count from 1, and all four are written, whether or not the level uses them.
    for (int slot = 1; slot <= 4; ++slot) {
        const LevelTarget t = board.Level().Target(slot);
        targets.push_back({{"slot", slot},
                           {"type", static_cast<int>(t.type)},
                           {"color", t.color},
                           {"amount", t.amount},
                           {"left", board.TargetLeft(slot)}});
    }
    return {{"level", board.Level().level},
            {"rows", board.Rows()},
            {"columns", board.Columns()},
            {"state", StateName()},
            {"tick", board.Now()},
            {"moves", board.moveLeft},
            {"score", board.score},
            {"stars", board.star},
            {"ended", Ended()},
            {"won", Won()},
            {"targets", std::move(targets)},
            {"cells", std::move(cells)}};
}

}  // namespace crumb
