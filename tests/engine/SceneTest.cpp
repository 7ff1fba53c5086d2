/*
 * Checks scene changes, single-instance components, resource templates, button clicks and image
 * fill against a headless game. The scene-change tests register two small scenes whose builders
 * put a Recorder on the pictured objects and add a Settings; they then ask for a load and run a
 * frame, since the load takes effect at that frame's end. Settings keeps its instance in a static
 * that outlives a single test, so the tests that use it reset it first.
 */
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ResourceCatalogue.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/SpriteRenderer.h"
#include "tests/engine/SceneFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace crumb {
namespace {

using testing_support::BuildTree;
using testing_support::Recorder;
using testing_support::TestGame;

// A long-lived manager in the game's usual shape.
class Settings : public Component {
public:
    static inline Handle<Settings> instance;
    int generation = 0;

protected:
    void Awake() override {
        // A rejected duplicate must leave before the next line, or it would be marked to stay
        // across scene changes.
        if (!ClaimInstance(instance, this)) return;
        DontDestroyOnLoad(&gameObject());
    }
};

struct SceneChange : ::testing::Test {
    // Comes before the game so that it is still there while the game and its Recorders are torn
    // down.
    std::vector<std::string> log;
    TestGame game;

    void SetUp() override {
        Settings::instance.Reset();
        // Each scene brings a Settings object; only the first one stays.
        auto build = [this](const char* picture, int generation) {
            // The picture is kept as a bare pointer, which holds because both callers pass string
            // literals.
            return [this, picture, generation](Scene& scene) {
                auto objects = BuildTree(scene, picture);
                GameObject* settings = scene.CreateObject("Settings");
                // Awake has already run inside AddComponent, so generation is also written on a
                // duplicate that is on its way out; its object stays until the frame ends.
                settings->AddComponent<Settings>()->generation = generation;
                // The map hands out names in alphabetical order, so the Recorders are added in
                // that order too. It shows in the expected log: LevelButton starts before its
                // parent MapScene.
                for (auto& [name, object] : objects) object->AddComponent<Recorder>(name, &log, false);
            };
        };
        game.game.scenes().Register("Map", build("MapScene\n  LevelButton\n", 1));
        game.game.scenes().Register("Play", build("Board\nCanvas\n", 2));
    }
};

TEST_F(SceneChange, KeepsDontDestroyOnLoadObjectsAndReplacesTheRest) {
    game.game.scenes().LoadScene("Map");
    game.Frames(1);
    ASSERT_EQ(game.game.scenes().activeSceneName(), "Map");
    // Held as a handle, not a pointer, so that it can still be asked once the old scene's object
    // is gone.
    const ObjectHandle map = game.scene().Find("MapScene");
    const Handle<Settings> settings = Settings::instance;
    ASSERT_TRUE(map);
    ASSERT_TRUE(settings);

    game.game.scenes().LoadScene("Play");
    EXPECT_TRUE(game.scene().Find("MapScene")) << "the change waits for the end of the frame";
    // Drops the Awake and OnEnable lines that Map's own arrival wrote in the first frame.
    log.clear();
    game.Frames(1);

    EXPECT_EQ(game.game.scenes().activeSceneName(), "Play");
    EXPECT_FALSE(map);
    EXPECT_TRUE(game.scene().Find("Board"));
    EXPECT_EQ(Settings::instance, settings) << "the first manager survives";
    // Map's builder wrote 1 and Play's wrote 2, so this tells which of the two objects was kept.
    EXPECT_EQ(Settings::instance->generation, 1);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "LevelButton.Start@2", "MapScene.Start@2",  // the frame runs as usual,
                       "MapScene.OnDisable@2", "MapScene.OnDestroy@2", "LevelButton.OnDisable@2",
                       "LevelButton.OnDestroy@2",  // at its end the old scene goes, parents first,
                       "Board.Awake@2", "Board.OnEnable@2", "Canvas.Awake@2", "Canvas.OnEnable@2",  // then the new comes
                   }));
    game.Frames(1);  // the Play scene's own Settings removed itself
    EXPECT_EQ(game.scene().roots().size(), 3u);  // Board, Canvas and the kept Settings
}

TEST_F(SceneChange, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
    game.game.scenes().LoadScene("Map");
    game.Frames(1);
    game.game.scenes().LoadScene("Nowhere");
    // The name is checked when the load is asked for, so nothing is left waiting for the next
    // frame.
    EXPECT_FALSE(game.game.scenes().loadPending());
    game.Frames(1);
    EXPECT_EQ(game.game.scenes().activeSceneName(), "Map");
    EXPECT_TRUE(game.scene().Find("MapScene"));
}

TEST(Singleton, ALaterInstanceRemovesItselfAtOnce) {
    Settings::instance.Reset();
    TestGame game;
    auto* first = game.scene().CreateObject("A")->AddComponent<Settings>();
    GameObject* second = game.scene().CreateObject("B");
    second->AddComponent<Settings>();
    EXPECT_EQ(Settings::instance.Get(), first);
    // The second Awake ran inside AddComponent and marked its object at once; the object leaves
    // the scene when the frame ends.
    EXPECT_TRUE(second->destroying());
    game.Frames(1);
    EXPECT_EQ(game.scene().Find("B"), nullptr);
    Destroy(&first->gameObject());
    game.Frames(1);
    EXPECT_FALSE(Settings::instance) << "the instance reads as empty once its object is gone";
}

// --- resource catalogue -----------------------------------------------------

TEST(ResourceCatalogue, InstantiatesTemplatesAndYieldsNothingForUnknownPaths) {
    TestGame game;
    ResourceCatalogue& catalogue = game.game.resources();
    catalogue.RegisterSprite("Prefabs/Cookies/blue", {"Sprites/cookie_blue", {0.9f, 0.9f}, "Item", 3});
    // The builder names its object plainly and Instantiate adds "(Clone)". The child Close keeps
    // its own name, as the slash path searched for below shows.
    catalogue.Register("Prefabs/PlayScene/UI/LifePopup", {[](Scene& scene, ObjectHandle parent) -> ObjectHandle {
                                                               GameObject* popup = scene.CreateObject("LifePopup", parent.Get());
                                                               scene.CreateObject("Close", popup);
                                                               return popup;
                                                           },
                                                           {}});
    catalogue.Register("Broken", {[](Scene&, ObjectHandle) -> ObjectHandle { throw std::runtime_error("bad"); }, {}});
    GameObject* canvas = game.scene().CreateObject("Canvas");

    const ObjectHandle cookie = catalogue.Instantiate("Prefabs/Cookies/blue", game.scene());
    ASSERT_TRUE(cookie);
    // A sprite template takes its name from the last part of its path, here "blue".
    EXPECT_EQ(cookie->name(), "blue(Clone)");
    const auto* sprite = cookie->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->picture, "Sprites/cookie_blue");
    EXPECT_EQ(sprite->sortingLayerName, "Item");
    EXPECT_EQ(sprite->sortingOrder, 3);

    const ObjectHandle popup = catalogue.Instantiate("Prefabs/PlayScene/UI/LifePopup", game.scene(), canvas);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parent(), canvas);
    EXPECT_EQ(game.scene().Find("LifePopup(Clone)"), popup.Get());
    EXPECT_NE(game.scene().Find("Canvas/LifePopup(Clone)/Close"), nullptr);

    const std::size_t before = game.scene().objectCount();
    // An unregistered path, one that stops at the slash and one whose builder throws give an empty
    // handle alike; the exception does not reach the caller.
    for (const char* path : {"Prefabs/Cookies/pink", "", "Prefabs/Cookies/", "Broken"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(catalogue.Instantiate(path, game.scene(), canvas));
    }
    EXPECT_EQ(game.scene().objectCount(), before);
    EXPECT_TRUE(catalogue.Has("Prefabs/Cookies/blue"));
    EXPECT_FALSE(catalogue.Has("Prefabs/Cookies/pink"));
    // Paths come sorted, not in order of registration: Broken was registered last and is listed
    // first.
    EXPECT_EQ(catalogue.Paths(),
              (std::vector<std::string>{"Broken", "Prefabs/Cookies/blue", "Prefabs/PlayScene/UI/LifePopup"}));
}

// --- drawing data -----------------------------------------------------------

TEST(Button, ClickRunsItsActionsInOrderOnlyWhenItCan) {
    TestGame game;
    auto objects = BuildTree(game.scene(), "Canvas\n  Play\n");
    auto* button = objects["Play"]->AddComponent<Button>();
    std::string ran;
    button->AddListener([&] { ran += "a"; });
    // This action adds to the list while Click is going through it, so Click must cope with a list
    // that grows and still leave the newcomer out.
    button->AddListener([&] {
        ran += "b";
        button->AddListener([&] { ran += "late"; });  // joins from the next click on
    });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(ran, "ab");
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    // The button's own object is still switched on; an inactive parent is enough to refuse the
    // click.
    objects["Canvas"]->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(ran, "ab");
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    TestGame game;
    auto* image = game.scene().CreateObject("Bar")->AddComponent<Image>();
    // Values below the range become 0 and values above it 1. These numbers have exact float forms,
    // so plain equality will do.
    for (auto [given, kept] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept);
    }
}

}  // namespace
}  // namespace crumb
