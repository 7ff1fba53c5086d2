/*
 * Keeps a tutorial's progress in one counter, `step`, and one object, `current`. Show looks up the
 * level and the last step in kShowRules: a hit goes through ShowStepIfPlayable to ShowStep, which
 * stores the new number and makes the step's object under this one, and a miss ends the tutorial.
 * Ending goes through SelfDisactive, which calls the board's Hint and switches this object off.
 * Hide and HideOnSwapBack can end it sooner for certain levels. On the map the level check in
 * Awake is skipped, and ShowOnMap and Update tie a step to the level popup instead.
 */
#include "screen/UIHelp.h"

#include "board/Board.h"
#include "board/Node.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "model/Configure.h"
#include "model/ItemRules.h"
#include "screen/HelpSteps.h"
#include "screen/UIBoard.h"
#include "ui/UICanvas.h"

#include <algorithm>
#include <array>
#include <string>

namespace crumb {
namespace {

bool In(std::initializer_list<int> levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// One row reads: at `level`, with `atStep` shown last, show `accessor`. A pair without a row ends
// the tutorial: level 5 has rows for steps 0 and 1, so Show at step 2 finds nothing.
struct ShowRule {
    int level;
    int atStep;
    const char* accessor;
};
// The step the end of a turn brings, by level and the step shown last.
constexpr ShowRule kShowRules[] = {
    {1, 0, "Level1Step1"},  {1, 2, "Level1Step3"},  {2, 0, "Level2Step1"},  {2, 1, "Level2Step2"},
    {2, 2, "Level2Step3"},  {3, 0, "Level3Step1"},  {3, 1, "Level3Step2"},  {3, 2, "Level3Step3"},
    {3, 3, "Level3Step4"},  {3, 4, "Level3Step5"},  {4, 0, "Level4Step1"},  {4, 1, "Level4Step2"},
    {4, 2, "Level4Step3"},  {5, 0, "Level5Step1"},  {5, 1, "Level5Step2"},  {6, 0, "Level6Step1"},
    {7, 0, "Level7Step1"},  {9, 0, "Level9Step1"},  {12, 0, "Level12Step1"}, {13, 0, "Level13Step1"},
    {15, 0, "Level15Step1"}, {16, 0, "Level16Step1"}, {18, 0, "Level18Step1"}, {25, 0, "Level25Step1"},
    {31, 0, "Level31Step1"}, {61, 0, "Level61Step1"}, {76, 0, "Level76Step1"},
};

// A line of three or more of `color` through (i, j) along one axis, with
// the cell itself counted as `color`.
int RunThrough(const Board& board, int i, int j, int di, int dj, int color, int skipA, int skipB, int swappedColor) {
    // Reads the board as it would be after the swap, without changing it: skipA is the cell the
    // piece lands in and skipB the one it left. Missing nodes, empty cells and pieces that cannot
    // match give -1, which stops the walks below, so `color` itself must never be -1.
    auto colourAt = [&](int r, int c) {
        const Node* node = board.GetNode(r, c);
        if (!node || !node->item) return -1;
        const int order = r * board.Columns() + c;
        if (order == skipA || order == skipB) return order == skipA ? color : swappedColor;
        return node->item->Matchable() ? node->item->color : -1;
    };
    // The landing cell counts once and both directions add to it: two equal neighbours on one side
    // and one on the other give 1 + 2 + 1 = 4.
    int run = 1;
    for (int r = i + di, c = j + dj; colourAt(r, c) == color; r += di, c += dj) ++run;
    for (int r = i - di, c = j - dj; colourAt(r, c) == color; r -= di, c -= dj) ++run;
    return run;
}

}  // namespace

UIHelp* UIHelp::instance = nullptr;

UIHelp::~UIHelp() {
    // Only the registered object clears the pointer, so destroying a second UIHelp leaves the
    // first one in place.
    if (instance == this) instance = nullptr;
}

bool UIHelp::TeachesLevel(int level) { return In({1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 15, 16, 18, 25, 31, 61, 76}, level); }

void UIHelp::Awake() {
    if (!instance) instance = this;
    active = gameObject().activeSelf();
    // AddToMap passes level 0, which TeachesLevel rejects, so without this return the map's help
    // would switch itself off here.
    if (onMap) return;
    if (TeachesLevel(level_)) help = true;
    else SelfDisactive();
}

void UIHelp::SetActive(bool shown) {
    gameObject().SetActive(shown);
    active = shown;
}

void UIHelp::SelfDisactive() {
    // A scene without a UIBoard or a board, such as the map, simply skips the hint.
    if (UIBoard* link = UIBoard::Find(scene()); link && link->board) link->board->Hint();
    help = false;
    SetActive(false);
}

const char* UIHelp::StepAfter(int atStep) const {
    for (const ShowRule& rule : kShowRules) {
        if (rule.level == level_ && rule.atStep == atStep) return rule.accessor;
    }
    return nullptr;
}

void UIHelp::Show() {
    // A level won before plays without help.
    if (level_ < openedLevel_) {
        SelfDisactive();
        return;
    }
    const char* accessor = StepAfter(step);
    if (!accessor) {
        // The last step has been seen: hints and the dead-board check take over.
        Log().debug("Tutorial of level {} done after step {}", level_, step);
        step = 0;
        SelfDisactive();
        return;
    }
    const HelpStepSpec* spec = FindHelpStep(accessor);
    // The step number comes from the step's own spec; counting on by one is only the fallback for
    // an accessor that has none.
    ShowStepIfPlayable(accessor, spec ? spec->step : step + 1);
}

bool UIHelp::ShowStepIfPlayable(std::string_view accessor, int nextStep) {
    // Steps without a taught swap are shown unchecked, and so is a taught one when no board can be
    // found to test it on.
    if (const auto cells = Board::TaughtSwap(level_, nextStep)) {
        const UIBoard* link = UIBoard::Find(scene());
        if (link && link->board && !SwapWorks(*link->board, (*cells)[0], (*cells)[1])) {
            Log().warn("Tutorial step \"{}\" dropped: swapping cells {} and {} lines nothing up", accessor,
                       (*cells)[0], (*cells)[1]);
            ++droppedSteps;
            step = 0;
            SelfDisactive();
            return false;
        }
    }
    ShowStep(accessor, nextStep);
    return true;
}

void UIHelp::ShowStep(std::string_view accessor, int nextStep) {
    SetActive(true);
    // Over everything on the canvas made before it (the booster bar too).
    gameObject().SetAsLastSibling();
    // Set before the game is looked up, so the count moves on even if no step object can be made.
    step = nextStep;
    Game* game = scene().game();
    if (!game) return;
    const ObjectHandle made = game->resources().Instantiate(Configure::HelpStep(accessor), scene(), &gameObject());
    if (GameObject* object = made.Get()) {
        if (const HelpStepSpec* spec = FindHelpStep(accessor)) object->SetName(spec->objectName);
        object->transform().localScale = {1, 1, 1};
    }
    current = made;
}

void UIHelp::ShowSecondStep(std::string_view prefab, std::string_view name) {
    // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps to
    // 0, so the whole string is kept.
    const std::string accessor(prefab.substr(prefab.rfind('/') + 1));
    ShowStep(accessor, 2);
    if (GameObject* object = current.Get()) object->SetName(std::string(name));
}

void UIHelp::Hide() {
    // The first list hides only the step's picture and leaves the tutorial running; the second
    // ends it. Level 7, for example, hides step 1 and waits for another Show, but ends at step 2.
    // Level 16 needs no place in the first list, because SelfDisactive switches off the parent of
    // its step.
    if (In({1, 2, 3, 4, 5, 6, 7, 9, 12, 15, 18, 25}, level_)) {
        if (GameObject* shown = current.Get()) shown->SetActive(false);
    }
    if (In({6, 9, 16, 31, 61, 76}, level_) || (In({7, 12, 15, 18, 25}, level_) && step == 2)) {
        step = 0;
        SelfDisactive();
    }
}

void UIHelp::HideOnSwapBack() {
    if (level_ != 2 && level_ != 3) return;
    step = 0;
    SelfDisactive();
}

void UIHelp::ShowOnMap(int popupLevel) {
    // ShowStep sets `step` to 1, so further calls return here for as long as it stays so, even if
    // another level's popup opens.
    if (popupLevel < openedLevel_ || step != 0) return;
    const char* accessor = popupLevel == 10   ? "Level10BeginStep1"
                           : popupLevel == 20 ? "Level20BeginStep1"
                           : popupLevel == 23 ? "Level23BeginStep1"
                                              : nullptr;
    if (accessor) ShowStep(accessor, 1);
}

UIHelp* UIHelp::AddToMap(Scene& scene, int openedLevel) {
    GameObject* object = scene.CreateObject("Help", &FindOrCreateCanvas(scene));
    return object->AddComponent<UIHelp>(0, openedLevel, /*onMap=*/true);
}

void UIHelp::Update() {
    if (!onMap) return;
    GameObject* shown = current.Get();
    if (!shown || !shown->activeSelf()) return;
    const GameObject* popup = scene().Find("LevelPopup(Clone)");
    if (!popup || !popup->activeInHierarchy()) shown->SetActive(false);
}

bool UIHelp::SwapWorks(const Board& board, int cellA, int cellB) {
    const int columns = board.Columns();
    // Guards the divisions below. With 9 columns, cell 11 is row 1, column 2.
    if (columns < 1) return false;
    const Node* a = board.GetNode(cellA / columns, cellA % columns);
    const Node* b = board.GetNode(cellB / columns, cellB % columns);
    if (!a || !b || !a->item || !b->item) return false;
    const ITEM_TYPE ta = a->item->type;
    const ITEM_TYPE tb = b->item->type;
    // A rainbow needs no line: any piece in the other cell will do. Two breakers together also
    // count, but a single breaker still has to line up.
    if (IsRainbow(ta) || IsRainbow(tb)) return true;
    if (IsBreaker(ta) && IsBreaker(tb)) return true;
    // Each piece lands in the other's cell: a line through either is enough.
    for (const auto& [to, moved, stays] : {std::array<const Node*, 3>{b, a, b}, std::array<const Node*, 3>{a, b, a}}) {
        // A piece that cannot match makes no line itself, but the other piece may still do so in
        // the second pass.
        if (!moved->item->Matchable()) continue;
        const int color = moved->item->color;
        const int movedOrder = moved->i * columns + moved->j;
        const int toOrder = to->i * columns + to->j;
        const int stayColor = stays->item->Matchable() ? stays->item->color : -1;
        for (const auto [di, dj] : {std::array<int, 2>{0, 1}, std::array<int, 2>{1, 0}}) {
            // In a row red, blue, red, swapping the last two puts red in the middle. The cell it
            // left now reads blue, so the run is 2 and the swap fails; the unswapped board would
            // wrongly give 3.
            if (RunThrough(board, to->i, to->j, di, dj, color, toOrder, movedOrder, stayColor) >= 3) return true;
        }
    }
    return false;
}

}  // namespace crumb
