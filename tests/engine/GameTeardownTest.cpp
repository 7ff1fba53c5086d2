#include "engine/Component.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

// A component that, like a board or a view, takes part in the frame loop and
// leaves it when it is destroyed.
class LoopMember : public Component, public FrameSystem {
public:
    void OnFrame(Tick) override {}
    Tick NextDueTick() override { return kNeverTick; }

protected:
    void Awake() override { scene().game()->AddSystem(*this, FramePhase::Late); }
    void OnDestroy() override {
        scene().game()->RemoveSystem(*this);
        scene().game()->tweens().StopAll(ObjectHandle(&gameObject()));
        ++destroyed;
    }

public:
    static inline int destroyed = 0;
};

TEST(GameTeardown, ObjectsLeaveTheLoopBeforeTheGameDies) {
    // Under the sanitizers a member torn down before the scene shows as a
    // use after free here.
    LoopMember::destroyed = 0;
    {
        HeadlessBackend backend;
        Game game(backend);
        GameObject* kept = game.scene().CreateObject("Singleton");
        kept->AddComponent<LoopMember>();
        DontDestroyOnLoad(kept);
        game.scene().CreateObject("Board")->AddComponent<LoopMember>();
        game.Frame();
    }
    EXPECT_EQ(LoopMember::destroyed, 2);
}

}  // namespace
}  // namespace crumb
