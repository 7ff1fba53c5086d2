/*
 * Holds the tutorial's steps as a table and builds the popup for one of them on request.
 * RegisterHelpSteps gives the resource catalogue one builder per entry; when asked, the builder
 * runs BuildStep, which looks up where the taught cells, booster or slot are drawn, covers the
 * rest of the screen where the step calls for it, and adds the pointer, the text panel and the
 * buttons. The buttons call back into the HelpPopup on the step's root object. Places are worked
 * out in canvas units at build time, so the objects pointed at should be laid out before a step is
 * built.
 */
#include "screen/HelpSteps.h"

#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "model/Configure.h"
#include "screen/HelpPopup.h"
#include "screen/UIBoard.h"
#include "screen/UIBoosterBar.h"
#include "ui/AnimatedButton.h"
#include "ui/CameraSize.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace crumb {
namespace {

using Points = HelpStepSpec::Points;

// Each entry gives the accessor, object name, level, step, text, what is pointed at, and whether
// there is a next and a skip button. With both flags false the panel has no button, as in the
// steps that wait for a tap on a cookie. For a Swap entry, level and step are also the key for
// Board::TaughtSwap. Registered builders keep pointers to these entries, so the table has to stay
// in static storage.
constexpr HelpStepSpec kSteps[] = {
    {"Level1Step1", "Level 1 Step 1", 1, 1, "Welcome to Crumbellia!\nSwap two cookies side by side\nto line up three of a kind.",
     Points::Nothing, true, true},
    {"Level1Step2", "Level 1 Step 2", 1, 2, "Drag this cookie onto its\nneighbour to make a line!", Points::Swap, false, true},
    {"Level1Step3", "Level 1 Step 3", 1, 3, "Well done! Every line counts\ntoward the goal at the top.", Points::Nothing,
     false, true},
    {"Level2Step1", "Level 2 Step 1", 2, 1, "Four in a line make a\nstriped cookie. Swap here!", Points::Swap, false, true},
    {"Level2Step2", "Level 2 Step 2", 2, 2, "Match the striped cookie\nto fire it across the board!", Points::Swap,
     false, true},
    {"Level2Step3", "Level 2 Step 3", 2, 3, "Striped cookies clear a whole\nrow or column. Make more!", Points::Nothing,
     false, true},
    {"Level3Step1", "Level 3 Step 1", 3, 1, "Line up three of a kind\nto clear them. Swap here!", Points::Swap, false, true},
    {"Level3Step2", "Level 3 Step 2", 3, 2, "Lines up and down count too:\nswap here!", Points::Swap, false, true},
    {"Level3Step3", "Level 3 Step 3", 3, 3, "Five in a line make a\nrainbow cookie. Swap here!", Points::Swap, false, true},
    {"Level3Step4", "Level 3 Step 4", 3, 4, "Swap the rainbow with a cookie\nto clear its whole colour!", Points::Swap,
     false, true},
    {"Level3Step5", "Level 3 Step 5", 3, 5, "Rainbows clear every cookie\nof the colour they touch.", Points::Nothing,
     false, true},
    {"Level4Step1", "Level 4 Step 1", 4, 1, "Line up four to make\na striped cookie!", Points::Swap, false, true},
    {"Level4Step2", "Level 4 Step 2", 4, 2, "Now fire it with\na match of its colour!", Points::Swap, false, true},
    {"Level4Step3", "Level 4 Step 3", 4, 3, "Striped cookies count as breakers\nfor the goal at the top.",
     Points::Nothing, false, true},
    {"Level5Step1", "Level 5 Step 1", 5, 1, "Lines that cross in an L or a T\nmake a bomb. Swap here!", Points::Swap,
     false, true},
    {"Level5Step2", "Level 5 Step 2", 5, 2, "Bombs break every cookie\naround them. Match it!", Points::Nothing,
     false, true},
    {"Level6Step1", "Level 6 Step 1", 6, 1, "Waffles break when you match\nthe cookies on top of them.", Points::Swap,
     false, true},
    {"Level7Step1", "Level 7 Step 1", 7, 1, "This is the hammer.\nTap it to pick it up!", Points::Booster, false, true},
    {"Level7Step2", "Level 7 Step 2", 7, 2, "Now tap any cookie\nto smash it!", Points::Nothing, false, false},
    {"Level9Step1", "Level 9 Step 1", 9, 1, "Marshmallows break when you\nmake a match beside them.", Points::Nothing,
     false, true},
    {"Level10BeginStep1", "Level 10 Begin Step 1", 10, 1, "Pick +5 Moves here to start\nwith five more moves!",
     Points::BeginBooster, false, true},
    {"Level12Step1", "Level 12 Step 1", 12, 1, "The Row Blast clears\na whole row. Tap it!", Points::Booster, false, true},
    {"Level12Step2", "Level 12 Step 2", 12, 2, "Now tap a cookie:\nits row is cleared!", Points::Nothing, false, false},
    {"Level13Step1", "Level 13 Step 1", 13, 1, "Cherries cannot be matched.\nBring them down to the bottom!",
     Points::Nothing, true, true},
    {"Level13Step2", "Level 13 Step 2", 13, 2, "Clear the cookies under them:\nthey drop out at the bottom.",
     Points::Nothing, false, true},
    {"Level15Step1", "Level 15 Step 1", 15, 1, "The Column Blast clears\na whole column. Tap it!", Points::Booster,
     false, true},
    {"Level15Step2", "Level 15 Step 2", 15, 2, "Now tap a cookie:\nits column is cleared!", Points::Nothing, false,
     false},
    {"Level16Step1", "Level 16 Step 1", 16, 1, "A caged cookie cannot move.\nMatch it to open the cage!",
     Points::Nothing, false, true},
    {"Level18Step1", "Level 18 Step 1", 18, 1, "The Colour Bomb clears every\ncookie of one colour. Tap it!", Points::Booster, false,
     true},
    {"Level18Step2", "Level 18 Step 2", 18, 2, "Now tap a cookie: every cookie\nof its colour goes!", Points::Nothing,
     false, false},
    {"Level20BeginStep1", "Level 20 Begin Step 1", 20, 1, "Pick the Rainbow to start with\na rainbow cookie on the board!",
     Points::BeginBooster, false, true},
    {"Level23BeginStep1", "Level 23 Begin Step 1", 23, 1, "Pick the Bomb to start with\na bomb cookie on the board!",
     Points::BeginBooster, false, true},
    {"Level25Step1", "Level 25 Step 1", 25, 1, "The oven swaps any two cookies,\neven without a line. Tap it!",
     Points::Booster, false, true},
    {"Level25Step2", "Level 25 Step 2", 25, 2, "Now pick the two cookies\nto swap!", Points::Nothing, false, false},
    {"Level31Step1", "Level 31 Step 1", 31, 1, "Chocolate loses a layer each time\nyou match beside it.",
     Points::Nothing, false, true},
    {"Level61Step1", "Level 61 Step 1", 61, 1, "Gingerbread men climb a row a turn:\nmatch them before they escape!",
     Points::Nothing, false, true},
    {"Level76Step1", "Level 76 Step 1", 76, 1, "Rock candy cracks when a cookie\nof its colour breaks beside it.",
     Points::Nothing, false, true},
};

constexpr Color kInk{0.36f, 0.2f, 0.1f, 1.0f};
constexpr Color kCover{0.04f, 0.03f, 0.02f, 0.62f};
constexpr float kCoverReach = 1400.0f;  // past the edge of the window, portrait or landscape

// The booster bar slot each booster level teaches, as the bar lays them out.
int BoosterSlotOf(int level) {
    // The position in this list is the slot number, so level 15 gives 2 and a level not listed
    // gives -1. The order must match kButtons in BoosterButtonAt.
    static constexpr std::array<int, 5> kLevels{7, 12, 15, 18, 25};
    const auto found = std::find(kLevels.begin(), kLevels.end(), level);
    return found == kLevels.end() ? -1 : static_cast<int>(found - kLevels.begin());
}

// Where a canvas object is drawn once its popup has grown to full size:
// its parents' places, without the scale they may still be growing from.
std::optional<Vec2> PlaceOnCanvas(Scene& scene, const std::string& path) {
    const GameObject* object = scene.Find(path);
    if (!object) return std::nullopt;
    Vec3 at{};
    // Adds up local positions from the object to just below the canvas: a button at (10, 5) in a
    // bar at (0, -500) comes out at (10, -495). Rotation and scale of the parents are left out of
    // the sum.
    for (const GameObject* up = object; up && up->name() != kCanvasName; up = up->parent()) at = at + up->transform().localPosition;
    return Vec2{at.x, at.y};
}

// The booster button a booster level teaches, as the bar lays it out.
Vec2 BoosterButtonAt(Scene& scene, int level) {
    static constexpr const char* kButtons[] = {"SingleBooster", "RowBooster", "ColumnBooster", "RainbowBooster", "OvenBooster"};
    const int slot = BoosterSlotOf(level);
    if (slot >= 0)
        if (const auto at = PlaceOnCanvas(scene, std::string(kCanvasName) + "/" + UIBoosterBar::kObjectName + "/" +
                                                     kButtons[slot]))
            return *at;
    // Used when the button is not in the scene: slots 132 units apart with slot 2 in the middle,
    // so slot 0 lands at x -264 and slot 4 at 264.
    return {(static_cast<float>(slot) - 2.0f) * 132.0f, UIBoosterBar::kBarY + 4.0f};
}

// The begin booster's slot in the map's level popup: +5 moves on level 10,
// the rainbow on 20, the bomb on 23.
Vec2 BeginSlotAt(Scene& scene, int level) {
    // Every level other than 10 and 20 falls to slot 3, so a new begin booster step in the table
    // needs its own case here.
    const int slot = level == 10 ? 1 : level == 20 ? 2 : 3;
    if (const auto at = PlaceOnCanvas(scene, std::string(kCanvasName) + "/LevelPopup(Clone)/BeginBooster" + std::to_string(slot)))
        return *at;
    // Without the popup in the scene, slots 1, 2 and 3 fall at x -180, 0 and 180.
    return {-180.0f + 180.0f * static_cast<float>(slot - 1), -170.0f};
}

// Canvas units with y growing upward: min is the lower left corner and max the upper right.
struct Rect {
    Vec2 min;
    Vec2 max;
    Vec2 Centre() const { return {(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f}; }
};

// Where a world point is drawn on the canvas.
Vec2 WorldToCanvas(Scene& scene, Vec3 world) {
    Game* game = scene.game();
    if (!game) return {};
    // The conversion has to use the same width-or-height match as the canvas itself, or the holes
    // would drift off the cells on other window shapes; 0.5 stands in when no scaler is found.
    const UICanvasScaler* scaler = scene.FindObjectOfType<UICanvasScaler>();
    return ScreenToCanvas(game->camera().WorldToScreen(world), game->backend().Screen(),
                          scaler ? scaler->matchWidthOrHeight : 0.5f);
}

// The canvas rectangle the two taught cells fill, if the board has them.
std::optional<Rect> TaughtCells(Scene& scene, const HelpStepSpec& spec, Vec2& from, Vec2& to) {
    // from and to are written only on success. An empty result means there is no board, no columns
    // yet, or no swap taught for this level and step, and the caller then builds the step without
    // cover and hand.
    const UIBoard* link = UIBoard::Find(scene);
    const auto cells = Board::TaughtSwap(spec.level, spec.step);
    if (!link || !link->board || !cells) return std::nullopt;
    Board& board = *link->board;
    const int columns = board.Columns();
    if (columns < 1) return std::nullopt;
    // Starts inside out, so the first corner replaces all four limits and the following ones can
    // only widen them.
    Rect rect{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    Vec2 centres[2];
    const float half = Board::NodeSize() / 2.0f;
    for (int n = 0; n < 2; ++n) {
        const int cell = (*cells)[static_cast<std::size_t>(n)];
        // Cells are numbered row by row: with 9 columns, cell 20 is row 2, column 2.
        const Vec3 centre = board.NodeLocalPosition(cell / columns, cell % columns);
        centres[n] = WorldToCanvas(scene, centre);
        // Two opposite corners are enough, since the camera's view of a cell is taken as an
        // upright rectangle. The result spans both cells, so a drag from one to the other stays
        // inside the hole.
        for (const Vec3 corner : {Vec3{centre.x - half, centre.y - half, 0}, Vec3{centre.x + half, centre.y + half, 0}}) {
            const Vec2 at = WorldToCanvas(scene, corner);
            rect.min = {std::min(rect.min.x, at.x), std::min(rect.min.y, at.y)};
            rect.max = {std::max(rect.max.x, at.x), std::max(rect.max.y, at.y)};
        }
    }
    from = centres[0];
    to = centres[1];
    return rect;
}

// Where the level's pause button is drawn: a step's cover leaves it free,
// so a player can always stop, leave or replay the level.
std::optional<Rect> PauseButtonRect(Scene& scene) {
    const GameObject* button = scene.Find("Canvas/UITop/PauseButton");
    const Image* image = button ? button->GetComponent<Image>() : nullptr;
    // A hidden button gets no rectangle, and so no hole in the cover and no room beside the panel.
    if (!image || !button->activeInHierarchy()) return std::nullopt;
    const Vec3 at = button->WorldPosition();
    const Vec3 scale = button->LossyScale();
    // The scale through all parents gives the size as drawn; the absolute value keeps min below
    // max when a parent is mirrored.
    const float halfW = std::abs(image->size.x * scale.x) / 2.0f;
    const float halfH = std::abs(image->size.y * scale.y) / 2.0f;
    return Rect{{at.x - halfW, at.y - halfH}, {at.x + halfW, at.y + halfH}};
}

// The dimming cover with holes: bands from the edges of the holes, each band
// covered where no hole lies, so a hole lets the player's finger through to
// what lies under it and the cover takes every other touch.
void AddCover(Scene& scene, GameObject& root, std::vector<Rect> holes) {
    // With no holes this makes one strip of 2800 by 2800. A hole from x -50 to 50 and y 0 to 100
    // makes three bands: one full strip below, one full strip above, and two strips beside the
    // hole, four in all. Strips do not overlap, because the half-transparent colour would look
    // darker where two lie on each other.
    const float r = kCoverReach;
    if (const std::optional<Rect> pause = PauseButtonRect(scene)) holes.push_back(*pause);
    std::vector<float> edges{-r, r};
    for (const Rect& hole : holes) edges.insert(edges.end(), {hole.min.y, hole.max.y});
    std::sort(edges.begin(), edges.end());
    // Two holes that share an edge would otherwise give a band of no height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    GameObject* cover = scene.CreateObject("Mask", &root);
    int made = 0;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const float y0 = edges[band];
        const float y1 = edges[band + 1];
        std::vector<std::pair<float, float>> open;  // the holes across this band, left to right
        // Every hole's lower and upper edge is also a band edge, so a hole crosses a band
        // completely or not at all; one that merely touches the band does not count.
        for (const Rect& hole : holes)
            if (hole.min.y < y1 && hole.max.y > y0) open.emplace_back(hole.min.x, hole.max.x);
        std::sort(open.begin(), open.end());
        float x = -r;
        // An empty hole at the right end lets the loop also emit the strip after the last real
        // hole.
        open.emplace_back(r, r);
        for (const auto& [from, to] : open) {
            if (from > x) {
                Image& strip = AddImage(scene, *cover, "Strip" + std::to_string(++made), WhitePixelPicture(),
                                        {from - x, y1 - y0}, {(x + from) / 2.0f, (y0 + y1) / 2.0f});
                strip.color = kCover;
            }
            // Holes may overlap: after one from 0 to 100, another from 20 to 60 must not pull x
            // back, or a strip would cover part of the first.
            x = std::max(x, to);
        }
    }
}

// A panel that would lie over the pause button gives way to it: its left
// edge moves right of the button and its letters shrink to the narrower
// width. Its buttons keep most of their places, so the step reads the same.
Text& AddPanel(Scene& scene, GameObject& root, const HelpStepSpec& spec, float y, float height) {
    constexpr float kWidth = 640.0f;
    constexpr float kClearOfPause = 12.0f;
    // The right edge stays at 320 and only the left one moves. With the button's right edge at
    // -220, left becomes -208, the width 528 and the centre x 56, and a letter size of 34 shrinks
    // to 28. The test looks at the button's right edge alone, so it expects the button on the left
    // side of the screen.
    float left = -kWidth / 2.0f;
    if (const std::optional<Rect> pause = PauseButtonRect(scene);
        pause && pause->max.x > left && pause->min.y < y + height / 2.0f && pause->max.y > y - height / 2.0f)
        left = pause->max.x + kClearOfPause;
    const float width = kWidth / 2.0f - left;
    GameObject* panel = scene.CreateObject("Panel", &root);
    panel->transform().localPosition = {(left + kWidth / 2.0f) / 2.0f, y, 0};
    AddImage(scene, *panel, "Frame", "UI/Popup/frame", {width, height}, {0, 0});
    // The same limit of 230 chooses the button row's height in ButtonRowY; the two have to change
    // together, or text and buttons would run into each other.
    const bool compact = height < 230.0f;
    // The text moves up only when a button row needs the space below it.
    const float textY = spec.next || spec.skip ? (compact ? 30.0f : 28.0f) : 0.0f;
    const int size = static_cast<int>(static_cast<float>(compact ? 30 : 34) * width / kWidth);
    Text& text = AddText(scene, *panel, "Text", spec.text, size, {0, textY}, kInk);
    text.font = "DejaVuSans-Bold";
    return text;
}

// The next and skip buttons' row near the foot of the panel.
float ButtonRowY(float panelHeight) { return panelHeight < 230.0f ? -50.0f : -62.0f; }

AnimatedButton& AddButton(Scene& scene, GameObject& parent, const char* name, const char* picture, const char* label,
                          Vec2 at) {
    Image& image = AddImage(scene, parent, name, picture, {190, 76}, at);
    AnimatedButton* button = image.gameObject().AddComponent<AnimatedButton>();
    Outlined(AddText(scene, image.gameObject(), "Text", label, 32, {0, 3}));
    return *button;
}

// The root stays inactive until the end, so that level, arrow, hand and handTravel, which
// HelpPopup::Start reads, are all set before the step goes live.
ObjectHandle BuildStep(Scene& scene, ObjectHandle parent, const HelpStepSpec& spec) {
    GameObject* root = scene.CreateObject(spec.objectName, parent.Get());
    root->SetActive(false);
    HelpPopup* popup = root->AddComponent<HelpPopup>();
    popup->level = spec.level;

    float panelY = 470.0f;  // over the top bar: the board stays free to play
    float panelHeight = 230.0f;
    Vec2 from{};
    Vec2 to{};
    // A step that points at nothing and has no next button matches none of these branches: it gets
    // just the panel, without a cover, and the board stays playable.
    if (spec.points == Points::Swap) {
        // The panel is 230 high and its centre lies 160 from the hole, which leaves a gap of 45. A
        // hole from y -50 to 50 has its centre above -100, so the panel goes to min(-210, -300) =
        // -300; a hole from -300 to -100 puts it above, at 60.
        if (const std::optional<Rect> hole = TaughtCells(scene, spec, from, to)) {
            AddCover(scene, *root, {*hole});
            // The panel goes where there is more room, above or below the hole.
            panelY = hole->Centre().y > -100.0f ? std::min(hole->min.y - 160.0f, -300.0f) : hole->max.y + 160.0f;
            Image& hand = AddImage(scene, *root, "Hand", "UI/Help/hand", {110, 110}, {from.x + 30.0f, from.y - 40.0f});
            hand.raycastTarget = false;  // the finger goes through it to the cookie
            popup->hand = &hand;
            // The hand stands a little off the first cell's centre, but travels by the distance
            // between the two centres, so it ends with the same offset from the second.
            popup->handTravel = {to.x - from.x, to.y - from.y};
        }
    } else if (spec.points == Points::Booster) {
        const Vec2 button = BoosterButtonAt(scene, spec.level);
        AddCover(scene, *root, {{{button.x - 70.0f, button.y - 70.0f}, {button.x + 70.0f, button.y + 70.0f}}});
        popup->arrow = &AddImage(scene, *root, "Arrow", "UI/Help/arrow", {90, 110}, {button.x, button.y + 140.0f});
        // The bob carries the arrow's lower edge from 85 down to 45 units above the button's
        // centre, while the hole reaches up to 70. As a touch target it would block taps there.
        popup->arrow->raycastTarget = false;
        panelY = -240.0f;
    } else if (spec.next) {
        // A first page: read it, then go on; the board waits under a cover.
        AddCover(scene, *root, {});
    } else if (spec.points == Points::BeginBooster) {
        // Over the level popup, the arrow on the booster's slot; the note
        // above the popup, clear of its play button.
        const Vec2 slot = BeginSlotAt(scene, spec.level);
        // No cover is added on this branch, so the level popup below keeps taking touches and the
        // booster can be picked.
        popup->arrow = &AddImage(scene, *root, "Arrow", "UI/Help/arrow", {90, 110}, {slot.x, slot.y + 130.0f});
        popup->arrow->raycastTarget = false;
        panelY = 540.0f;
        panelHeight = 190.0f;
    }

    AddPanel(scene, *root, spec, panelY, panelHeight);
    // Found by the name AddPanel gives it; the buttons become its children, so their places are
    // relative to the panel.
    GameObject* panel = root->FindChild("Panel");
    // The listeners keep a handle instead of a bare pointer and test it, so a press that arrives
    // once the popup is gone does nothing.
    Handle<HelpPopup> self = popup;
    if (spec.next) {
        // With both buttons, their centres lie at 110 and -110, and a width of 190 leaves 30 units
        // between them. A single button sits in the middle, and a lone skip button reads "Got it".
        AnimatedButton& next = AddButton(scene, *panel, "NextButton", "UI/Buttons/wide_green", "Next",
                                         {spec.skip ? 110.0f : 0.0f, ButtonRowY(panelHeight)});
        next.AddListener([self] { if (self) self->NextButtonUp(); });
    }
    if (spec.skip) {
        AnimatedButton& skip = AddButton(scene, *panel, "SkipButton", "UI/Buttons/wide_orange",
                                         spec.next ? "Skip" : "Got it", {spec.next ? -110.0f : 0.0f, ButtonRowY(panelHeight)});
        skip.AddListener([self] { if (self) self->SkipButtonUp(); });
    }
    root->SetActive(true);
    return root;
}

}  // namespace

std::span<const HelpStepSpec> HelpSteps() { return kSteps; }

// Compares the whole accessor text, case included. The result points into the static table, so it
// stays valid and is not the caller's to free; an unknown accessor gives null.
const HelpStepSpec* FindHelpStep(std::string_view accessor) {
    for (const HelpStepSpec& spec : kSteps) {
        if (accessor == spec.accessor) return &spec;
    }
    return nullptr;
}

void RegisterHelpSteps(ResourceCatalogue& resources) {
    for (const HelpStepSpec& spec : kSteps) {
        // The builder runs long after this loop, so it captures a pointer to the table entry by
        // value and not the loop's own reference.
        const HelpStepSpec* step = &spec;
        resources.Register(Configure::HelpStep(spec.accessor),
                           {[step](Scene& scene, ObjectHandle parent) { return BuildStep(scene, parent, *step); }, {}});
    }
}

}  // namespace crumb
