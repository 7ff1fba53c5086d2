/*
 * Shows the online features in the scene: friends' markers on the map, the more-games button, and
 * the friends' leaderboard of a level. The markers and the leaderboard listen to the social
 * controller from Start until their destructor, while the more-games view compares the feed's
 * version in Update. Answers may come after a view is gone, so callbacks hold handles and look
 * them up again before touching anything. Pictures start as what is stored, or the avatar, and are
 * replaced when a load succeeds. OnlineState reads the same views back as JSON.
 */
#include "online/OnlineViews.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "online/FBLeaderboard.h"
#include "online/OnlineServices.h"
#include "online/OnlineWidgets.h"
#include "online/Pictures.h"
#include "ui/AnimatedButton.h"
#include "ui/UICanvas.h"

#include <algorithm>

namespace crumb {
namespace {

constexpr const char* kAvatar = "UI/Online/avatar";
constexpr Color kCream{1.0f, 0.96f, 0.86f, 1.0f};

// Gives a texture name that can be drawn at once: the friend's picture if it is already held,
// otherwise the avatar.
std::string PictureOrAvatar(const std::string& id) {
    const std::string texture = FBController::PictureTexture(id);
    return pictures::Have(texture) ? texture : kAvatar;
}

// Does nothing when the object is gone or was never set, so callers needn't check the handle.
void Show(const ObjectHandle& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// --- friends on the map ---------------------------------------------------------

FriendMarkers::FriendMarkers(OnlineServices& online, std::function<Vec2(int)> positionOf)
    : online_(online), positionOf_(std::move(positionOf)) {}

FriendMarkers::~FriendMarkers() {
    // Zero means Start never ran, so there is no listener to take away.
    if (listening_) online_.social().StopListening(listening_);
}

// Listens first, then fills the markers once from what is known. A change to the player alone is
// ignored, because the markers show friends and nothing of the player.
void FriendMarkers::Start() {
    const Handle<FriendMarkers> self = this;
    listening_ = online_.social().Listen([self](FBController::Change change) {
        if (FriendMarkers* markers = self.Get(); markers && change != FBController::Change::Player) markers->Refresh();
    });
    Refresh();
}

void FriendMarkers::Refresh() {
    const Handle<FriendMarkers> self = this;
    online_.FriendLevelsThen([self](const std::map<std::string, int>& levels) {
        if (FriendMarkers* markers = self.Get()) markers->Place(levels);
    });
}

// Rebuilds from nothing: all children of this object are destroyed, so the layer it sits on must
// hold nothing but markers. The loop walks a copy of the child list, so it stays valid even if
// destroying changes the original.
void FriendMarkers::Place(const std::map<std::string, int>& levels) {
    for (GameObject* child : std::vector<GameObject*>(gameObject().children())) crumb::Destroy(child);
    markers_.clear();
    std::map<int, int> onLevel;  // friends already placed at each level
    for (const FBFriend& f : online_.social().friends) {
        // The cap counts markers placed, not friends looked at: those without a known level are
        // skipped below and use up no place. Beyond the cap, the order of the friends list decides
        // who is left out.
        if (markers_.size() == kMostMarkers) break;
        const auto found = levels.find(f.id);
        if (found == levels.end()) continue;
        const int level = found->second;
        const Vec2 at = positionOf_ ? positionOf_(level) : Vec2{};
        const int k = onLevel[level]++;
        // Beside the button, on the outer side of the path (the player's
        // marker stands above the current level, the scenery's signs on the
        // inner side); more friends on one level stack upwards.
        const float side = at.x > 0 ? 1.0f : -1.0f;
        // A button at x 150 puts the marker at 250; one at 250 would give 350 and is held at 300,
        // and one at exactly 0 goes left to -100. The first friend on a level stands 10 above the
        // button's y, the second 68, the third 126.
        const Vec2 place{std::clamp(at.x + side * 100.0f, -300.0f, 300.0f), at.y + 10.0f + 58.0f * static_cast<float>(k)};
        Image& frame = AddImage(scene(), gameObject(), std::string(kMarkerPrefix) + f.id, "UI/Online/friend_frame",
                                {76, 76}, place);
        Image& picture = AddImage(scene(), frame.gameObject(), "Picture", PictureOrAvatar(f.id), {54, 54}, {0, 3});
        Outlined(AddText(scene(), frame.gameObject(), "Name", f.firstName, 20, {0, -46}, kCream));
        markers_.push_back({f.id, f.firstName, level});
        // The markers may be rebuilt before the picture arrives, so the callback keeps a handle to
        // the image and does nothing once it is gone. A failed load leaves the avatar.
        const Handle<Image> target = &picture;
        online_.social().LoadPicture(f.id, [target, id = f.id](bool stored) {
            if (Image* image = target.Get(); image && stored) image->picture = FBController::PictureTexture(id);
        });
    }
    Log().info("Friends on the map: {}", markers_.size());
}

void AddFriendMarkers(GameObject& friendsLayer, OnlineServices& online, std::function<Vec2(int)> positionOf) {
    friendsLayer.AddComponent<FriendMarkers>(online, std::move(positionOf));
}

// --- more games ------------------------------------------------------------------

void UIMoreGames::Start() { feed_.LoadXMLData(); }

// Touches the widgets only when the feed's version differs from the one last shown. The shown
// version starts at the largest 64-bit value, so a feed counting up from zero is applied on the
// first update.
void UIMoreGames::Update() {
    if (feed_.version() == shown_) return;
    shown_ = feed_.version();
    Show(button, feed_.HasGame());
    if (Image* image = icon.Get()) {
        // A game may be offered without an icon. The image then gets the avatar's name but is
        // hidden, so the button appears with its label alone.
        image->picture = feed_.IconTexture().empty() ? kAvatar : feed_.IconTexture();
        image->gameObject().SetActive(!feed_.IconTexture().empty());
    }
}

void AddMoreGamesButton(Scene& scene, GameObject& parent, Moregame& feed, Vec2 at) {
    // The view sits on this holder and not on the button, so hiding the button leaves the view's
    // own object active, ready to show it later.
    GameObject* holder = scene.CreateObject("MoreGames", &parent);
    UIMoreGames* view = holder->AddComponent<UIMoreGames>(feed);
    AnimatedButton& button = AddLabelledButton(scene, *holder, "MoreGamesButton", "UI/Online/more_games", {112, 112}, at, "");
    view->icon = &AddImage(scene, button.gameObject(), "Icon", kAvatar, {84, 84}, {0, 0});
    Outlined(AddText(scene, button.gameObject(), "Label", "More games", 20, {0, -66}, kCream));
    // The listener keeps a reference to the feed, so the feed must outlive the button.
    button.AddListener([&feed] {
        ClickSound();
        feed.onlcick();
    });
    view->button = &button.gameObject();
    button.gameObject().SetActive(false);  // until the feed offers a game
}

// --- the level popup's friends' leaderboard ------------------------------------------

Handle<FBLeaderboardUI> FBLeaderboardUI::instance;

FBLeaderboardUI::FBLeaderboardUI(OnlineServices& online, int level) : online_(online), level_(level) {}

FBLeaderboardUI::~FBLeaderboardUI() {
    if (listening_) online_.social().StopListening(listening_);
    // Clears the shared handle only if it points here; a second panel going away must not
    // unregister the first.
    if (instance.Get() == this) instance.Reset();
}

void FBLeaderboardUI::Awake() {
    if (!instance) instance = this;
}

void FBLeaderboardUI::ShowLoginButton(bool shown) { Show(loginButton, shown); }

void FBLeaderboardUI::ShowLoadingText(bool shown, const std::string& text) {
    if (GameObject* object = loadingText.Get()) {
        object->SetActive(shown);
        if (Text* label = object->GetComponent<Text>()) label->text = text;
    }
}

// Sets up the coin line, starts listening, then picks one of two states: loading with scores
// requested, or the login button. A Friends change while logged in asks for the scores again; a
// Player change repaints the rows' pictures, as one of them may be the player's own.
void FBLeaderboardUI::Start() {
    FBController& social = online_.social();
    if (Text* coins = getCoinText.Get()) {
        coins->gameObject().SetActive(!social.FirstLoginBonusPaid());
        coins->text = "And get " + std::to_string(social.LoginCoins()) + " coins";
    }
    const Handle<FBLeaderboardUI> self = this;
    listening_ = social.Listen([self](FBController::Change change) {
        FBLeaderboardUI* panel = self.Get();
        if (!panel) return;
        if (change == FBController::Change::Friends && panel->online_.social().IsLoggedIn()) panel->ShowScore();
        if (change == FBController::Change::Player)
            for (FBTopPlayerUI& row : panel->fbTopPlayerUI) panel->UpdatePlayerImage(row);
    });
    if (social.IsLoggedIn()) {
        ShowLoginButton(false);
        ShowLoadingText(true);
        // Their answers refresh the panel; the scores show at once from what
        // is known, and again when the friends arrive.
        social.GetPlayerInfo();
        social.GetFriends();
        ShowScore();
    } else {
        ShowLoginButton(true);
        ShowLoadingText(false);
    }
}

// Shows loading at once and brings the button back only if the login fails. On success nothing is
// filled here: the scores come through ShowScore, which the listener set in Start calls on a
// Friends change.
void FBLeaderboardUI::LoginFacebook() {
    ClickSound();
    ShowLoginButton(false);
    ShowLoadingText(true);
    const Handle<FBLeaderboardUI> self = this;
    online_.social().OnLoginClick([self](const FBController::LoginOutcome& outcome) {
        FBLeaderboardUI* panel = self.Get();
        if (!panel) return;
        if (Text* coins = panel->getCoinText.Get()) coins->gameObject().SetActive(!panel->online_.social().FirstLoginBonusPaid());
        if (!outcome.loggedIn) {
            panel->ShowLoginButton(true);
            panel->ShowLoadingText(false);
        }
    });
}

// Asks in two steps, the player's own score and then the friends', and fills the panel when both
// are in. Each call takes a new number, and an answer carrying an older one is dropped: if the
// friends arrive while question 1 is open, question 2 starts and the answer to 1 is ignored.
void FBLeaderboardUI::ShowScore() {
    FBController& social = online_.social();
    const std::string me = social.UserId();
    if (me.empty()) return;
    const std::uint64_t asked = ++asked_;
    const int level = level_;
    const Handle<FBLeaderboardUI> self = this;
    OnlineServices* online = &online_;
    online_.scores().GetMyScoreStar(me, level, [self, asked, level, online](const WWWServer::MyScoreAnswer& mine) {
        FBLeaderboardUI* panel = self.Get();
        if (!panel || asked != panel->asked_ || mine.level != level) return;
        std::vector<std::string> ids;
        for (const FBFriend& f : online->social().friends) ids.push_back(f.id);
        // A negative score counts as 0; cast straight to unsigned, -1 would become
        // 18446744073709551615 and top the ranking.
        const std::uint64_t myScore = static_cast<std::uint64_t>(std::max(mine.score, 0));
        // Without friends the second request is skipped and the player is ranked alone.
        if (ids.empty()) {
            panel->Fill(level, myScore, {});
            return;
        }
        online->scores().GetFriendScoresStars(ids, level, [self, asked, level, myScore](const WWWServer::FriendScoresAnswer& theirs) {
            // Looked up anew, since the panel may have closed or asked again between the two
            // answers.
            FBLeaderboardUI* panel = self.Get();
            if (!panel || asked != panel->asked_ || theirs.level != level) return;
            panel->Fill(level, myScore, theirs.scores);
        });
    });
}

void FBLeaderboardUI::Fill(int level, std::uint64_t myScore,
                           const std::vector<std::pair<std::uint64_t, std::uint64_t>>& friendScores) {
    if (level != level_) return;
    FBController& social = online_.social();
    const std::vector<LeaderboardRow> rows =
        RankLeaderboard(social.UserId(), social.playerName, myScore, friendScores, social.friends);
    ShowLoadingText(false);
    // Bounded by both sizes: the ranking may hold fewer rows than the panel's three cards.
    for (std::size_t p = 0; p < rows.size() && p < fbTopPlayerUI.size(); ++p) {
        Show(fbTopPlayerUI[p].root, true);
        UpdatePlayerUI(fbTopPlayerUI[p], rows[p].label, std::to_string(rows[p].score), rows[p].id);
    }
    // The leaderboard shows the first login's coins as paid, as a login does.
    if (social.PayFirstLoginBonus())
        if (Text* coins = getCoinText.Get()) coins->gameObject().SetActive(false);
    Log().info("Leaderboard of level {}: {} rows", level, rows.size());
}

// An empty name or score leaves the row as it was. The id is stored before the picture is updated,
// because UpdatePlayerImage reads it from the row.
void FBLeaderboardUI::UpdatePlayerUI(FBTopPlayerUI& row, const std::string& name, const std::string& score,
                                     const std::string& id) {
    if (name.empty() || score.empty()) return;
    if (Text* text = row.playerNameText.Get()) text->text = name;
    if (Text* text = row.scoreText.Get()) text->text = score;
    row.fbId = id;
    UpdatePlayerImage(row);
}

// Rows not yet filled have no id and are passed over, which lets the Player listener call this for
// all rows. The player's own texture wins when there is one; otherwise the row shows the stored
// picture or the avatar while the load runs.
void FBLeaderboardUI::UpdatePlayerImage(FBTopPlayerUI& row) {
    if (row.fbId.empty()) return;
    Image* image = row.profileImage.Get();
    if (!image) return;
    FBController& social = online_.social();
    if (row.fbId == social.UserId() && !social.playerTexture.empty()) {
        image->picture = social.playerTexture;
        return;
    }
    image->picture = PictureOrAvatar(row.fbId);
    const Handle<Image> target = image;
    const std::string id = row.fbId;
    social.LoadPicture(id, [target, id](bool stored) {
        if (Image* shown = target.Get(); shown && stored) shown->picture = FBController::PictureTexture(id);
    });
}

void BuildFBLeaderboardPanel(Scene& scene, GameObject& place, OnlineServices& online, int level) {
    GameObject* root = scene.CreateObject("FBLeaderboardPanel", &place);
    // Below the popup's frame, and whole inside a 9:16 screen.
    root->transform().localPosition = {0, -540, 0};
    // Start reads the handles assigned below, so they must be set before it runs.
    FBLeaderboardUI* panel = root->AddComponent<FBLeaderboardUI>(online, level);
    AddImage(scene, *root, "Back", "UI/Popup/frame", {660, 170}, {0, 0});
    for (std::size_t p = 0; p < panel->fbTopPlayerUI.size(); ++p) {
        FBTopPlayerUI& row = panel->fbTopPlayerUI[p];
        // The cards are centred at x -205, 0 and 205. At 196 wide they leave gaps of 9 and span
        // 606 of the frame's 660.
        Image& card = AddImage(scene, *root, "Row" + std::to_string(p + 1), "UI/Online/row_card", {196, 160},
                               {-205.0f + 205.0f * static_cast<float>(p), 0});
        row.root = &card.gameObject();
        row.profileImage = &AddImage(scene, card.gameObject(), "Picture", kAvatar, {64, 64}, {0, 32});
        row.playerNameText = &AddInk(scene, card.gameObject(), "Name", "", 24, {0, -22});
        row.scoreText = &AddInk(scene, card.gameObject(), "Score", "", 24, {0, -52});
        card.gameObject().SetActive(false);  // until a row is filled
    }
    AnimatedButton& login = AddLabelledButton(scene, *root, "FBLoginButton", "UI/Buttons/wide_blue", {320, 100},
                                              {-120, 0}, "Log In", 36);
    const Handle<FBLeaderboardUI> self = panel;
    login.AddListener([self] {
        if (FBLeaderboardUI* p = self.Get()) p->LoginFacebook();
    });
    panel->loginButton = &login.gameObject();
    // Beside the button, clear of the frame's right edge.
    panel->getCoinText = &AddInk(scene, *root, "GetCoinText", "", 24, {180, 0});
    panel->loadingText = &AddInk(scene, *root, "LoadingText", "Loading", 30, {0, 0}).gameObject();
}

// --- automation ----------------------------------------------------------------------

nlohmann::json OnlineState(const Scene& scene) {
    // A section is written only if its source exists, so a missing key means there is no
    // controller, marker layer or panel, while an empty list means it is there with nothing to
    // show.
    nlohmann::json state = nlohmann::json::object();
    if (const FBController* social = FBController::instance) {
        state["loggedIn"] = social->IsLoggedIn();
        state["userId"] = social->UserId();
        state["player"] = social->playerName;
        state["friends"] = social->friends.size();
    }
    if (const FriendMarkers* markers = scene.FindObjectOfType<FriendMarkers>()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& m : markers->markers()) list.push_back({{"id", m.id}, {"name", m.name}, {"level", m.level}});
        state["markers"] = std::move(list);
    }
    if (const FBLeaderboardUI* panel = FBLeaderboardUI::instance.Get()) {
        nlohmann::json rows = nlohmann::json::array();
        for (const FBTopPlayerUI& row : panel->fbTopPlayerUI) {
            const GameObject* object = row.root.Get();
            // Cards stay inactive until Fill shows them, so a panel still loading its first scores
            // or waiting for a login reports no rows.
            if (!object || !object->activeSelf()) continue;
            rows.push_back({{"name", row.playerNameText ? row.playerNameText->text : ""},
                            {"score", row.scoreText ? row.scoreText->text : ""},
                            {"id", row.fbId}});
        }
        state["leaderboard"] = {{"level", panel->level()}, {"rows", std::move(rows)}};
    }
    return state;
}

}  // namespace crumb
