#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "model/UIServices.h"

#include <string>

namespace crumb {

class Board;
class BoardMissions;
class SceneTransition;

// The win popup: the level's stars one after another, the score, the coin
// bonus, and the go-on and share buttons once the stars are shown.
class UIWinPopup : public Component {
public:
    static constexpr const char* kCloneName = "WinPopup(Clone)";

    Handle<Text> levelText;
    Handle<Text> scoreText;
    Handle<Text> bonusText;
    Handle<Image> cake;
    Handle<Image> star1;
    Handle<Image> star2;
    Handle<Image> star3;
    Handle<Text> buttonText;
    Handle<Text> buttonShare;
    ObjectHandle replayButton;
    ObjectHandle mapButton;
    Handle<SceneTransition> toMap;

    // The level being won and its cake; 0 takes them from the level loader.
    int level = 0;
    int cakeNumber = 0;
    // The share page's folder (ends with "/"); empty takes the settings'.
    std::string shareBaseUrl;
    BoardMissions* missions = nullptr;  // the daily missions, when present
    UIAds* ads = nullptr;               // null: no interstitial
    UIShareDialog* share = nullptr;     // null: sharing is logged as not possible

    void MapAutoPopup();
    // Play the level again (the map opens its popup), or just go back.
    void Replay();
    void GoToMap();
    void ShareToFaceBook();
    void ShareCallback(const IShareResult& result);

    static bool AsksForInterstitial(int level);
    static std::string ShareDescription(int level, int stars);

protected:
    void Start() override;

private:
    Routine ShowStars(RoutineName = "UIWinPopup.ShowStars");
    void ShowStar(Handle<Image> star, void (*sound)());
    int Stars() const;
    int Score() const;
    void ShowButtons(bool shown);
};

}  // namespace crumb
