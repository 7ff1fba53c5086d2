#include "map/MapWidgets.h"
#include "map/SplashScene.h"
#include "model/UISocial.h"
#include "tests/map/MapTesting.h"
#include "ui/PopupOpener.h"
#include "ui/Transition.h"

#include <functional>

namespace crumb::testing {
namespace {

// A social network that answers only when the test says so, as a slow or
// dead network would.
class HeldSocial : public UISocial {
public:
    std::function<void(const UISocialLoginResult&)> login;
    std::function<void()> sync;
    int logouts = 0;

    bool IsInitialized() const override { return true; }
    void Initialize(std::function<void(bool)> done) override { done(true); }
    void PromptForLogin(std::function<void(const UISocialLoginResult&)> callback) override { login = std::move(callback); }
    void LogOut() override { ++logouts; }
    void SynchronizeScore(std::function<void()> done) override { sync = std::move(done); }

    void Answer(bool loggedIn, std::string error = {}) {
        UISocialLoginResult result;
        result.loggedIn = loggedIn;
        result.cancelled = !loggedIn && error.empty();
        result.error = std::move(error);
        if (loggedIn) result.userId = "100000000000007";
        auto callback = std::move(login);
        login = {};
        if (callback) callback(result);
    }
};

class SocialScreensTest : public MapTest {
protected:
    HeldSocial social;

    SocialScreensTest() {
        services.social = &social;
        game.scenes().Register(kMapScene, [this](Scene& s) { BuildMapScene(s, MapSetup{&loader, 30, {}, &services}); });
        game.scenes().Register(kSplashScene, [this](Scene& s) { BuildSplashScene(s, &services, [this] { quit = true; }); });
    }
    ~SocialScreensTest() override {
        scene().DestroyAll();
        Transition::m_canvas.Reset();
    }
    std::string LoginText() { return TextOf("Canvas/SettingPopup(Clone)/LogInOutButton/Text"); }
};

// The login button says what is true: it waits for the answer before it says
// "Log Out", and the first login pays its coins once.
TEST_F(SocialScreensTest, TheSettingsLoginShowsTheAnswerAndPaysTheFirstLoginOnce) {
    ShowMap();
    Map().SettingsButtonClick();
    runner.RunFor(0.4);
    ASSERT_EQ(LoginText(), "Log In");
    const int coins = data->GetPlayerCoin();

    Press("Canvas/SettingPopup(Clone)/LogInOutButton");
    EXPECT_EQ(LoginText(), "Logging in...");
    EXPECT_TRUE(data->getFacebookID().empty());
    social.Answer(true);
    EXPECT_EQ(LoginText(), "Log Out");
    EXPECT_EQ(data->getFacebookID(), "100000000000007");
    EXPECT_EQ(data->GetPlayerCoin(), coins + configure.FBLoginCoin);
    EXPECT_EQ(TextOf("Canvas/TopBar/CoinCounter/Value"), std::to_string(coins + configure.FBLoginCoin));

    Press("Canvas/SettingPopup(Clone)/LogInOutButton");
    EXPECT_EQ(LoginText(), "Log In");
    EXPECT_TRUE(data->getFacebookID().empty());
    EXPECT_EQ(social.logouts, 1);

    // A refused login says so and changes nothing; a later one pays nothing more.
    Press("Canvas/SettingPopup(Clone)/LogInOutButton");
    social.Answer(false);
    EXPECT_EQ(LoginText(), "Log In");
    EXPECT_EQ(Toast(), "Login cancelled");
    Press("Canvas/SettingPopup(Clone)/LogInOutButton");
    social.Answer(true);
    EXPECT_EQ(data->GetPlayerCoin(), coins + configure.FBLoginCoin);
}

// A login error in the network's words (the server's address, the library's
// message) is for the log; the player reads what to do. A long message still
// wraps onto lines the toast's ribbon holds.
TEST_F(SocialScreensTest, ALoginErrorIsToldInPlainWordsAndALongToastWraps) {
    game.scenes().LoadScene(kSplashScene);
    runner.RunFor(0.2);
    Press("Canvas/LoginButton");
    social.Answer(false, "Failed to connect to 127.0.0.1 port 8080 after 16 ms: Couldn't connect to server");
    EXPECT_EQ(Toast(), "Login failed. Check your connection and try again.");

    ShowToast(game.scene(), "The daily gift, the lucky wheel and the missions of the day all wait for you on the map, "
                            "down its left edge, every morning from seven");
    const std::string shown = TextOf("Canvas/Toast/Text");
    std::size_t lines = 0;
    for (std::size_t start = 0; start <= shown.size(); ++lines) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        EXPECT_LE(end - start, kToastLineLength) << shown;
        start = end + 1;
    }
    EXPECT_GE(lines, 3u);
    const Image* ribbon = Object("Canvas/Toast")->GetComponent<Image>();
    EXPECT_GE(ribbon->size.y, 36.0f * static_cast<float>(lines)) << "the ribbon holds every line";
}

TEST_F(SocialScreensTest, TheSplashNeverWaitsForALoginOrASynchronisationThatDoesNotAnswer) {
    game.scenes().LoadScene(kSplashScene);
    runner.RunFor(0.2);
    ASSERT_TRUE(Object("Canvas/LoginButton")->activeSelf());
    ASSERT_TRUE(Object("Canvas/LoginButton/BonusCoin")->activeSelf());

    // No answer: after a while the player is told, and the start still works.
    Press("Canvas/LoginButton");
    runner.RunFor(SplashScene::kLoginSeconds + 0.5);
    EXPECT_EQ(Toast(), "The login did not answer; tap to play without it");
    EXPECT_EQ(game.scenes().activeSceneName(), kSplashScene);

    // A login that answers, then a synchronisation that never ends: the map
    // comes all the same, without the cover of the fade, and pays the bonus.
    const int coins = data->GetPlayerCoin();
    Press("Canvas/LoginButton");
    social.Answer(true);
    runner.RunFor(SplashScene::kSyncSeconds + 1.5);
    EXPECT_EQ(game.scenes().activeSceneName(), kMapScene);
    EXPECT_EQ(data->getFacebookID(), "100000000000007");
    EXPECT_EQ(data->GetPlayerCoin(), coins + configure.FBLoginCoin);
    runner.RunFor(0.2);
    EXPECT_EQ(Object(Transition::kCanvasName), nullptr);

    // Back at the start, the login is no longer offered.
    game.scenes().LoadScene(kSplashScene);
    runner.RunFor(0.2);
    EXPECT_FALSE(Object("Canvas/LoginButton")->activeSelf());
}

TEST_F(SocialScreensTest, TheSplashStartFadesToTheMapAndBackLeavesTheGame) {
    game.scenes().LoadScene(kSplashScene);
    runner.RunFor(0.2);
    Back();
    EXPECT_TRUE(quit);
    quit = false;
    Press("Canvas/PlayButton");
    runner.RunFor(1.5);
    EXPECT_EQ(game.scenes().activeSceneName(), kMapScene);
    EXPECT_EQ(Object(Transition::kCanvasName), nullptr) << "the fade has cleared";
}

}  // namespace
}  // namespace crumb::testing
