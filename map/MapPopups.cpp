/*
 * Builds the popups of the map and the in-level shops in code and registers each builder under the
 * path a PopupOpener asks for. A builder makes the frame, creates the popup's component, fills
 * that component's handles with the labels and pictures it adds, connects the buttons and switches
 * the root on last. Listeners hold handles, so a press that arrives after the popup is gone has no
 * effect. Prices, amounts and rewards are read from Configure while the popup is built, and 0
 * stands in when there is none. Buttons that need a service are left out when its pointer is null.
 */
#include "map/MapPopups.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "map/BoosterShop.h"
#include "map/MapScene.h"
#include "map/MapWidgets.h"
#include "map/SettingPopup.h"
#include "map/ShopManager.h"
#include "map/UIBoosterPopup.h"
#include "map/UILevelPopup.h"
#include "model/Configure.h"
#include "model/UIServices.h"
#include "model/Services.h"
#include "model/UISocial.h"
#include "progress/Life.h"
#include "progress/LifePopup.h"
#include "progress/MusicButton.h"
#include "progress/SoundButton.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"
#include "ui/SpriteSwapper.h"
#include "ui/Transition.h"
#include "ui/UICanvas.h"

#include <string>

namespace crumb {
namespace {

constexpr const char* kMapFolder = "Prefabs/MapScene/";
constexpr const char* kPlayFolder = "Prefabs/PlayScene/Popup/";

Text& BrownText(Scene& scene, GameObject& parent, const char* name, std::string text, int size, Vec2 at) {
    return AddText(scene, parent, name, std::move(text), size, at, kMapBrown);
}

// --- level start ----------------------------------------------------------------

void AddBeginSlot(Scene& scene, GameObject& root, UILevelPopup& popup, int slot) {
    // `slot` must be 1 to 3: it is used here without a check to look up the offer, and below as an
    // index into the popup's slots.
    const BoosterOffer& offer = *OfferOf(BeginBoosterOfSlot(slot));
    UILevelPopup::Slot& s = popup.slots[static_cast<std::size_t>(slot - 1)];
    // Slots 1, 2 and 3 land at x = -180, 0 and 180.
    const float x = -180.0f + 180.0f * static_cast<float>(slot - 1);
    AnimatedButton& button = AddButton(scene, root, "BeginBooster" + std::to_string(slot), "UI/Popup/slot", {150, 150}, {x, -170});
    GameObject& at = button.gameObject();
    s.booster = &AddImage(scene, at, "Booster", offer.picture, {112, 112}, {0, 0}).gameObject();
    Image& badge = AddImage(scene, at, "Badge", "UI/HUD/moves_background", {56, 56}, {52, -50});
    s.number = &AddText(scene, badge.gameObject(), "Number", "0", 28, {0, 2});
    // The plus and the tick share the corner of the number badge at (52, -50). The popup receives
    // handles to them so that it can choose what shows there; if one of them moves, the others
    // should move along.
    s.add = &AddImage(scene, at, "Add", "UI/Icons/plus", {56, 56}, {52, -50}).gameObject();
    s.tick = &AddImage(scene, at, "Tick", "UI/HUD/tick", {60, 60}, {52, -50}).gameObject();
    s.locked = &AddImage(scene, at, "Locked", "UI/Icons/lock", {84, 84}, {0, 6}).gameObject();
    // Two lines under the slot, clear of the play button below them.
    s.lockedText = &BrownText(scene, root, ("LockedText" + std::to_string(slot)).c_str(), "", 22, {x, -280});
    // Each slot has its own opener on the root. The path must equal the key under which
    // RegisterMapPopups stores this booster's popup, which is built from the same folder and
    // `offer.popup`.
    s.popup = root.AddComponent<PopupOpener>(std::string(kMapFolder) + offer.popup);
    const Handle<UILevelPopup> self = &popup;
    button.AddListener([self, slot] { if (self) self->BeginBoosterClick(slot); });
}

ObjectHandle BuildLevelPopup(Scene& scene, ObjectHandle parent, const Services* services) {
    GameObject& root = PopupFrame(scene, parent, "LevelPopup", "Level", {640, 900});
    UILevelPopup* popup = root.AddComponent<UILevelPopup>();
    popup->ads = services ? services->ads : nullptr;
    // Relies on PopupFrame making a child called "Title" that carries a Text; the result is not
    // tested, so renaming that child breaks this line.
    popup->levelText = root.FindChild("Title")->GetComponent<Text>();
    // The three places form a shallow arc. The middle star is larger (120 against 96) and sits 25
    // units higher.
    const Vec2 places[] = {{-150, 300}, {0, 325}, {150, 300}};
    // Pointers to the popup's own handles let one loop fill star1 to star3. The grey star of each
    // place is not handed over and stays as the background, while the gold one on top is what the
    // popup controls.
    Handle<Image>* stars[] = {&popup->star1, &popup->star2, &popup->star3};
    for (int n = 0; n < 3; ++n) {
        const float size = n == 1 ? 120.0f : 96.0f;
        AddImage(scene, root, "StarSlot" + std::to_string(n + 1), "UI/HUD/star_grey", {size, size}, places[n]);
        *stars[n] = &AddImage(scene, root, "Star" + std::to_string(n + 1), Configure::StarGold(), {size, size}, places[n]);
    }
    popup->cake = &AddImage(scene, root, "Cake", "Cakes/cake_1_4", {190, 190}, {0, 140});
    popup->targetText = &BrownText(scene, root, "Target", "", 30, {0, 12});
    BrownText(scene, root, "BoostersCaption", "Pick your boosters", 28, {0, -65});
    for (int slot = 1; slot <= 3; ++slot) AddBeginSlot(scene, root, *popup, slot);
    // The friends' leaderboard of the level goes here once the social
    // features fill it; an empty place stays hidden.
    popup->FBLeaderboard = scene.CreateObject("FBLeaderboard", &root);

    AnimatedButton& play = AddButton(scene, root, "PlayButton", "UI/Buttons/wide_green", {340, 120}, {0, -375});
    AddLabel(scene, play.gameObject(), "Play", 50);
    // The fade to the "Play" scene is a component of the popup's root, and the popup reaches it
    // through `transition`.
    SceneTransition* fade = root.AddComponent<SceneTransition>();
    fade->scene = "Play";
    popup->transition = fade;
    // A second opener on the same root, for the lives popup. It uses the path constant of
    // MapScene, so the map and this popup open the same template.
    popup->lifePopup = root.AddComponent<PopupOpener>(MapScene::kLifePopup);
    const Handle<UILevelPopup> self = popup;
    play.AddListener([self] { if (self) self->PlayButtonClick(); });
    // Activation comes after the wiring, so code that runs on activation finds the labels and
    // handles filled.
    root.SetActive(true);
    return &root;
}

// --- booster purchase -----------------------------------------------------------

AnimatedButton& AddPackage(Scene& scene, GameObject& root, int package, int amount, Handle<Text>& cost, float x) {
    // `cost` is an output: it receives the handle of the price label, which starts as "0" and is
    // left for the popup to fill. The amount is written here and not handed back, so it stays as
    // it was when the popup was built.
    AnimatedButton& button = AddButton(scene, root, "Package" + std::to_string(package), "UI/Buttons/wide_green",
                                       {250, 150}, {x, -190});
    Outlined(AddText(scene, button.gameObject(), "Amount", "x" + std::to_string(amount), 46, {0, 28}));
    AddImage(scene, button.gameObject(), "Coin", "UI/Icons/coin", {50, 50}, {-40, -30});
    cost = &Outlined(AddText(scene, button.gameObject(), "Cost", "0", 36, {22, -28}));
    return button;
}

ObjectHandle BuildBoosterPopup(Scene& scene, ObjectHandle parent, BOOSTER_TYPE type, bool inLevel,
                               const std::string& shopPath) {
    // `type` must be one of the eight offers, because the lookup is dereferenced without a test.
    // RegisterMapPopups keeps to this by taking each type from the offers table itself.
    const BoosterOffer& offer = *OfferOf(type);
    GameObject& root = PopupFrame(scene, parent, offer.popup, offer.name, {600, 760});
    UIBoosterPopup* popup = root.AddComponent<UIBoosterPopup>();
    popup->booster = type;
    AddImage(scene, root, "Glow", "Effects/Booster Active", {260, 260}, {0, 170});
    AddImage(scene, root, "Picture", offer.picture, {190, 190}, {0, 170});
    BrownText(scene, root, "Description", offer.description, 28, {0, 30});
    popup->stockText = &BrownText(scene, root, "Stock", "", 30, {0, -40});
    const Configure* configure = Configure::instance;
    // Without a Configure both buttons read "x0".
    const int amounts[] = {configure ? configure->package1Amount : 0, configure ? configure->package2Amount : 0};
    const Handle<UIBoosterPopup> self = popup;
    // The listeners differ only in the package number they pass, and it has to match the price
    // label given in the same call: package 1 with cost1, package 2 with cost2.
    AddPackage(scene, root, 1, amounts[0], popup->cost1, -140).AddListener([self] { if (self) self->BuyButtonClick(1); });
    AddPackage(scene, root, 2, amounts[1], popup->cost2, 140).AddListener([self] { if (self) self->BuyButtonClick(2); });
    AddImage(scene, root, "BestValue", "UI/Popup/best_value", {120, 60}, {205, -110});
    // The caller chooses the shop that opens from here: "ShopPopupMap" when the booster is sold on
    // the map, "ShopPopup" when it is sold during a level.
    popup->shopPopup = root.AddComponent<PopupOpener>(shopPath);
    // During play the close hands the turn back to the board.
    if (inLevel) CloseButtonOf(root).SetOnClick({[self] { if (self) self->CloseButtonClick(); }});
    root.SetActive(true);
    return &root;
}

// --- shops ----------------------------------------------------------------------

AnimatedButton& AddVideoButton(Scene& scene, GameObject& root, ShopManager& shop, float y) {
    AnimatedButton& video = AddButton(scene, root, "VideoButton", "UI/Buttons/wide_orange", {470, 110}, {0, y});
    Outlined(AddText(scene, video.gameObject(), "Label", "Watch a video", 34, {-50, 4}));
    AddImage(scene, video.gameObject(), "Coin", "UI/Icons/coin", {50, 50}, {115, 2});
    // The reward is copied into the label once, so a later change of watchVideoCoin does not show
    // on an open popup.
    const int reward = Configure::instance ? Configure::instance->watchVideoCoin : 0;
    Outlined(AddText(scene, video.gameObject(), "Reward", "+" + std::to_string(reward), 34, {175, 4}));
    const Handle<ShopManager> self = &shop;
    video.AddListener([self] { if (self) self->WatchVideoForCoinButtonClick(); });
    return video;
}

// Passes a missing Services on as missing ads, so callers have a single null to test before they
// add a video button.
UIAds* AdsOf(const Services* services) { return services ? services->ads : nullptr; }

ObjectHandle BuildShopPopupMap(Scene& scene, ObjectHandle parent, const Services* services) {
    GameObject& root = PopupFrame(scene, parent, "ShopPopupMap", "Shop", {660, 1000});
    UIShopPopupMap* popup = root.AddComponent<UIShopPopupMap>();
    ShopManager* shop = root.AddComponent<ShopManager>();
    shop->ads = AdsOf(services);
    Image& bar = AddImage(scene, root, "TopBar", "UI/Map/counter", {260, 80}, {0, 560});
    AddImage(scene, bar.gameObject(), "Coin", "UI/Icons/coin", {80, 80}, {-105, 2});
    popup->coinAmount = &AddText(scene, bar.gameObject(), "Coins", "0", 38, {20, 2}, kMapCream);
    // The component gets the bar as an object in addition to the coin label, since the bar is
    // placed at y = 560, above the 1000-unit frame whose top edge is at 500.
    popup->topBar = &bar.gameObject();
    if (shop->ads) AddVideoButton(scene, root, *shop, 330);
    for (int k = 0; k < kBoosterOfferCount; ++k) {
        const BoosterOffer& offer = BoosterOffers()[k];
        // Two columns, filled row by row: item 0 is at (-148, 185) and item 5, in row 2, at (148,
        // -145). The eighth item ends the grid at y = -310.
        const Vec2 at{k % 2 == 0 ? -148.0f : 148.0f, 185.0f - 165.0f * static_cast<float>(k / 2)};
        Image& item = AddImage(scene, root, std::string("Item") + offer.popup, "UI/Popup/shop_item", {286, 150}, at);
        AddImage(scene, item.gameObject(), "Picture", offer.picture, {104, 104}, {-78, 0});
        BrownText(scene, item.gameObject(), "Name", offer.name, 21, {56, 42});
        // Stock labels are stored by position in BoosterOffers(), so `stocks` needs room for
        // kBoosterOfferCount entries, and code that fills them must use the same order.
        popup->stocks[static_cast<std::size_t>(k)] = &BrownText(scene, item.gameObject(), "Stock", "x0", 26, {52, 8});
        AnimatedButton& buy = AddButton(scene, item.gameObject(), "BuyButton", "UI/Buttons/wide_green", {130, 58}, {52, -38});
        AddLabel(scene, buy.gameObject(), "Buy", 28);
        // The opener sits on the item and not on its button, and it leads to the same purchase
        // popup the level popup uses for that booster.
        PopupOpener* opener = item.gameObject().AddComponent<PopupOpener>(std::string(kMapFolder) + offer.popup);
        const Handle<PopupOpener> open = opener;
        buy.AddListener([open] {
            MapClickSound();
            if (open) open->OpenPopup();
        });
    }
    root.SetActive(true);
    return &root;
}

ObjectHandle BuildShopPopupPlay(Scene& scene, ObjectHandle parent, const Services* services) {
    GameObject& root = PopupFrame(scene, parent, "ShopPopup", "Coins", {600, 560});
    UIShopPopupPlay* popup = root.AddComponent<UIShopPopupPlay>();
    ShopManager* shop = root.AddComponent<ShopManager>();
    shop->ads = AdsOf(services);
    AddImage(scene, root, "Coin", "UI/Icons/coin", {110, 110}, {-70, 120});
    popup->coinAmount = &BrownText(scene, root, "Coins", "0", 56, {50, 122});
    // Without ads there is no way to earn coins here, so a line of text takes the button's place.
    if (shop->ads) AddVideoButton(scene, root, *shop, -40);
    else BrownText(scene, root, "NoVideo", "Win levels to earn more coins", 30, {0, -40});
    root.SetActive(true);
    return &root;
}

// --- lives ----------------------------------------------------------------------

// Keeps the popup's countdown the same text as the life bar's, frame by
// frame, so the two never disagree.
class LifePopupView : public Component {
public:
    Handle<Text> countdown;
    Handle<Text> lives;
    ObjectHandle refill;

protected:
    bool WantsUpdate() const override { return true; }
    // Fills the texts at once, so the popup does not show its placeholder "0" until the first
    // update.
    void Start() override { Update(); }
    void Update() override {
        const Configure* configure = Configure::instance;
        if (!configure) return;
        const bool full = configure->life >= configure->maxLife;
        std::string timer;
        // The bar is looked up by name in each update, so the popup also works in a scene that has
        // none: the timer text stays empty and the countdown line is blank unless the lives are
        // full.
        if (GameObject* bar = scene().Find(Life::kObjectName))
            if (const Life* life = bar->GetComponent<Life>()) timer = life->timerText;
        if (Text* text = countdown.Get())
            text->text = full ? "Your lives are full!" : timer.empty() ? "" : "Next life in " + timer;
        if (Text* text = lives.Get()) text->text = std::to_string(configure->life);
        // Takes the refill button away once there is nothing left to refill, including when the
        // last life comes back while the popup is open. The button is not switched on again here.
        if (GameObject* button = refill.Get(); button && full && button->activeSelf()) button->SetActive(false);
    }
};

ObjectHandle BuildLifePopup(Scene& scene, ObjectHandle parent) {
    GameObject& root = PopupFrame(scene, parent, "LifePopup", "Lives", {600, 680});
    // LifePopup gets these two actions as callbacks, which keeps its dealings with the shop and
    // the map in this function.
    LifePopup::MapCalls calls;
    // The callbacks hold a bare scene pointer, so they must not be kept beyond the scene this
    // popup is built in.
    Scene* where = &scene;
    calls.refreshCoins = [where] { ShopManager::RefreshLabels(*where); };
    calls.openShop = [where] {
        ShowToast(*where, "Not enough coins");
        // CoinButtonClick brings its own guard against a second shop. In a scene without a
        // MapScene the toast is all that happens.
        if (MapScene* map = MapScene::Find(*where)) map->CoinButtonClick();
    };
    LifePopup* life = root.AddComponent<LifePopup>(calls);
    const Configure* configure = Configure::instance;
    // The price covers maxLife lives, however many are missing: at 100 coins per life and 5 lives
    // it is 500 even for a single missing life.
    life->cost = configure ? configure->recoveryCostPerLife * configure->maxLife : 0;
    LifePopupView* view = root.AddComponent<LifePopupView>();
    Image& heart = AddImage(scene, root, "Heart", "UI/Icons/life_heart", {200, 200}, {0, 150});
    view->lives = &Outlined(AddText(scene, heart.gameObject(), "Lives", "0", 72, {0, 6}), 4.0f);
    life->lifeRemainLabel = &BrownText(scene, root, "LifeRemain", "", 30, {0, 10});
    view->countdown = &BrownText(scene, root, "Countdown", "", 34, {0, -45});
    AnimatedButton& refill = AddButton(scene, root, "RefillButton", "UI/Buttons/wide_green", {400, 120}, {0, -190});
    Outlined(AddText(scene, refill.gameObject(), "Label", "Refill all", 38, {-55, 4}));
    AddImage(scene, refill.gameObject(), "Coin", "UI/Icons/coin", {52, 52}, {80, 2});
    // Printed once from life->cost, so the cost has to be set before this line.
    Outlined(AddText(scene, refill.gameObject(), "Cost", std::to_string(life->cost), 38, {140, 4}));
    const Handle<LifePopup> self = life;
    refill.AddListener([self] {
        MapClickSound();
        if (self) self->RecoveryButtonClick();
    });
    // Both components need the button: LifePopup for its own handling, and the view to hide it
    // when the lives are full.
    life->recoveryButton = &refill.gameObject();
    view->refill = &refill.gameObject();
    root.SetActive(true);
    return &root;
}

// --- settings ---------------------------------------------------------------------

template <class Switch, class... Args>
void AddSwitch(Scene& scene, GameObject& parent, const char* name, const std::string& picture, Vec2 at, Args&&... args) {
    // Works for a type whose constructor takes `args` followed by a callback and which has a
    // Toggle method. The picture begins as "_on"; the callback given to the switch exchanges it
    // with "_off".
    AnimatedButton& button = AddButton(scene, parent, name, picture + "_on", {120, 120}, at);
    SpriteSwapper* swapper = button.gameObject().AddComponent<SpriteSwapper>();
    swapper->enabledSprite = picture + "_on";
    swapper->disabledSprite = picture + "_off";
    const Handle<SpriteSwapper> swap = swapper;
    Switch* toggle =
        button.gameObject().AddComponent<Switch>(std::forward<Args>(args)..., [swap] { if (swap) swap->SwapSprite(); });
    const Handle<Switch> self = toggle;
    button.AddListener([self] { if (self) self->Toggle(); });
}

ObjectHandle BuildSettingPopup(Scene& scene, ObjectHandle parent, const Services* services) {
    GameObject& root = PopupFrame(scene, parent, "SettingPopup", "Settings", {600, 760});
    SettingPopup* popup = root.AddComponent<SettingPopup>();
    popup->social = services ? services->social : nullptr;
    popup->ads = AdsOf(services);
    popup->leaderboards = services ? services->leaderboards : nullptr;
    const Handle<SettingPopup> self = popup;
    // The sound switch needs the game's audio backend and is left out in a scene without a Game;
    // the music switch does not take it.
    if (Game* game = scene.game())
        AddSwitch<SoundButton>(scene, root, "SoundButton", "UI/Buttons/sound", {-90, 210}, game->backend().Audio());
    AddSwitch<MusicButton>(scene, root, "MusicButton", "UI/Buttons/music", {90, 210});
    // The optional buttons stack from here in steps of 135, so a missing service leaves no gap:
    // all three lie at 50, -85 and -220, while ads and leaderboards alone lie at 50 and -85.
    float y = 50;
    if (popup->social) {
        AnimatedButton& login = AddButton(scene, root, "LogInOutButton", "UI/Buttons/wide_blue", {380, 110}, {0, y});
        popup->logInOutFB = &AddLabel(scene, login.gameObject(), "Log In", 36);
        login.AddListener([self] { if (self) self->OnLogInOutClick(); });
        y -= 135;
    }
    if (popup->ads) {
        AnimatedButton& support = AddButton(scene, root, "SupportUsButton", "UI/Buttons/wide_orange", {380, 110}, {0, y});
        AddLabel(scene, support.gameObject(), "Support us", 36);
        support.AddListener([self] { if (self) self->SupportUs(); });
        y -= 135;
    }
    if (popup->leaderboards) {
        AnimatedButton& board = AddButton(scene, root, "LeaderboardButton", "UI/Buttons/wide_green", {380, 110}, {0, y});
        AddLabel(scene, board.gameObject(), "Leaderboard", 36);
        board.AddListener([self] { if (self) self->ShowLeaderBoard(); });
    }
    BrownText(scene, root, "Version", std::string("Crumbellia ") + CRUMB_VERSION, 24, {0, -330});
    root.SetActive(true);
    return &root;
}

}  // namespace

void RegisterMapPopups(ResourceCatalogue& resources, const Services* services) {
    const std::string map = kMapFolder;
    const std::string play = kPlayFolder;
    // Adapts a builder that wants the services to the two-argument form of a template. It keeps
    // the pointer itself and no copy of the services, which is why they have to outlive the
    // scenes.
    const auto with = [services](ObjectHandle (*build)(Scene&, ObjectHandle, const Services*)) {
        return ResourceTemplate{[build, services](Scene& scene, ObjectHandle parent) { return build(scene, parent, services); }, {}};
    };
    resources.Register(map + "LevelPopup", with(BuildLevelPopup));
    resources.Register(map + "ShopPopupMap", with(BuildShopPopupMap));
    resources.Register(map + "LifePopup", {BuildLifePopup, {}});
    resources.Register(map + "SettingPopup", with(BuildSettingPopup));
    resources.Register(play + "ShopPopup", with(BuildShopPopupPlay));
    for (int k = 0; k < kBoosterOfferCount; ++k) {
        const BoosterOffer& offer = BoosterOffers()[k];
        // The lambdas below capture the type and the shop path by value, because they run long
        // after this loop has ended.
        const BOOSTER_TYPE type = offer.type;
        const std::string mapShop = map + "ShopPopupMap";
        resources.Register(map + offer.popup, {[type, mapShop](Scene& scene, ObjectHandle parent) {
                               return BuildBoosterPopup(scene, parent, type, false, mapShop);
                           }, {}});
        // Begin boosters are chosen before a level starts, so they get a map template and no play
        // template. The other five go on to be registered a second time, with the in-level close
        // button and the play shop.
        if (BeginSlotOf(type) > 0) continue;
        const std::string playShop = play + "ShopPopup";
        resources.Register(play + offer.popup, {[type, playShop](Scene& scene, ObjectHandle parent) {
                               return BuildBoosterPopup(scene, parent, type, true, playShop);
                           }, {}});
    }
}

}  // namespace crumb
