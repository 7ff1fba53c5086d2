#include "map/ShopManager.h"
#include "model/UIServices.h"
#include "tests/map/MapTesting.h"

#include <vector>

namespace crumb {
namespace {

// The ad network as the map sees it: what was asked, in order; each video
// is watched to the end at once unless told otherwise.
class RecordingAds final : public UIAds {
public:
    std::vector<std::string> asked;
    bool videoReady = true;

    bool ShowRewardBasedVideo(std::function<void()> rewarded, std::function<void()> closed) override {
        asked.push_back("video");
        if (!videoReady) {
            if (closed) closed();
            return false;
        }
        if (rewarded) rewarded();
        return true;
    }
    bool ShowInterstitial(std::function<void()> closed) override {
        asked.push_back("interstitial");
        if (closed) closed();
        return false;
    }
    void LoadBanner() override { asked.push_back("banner"); }
    void HideBanner() override { asked.push_back("hide"); }
};

class MapAdsTest : public testing::MapTest {
protected:
    MapAdsTest() { services.ads = &ads; }
    // What was asked since the last look.
    std::vector<std::string> Asked() { return std::exchange(ads.asked, {}); }
    void Close(const std::string& popup) {
        Press("Canvas/" + popup + "/CloseButton");
        runner.RunFor(0.6);
    }
    RecordingAds ads;
};

using Strings = std::vector<std::string>;

// Every popup of the map hides the banner; the last one to close asks for
// it again, one closing over another does not.
TEST_F(MapAdsTest, TheBannerMakesWayForEachPopupAndComesBackOnTheBareMap) {
    ShowMap();
    Asked();
    struct Case {
        const char* button;
        const char* popup;
    };
    for (const Case& c : {Case{"Canvas/BottomBar/ShopButton", "ShopPopupMap(Clone)"},
                          Case{"Canvas/BottomBar/SettingsButton", "SettingPopup(Clone)"},
                          Case{"Canvas/TopBar/LifeBar/LifeButton", "LifePopup(Clone)"},
                          Case{"Canvas/DailyButtons/DailyRewardButton", "DailyRewardPopup(Clone)"},
                          Case{"Canvas/DailyButtons/DailyGiftButton", "DailyGiftPopup(Clone)"},
                          Case{"Canvas/DailyButtons/DailyWheelButton", "DailyWheelPopup(Clone)"}}) {
        SCOPED_TRACE(c.popup);
        Press(c.button);
        ASSERT_NE(Object("Canvas/" + std::string(c.popup)), nullptr);
        EXPECT_EQ(Asked(), Strings{"hide"});
        Close(c.popup);
        EXPECT_EQ(Asked(), Strings{"banner"});
    }

    // The level popup, then the shop over it: only the last close asks.
    Press(LevelButton(1));
    Map().CoinButtonClick();
    runner.RunFor(0.5);
    ASSERT_NE(Object("Canvas/ShopPopupMap(Clone)"), nullptr);
    Asked();
    Close("ShopPopupMap(Clone)");
    EXPECT_EQ(Asked(), Strings{}) << "the level popup is still open";
    Close("LevelPopup(Clone)");
    EXPECT_EQ(Asked(), Strings{"banner"});
}

// The shop's video pays once per watched video, and a second press within
// the guard's second starts no second video.
TEST_F(MapAdsTest, TheShopsVideoPaysOnceAndIgnoresAQuickSecondPress) {
    ShowMap();
    Press("Canvas/BottomBar/ShopButton");
    const int coins = data->GetPlayerCoin();
    const int reward = configure.watchVideoCoin;
    Asked();
    Press("Canvas/ShopPopupMap(Clone)/VideoButton");
    Press("Canvas/ShopPopupMap(Clone)/VideoButton");
    EXPECT_EQ(Asked(), Strings{"video"});
    EXPECT_EQ(data->GetPlayerCoin(), coins + reward);
    EXPECT_EQ(Map().coinText->text, std::to_string(coins + reward));

    runner.RunFor(ShopManager::kGuardSeconds);
    ads.videoReady = false;
    Press("Canvas/ShopPopupMap(Clone)/VideoButton");
    EXPECT_EQ(Asked(), Strings{"video"});
    EXPECT_EQ(data->GetPlayerCoin(), coins + reward) << "no video, no coins";
    EXPECT_EQ(Toast(), "No video is ready just now; try again later");
}

// "Support us" in the map's settings plays a video through the table's ads.
TEST_F(MapAdsTest, SupportUsPlaysAVideoThroughTheServicesAds) {
    ShowMap();
    const int coins = data->GetPlayerCoin();
    Press("Canvas/BottomBar/SettingsButton");
    Asked();
    Press("Canvas/SettingPopup(Clone)/SupportUsButton");
    EXPECT_EQ(Asked(), Strings{"video"});
    EXPECT_EQ(data->GetPlayerCoin(), coins) << "a thank-you, not a reward";
}

}  // namespace
}  // namespace crumb
