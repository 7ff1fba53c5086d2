/*
 * Drives a real TestGame frame by frame and checks how scene objects live, die, nest and are
 * found. BuildTree turns indented text into objects and hands back handles by name; a handle turns
 * false once its object is gone, which a raw pointer cannot show. Recorder components write their
 * callbacks as name.Callback@tick into a log that the tests compare after Frames(n). Destroy takes
 * effect at the end of a frame, so the checks before and after Frames differ on purpose. Each log
 * is declared before its game and so outlives it, since teardown can still write to it.
 */
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "tests/engine/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace crumb {
namespace {

using testing_support::BuildTree;
using testing_support::Recorder;
using testing_support::TestGame;

// Indentation makes the parent links: Piece and Cage hang under Cell0, while Board and Canvas are
// both roots. Canvas therefore survives when Board is destroyed, and the tests use it to host
// components that must outlast the board.
constexpr std::string_view kBoard = R"(
Board
  Cell0
    Piece
    Cage
  Cell1
Canvas
)";

TEST(GameObject, DestroyedObjectsAndTheirChildrenGoAtTheEndOfTheFrame) {
    const struct {
        const char* destroyed;
        std::set<std::string> gone;
    } cases[] = {
        {"Piece", {"Piece"}},
        {"Cell0", {"Cell0", "Piece", "Cage"}},
        {"Board", {"Board", "Cell0", "Piece", "Cage", "Cell1"}},
    };
    // Each case gets a fresh game, because a destroyed subtree cannot be put back for the next
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destroyed);
        TestGame game;
        auto objects = BuildTree(game.scene(), kBoard);
        Destroy(objects[c.destroyed].Get());
        for (const auto& [name, handle] : objects) EXPECT_TRUE(handle) << name << " is still there until the frame ends";
        game.Frames(1);
        for (const auto& [name, handle] : objects) {
            // Compares two truths: the handle must be empty exactly when the name is in the gone
            // set, so both survivors that vanished and dead objects that linger fail here.
            EXPECT_EQ(!handle, c.gone.count(name) == 1) << name;
        }
        // For Cell0, six objects minus three gone leaves three. This would also catch an object
        // dropped from the handles but still counted by the scene.
        EXPECT_EQ(game.scene().objectCount(), objects.size() - c.gone.size());
        // In the last case Board itself is gone, so its children may be read only after this test
        // of the handle. In the others it shows that the parent's child list has let go of the
        // dead.
        if (objects["Board"]) {
            for (GameObject* child : objects["Board"]->children()) EXPECT_EQ(c.gone.count(child->name()), 0u);
        }
    }
}

// The handle is a by-value parameter, so the routine's own frame holds it and can test it after
// the await. The log is only pointed to and must outlive the routine.
Routine WatchDuringFrame(ObjectHandle watched, std::vector<std::string>* log) {
    co_await EndOfFrame();
    log->push_back(watched ? "there at the end of the frame" : "gone too early");
}

class DestroysInUpdate : public Component {
public:
    explicit DestroysInUpdate(ObjectHandle target) : target_(target) {}

protected:
    bool WantsUpdate() const override { return true; }
    void Update() override { Destroy(target_.Get()); }

private:
    ObjectHandle target_;
};

TEST(GameObject, AnObjectDestroyedDuringUpdateStaysReadableUntilTheFrameEnds) {
    std::vector<std::string> log;
    TestGame game;
    auto objects = BuildTree(game.scene(), kBoard);
    // The watcher sits on Canvas, outside the destroyed Piece, so that its routine is not stopped
    // together with the object it watches.
    auto* watcher = objects["Canvas"]->AddComponent<Recorder>("w", &log, false);
    objects["Canvas"]->AddComponent<DestroysInUpdate>(objects["Piece"]);
    watcher->StartRoutine(WatchDuringFrame(objects["Piece"], &log));
    game.Frames(1);
    EXPECT_FALSE(objects["Piece"]);
    // One frame covers the whole course: Update calls Destroy, the routine wakes at the end of the
    // frame and still finds the piece, and only then does the handle turn false.
    EXPECT_EQ(log.back(), "there at the end of the frame");
}

TEST(GameObject, LifeCycleCallsComeInOrder) {
    std::vector<std::string> log;
    TestGame game;
    auto objects = BuildTree(game.scene(), "Board\nHidden (off)\n");
    objects["Board"]->AddComponent<Recorder>("board", &log, true);
    objects["Board"]->AddComponent<Recorder>("quiet", &log, false);
    objects["Hidden"]->AddComponent<Recorder>("hidden", &log, true);
    // Awake and OnEnable run inside AddComponent, hence tick 0, while Start waits for a frame.
    // Hidden has logged nothing, since on an inactive object even Awake is put off until the first
    // activation.
    EXPECT_EQ(log, (std::vector<std::string>{"board.Awake@0", "board.OnEnable@0", "quiet.Awake@0", "quiet.OnEnable@0"}));
    log.clear();

    game.Frames(1);
    objects["Hidden"]->SetActive(true);
    game.Frames(1);
    // Deactivating calls OnDisable at once, still on tick 2, whereas the goodbyes of the destroyed
    // Board on the next line wait for frame 3.
    objects["Hidden"]->SetActive(false);
    Destroy(objects["Board"].Get());
    game.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "board.Start@1", "quiet.Start@1", "board.Update@1",             // frame 1
                       "hidden.Awake@1", "hidden.OnEnable@1",                          // activated after it
                       "hidden.Start@2", "board.Update@2", "hidden.Update@2",           // frame 2
                       "hidden.OnDisable@2",                                           // deactivated
                       // frame 3: a destroyed component gets no more Updates, only its goodbyes
                       "board.OnDisable@3", "board.OnDestroy@3", "quiet.OnDisable@3",
                       "quiet.OnDestroy@3",
                   }));
}

TEST(GameObject, ComponentsThatWantUpdatesAreWhatKeepsFramesBusy) {
    std::vector<std::string> log;
    TestGame game;
    GameObject* object = game.scene().CreateObject("Board");
    auto* quiet = object->AddComponent<Recorder>("quiet", &log, false);
    EXPECT_TRUE(game.scene().HasFrameWork());  // its Start is due
    game.Frames(1);
    // The Start has been delivered and the recorder was added with updates off, so nothing is left
    // that needs a frame.
    EXPECT_FALSE(game.scene().HasFrameWork());
    quiet->SetWantsUpdate(true);
    EXPECT_TRUE(game.scene().HasFrameWork());
    game.Frames(1);
    quiet->SetWantsUpdate(false);
    game.Frames(1);
    EXPECT_FALSE(game.scene().HasFrameWork());
    // Frame 2 delivers the one Update. Frame 3 runs after updates were switched off again and adds
    // no line, so the log still ends at tick 2.
    EXPECT_EQ(log.back(), "quiet.Update@2");
}

TEST(GameObject, RemovingOneComponentKeepsTheObject) {
    std::vector<std::string> log;
    TestGame game;
    GameObject* object = game.scene().CreateObject("Board");
    auto* recorder = object->AddComponent<Recorder>("r", &log, true);
    // Taken while the component is alive, because after the frames the raw pointer dangles and
    // only the handle can be asked.
    Handle<Recorder> handle = recorder;
    Destroy(recorder);
    // Lookup goes on finding a destroyed component until the frame ends, just as handles to
    // destroyed objects stay valid.
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    game.Frames(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // OnDestroy comes in the first of the two frames; that it is still the last line shows the
    // second frame called nothing more.
    EXPECT_EQ(log.back(), "r.OnDestroy@1");
    EXPECT_FALSE(game.scene().HasFrameWork());
}

// --- routines on components -------------------------------------------------

struct Witness {
    std::vector<std::string>* log;
    // Runs when the routine's frame is freed. Ticking never leaves its loop by itself, so this
    // line in the log proves that the routine was torn down and not merely left unresumed.
    ~Witness() { log->push_back("routine gone"); }
};

// Loops forever and ends only by being stopped. Both pointers are kept across awaits, so the clock
// and the log must outlive the routine.
Routine Ticking(const GameTime* time, std::vector<std::string>* log) {
    Witness witness{log};
    for (;;) {
        co_await NextFrame();
        log->push_back("tick " + std::to_string(time->tick()));
    }
}

TEST(GameObject, RoutinesDieWithTheirComponentAtTheEndOfTheFrame) {
    std::vector<std::string> log;
    TestGame game;
    auto objects = BuildTree(game.scene(), kBoard);
    auto* owner = objects["Piece"]->AddComponent<Recorder>("piece", &log, false);
    // Drops the Awake and OnEnable lines so that the expected list can begin with Start.
    log.clear();
    const RoutineHandle routine = owner->StartRoutine(Ticking(&game.game.time(), &log));
    game.Frames(1);
    Destroy(objects["Cell0"].Get());  // the piece's parent
    game.Frames(2);
    EXPECT_FALSE(game.game.scheduler().IsAlive(routine));
    // Cell0 was destroyed before frame 2, yet "tick 2" still comes, because the removal waits for
    // that frame's end. Then the callbacks run before the routine is freed, and the third frame
    // adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"piece.Start@1", "tick 1", "tick 2", "piece.OnDisable@2",
                                             "piece.OnDestroy@2", "routine gone"}));
}

TEST(GameObject, DeactivatingAnObjectStopsItsRoutinesAndRefusesNewOnes) {
    std::vector<std::string> log;
    TestGame game;
    auto objects = BuildTree(game.scene(), kBoard);
    auto* owner = objects["Piece"]->AddComponent<Recorder>("piece", &log, false);
    owner->StartRoutine(Ticking(&game.game.time(), &log));
    objects["Board"]->SetActive(false);
    // No frame has run: switching off the grandparent stops the routine within SetActive. The
    // witness can report only because StartRoutine had already run the body up to its first
    // co_await.
    EXPECT_EQ(log.back(), "routine gone");
    // While the object is inactive the start is refused with an empty handle, and the live count
    // below confirms that nothing stayed behind in the scheduler.
    EXPECT_FALSE(owner->StartRoutine(Ticking(&game.game.time(), &log)));
    EXPECT_EQ(game.game.scheduler().LiveCount(), 0u);
}

TEST(GameObject, StopRoutineAndStopAllRoutinesReachOnlyTheirOwn) {
    std::vector<std::string> log;
    TestGame game;
    GameObject* object = game.scene().CreateObject("Board");
    auto* a = object->AddComponent<Recorder>("a", &log, false);
    auto* b = object->AddComponent<Recorder>("b", &log, false);
    const RoutineHandle first = a->StartRoutine(Ticking(&game.game.time(), &log), "first");
    a->StartRoutine(Ticking(&game.game.time(), &log), "second");
    b->StartRoutine(Ticking(&game.game.time(), &log), "other");
    a->StopRoutine(first);
    EXPECT_FALSE(a->IsRoutineRunning(first));
    // The two recorders share one object, so routines belong to the component that started them,
    // not to the object. Stopping those of a must leave "other" alone.
    EXPECT_EQ(game.game.scheduler().Listing(),
              (std::vector<std::string>{"second: waits for the next frame", "other: waits for the next frame"}));
    a->StopAllRoutines();
    EXPECT_EQ(game.game.scheduler().Listing(), (std::vector<std::string>{"other: waits for the next frame"}));
}

// --- hierarchy and transforms -------------------------------------------------

bool Near(Vec3 a, Vec3 b) {
    // Exact comparison would fail, since turning by 90 degrees in floating point leaves tiny
    // remainders where zeros are expected.
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

TEST(GameObject, WorldPlacesFollowTheParentChain) {
    TestGame game;
    auto objects = BuildTree(game.scene(), "Board\n  Cell\n    Piece\nOther\n");
    Transform& board = objects["Board"]->transform();
    // A child's place is scaled, then turned, then moved by the parent's position. For Piece the
    // turned (-1,2) plus the board's (1,2) gives (0,4).
    board.localPosition = {1, 2, 0};
    board.localScale = {2, 2, 1};
    board.localRotationZ = 90;
    objects["Cell"]->transform().localPosition = {1, 0, 0};
    objects["Piece"]->transform().localPosition = {0, 0.5f, -1};

    const struct {
        const char* name;
        Vec3 world;
    } expected[] = {
        {"Board", {1, 2, 0}},
        {"Cell", {1, 4, 0}},        // (1,0) scaled to (2,0), turned to (0,2)
        {"Piece", {0, 4, -1}},      // (1,0.5) in the board scaled to (2,1), turned to (-1,2)
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(Near(objects[e.name]->WorldPosition(), e.world));
        EXPECT_TRUE(Near(objects[e.name]->InverseTransformPoint(objects[e.name]->TransformPoint({3, -2, 1})), {3, -2, 1}));
    }
    EXPECT_FLOAT_EQ(objects["Piece"]->WorldRotationZ(), 90);
    EXPECT_TRUE(Near(objects["Piece"]->LossyScale(), {2, 2, 1}));

    objects["Piece"]->SetWorldPosition({5, 5, 0});
    EXPECT_TRUE(Near(objects["Piece"]->WorldPosition(), {5, 5, 0}));

    // Moving keeps the world place by default, the local one when asked.
    objects["Piece"]->SetParent(objects["Other"].Get());
    // Other has no turn or scale of its own, so to look the same the piece must take over the 90
    // degrees and the doubled size it used to inherit.
    EXPECT_TRUE(Near(objects["Piece"]->WorldPosition(), {5, 5, 0}));
    EXPECT_FLOAT_EQ(objects["Piece"]->WorldRotationZ(), 90);
    EXPECT_TRUE(Near(objects["Piece"]->LossyScale(), {2, 2, 1}));
    // With false the local (5,5) is kept and the world place jumps: (6,5) in the board is scaled
    // to (12,10), turned to (-10,12) and moved to (-9,14).
    objects["Piece"]->SetParent(objects["Cell"].Get(), false);
    EXPECT_TRUE(Near(objects["Piece"]->transform().localPosition, {5, 5, 0}));
}

TEST(GameObject, HierarchyRefusesCyclesAndKeepsSiblingOrder) {
    TestGame game;
    auto objects = BuildTree(game.scene(), "Canvas\n  A\n    Deep\n  B\n  C\n");
    // Deep is a grandchild of Canvas, so this would close a loop. The call is refused without an
    // error and Canvas stays a root.
    objects["Canvas"]->SetParent(objects["Deep"].Get());
    EXPECT_EQ(objects["Canvas"]->parent(), nullptr);

    auto order = [&] {
        std::string names;
        for (GameObject* child : objects["Canvas"]->children()) names += child->name();
        return names;
    };
    objects["C"]->SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    // The index counts places after the object has been taken out: C leaves A B behind and goes in
    // at 1, giving A C B.
    objects["C"]->SetSiblingIndex(1);
    EXPECT_EQ(order(), "ACB");
    objects["A"]->SetAsLastSibling();
    EXPECT_EQ(order(), "CBA");
    EXPECT_EQ(objects["A"]->GetSiblingIndex(), 2);
    GameObject* background = game.scene().CreateObject("PopupBackground", objects["Canvas"].Get());
    // B is at index 1 in C B A. The new last child goes in there and pushes B and A up to 2 and 3.
    background->SetSiblingIndex(objects["B"]->GetSiblingIndex());  // directly behind B
    EXPECT_EQ(order(), "CPopupBackgroundBA");
}

TEST(GameObject, ActivityIsInheritedFromParents) {
    TestGame game;
    auto objects = BuildTree(game.scene(), "Board\n  Cell (off)\n    Piece\n");
    EXPECT_TRUE(objects["Piece"]->activeSelf());
    EXPECT_FALSE(objects["Piece"]->activeInHierarchy());
    objects["Cell"]->SetActive(true);
    EXPECT_TRUE(objects["Piece"]->activeInHierarchy());
    objects["Board"]->SetActive(false);
    EXPECT_FALSE(objects["Piece"]->activeInHierarchy());
    // Switching Board off changes only what its descendants inherit; the cell's own flag stays as
    // it was set, so it comes back with the board.
    EXPECT_TRUE(objects["Cell"]->activeSelf());
}

TEST(GameObject, FindByNameOrPathSeesActiveObjectsOnly) {
    TestGame game;
    auto objects = BuildTree(game.scene(), R"(
Canvas
  LifePopup (off)
    Close
  Top
    Close
Board
)");
    const struct {
        const char* query;
        const char* active;    // what Find gives
        const char* anyState;  // what FindIncludingInactive gives
    } cases[] = {
        {"Board", "Board", "Board"},
        {"LifePopup", nullptr, "LifePopup"},
        {"Canvas/Top/Close", "Top", "Top"},
        {"/Canvas/LifePopup/Close", nullptr, "LifePopup"},
        {"Close", "Top", "LifePopup"},  // the first in creation order that qualifies
        {"Canvas/Missing", nullptr, nullptr},
        {"Nothing", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // The expectation names the object itself, or the parent of a "Close".
        auto which = [](GameObject* found) -> std::string {
            if (!found) return "none";
            return found->name() == "Close" ? found->parent()->name() : found->name();
        };
        // A null expectation becomes "none" first, because comparing a std::string with a null
        // char pointer is undefined.
        EXPECT_EQ(which(game.scene().Find(c.query)), c.active ? c.active : "none");
        EXPECT_EQ(which(game.scene().FindIncludingInactive(c.query)), c.anyState ? c.anyState : "none");
    }
    // FindChild takes a path relative to its object and, unlike Find, also reaches under the
    // inactive popup. Two objects are called Close, so this one is fetched through its parent
    // rather than by name.
    EXPECT_EQ(objects["Canvas"]->FindChild("LifePopup/Close"), objects["LifePopup"]->children()[0]);
    EXPECT_EQ(objects["Canvas"]->FindChild("Top/Missing"), nullptr);
}

}  // namespace
}  // namespace crumb
