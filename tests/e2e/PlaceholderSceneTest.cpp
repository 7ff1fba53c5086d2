/*
 * Runs the placeholder scene without a window and checks its two texts and the bobbing of its six
 * cookies. The fixture registers and loads the scene and takes one step, so tests start from a
 * running scene. They then find objects by path and move time on through the runner alone.
 */
#include "app/PlaceholderScene.h"
#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <set>

namespace crumb {
namespace {

class PlaceholderSceneTest : public ::testing::Test {
protected:
    PlaceholderSceneTest() {
        // Registering comes first, because LoadScene is given only the name.
        game.scenes().Register(kPlaceholderScene, BuildPlaceholderScene);
        game.scenes().LoadScene(kPlaceholderScene);
        runner.Step();
    }

    float CookieHeight(int color) {
        const GameObject* cookie = game.scene().Find("Canvas/CookieRow/Cookie" + std::to_string(color));
        // A missing cookie reads as far below the others instead of dereferencing null.
        return cookie ? cookie->transform().localPosition.y : -1e9f;
    }

    // The game refers to the backend and the runner to the game, so this order must stay.
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game};
};

TEST_F(PlaceholderSceneTest, ShowsTheTitleAndTheComingSoonLine) {
    const auto* title = game.scene().Find("Canvas/TitleInk");
    const auto* soon = game.scene().Find("Canvas/ComingSoon");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Crumbellia");
    EXPECT_EQ(soon->GetComponent<Text>()->text, "Board coming soon");
    EXPECT_GT(title->GetComponent<Text>()->fontSize, 2 * soon->GetComponent<Text>()->fontSize);
}

TEST_F(PlaceholderSceneTest, SixDifferentCookiesBobOutOfStepAndComeBack) {
    // A set drops duplicates, so its size reaches six only if no two cookies share a picture.
    std::set<std::string> pictures;
    for (int color = 1; color <= 6; ++color) {
        const auto* cookie = game.scene().Find("Canvas/CookieRow/Cookie" + std::to_string(color));
        ASSERT_NE(cookie, nullptr) << color;
        pictures.insert(cookie->GetComponent<Image>()->picture);
    }
    EXPECT_EQ(pictures.size(), 6u);

    const float rest = CookieHeight(1);
    runner.RunFor(0.5);
    EXPECT_GT(CookieHeight(1), rest + 5.0f) << "the first cookie rises";
    EXPECT_GT(CookieHeight(1), CookieHeight(6) + 5.0f) << "the last one follows later";

    // Both limits start from the first cookie's early height, so that height has to lie within the
    // third cookie's swing. A slow drift would push the range past 22.
    float highest = rest;
    float lowest = rest;
    for (int frame = 0; frame < 240; ++frame) {
        runner.Step();
        highest = std::max(highest, CookieHeight(3));
        lowest = std::min(lowest, CookieHeight(3));
    }
    EXPECT_NEAR(highest - lowest, 22.0f, 0.5f) << "a gentle bob, not a drift";
}

}  // namespace
}  // namespace crumb
