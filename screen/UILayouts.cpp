/*
 * Builds the level screen's popups and its top bar and target panel in code. RegisterLevelPopups
 * puts a builder for each popup in the resource catalogue under the folder UIPopups opens from, so
 * a popup is built only when it is instantiated. The builders share one order: create the root
 * inactive, add the components, fill their handles, connect the buttons, then activate the root.
 * BuildLevelHud follows the same order for the bar and the panel, but builds them at once and
 * returns both. Button listeners hold handles and test them, so a press after the target is gone
 * does nothing.
 */
#include "screen/UILayouts.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Game.h"
#include "model/Configure.h"
#include "model/Services.h"
#include "progress/MusicButton.h"
#include "progress/SoundButton.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"
#include "ui/SpriteSwapper.h"
#include "ui/Transition.h"
#include "ui/UICanvas.h"
#include "screen/HelpSteps.h"
#include "screen/UIBoardPopups.h"
#include "screen/UIBonusSkip.h"
#include "screen/UIEndGameBearPopup.h"
#include "screen/UIHud.h"
#include "screen/UILosePopup.h"
#include "screen/UIWinPopup.h"

#include <algorithm>
#include <string>

namespace crumb {
namespace {

constexpr Color kCream{1.0f, 0.96f, 0.86f, 1.0f};
constexpr Color kBrown{0.36f, 0.2f, 0.1f, 1.0f};

// A popup's root with its frame and title ribbon, inactive until it is
// wired, so the components wake with their fields set.
GameObject& PopupRoot(Scene& scene, ObjectHandle parent, const char* name, const char* title) {
    GameObject* root = scene.CreateObject(name, parent.Get());
    root->SetActive(false);
    root->AddComponent<Popup>();
    AddImage(scene, *root, "Frame", "UI/Popup/frame", {640, 800}, {0, 0});
    // The frame's top edge lies at y 400, half of its 800, so a ribbon 120 high centred on 380
    // reaches from 320 to 440 and straddles that edge.
    AddImage(scene, *root, "Ribbon", "UI/Popup/ribbon", {560, 120}, {0, 380});
    Outlined(AddText(scene, *root, "Title", title, 46, {0, 392}));
    // Still inactive when returned: the caller has to call SetActive(true) once its own fields are
    // filled, or the popup stays hidden.
    return *root;
}

AnimatedButton& AddButton(Scene& scene, GameObject& parent, const char* name, const char* picture, Vec2 size,
                          Vec2 at) {
    Image& image = AddImage(scene, parent, name, picture, size, at);
    return *image.gameObject().AddComponent<AnimatedButton>();
}

Text& ButtonLabel(Scene& scene, AnimatedButton& button, std::string text, int fontSize = 36) {
    return Outlined(AddText(scene, button.gameObject(), "Text", std::move(text), fontSize, {0, 4}));
}

// A round switch whose picture shows whether it is on. The switch's logic
// (preference and sound player) lives in the progress layer; this gives it a
// picture to swap.
template <class Switch, class... Args>
Switch& AddSwitch(Scene& scene, GameObject& parent, const char* name, const std::string& picture, Vec2 at,
                  Args&&... args) {
    // The button starts with the "_on" picture, and the same stem gives the swapper both names:
    // "UI/Buttons/music" becomes "UI/Buttons/music_on" and "UI/Buttons/music_off".
    AnimatedButton& button = AddButton(scene, parent, name, (picture + "_on").c_str(), {120, 120}, at);
    SpriteSwapper* swapper = button.gameObject().AddComponent<SpriteSwapper>();
    swapper->enabledSprite = picture + "_on";
    swapper->disabledSprite = picture + "_off";
    Handle<SpriteSwapper> swap = swapper;
    // The swap callback goes in as the constructor's last argument, after any the caller passes,
    // so a Switch type must accept it in that place. It holds a handle rather than the raw
    // pointer, so it can be called after the swapper is gone.
    Switch* toggle = button.gameObject().AddComponent<Switch>(std::forward<Args>(args)...,
                                                               [swap] { if (swap) swap->SwapSprite(); });
    Handle<Switch> self = toggle;
    button.AddListener([self] { if (self) self->Toggle(); });
    return *toggle;
}

// Only prepares the change of scene; nothing fades until PerformTransition is called on the
// handle.
Handle<SceneTransition> FadeToMap(GameObject& on) {
    SceneTransition* fade = on.AddComponent<SceneTransition>();
    fade->scene = "Map";
    return fade;
}

ObjectHandle BuildWinPopup(Scene& scene, ObjectHandle parent, const Services& services) {
    GameObject& root = PopupRoot(scene, parent, "WinPopup", "");
    UIWinPopup* popup = root.AddComponent<UIWinPopup>();
    popup->ads = services.ads;
    popup->share = services.share;
    popup->missions = services.missions;
    // PopupRoot gives its title text the object name "Title", and this lookup depends on it. The
    // title is passed in empty because the popup uses that text for the level.
    popup->levelText = root.FindChild("Title")->GetComponent<Text>();
    const Vec2 places[] = {{-170, 215}, {0, 250}, {170, 215}};
    Handle<Image>* stars[] = {&popup->star1, &popup->star2, &popup->star3};
    // Each gold star is made right after its grey slot, with the same size and place, so the slot
    // is covered when the star shows. The middle pair is larger, 190 against 150, and stands 35
    // higher.
    for (int n = 0; n < 3; ++n) {
        const float size = n == 1 ? 190.0f : 150.0f;
        AddImage(scene, root, "StarSlot" + std::to_string(n + 1), "UI/HUD/star_grey", {size, size}, places[n]);
        *stars[n] = &AddImage(scene, root, "Star" + std::to_string(n + 1), Configure::StarGold(), {size, size}, places[n]);
    }
    popup->cake = &AddImage(scene, root, "Cake", "Cakes/cake_1_4", {230, 230}, {0, 20});
    popup->scoreText = &AddText(scene, root, "Score", "Score: 0", 44, {0, -140}, kBrown);
    AddImage(scene, root, "Coin", "UI/Icons/coin", {64, 64}, {-50, -215});
    popup->bonusText = &AddText(scene, root, "Bonus", "0", 42, {20, -212}, kBrown);
    // Aligned left so that a longer number grows away from the coin instead of over it.
    popup->bonusText->alignment = TextAlignment::MiddleLeft;

    AnimatedButton& next = AddButton(scene, root, "NextButton", "UI/Buttons/wide_green", {260, 100}, {-140, -320});
    popup->buttonText = &ButtonLabel(scene, next, "Next");
    next.AddListener([handle = Handle<UIWinPopup>(popup)] { if (handle) handle->MapAutoPopup(); });
    // Next fades through a transition on its own object, separate from the popup's toMap on the
    // root. Its press therefore has two listeners: MapAutoPopup, added first, and the fade.
    Handle<SceneTransition> fade = FadeToMap(next.gameObject());
    next.AddListener([fade] { if (fade) fade->PerformTransition(true); });
    AnimatedButton& share = AddButton(scene, root, "ShareButton", "UI/Buttons/wide_blue", {260, 100}, {140, -320});
    popup->buttonShare = &ButtonLabel(scene, share, "Share");
    share.AddListener([handle = Handle<UIWinPopup>(popup)] { if (handle) handle->ShareToFaceBook(); });
    AnimatedButton& replay = AddButton(scene, root, "ReplayButton", "UI/Buttons/replay", {100, 100}, {-225, -205});
    popup->replayButton = &replay.gameObject();
    replay.AddListener([handle = Handle<UIWinPopup>(popup)] { if (handle) handle->Replay(); });
    AnimatedButton& map = AddButton(scene, root, "MapButton", "UI/Buttons/close", {100, 100}, {225, -205});
    popup->mapButton = &map.gameObject();
    map.AddListener([handle = Handle<UIWinPopup>(popup)] { if (handle) handle->GoToMap(); });
    popup->toMap = FadeToMap(root);
    // Last on purpose: the components wake with the services, texts and transition already set.
    root.SetActive(true);
    return &root;
}

// Builds the popup offering five more moves, for coins or for a video, with replay and exit below.
// All four buttons call into UILosePopup, which holds the decisions; only the wiring is done here.
ObjectHandle BuildLosePopup(Scene& scene, ObjectHandle parent, const Services& services) {
    GameObject& root = PopupRoot(scene, parent, "LosePopup", "Out of moves!");
    UILosePopup* popup = root.AddComponent<UILosePopup>();
    popup->ads = services.ads;
    popup->gameData = services.progress;
    popup->toMap = FadeToMap(root);
    // The opener is given the full prefab path, unlike UIPopups::Open, which adds the folder
    // itself.
    PopupOpener* shop = root.AddComponent<PopupOpener>("Prefabs/PlayScene/Popup/ShopPopup");
    popup->shopPopup = shop;
    Handle<UILosePopup> self = popup;

    AddImage(scene, root, "CoinIcon", "UI/Icons/coin", {70, 70}, {-60, 250});
    popup->coinText = &AddText(scene, root, "Coins", "0", 44, {10, 252}, kBrown);
    popup->coinText->alignment = TextAlignment::MiddleLeft;
    AddText(scene, root, "Question", "Keep playing with 5 more moves?", 32, {0, 150}, kBrown);

    AnimatedButton& keep = AddButton(scene, root, "KeepButton", "UI/Buttons/wide_green", {360, 112}, {0, 40});
    Outlined(AddText(scene, keep.gameObject(), "Label", "+5 Moves", 36, {-60, 4}));
    AddImage(scene, keep.gameObject(), "Coin", "UI/Icons/coin", {52, 52}, {70, 2});
    // Only the number is handed to the popup; the "+5 Moves" label and the coin are separate
    // children, so changing the cost leaves them alone.
    popup->keepCost = &Outlined(AddText(scene, keep.gameObject(), "Cost", "0", 36, {125, 4}));
    keep.AddListener([self] { if (self) self->KeepButtonClick(); });

    AnimatedButton& video = AddButton(scene, root, "SkipButton", "UI/Buttons/wide_orange", {360, 112}, {0, -100});
    // Here skipCost is the button's whole label, so writing to it replaces the words "Video: +5
    // Moves" as well.
    popup->skipCost = &Outlined(AddText(scene, video.gameObject(), "Label", "Video: +5 Moves", 34, {0, 4}));
    video.AddListener([self] { if (self) self->SkipButtonClick(); });

    Text& notice = AddText(scene, root, "Notice", "", 30, {0, -190}, kBrown);
    // The notice starts empty and hidden; whoever sets its text must also activate its object.
    notice.gameObject().SetActive(false);
    popup->notice = &notice;

    AnimatedButton& replay = AddButton(scene, root, "ReplayButton", "UI/Buttons/replay", {120, 120}, {-110, -280});
    replay.AddListener([self] { if (self) self->ReplayButtonClick(); });
    AnimatedButton& exit = AddButton(scene, root, "ExitButton", "UI/Buttons/close", {120, 120}, {110, -280});
    exit.AddListener([self] { if (self) self->ExitButtonClick(); });
    root.SetActive(true);
    return &root;
}

// Does without PopupRoot, since this popup has no frame or ribbon: just a Popup with its
// background alpha at 0.3, the picture and a cheer.
ObjectHandle BuildBearPopup(Scene& scene, ObjectHandle parent) {
    GameObject* root = scene.CreateObject("EndGameBearPopup", parent.Get());
    root->SetActive(false);
    root->AddComponent<Popup>()->backgroundColor.a = 0.3f;
    UIEndGameBearPopup* bear = root->AddComponent<UIEndGameBearPopup>();
    AddBonusSkipArea(scene, *root);
    AddImage(scene, *root, "Bear", "Cakes/cake_1_4", {320, 320}, {0, 0});
    Outlined(AddText(scene, *root, "Cheer", "Sweet!", 72, {0, -220}), 5.0f).font = "DejaVuSans-Bold";
    // Sparkle places relative to the popup's centre. PlayParticle makes each burst a child of one
    // of these objects and zeroes its local position, so the burst appears exactly there. The loop
    // below is bound to five entries.
    const Vec2 places[] = {{-220, 160}, {200, 190}, {-180, -120}, {230, -90}, {0, 260}};
    for (int n = 0; n < 5; ++n) {
        GameObject* place = scene.CreateObject("ParticlePos" + std::to_string(n + 1), root);
        place->transform().localPosition = {places[n].x, places[n].y, 0};
        bear->_listParticlePos.push_back(place);
    }
    root->SetActive(true);
    return root;
}

ObjectHandle BuildSettingPopup(Scene& scene, ObjectHandle parent) {
    GameObject& root = PopupRoot(scene, parent, "SettingPopup", "Paused");
    UISettingsPopup* popup = root.AddComponent<UISettingsPopup>();
    popup->toMap = FadeToMap(root);
    Handle<UISettingsPopup> self = popup;
    // Left empty because UISettingsPopup::Start chooses the wording, according to whether leaving
    // costs a life at that time.
    popup->lifeNotice = &AddText(scene, root, "LifeNotice", "", 30, {0, 270}, kBrown);
    AnimatedButton& resume = AddButton(scene, root, "CloseButton", "UI/Buttons/wide_green", {320, 112}, {0, 150});
    ButtonLabel(scene, resume, "Resume");
    resume.AddListener([self] { if (self) self->CloseButtonClick(); });
    AnimatedButton& replay = AddButton(scene, root, "ReplayButton", "UI/Buttons/wide_orange", {320, 112}, {0, 10});
    ButtonLabel(scene, replay, "Replay");
    replay.AddListener([self] { if (self) self->Replay(); });
    AnimatedButton& map = AddButton(scene, root, "MapButton", "UI/Buttons/wide_blue", {320, 112}, {0, -130});
    ButtonLabel(scene, map, "Map");
    map.AddListener([self] { if (self) self->GoToMap(); });
    // Covers the sound switch only, which needs the game's audio backend as a constructor
    // argument. A scene without a game still gets the music switch.
    if (Game* game = scene.game())
        AddSwitch<SoundButton>(scene, root, "SoundButton", "UI/Buttons/sound", {-90, -280}, game->backend().Audio());
    AddSwitch<MusicButton>(scene, root, "MusicButton", "UI/Buttons/music", {90, -280});
    root.SetActive(true);
    return &root;
}

}  // namespace

// For callers without services: the builders then get a default Services, and the popups take
// whatever its entries hold.
void RegisterLevelPopups(ResourceCatalogue& resources) { RegisterLevelPopups(resources, Services{}); }

// The builders keep a copy of the table: its entries outlive every scene.
void RegisterLevelPopups(ResourceCatalogue& resources, const Services& services) {
    // Taken from UIPopups so that registering and opening cannot drift apart; a popup registered
    // under another folder would not be found by Open.
    const std::string folder = UIPopups::kFolder;
    // The win and lose builders are wrapped in lambdas because they need the services as well as
    // the scene and parent; the bear and settings builders already have the catalogue's signature.
    resources.Register(folder + "WinPopup",
                       {[services](Scene& scene, ObjectHandle parent) { return BuildWinPopup(scene, parent, services); }, {}});
    resources.Register(folder + "LosePopup",
                       {[services](Scene& scene, ObjectHandle parent) { return BuildLosePopup(scene, parent, services); }, {}});
    resources.Register(folder + "EndGameBearPopup", {BuildBearPopup, {}});
    resources.Register(folder + "SettingPopup", {BuildSettingPopup, {}});
    RegisterBoardPopups(resources);
    RegisterHelpSteps(resources);
}

// Makes the top bar and the target panel as two separate objects under the canvas and returns both
// components, which is what UIHud needs to reach them.
LevelHud BuildLevelHud(Scene& scene, UITopLevel level, std::array<UITargetSlot, 4> slots) {
    GameObject& canvas = FindOrCreateCanvas(scene);
    GameObject* bar = scene.CreateObject("UITop", &canvas);
    bar->SetActive(false);
    UITop* top = bar->AddComponent<UITop>(level);
    AddImage(scene, *bar, "Panel", "UI/HUD/top_panel", {720, 200}, {0, 540});
    top->levelText = &Outlined(AddText(scene, *bar, "Level", "", 34, {-250, 590}, kCream));
    top->scoreText = &Outlined(AddText(scene, *bar, "Score", "0", 40, {-250, 530}, kCream));
    AddImage(scene, *bar, "MovesBackground", "UI/HUD/moves_background", {150, 150}, {270, 545});
    top->movesText = &Outlined(AddText(scene, *bar, "Moves", "", 60, {270, 545}));
    AddImage(scene, *bar, "BarBack", "UI/HUD/star_bar_back", {300, 36}, {0, 500});
    top->progess = &AddImage(scene, *bar, "BarFill", "UI/HUD/star_bar_fill", {300, 36}, {0, 500});
    top->cake = &AddImage(scene, *bar, "Cake", "Cakes/cake_1_1", {110, 110}, {40, 580});
    Handle<Image>* marks[] = {&top->progressStar1, &top->progressStar2, &top->progressStar3};
    // Star marks as shares of the 300 wide bar, which is centred on x 0: 0.33 lands at -150 + 99 =
    // -51, 0.66 at 48 and 1.0 at 150, the bar's right end.
    const float at[] = {0.33f, 0.66f, 1.0f};
    for (int n = 0; n < 3; ++n) {
        *marks[n] = &AddImage(scene, *bar, "Star" + std::to_string(n + 1), "UI/HUD/star_grey", {44, 44},
                              {-150.0f + 300.0f * at[n], 500});
    }

    // The pause button opens the settings popup while the board waits for a
    // swap (the board refuses at other times, and the bar dims it then).
    AnimatedButton& pause = AddButton(scene, *bar, "PauseButton", "UI/Buttons/settings", {96, 96}, {-300, 392});
    top->pauseButton = &pause;
    // No opener is set on this component, so a press relies on the board's OpenSettings to make
    // the popup.
    Handle<UISettings> settings = pause.gameObject().AddComponent<UISettings>();
    pause.AddListener([settings] { if (settings) settings->SettingsClick(); });

    GameObject* panel = scene.CreateObject("UITarget", &canvas);
    panel->SetActive(false);
    UITarget* targets = panel->AddComponent<UITarget>(slots);
    AddImage(scene, *panel, "Panel", "UI/HUD/target_panel", {400, 120}, {0, 385});
    // Pointers to the named handles let one loop fill all four sets. The three arrays must keep
    // the same order as `slots`, since one index serves them all.
    Handle<Image>* icons[] = {&targets->target1, &targets->target2, &targets->target3, &targets->target4};
    Handle<Text>* amounts[] = {&targets->target1Amount, &targets->target2Amount, &targets->target3Amount,
                               &targets->target4Amount};
    Handle<Image>* ticks[] = {&targets->target1Tick, &targets->target2Tick, &targets->target3Tick, &targets->target4Tick};
    // The slots that show stand side by side in the middle of the panel.
    int shown = 0;
    // A slot counts as shown when IconFor finds it a picture. The count is needed before the loop
    // below because the first x depends on it.
    for (const UITargetSlot& slot : slots) shown += UITarget::IconFor(slot.type, slot.color).path.empty() ? 0 : 1;
    const float step = 96.0f;
    // Centres the row: three shown slots stand at -96, 0 and 96, two at -48 and 48. The max keeps
    // an empty panel at 0, where a count of -1 would give 48.
    float x = -step * static_cast<float>(std::max(shown - 1, 0)) / 2.0f;
    for (int n = 0; n < 4; ++n) {
        // All four slots are built, shown or not, so each handle in UITarget gets an object. One
        // without a picture is placed at x 0 and does not advance x, so it leaves no gap between
        // its neighbours.
        GameObject* slot = scene.CreateObject("Target" + std::to_string(n + 1), panel);
        const bool visible = !UITarget::IconFor(slots[n].type, slots[n].color).path.empty();
        slot->transform().localPosition = {visible ? x : 0.0f, 395, 0};
        if (visible) x += step;
        *icons[n] = &AddImage(scene, *slot, "Icon", "", {76, 76}, {-8, 6});
        *amounts[n] = &Outlined(AddText(scene, *slot, "Amount", "", 36, {26, -34}));
        amounts[n]->Get()->font = "DejaVuSans-Bold";
        *ticks[n] = &AddImage(scene, *slot, "Tick", "UI/HUD/tick", {44, 44}, {24, -30});
    }
    // Both are activated only now, so UITop and UITarget wake with each text, icon and tick in
    // place.
    bar->SetActive(true);
    panel->SetActive(true);
    return {top, targets};
}

}  // namespace crumb
