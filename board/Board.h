#pragma once

#include "board/BonusState.h"
#include "board/BoardClock.h"
#include "board/BoardLevel.h"
#include "board/BoardServices.h"
#include "board/BoardSettings.h"
#include "board/BoardSlide.h"
#include "board/CascadeRowRuns.h"
#include "board/CopyFlights.h"
#include "board/CountedKinds.h"
#include "board/Gravity.h"
#include "board/HintSearch.h"
#include "board/Item.h"
#include "board/MatchTable.h"
#include "board/PieceMotions.h"
#include "board/PiecePool.h"
#include "board/RainbowHolds.h"
#include "board/RunSearch.h"
#include "board/TouchQueue.h"
#include "board/Node.h"
#include "board/CellRows.h"
#include "engine/FrameSystem.h"
#include "engine/Game.h"
#include "engine/GameTime.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The board engine: the grid of one level, matching, swapping, the cascade,
// the special effects, gravity and refill, targets, score and the play state.
// It runs headless on the engine's time line: its routines run on the game's
// scheduler, its touch entry and its movements are frame systems of the game.
// The level screen draws what it holds and implements the outward calls
// (BoardServices).

namespace crumb {

class Booster;

// Where the star of the end-of-level bonus is at progress t (0..1) of its
// flight: an arc bulging one unit up and to the right.
Vec3 BonusStarArc(Vec3 from, Vec3 to, float t);

class Board final : TouchQueue::Listener, PieceMotions::Listener {
public:
    // A board with a headless game of its own (tools, bots, tests).
    Board(BoardLevel level, BoardSettings settings, Random& random, BoardServices services = {});
    // A board that joins `game` (the level screen); the game must outlive it.
    Board(Game& game, BoardLevel level, BoardSettings settings, Random& random, BoardServices services = {});
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // ---- The record of the board (names as the level screen knows them) ----
    std::vector<Node> nodes;
    // The play state, read-only: it changes only through the board's rules
    // and the operations below, each change checked against the table of
    // changes the rules make (StateChangeAllowed).
    const GAME_STATE& state = state_;
    bool lockSwap = false;
    int moveLeft = 0;
    int dropTime = 0;
    int score = 0;
    int star = 0;
    bool isNewStar = false;
    int target1Left = 0, target2Left = 0, target3Left = 0, target4Left = 0;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    int destroyingItems = 0;
    int droppingItems = 0;
    int flyingItems = 0;
    int matching = 0;
    bool movingGingerbread = false, generatingGingerbread = false, skipGenerateGingerbread = false;
    bool showingInspiringPopup = false;
    int skipGingerbreadCount = 0;
    std::vector<ItemRef> changingList;
    std::vector<ItemRef> sameColorList;
    ItemRef touchedItem;
    ItemRef swappedItem;
    // Hints: the pieces of the hint found last, and the guards that keep one
    // check and one display running.
    std::vector<ItemRef> hintItems;
    int checkHintCall = 0;
    int showHintCall = 0;
    // Boosters: the first piece chosen for the oven, and the bar (if any).
    ItemRef ovenTouchItem;
    Booster* boosterBar = nullptr;

    // ---- Start of the level ----
    // Builds the board and starts the opening popup sequence.
    void Start();
    // The pool's storage handed from a finished board to the next, so that a
    // run of games makes its pieces once. A board that gives its pool away is
    // only destroyed after; one takes a pool before it makes any piece.
    using PoolBlocks = PiecePool::Blocks;
    PoolBlocks TakePool();
    void AdoptPool(PoolBlocks blocks);
    void GenerateBoard();
    void GenerateTileLayer();
    void GenerateTileBorder();
    void GenerateWaffleLayer();
    void GenerateItemLayer();
    void GenerateCageLayer();
    void GenerateCollectibleBoxByColumn();
    void GenerateCollectibleBoxByNode();
    void BeginBooster();
    // Recolours random cookies until no line of three is left. Returns false
    // (and logs) when the layout cannot get there within a bound.
    bool GenerateNoMatches();

    // ---- Geometry and queries ----
    int NodeOrder(int i, int j) const { return i * level_.column + j; }
    // Asked for every neighbour in every search: kept inline. Null outside
    // the cells laid out (all of them before the board is generated).
    Node* GetNode(int row, int column) {
        if (row < 0 || column < 0 || row >= laidRows_ || column >= laidColumns_) return nullptr;
        return &nodes[static_cast<std::size_t>(NodeOrder(row, column))];
    }
    const Node* GetNode(int row, int column) const {
        if (row < 0 || column < 0 || row >= laidRows_ || column >= laidColumns_) return nullptr;
        return &nodes[static_cast<std::size_t>(NodeOrder(row, column))];
    }
    static constexpr float NodeSize() { return 0.96f; }
    Vec3 NodeLocalPosition(int i, int j) {
        if (!firstNodeKnown_) {
            firstNodePosition_ = CalculateFirstNodePosition();
            firstNodeKnown_ = true;
        }
        return {firstNodePosition_.x + static_cast<float>(j) * NodeSize(),
                firstNodePosition_.y - static_cast<float>(i) * NodeSize(), 0.0f};
    }
    Vec3 CalculateFirstNodePosition() const;
    std::vector<Item*> GetListItems() const;
    Vec3 ColumnFirstItemPosition(int i, int j);
    int Rows() const { return level_.row; }
    int Columns() const { return level_.column; }
    const BoardLevel& Level() const { return level_; }
    const BoardSettings& Settings() const { return settings_; }
    BoardSettings& Settings() { return settings_; }
    Random& Rng() { return random_; }
    Help& TutorialHelp() { return *services_.help; }

    // ---- Matching ----
    // Every change to a cell's piece that a search could see (the piece in
    // it, and the piece's kind, colour and breaking) is noted here; the
    // setters of Node and Item do it.
    void CellChanged(const Node& node) { runs_.Changed(node.i, node.j); }
    void PieceChanged(const Item& piece) {
        if (piece.node && piece.node->item == &piece) CellChanged(*piece.node);
    }
    // The bitboards of what the cells hold (a bit mask per row and per
    // column), up to date.
    const CellRows& CellRecord() const { return runs_.Cells(*this); }
    // The run through `node`'s piece (empty when shorter than `matches`).
    void FindMatches(const Node& node, FIND_DIRECTION direction, int matches, MatchList& out) const;
    void GetMatches(FIND_DIRECTION direction, int matches, MatchTable& out) const;
    // True when it stopped at the piece it made an X breaker.
    bool SetBombBreakerOrXBreakerCombine(const MatchTable& lists);
    void SetColRowBreakerCombine(std::span<Item* const> combine);
    void SetRainbowCombine(std::span<Item* const> combine);

    // ---- Swapping ----
    void ItemUpdate(Item& item);
    void SwapDirection(Item& item, Vec3 delta);
    bool CheckHelpSwapable(const Item& item, SWAP_DIRECTION direction) const;
    // The two cells (board order) of the one swap a tutorial step allows, for
    // the tutorial to point at; none where the step allows any swap.
    static std::optional<std::array<int, 2>> TaughtSwap(int level, int step);
    void Swap(Item& item, bool forced);
    void SwapItem(Item& a);
    void SwapItemBack(Item& a);

    // ---- Cascade and destruction ----
    void FindMatches();  // starts a cascade routine
    Routine DestroyMatches(RoutineName = "Board.DestroyMatches");
    void Destroy(Item& item, bool forced);
    void DestroyNeighborItems(Item& item);

    // ---- Special effects ----
    void ItemAround(const Node& node, std::vector<Item*>& out) const;
    void XCrossItems(const Node& node, std::vector<Item*>& out) const;
    void ColumnItems(int column, std::vector<Item*>& out) const;
    void RowItems(int row, std::vector<Item*>& out) const;
    void DestroyItemsSameColor(int color);
    void ChangeItemsType(int color, ITEM_TYPE changeToType);
    void DoubleRainbowDestroy();
    void RainbowDestroy(Item* thisItem, Item* otherItem);
    void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void ChangeToBig(Item& item);

    // ---- Gravity and refill (Gravity) ----
    void Drop() { gravity_.Drop(); }
    void SetDropTargets() { gravity_.SetDropTargets(); }
    void GenerateNewItems(bool IsDrop, Vec3 pos) { gravity_.GenerateNewItems(IsDrop, pos); }
    void Move() { gravity_.Move(); }
    void DropItems() { gravity_.DropItems(); }
    void ItemDrop(Item& item) { gravity_.ItemDrop(item); }

    // ---- Targets, score and state ----
    void CollectItem(Item& item);
    void CollectWaffle(const Node& node);
    void CollectCage(const Node& node);
    void CheckMission(const Item& item);
    bool IsLevelCompleted() const;
    int& TargetLeft(int slot);  // 1..4
    int TargetLeft(int slot) const;
    const std::vector<FlyingCopy>& FlyingCopies() const { return copies_.All(); }

    // ---- Obstacles and collectibles ----
    void DestroyMarshmallow(Item& item);
    void DestroyChocolate(Item& item);
    void DestroyRockCandy(Item& item);
    bool CheckGenerateMarshmallow() const;
    int MarshmallowOnBoard() const;
    // The collectibles the refill may bring in (empty when none may enter).
    std::vector<ITEM_TYPE> CheckGenerateCollectible() const;
    void CheckGenerateCollectible(std::vector<ITEM_TYPE>& out) const;
    int CollectibleOnBoard(int color) const;  // colour 0: of any number
    static ITEM_TYPE ColorToCollectible(int color);
    bool CollectCollectible();
    bool IsGingerbreadTarget() const;
    std::vector<Item*> GingerbreadOnBoard() const;
    bool GenerateGingerbread();
    bool MoveGingerbread();
    Item* GetUpperItem(const Node& node) const;

    // ---- End of the level ----
    std::vector<Item*> GetRandomItems(int number);
    std::vector<Item*> GetAllSpecialItems() const;
    // Counts the stars of a won level and reports it.
    void SaveLevelInfo();
    int StarsFor(int points) const;
    // The level as it stands, reported as won or lost.
    LevelResult Result(bool won) const;

    // ---- What the screens ask of the play state ----
    // Lays nothing out: the board, already laid out by the caller, waits for
    // the first move at once, without the opening popup (tools, benchmarks).
    void BeginPlay();
    // Keep playing after a loss: `moves` more, the board waits for the player
    // again and the hint check starts over (a dead board is recoloured).
    // False, and nothing changes, unless the level stands lost.
    bool ContinueAfterLoss(int moves);
    // A booster purchase popup opened from the bar has bought or closed: the
    // board waits for the player again. False unless one was open.
    bool ResumeAfterPurchase();
    bool Lost() const { return lost_; }
    // A rainbow's routine is still working through its list.
    bool RainbowRoutineRunning() const { return rainbowHolds_.Any(); }
    // A tap during the end-of-level bonus: the rest of it runs at once (no
    // pauses, no popups but the win popup). False when no bonus is running.
    bool FastForwardBonus();
    bool BonusRunning() const { return bonus_.Running(); }
    // Whether the rules change the play state from `from` to `to`.
    static bool StateChangeAllowed(GAME_STATE from, GAME_STATE to);

    // The in-level settings button. It is refused while a move is being
    // resolved (lockSwap), so a popup can never swallow the end-of-turn
    // decision of the last move: the check always finds the state it left.
    bool OpenSettings();
    void CloseSettings();

    // ---- Hints and dead boards ----
    void Hint();  // starts a check
    Routine CheckHint(RoutineName = "Board.CheckHint");
    Routine ShowHint(RoutineName = "Board.ShowHint");
    void HideHint();
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    std::vector<int>& Shuffle(std::vector<int>& list);
    void NoMoveRegenerate();
    // The three searches in their order of preference; fills hintItems.
    bool FindHint();
    // What the hint keeps from turn to turn, which a board taken up again
    // from a snapshot must keep too: the generator of its colour order, and
    // whether a regeneration gave up (no more until a booster changes the board).
    struct HintMemory {
        Random random;
        bool regenerationGaveUp = false;
    };
    HintMemory KeptByHint() const { return hint_; }
    void KeepForHint(const HintMemory& memory) { hint_ = memory; }
    // How far the board object stands off its place along x (the slide out
    // and back around a regeneration), at the board's current tick.
    float OffsetX() const { return slide_.OffsetAt(Now()); }

    // ---- Boosters ----
    void DestroyBoosterItems(Item* boosterItem);
    void DestroySingleBooster(Item& boosterItem);
    Routine DestroyRowBooster(ItemRef boosterItem, RoutineName = "Board.DestroyRowBooster");
    Routine DestroyColumnBooster(ItemRef boosterItem, RoutineName = "Board.DestroyColumnBooster");
    Routine DestroyRainbowBooster(ItemRef boosterItem, RoutineName = "Board.DestroyRainbowBooster");
    Routine DestroyOvenBooster(ItemRef boosterItem, RoutineName = "Board.DestroyOvenBooster");
    // The player's booster stocks (none without the service).
    BoosterStocks& Stocks() const { return *services_.stocks; }
    // Takes one of the booster's stock (none below zero) and counts the
    // daily mission of its use; false when there was none to take.
    bool SpendBooster(BOOSTER_TYPE type);

    // ---- Time and input ----
    // The board's work happens inside the game's frames (Game::Frame): queued
    // touches and the touch entry in the input phase, its routines with the
    // game's, the movements' start and end callbacks in the tweens phase.
    // Now() is the tick of the latest frame; between frames, the frames done.
    // These drive the game the board runs in, as BoardClock describes: one
    // frame, never skipped; the tick before the next frame with work; fast
    // play to it; every frame with work up to a tick.
    void Step() { clock_.Step(); }
    Tick NextDueTick() { return clock_.NextDueTick(); }
    Tick NextDueTick(Tick limit) { return clock_.NextDueTick(limit); }
    bool JumpAndStep() { return clock_.JumpAndStep(); }
    void JumpAndStep(Tick due) { clock_.JumpAndStep(due); }
    void RunUntilTick(Tick tick) { clock_.RunUntilTick(tick); }
    // Fast play until the board waits for the player again; false if it still
    // does not after `maxSeconds` of game time.
    bool RunUntilIdle(double maxSeconds = 600.0);
    Tick Now() const { return game_.time().tick(); }
    float Time() const { return static_cast<float>(game_.time().time()); }
    // A touch stamped `tick` is taken by the first frame after that tick.
    void QueueTouch(BoardTouch event);
    bool Idle() const;  // nothing scheduled, nothing moving, waiting for the player
    Game& GameRuntime() { return game_; }
    // The board's live routines as the scheduler lists them.
    std::vector<std::string> RoutineListing() const;
    bool HasRoutines() const { return routines_.first >= 0; }

    // ---- What the cells, the pieces and the booster bar ask of the board ----
    // A piece as new from the pool, alive on this board.
    Item* NewItem();
    // A piece made as an obstacle: counted, and a marshmallow listed.
    void NoteObstacle(Item& piece);
    // The level's random cookie, drawn from tickets laid out on first use.
    ITEM_TYPE DrawCookie();
    BoardAudio& Audio() const { return *services_.audio; }
    BoardEffects& Effects() const { return *services_.effects; }
    RoutineHandle StartRoutine(Routine routine);
    // The piece stops counting as breaking once a breaking's time is over.
    Routine ResetDestroying(ItemRef item, RoutineName = "Board.ResetDestroying");
    // The cell a piece would slide into `node` from, or null; and the path
    // of the cells a piece from `from` passes on its way down.
    Node* SourceNode(const Node& node) { return gravity_.SourceNode(node); }
    void MovePath(const Node& from, std::vector<Vec3>& path) { gravity_.MovePath(from, path); }
    // The booster bar opens a purchase popup: it holds the turn until
    // ResumeAfterPurchase.
    void OpenPurchase(std::string_view popup);

private:
    friend struct BoardTesting;  // tests that set a situation up directly

    // The one place the play state changes.
    void SetState(GAME_STATE to);
    GAME_STATE state_ = GAME_STATE::PREPARING_LEVEL;
    int laidRows_ = 0, laidColumns_ = 0;  // the cells in `nodes`
    bool lost_ = false;           // the lose popup's choices are open
    bool purchaseOpen_ = false;   // a booster purchase popup holds the turn

    struct Joined {
        Game* game;
    };
    Board(Joined joined, BoardLevel level, BoardSettings settings, Random& random, BoardServices services);

    // The frames that take touches, and the moments of the pieces' movements.
    void OnTouchFrame(Tick tick) override;
    void OnMotionMoment(const MotionEvent& moment) override;
    void StopRoutine(RoutineHandle handle);

    // Pool
    void RemoveItem(Item& item);

    void OnStartSwap(Item& a);
    void OnCompleteSwap(Item& a);
    void OnStartSwapBack(Item& a);
    void OnCompleteSwapBack(Item& a);
    void StartSwapBack(Item& a);
    void ApplySwapMarking(Item& a, Item& b, int nA, int nB);
    void OnStartDestroy(Item& item);
    void OnCompleteDestroy(Item& item);
    void OnCompleteDrop(Item& item);
    void CompleteChangeToBig(Item& item);

    // Explosions
    void FireExplosion(Item& item);
    void PlainExplosion(Item& item);
    void DestroyArea(const std::vector<Item*>& area);
    void ColumnDestroy(Item& item, int col);
    void RowDestroy(Item& item, int row);
    void ColumnBreakerExplosion(Item& item);
    void RowBreakerExplosion(Item& item);
    void BigColumnBreakerExplosion(Item& item);
    void BigRowBreakerExplosion(Item& item);
    void CrossBreakerExplosion(Item& item);
    void XBreakerExplosion(Item& item);
    void BombBreakerExplosion(Item& item);
    void RainbowExplosion(Item& item);
    void DestroySameColorList();
    void DestroyChangingList();
    Routine StartDestroySameColorList(RoutineName = "Board.StartDestroySameColorList");
    Routine StartDestroyChangingList(RoutineName = "Board.StartDestroyChangingList");
    Routine DestroyWholeBoard(RoutineName = "Board.DestroyWholeBoard");

    // The most waves the cascades of one turn may run; see DestroyMatches.
    static constexpr int kLongestCascade = 200;
    void EndRunawayCascade();
    bool cascadeRanAway_ = false;
    std::optional<CookieTickets> cookieTickets_;

    // Obstacle helpers
    bool HitsNoNeighbors(const Item& item) const;
    void HitNeighbors(Item& item, std::span<const ItemGroup> kinds);
    bool AtExit(const Node& node) const;
    void ClimbOver(Item& gingerbread, Item& upper);
    void Escape(Item& gingerbread);

    // The whole-board run search keeps its record and scratch between
    // searches; a search changes nothing a caller sees.
    mutable RunSearch runs_;

    // Cascade helpers
    void MarkPass(const MatchTable& pass, std::size_t k, CascadeRowRuns::Pass& rows);
    CascadeRowRuns rowRuns_;
    Routine EndOfTurn(RoutineName = "Board.EndOfTurn");
    bool AnyTargetOpen() const;
    // The slot (1..4) of the first open target that takes a piece of `kind`
    // (and of `color`, for the kinds counted by colour), counted down; 0 when
    // no target takes it.
    int ClaimTarget(TARGET_TYPE kind, int color);
    CountedKinds counted_{level_};
    // The copy of a piece counted in `targetSlot` flies from `from` (see
    // CopyFlights::Start).
    void StartCopy(int targetSlot, Vec3 from, const char* copyName, std::string_view sprite,
                   std::string_view spriteTail, float scale);
    Routine FlyCopy(std::uint32_t slot, RoutineName = "Board.FlyCopy");
    void LaunchCopy(std::uint32_t slot);
    void LandCopy(std::uint32_t slot);
    std::int64_t CurrentFixedStep() const;
    void Lose();

    // Hint helpers
    void StartHintRoutine(Routine routine);
    Routine DeadBoard(RoutineName = "Board.DeadBoard");
    Routine DestroyLine(std::vector<ItemRef> line, RoutineName = "Board.DestroyLine");
    Item* DrawMovableCookie();
    void CompleteBooster();
    // Hint routines are kept apart from the board's own: a board whose only
    // routine is the idle hint cycle waits for the player.
    RoutineOwner hintRoutines_;
    // The colour order of the hint search has its own generator, so that how
    // often the player lets a hint show never changes the pieces dealt next.
    // A regeneration that found no move gives up; the board is not
    // regenerated again until a booster changes it.
    HintMemory hint_{Random{0x48696e74ull}};
    HintSearch hintSearch_;
    bool ColorHint();
    std::vector<int> hintColors_;
    BoardSlide slide_;

    // State routines
    Routine StartTargetPopup(RoutineName = "Board.StartTargetPopup");
    Routine Plus5MovesPopup(RoutineName = "Board.Plus5MovesPopup");
    void ShowInspiringPopup();
    Routine InspiringPopup(int encouraging, RoutineName = "Board.InspiringPopup");
    Routine ShowPopupAds(RoutineName = "Board.ShowPopupAds");
    using BonusStep = BonusState::Step;
    void StartBonus();
    Routine PreWinAutoPlay(BonusStep from, RoutineName = "Board.PreWinAutoPlay");
    void ConvertMovesAtOnce();
    Routine ConvertMovesToBreakers(RoutineName = "Board.ConvertMovesToBreakers");
    Routine FireSpecialItems(RoutineName = "Board.FireSpecialItems");

    // Input
    void TouchEntry();
    Item* PieceAt(Vec3 world);
    Vec3 GetMousePosition() const { return touches_.Position(); }

    BoardLevel level_;
    BoardSettings settings_;
    Random& random_;
    BoardServices services_;
    // Before everything of the board that refers to the game.
    BoardClock clock_;
    Game& game_;
    RoutineOwner routines_;
    TouchQueue touches_{*this};
    PieceMotions motions_{*this, game_, touches_};
    Gravity gravity_{*this, motions_};

    PiecePool pool_;
    // Live pieces made as obstacles (marshmallow, chocolate, rock candy): with
    // none a breaking piece has nothing beside it to hit.
    int obstaclesOnBoard_ = 0;
    CopyFlights copies_;

    Vec3 firstNodePosition_{};
    bool firstNodeKnown_ = false;
    RoutineHandle destroySameColorCor_;
    RoutineHandle destroyChangeListCor_;
    void HoldForRainbow(RainbowHolds::List list);
    void ReleaseForRainbow(RainbowHolds::List list);
    RainbowHolds rainbowHolds_;
    bool settingsOpen_ = false;

    std::vector<Item*> dragging_;

    // Scratch buffers reused by the swap's search and the areas.
    MatchList scratchList_;
    std::vector<Item*> scratchArea_;

    // The do-nothing stand-ins for services that are not given.
    BoardStandIns standIns_;

    // The end-of-level bonus (last: members added here move nothing that
    // every search and frame reads).
    BonusState bonus_;
};

}  // namespace crumb

#include "board/BoardInline.h"
