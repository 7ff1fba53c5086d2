#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace crumb {
namespace {

constexpr float kCell = 0.96f;

// A board drawn one character a piece, row 0 at the top: each piece is an
// object named after its character, centred on its cell, with a collider
// one cell wide under a "Board" object at the origin.
class PhysicsTest : public ::testing::Test {
protected:
    GameTime time;
    Scheduler scheduler{time};
    Scene scene{scheduler};
    GameObject* board = scene.CreateObject("Board");

    void Draw(const char* picture) {
        std::istringstream rows(picture);
        int i = 0;
        for (std::string row; std::getline(rows, row); ++i)
            for (int j = 0; j < static_cast<int>(row.size()); ++j)
                if (row[j] != '.') Piece(std::string(1, row[j]), {j * kCell, -i * kCell, 0});
    }

    GameObject* Piece(std::string name, Vec3 at, GameObject* parent = nullptr, int order = 0,
                      std::string layer = "Default") {
        GameObject* piece = scene.CreateObject(std::move(name), parent ? parent : board);
        piece->transform().localPosition = at;
        piece->AddComponent<BoxCollider2D>()->size = {kCell, kCell};
        auto* renderer = piece->AddComponent<SpriteRenderer>();
        renderer->sortingOrder = order;
        renderer->sortingLayerName = std::move(layer);
        return piece;
    }

    std::string HitAt(Vec3 point, std::span<const std::string> layers = {}) {
        BoxCollider2D* hit = Physics::OverlapPoint(scene, point, layers);
        return hit ? hit->gameObject().name() : "nothing";
    }
};

TEST_F(PhysicsTest, PointFindsThePieceOfItsCell) {
    Draw("rgb\n"
         "y.o\n");
    struct Case {
        Vec3 point;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, "r"},
        {{2 * kCell, -kCell, 0}, "o"},
        {{0.5f, 0.1f, 0}, "g"},                // just past the border of the first cell
        {{kCell / 2, 0, 0}, "g"},              // on a shared edge: the later piece
        {{kCell, -kCell, 0}, "nothing"},       // the empty cell
        {{-0.49f, 0, 0}, "nothing"},           // outside the board
        {{0, 0, 5}, "r"},                      // depth plays no part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HitAt(c.point), c.expected);
    }
}

TEST_F(PhysicsTest, TopmostColliderWins) {
    Draw("r\n");
    GameObject* popup = scene.CreateObject("Popup");
    Piece("Button", {0, 0, 0}, popup, 5);
    EXPECT_EQ(HitAt({0, 0, 0}), "Button");

    popup->SetActive(false);
    EXPECT_EQ(HitAt({0, 0, 0}), "r");

    // A higher layer beats a higher order within a lower layer.
    Piece("Effect", {0, 0, 0}, nullptr, -3, "Effect");
    const std::vector<std::string> layers = {"Default", "Effect", "UI"};
    EXPECT_EQ(HitAt({0, 0, 0}, layers), "Effect");
    EXPECT_EQ(HitAt({0, 0, 0}), "r");  // without a layer list only the order counts

    // Same layer and order: the one nearer the camera.
    Piece("Near", {0, 0, -1}, nullptr, 0);
    EXPECT_EQ(HitAt({0, 0, 0}), "Near");

    const auto all = Physics::OverlapPointAll(scene, {0, 0, 0}, layers);
    std::vector<std::string> names;
    for (auto* collider : all) names.push_back(collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Effect", "Near", "r"}));
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsTransform) {
    GameObject* turned = Piece("Turned", {0, 0, 0});
    turned->transform().localRotationZ = 45.0f;
    EXPECT_EQ(HitAt({0.45f, 0.45f, 0}), "nothing");  // a corner of the unturned box
    EXPECT_EQ(HitAt({0.6f, 0, 0}), "Turned");        // where the turned corner now reaches

    board->transform().localPosition = {10, 0, 0};  // the board slid off the screen
    EXPECT_EQ(HitAt({0, 0, 0}), "nothing");
    EXPECT_EQ(HitAt({10, 0, 0}), "Turned");

    turned->transform().localScale = {0, 0, 0};  // shrinking away as it breaks
    EXPECT_EQ(HitAt({10, 0, 0}), "nothing");

    GameObject* grown = Piece("Grown", {0, -3, 0});
    grown->transform().localScale = {2.5f, 2.5f, 1};
    EXPECT_EQ(HitAt({11.1f, -3, 0}), "Grown");
}

TEST_F(PhysicsTest, DisabledOrDyingCollidersAreNotHit) {
    Draw("ab\n");
    scene.Find("a")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(HitAt({0, 0, 0}), "nothing");
    Destroy(scene.Find("b"));
    EXPECT_EQ(HitAt({kCell, 0, 0}), "nothing");
}

}  // namespace
}  // namespace crumb
