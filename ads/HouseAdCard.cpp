/*
 * Builds what the house ads put on the canvas: the full-screen card and the banner strip. The card
 * holds no timing of its own; Refresh copies the network's countdown, progress and close state
 * into the texts, the bar and the button. The close button leads back to the network's CloseAd,
 * which then takes the card down. The strip is built once for the current screen and is not
 * updated afterwards.
 */
#include "ads/HouseAdCard.h"

#include "ads/HouseAdNetwork.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/AnimatedButton.h"
#include "ui/CameraSize.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <cmath>
#include <string>

namespace crumb {
namespace {

constexpr Color kBrown{0.36f, 0.2f, 0.1f, 1.0f};
constexpr Color kCover{0.04f, 0.03f, 0.06f, 0.94f};
constexpr Vec2 kCardSize{600.0f, 900.0f};
constexpr float kBannerHeight = 112.0f;

// Rounds up, so that 7.2 shows as 8 and the count reaches 0 only at the end. The small subtraction
// absorbs float error: 7.0001 shows as 7 instead of jumping to 8.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(seconds - 1e-3f))); }

// The lowest canvas point the screen shows, for the canvas's fitting.
float VisibleBottom(const Scene& scene) {
    Game* game = scene.game();
    // Without a game or a usable screen size, the bottom of the reference canvas stands in, half
    // its height below the centre.
    if (!game) return -kCanvasReference.y / 2.0f;
    const ScreenSize screen = game->backend().Screen();
    if (screen.width <= 0 || screen.height <= 0) return -kCanvasReference.y / 2.0f;
    const UICanvasScaler* scaler = scene.FindObjectOfType<UICanvasScaler>();
    const float match = scaler ? scaler->matchWidthOrHeight : 0.5f;
    return ScreenToCanvas({0.0f, static_cast<float>(screen.height)}, screen, match).y;
}

}  // namespace

void HouseAdCard::Refresh(const HouseAdNetwork& network) {
    const bool video = network.showing() == HouseAdNetwork::Showing::RewardedVideo;
    if (Text* text = countdown.Get()) {
        if (video) {
            text->text = network.countdownDone() ? "Reward earned! Tap X to go on"
                                                 : "Reward in " + WholeSeconds(network.secondsLeft()) + " s";
        } else {
            text->text = network.countdownDone() ? "Tap X to go back to the game"
                                                 : "You can close this ad in " + WholeSeconds(network.secondsLeft());
        }
    }
    // An interstitial has no progress bar, so this handle is empty for it and the step is skipped.
    if (Image* fill = progressFill.Get()) fill->SetFillAmount(network.progress());
    if (GameObject* close = closeButton.Get()) close->SetActive(network.canClose());
    if (Text* text = notice.Get()) text->text = network.personalised() ? "" : "Non-personalised ad";
}

HouseAdCard& BuildHouseAdCard(Scene& scene, GameObject& canvas, HouseAdNetwork& network) {
    const bool video = network.showing() == HouseAdNetwork::Showing::RewardedVideo;
    GameObject* root = scene.CreateObject(HouseAdCard::kObjectName, &canvas);
    // The last child is in front of its siblings. Popups opened later can take that place, which
    // is why the network checks it again while the ad shows.
    root->SetAsLastSibling();
    HouseAdCard* card = root->AddComponent<HouseAdCard>();
    // Big enough for any screen shape: every touch lands on the ad.
    AddImage(scene, *root, "Cover", WhitePixelPicture(), {4000.0f, 4000.0f}, {}).color = kCover;
    AddImage(scene, *root, "Card", video ? "Ads/card_video" : "Ads/card_interstitial", kCardSize, {0, 20});
    AddText(scene, *root, "AdTag", "Ad", 24, {-246, 430}, Color::White());
    AddText(scene, *root, "Title", "Crumbellia", 60, {0, 332}, Color::White());
    AddText(scene, *root, "Tagline",
            video ? "Thank you for watching!\nYour reward comes at the end."
                  : "New levels are baking!\nCome back each day for a gift.",
            32, {0, -190}, kBrown);
    card->countdown = &AddText(scene, *root, "Countdown", "", 30, {0, -272}, kBrown);
    if (video) {
        AddImage(scene, *root, "ProgressBack", "Ads/progress_back", {480, 32}, {0, -322});
        Image& fill = AddImage(scene, *root, "ProgressFill", "Ads/progress_fill", {480, 32}, {0, -322});
        fill.fillMethod = FillMethod::Horizontal;
        card->progressFill = &fill;
    }
    card->notice = &AddText(scene, *root, "Notice", "", 22, {0, -370}, kBrown);
    Image& close = AddImage(scene, *root, HouseAdCard::kCloseName, "Ads/close", {88, 88}, {252, 412});
    AnimatedButton* button = close.gameObject().AddComponent<AnimatedButton>();
    // A handle, so a tap does nothing once the network is gone.
    Handle<HouseAdNetwork> owner = &network;
    button->AddListener([owner] { if (owner) owner->CloseAd(); });
    card->closeButton = &close.gameObject();
    // Fills the empty texts and sets the close button at once, so the card never appears with
    // blank lines or with a button that should not be there yet.
    card->Refresh(network);
    return *card;
}

GameObject& BuildHouseBanner(Scene& scene, GameObject& canvas, bool personalised) {
    GameObject* root = scene.CreateObject(kHouseBannerName, &canvas);
    root->SetAsLastSibling();
    // Positions are centres, so half the strip's height is added: with a visible bottom of -640
    // the centre is at -584 and the strip reaches from -640 to -528.
    root->transform().localPosition = {0.0f, VisibleBottom(scene) + kBannerHeight / 2.0f, 0.0f};
    AddImage(scene, *root, "Strip", "Ads/banner", {720.0f, kBannerHeight}, {});
    AddText(scene, *root, "AdTag", "Ad", 20, {-322, 30}, Color::White());
    AddText(scene, *root, "Text", "Crumbellia: a new gift every day!", 28, {40, 6}, kBrown);
    // Decided when the strip is built. A later change of consent shows on the card through
    // Refresh, but on the strip only when it is built anew.
    if (!personalised) AddText(scene, *root, "Notice", "Non-personalised ad", 18, {40, -30}, kBrown);
    return *root;
}

}  // namespace crumb
