/*
 * Builds small scenes in memory and checks the draw commands that DrawList makes of them, with no
 * window or renderer involved. Sprite and Label fill the fixture's scene, Build turns it into
 * commands for the fixed screen, and Order reduces those to object names. The first tests compare
 * only that order, which also shows what was left out. The last two read positions, sizes and
 * angles, one through the camera and one through the canvas scale.
 */
#include "engine/sdl/DrawList.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crumb {
namespace {

// A 400 x 800 screen showing 10 world units of height: 80 pixels a unit.
class DrawListTest : public ::testing::Test {
protected:
    static constexpr ScreenSize kScreen{400, 800};

    GameObject* Sprite(std::string name, std::string layer, int order, Vec3 at = {}, GameObject* parent = nullptr) {
        GameObject* object = scene.CreateObject(std::move(name), parent);
        object->transform().localPosition = at;
        auto* sprite = object->AddComponent<SpriteRenderer>();
        // The name parameter was moved from above, so the text is read back from the object.
        sprite->picture = object->name();
        sprite->sortingLayerName = std::move(layer);
        sprite->sortingOrder = order;
        return object;
    }

    GameObject* Label(std::string name, Vec3 at, GameObject* parent = nullptr) {
        GameObject* object = scene.CreateObject(std::move(name), parent);
        object->transform().localPosition = at;
        object->AddComponent<Text>()->text = object->name();
        return object;
    }

    // Each call makes a new DrawList from the camera and layers as they are now, so a test may
    // change the camera first and then build.
    std::vector<DrawCommand> Build() const { return DrawList(camera, {}, kScreen, layers).Build(scene); }

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& command : Build()) names.push_back(command.object->name());
        return names;
    }

    // Members are built in this order and destroyed in reverse: the scheduler takes the time and
    // the scene takes the scheduler, so neither may move above what it uses.
    GameTime time;
    Scheduler scheduler{time};
    Scene scene{scheduler};
    // 5 is half the visible height, which gives the 10 units: 800 / (2 x 5) = 80 pixels a unit.
    Camera camera{{0, 0, -10}, 5.0f, kScreen.width, kScreen.height};
    // The position in this list decides what draws first: "Default" lies at the back and "Effect"
    // in front of "Item".
    std::vector<std::string> layers{"Default", "Item", "Effect"};
};

// Objects are created in a different order from the expected one, so creation order alone cannot
// pass. Spark's order of -100 does not pull it behind the "Item" layer, and Flying's -5 does not
// pull it behind the interface. With the camera at z -10, PieceBack at z 1 is 11 units away and
// PieceFront at z -1 only 9, so the farther one draws first.
TEST_F(DrawListTest, WorldSpritesByLayerThenOrderThenDepthThenInterfaceThenOnTop) {
    GameObject* canvas = scene.CreateObject("Canvas");
    Label("Score", {}, canvas);
    Sprite("Flying", kOnTopLayer, -5);
    Sprite("Spark", "Effect", -100);
    Sprite("PieceFront", "Item", 2, {0, 0, -1});
    Sprite("PieceBack", "Item", 2, {0, 0, 1});
    Sprite("Tile", "Item", 1);
    Sprite("Unlisted", "NoSuchLayer", 0);  // draws as "Default"
    Sprite("Ground", "Default", 5);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Unlisted", "Ground", "Tile", "PieceBack", "PieceFront", "Spark",
                                                 "Score", "Flying"}));
}

TEST_F(DrawListTest, InterfaceDrawsInHierarchyOrderParentsBehindChildren) {
    GameObject* canvas = scene.CreateObject("Canvas");
    GameObject* popup = scene.CreateObject("Popup", canvas);
    popup->AddComponent<Image>();
    Label("Caption", {}, popup);
    GameObject* background = scene.CreateObject("PopupBackground", canvas);
    background->AddComponent<Image>();
    // Popup is at index 0 and the background at 1. Taking index 0 moves Popup up to 1, and Caption
    // goes with it as its child. Without this line the background would draw last and cover both.
    background->SetSiblingIndex(popup->GetSiblingIndex());  // directly behind the popup
    EXPECT_EQ(Order(), (std::vector<std::string>{"PopupBackground", "Popup", "Caption"}));
}

// Each object is hidden in a different way: by an inactive parent, a disabled component, zero
// alpha, empty text or an empty fill. "Shown" proves that the list still works and is not merely
// empty.
TEST_F(DrawListTest, HiddenThingsAreLeftOut) {
    GameObject* parent = Sprite("Parent", "Default", 0);
    Sprite("ChildOfHidden", "Default", 0, {}, parent);
    parent->SetActive(false);
    Sprite("Disabled", "Default", 0)->GetComponent<SpriteRenderer>()->SetEnabled(false);
    Sprite("Clear", "Default", 0)->GetComponent<SpriteRenderer>()->color.a = 0.0f;
    Label("Empty", {})->GetComponent<Text>()->text.clear();
    GameObject* bar = scene.CreateObject("EmptyBar");
    bar->AddComponent<Image>()->SetFillAmount(0.0f);
    Sprite("Shown", "Default", 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Shown"}));
}

TEST_F(DrawListTest, WorldSpritesGoThroughTheCamera) {
    camera.position = {1, 2, -10};
    GameObject* parent = scene.CreateObject("Board");
    parent->transform().localScale = {2, 2, 1};
    // The parent's scale of 2 doubles the local offset: (0.5, -1) becomes world (1, -2).
    GameObject* piece = Sprite("Piece", "Default", 0, {0.5f, -1, 0}, parent);
    piece->GetComponent<SpriteRenderer>()->size = {0.96f, 0.5f};
    piece->transform().localScale = {-1, 1, 1};
    piece->transform().localRotationZ = 30.0f;

    const auto commands = Build();
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& c = commands[0];
    // World (1, -2) is 0 units right of and 4 below the camera's centre.
    EXPECT_FLOAT_EQ(c.centre.x, 200.0f);
    // World y points up and screen y points down, so 4 units below the centre adds 320 pixels: 400
    // + 320 = 720.
    EXPECT_FLOAT_EQ(c.centre.y, 400.0f + 4 * 80.0f);
    // The size stays positive although the piece's x scale is -1: 0.96 x 2 x 80 = 153.6. The sign
    // survives only in flipX.
    EXPECT_NEAR(c.size.x, 0.96f * 2 * 80.0f, 1e-3f);
    EXPECT_NEAR(c.size.y, 0.5f * 2 * 80.0f, 1e-3f);
    EXPECT_TRUE(c.flipX) << "a negative scale mirrors the picture";
    EXPECT_FALSE(c.flipY);
    EXPECT_FLOAT_EQ(c.angle, -30.0f) << "counter-clockwise in the world is clockwise-negative on screen";
}

TEST_F(DrawListTest, InterfaceGoesThroughTheCanvasScale) {
    // 400 x 800 against 720 x 1280: width ratio 0.5556, height ratio 0.625.
    GameObject* canvas = scene.CreateObject("Canvas");
    GameObject* button = scene.CreateObject("Play", canvas);
    button->transform().localPosition = {100, -200, 0};
    auto* image = button->AddComponent<Image>();
    image->size = {200, 80};
    image->fillMethod = FillMethod::Radial360;
    image->SetFillAmount(0.25f);
    Label("Caption", {0, 10, 0}, button)->GetComponent<Text>()->fontSize = 40;

    const auto commands = Build();
    ASSERT_EQ(commands.size(), 2u);
    // The geometric mean of both ratios, about 0.5893. Play's centre then lands near (258.9,
    // 517.9).
    const float scale = std::sqrt((400.0f / 720.0f) * (800.0f / 1280.0f));
    EXPECT_NEAR(commands[0].centre.x, 200.0f + 100 * scale, 1e-3f);
    EXPECT_NEAR(commands[0].centre.y, 400.0f + 200 * scale, 1e-3f);
    EXPECT_NEAR(commands[0].size.x, 200 * scale, 1e-3f);
    // The fill is not worked into the size; method and amount travel with the command as they were
    // set.
    EXPECT_EQ(commands[0].fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(commands[0].fillAmount, 0.25f);
    EXPECT_EQ(commands[1].kind, DrawCommand::Kind::Text);
    // Offsets add up through the parent before scaling: -200 + 10 = -190, which is about 112
    // pixels below the middle.
    EXPECT_NEAR(commands[1].centre.y, 400.0f + 190 * scale, 1e-3f);
    EXPECT_NEAR(commands[1].pixelFontSize, 40 * scale, 1e-3f);
}

}  // namespace
}  // namespace crumb
