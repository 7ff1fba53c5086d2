#pragma once

#include "board/BoardLevel.h"
#include "board/BoardSettings.h"
#include "board/BoardSnapshot.h"
#include "board/BoardServices.h"
#include "engine/Random.h"
#include "board/SwapListing.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One level played on the real board engine, headless. This is the only place
// the play tools touch the board: the protocol and the bots talk to a session,
// so when the board's time or touch entry changes only this file follows.

namespace crumb {

class Board;

enum class SessionTouch { Down, Drag, Up };

// How a run ended.
enum class RunOutcome {
    Idle,     // the board waits for the player's next swap
    Ended,    // the win or lose popup is open: the level is over
    Stuck,    // nothing is pending, yet the board neither waits nor has ended
    TimedOut  // still busy when the time given ran out
};
const char* OutcomeName(RunOutcome outcome);

class BoardSession {
public:
    BoardSession();
    ~BoardSession();
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    // Loads "Levels/<number>" from the asset root and starts it. On failure
    // the previous game (if any) goes on and the answer says why.
    std::optional<std::string> LoadLevel(int number, std::uint64_t seed);
    // The same from a level document given as text.
    std::optional<std::string> LoadLevelText(const std::string& text, std::uint64_t seed);
    // Starts a level already read (the bots load once and play many games).
    void Start(const BoardLevel& level, std::uint64_t seed);

    // The board at rest (RunUntilIdle gave Idle), and a fresh board put in
    // its place that plays on exactly as this one would. Restoring with a
    // seed deals the pieces still to come from a generator of its own: a
    // trial game that must not know what the real one will bring.
    BoardSnapshot Snapshot() const;
    void Restore(const BoardSnapshot& snapshot);
    void Restore(const BoardSnapshot& snapshot, std::uint64_t seed);

    // The board's settings for the next Start: the game's own, read from the
    // settings file when the session is made; a test may change single values.
    const BoardSettings& Settings() const { return settings_; }
    void SetSettings(const BoardSettings& settings) { settings_ = settings; }

    bool Loaded() const { return board_ != nullptr; }
    int Rows() const;
    int Columns() const;
    bool Inside(int row, int column) const;

    // The finger at the centre of a cell; the board takes it in the next frame,
    // which this runs. Cells must be inside the board.
    void Touch(SessionTouch kind, int row, int column);
    // Down on one cell, drag onto the other, release: what a player's swap is.
    void Swap(int row, int column, int toRow, int toColumn);

    // Fast play (over the ticks in which nothing is due) until the board waits
    // for the player, the level ends, or `maxSeconds` of game time pass.
    RunOutcome RunUntilIdle(double maxSeconds);
    void RunFor(double seconds);

    // The swaps the board would accept now (ListSwaps), none while it is busy.
    std::vector<SwapOption> SwapOptions() const;
    // The same into `out`, whose storage a caller keeps from move to move;
    // all of them, or only the best.
    void SwapOptions(std::vector<SwapOption>& out, SwapsKept kept = SwapsKept::All) const;

    int MovesLeft() const;
    // Target slot 1..4: its kind and amount as the level sets it, and what is still missing.
    LevelTarget Target(int slot) const;
    int TargetLeft(int slot) const;
    int Score() const;
    int Stars() const;
    bool Won() const;
    bool Ended() const;
    std::int64_t Now() const;  // the game's tick
    std::string StateName() const;

    // The whole state: cells, moves, score, targets, stars, board state.
    nlohmann::json Dump() const;

private:
    // A new board of `level` on a new generator, its pieces' storage taken
    // over from the last one; not started.
    void Replace(const BoardLevel& level, std::uint64_t seed);

    struct Outcome;
    std::unique_ptr<Outcome> outcome_;  // receives the board's popups
    std::unique_ptr<Random> random_;
    std::unique_ptr<Board> board_;
    BoardSettings settings_;
    mutable SwapListing listing_;  // scratch of SwapOptions, kept between listings
};

}  // namespace crumb
