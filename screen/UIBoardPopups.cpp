/*
 * Builds the popups of a running level from canvas pictures and text, and registers each builder
 * under its resource path. A builder takes an inactive root from PopupObject, hangs the children
 * on it and activates it last. The target popup draws on LevelLoader::instance at the moment it is
 * built, so the loader has to be in place by then for the goal and icons to appear. Its sentence
 * and its icon row both come from UITarget::SlotsOf, but each filters the slots by its own rule.
 */
#include "screen/UIBoardPopups.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "screen/UIBonusSkip.h"
#include "screen/UIHud.h"
#include "screen/UITarget.h"
#include "ui/Popup.h"
#include "ui/TextWrap.h"
#include "ui/UICanvas.h"

#include <array>
#include <string>
#include <vector>

namespace crumb {
namespace {

constexpr Color kBrown{0.36f, 0.2f, 0.1f, 1.0f};
constexpr Color kGold{1.0f, 0.86f, 0.3f, 1.0f};
// The longest line of the goal sentence, in letters, that fits the frame
// in its bold 32-point letters.
constexpr std::size_t kGoalLineLetters = 26;

// Colour numbers run from 1 (blue) to 6 (yellow). Anything else gives an empty word instead of
// reading outside the table.
const char* ColourName(int color) {
    static constexpr const char* kNames[] = {"", "blue", "green", "orange", "purple", "red", "yellow"};
    return color >= 1 && color <= 6 ? kNames[color] : "";
}

// Only an amount of exactly 1 takes the singular: 1 gives "1 cage", 3 gives "3 cages".
std::string Plural(int amount, const std::string& one, const std::string& many) {
    return std::to_string(amount) + " " + (amount == 1 ? one : many);
}

// What one target asks for, as the player would say it.
std::string TargetPhrase(const UITargetSlot& slot) {
    const int n = slot.amount;
    const std::string colour = ColourName(slot.color);
    // Each phrase has to begin with a lower-case ASCII letter: GoalSentence joins the phrases in
    // mid-sentence and capitalises the first one by arithmetic on that letter.
    switch (slot.type) {
        case TARGET_TYPE::SCORE: return "score " + std::to_string(n) + " points";
        case TARGET_TYPE::COOKIE:
            return "collect " + Plural(n, colour + " cookie", colour + " cookies");
        case TARGET_TYPE::MARSHMALLOW: return "clear " + Plural(n, "marshmallow", "marshmallows");
        case TARGET_TYPE::WAFFLE: return "break " + Plural(n, "waffle", "waffles");
        case TARGET_TYPE::COLLECTIBLE: return "bring down " + Plural(n, "treat", "treats");
        case TARGET_TYPE::COLUMN_ROW_BREAKER: return "make " + Plural(n, "striped cookie", "striped cookies");
        case TARGET_TYPE::BOMB_BREAKER: return "make " + Plural(n, "bomb", "bombs");
        case TARGET_TYPE::X_BREAKER: return "make " + Plural(n, "cross cookie", "cross cookies");
        case TARGET_TYPE::CAGE: return "open " + Plural(n, "cage", "cages");
        case TARGET_TYPE::RAINBOW: return "make " + Plural(n, "rainbow", "rainbows");
        case TARGET_TYPE::GINGERBREAD: return "catch " + Plural(n, "gingerbread man", "gingerbread men");
        case TARGET_TYPE::CHOCOLATE: return "melt " + Plural(n, "chocolate", "chocolates");
        case TARGET_TYPE::ROCK_CANDY: return "crack " + Plural(n, "rock candy", "rock candies");
        case TARGET_TYPE::NONE: break;
    }
    // Reached for NONE and for any type without a case. GoalSentence drops a target whose phrase
    // is empty.
    return {};
}

// Returns the root still inactive, so the caller can add all the children before the popup
// appears, and must activate it itself. The dimming is the alpha of the cover behind the popup,
// where 0 leaves the board as bright as it was.
GameObject& PopupObject(Scene& scene, ObjectHandle parent, const char* name, float dimming) {
    GameObject* root = scene.CreateObject(name, parent.Get());
    root->SetActive(false);
    root->AddComponent<Popup>()->backgroundColor.a = dimming;
    return *root;
}

// The text sits 8 units above the ribbon's centre, so moving the ribbon moves both. The default
// width suits a short title; a longer one passes its own.
Text& Title(Scene& scene, GameObject& root, const std::string& text, Vec2 ribbonAt, float ribbonWidth = 480.0f) {
    AddImage(scene, root, "Ribbon", "UI/Popup/ribbon", {ribbonWidth, 110}, ribbonAt);
    return Outlined(AddText(scene, root, "Title", text, 46, {ribbonAt.x, ribbonAt.y + 8}));
}

// A word that pops over the board after a long cascade, without dimming it.
ResourceTemplate Cheer(const char* name, const char* word, Color colour) {
    // The lambda runs later, when the popup is made, and keeps the bare name and word pointers.
    // Both must therefore live as long as the template, as string literals do.
    return {[name, word, colour](Scene& scene, ObjectHandle parent) -> ObjectHandle {
                GameObject& root = PopupObject(scene, parent, name, 0.0f);
                Text& text = Outlined(AddText(scene, root, "Word", word, 110, {0, 60}, colour), 6.0f);
                text.font = "DejaVuSans-Bold";
                root.SetActive(true);
                return &root;
            },
            {}};
}

ObjectHandle BuildTargetPopup(Scene& scene, ObjectHandle parent) {
    const LevelLoader* level = LevelLoader::instance;
    GameObject& root = PopupObject(scene, parent, "TargetPopup", 0.6f);
    AddImage(scene, root, "Frame", "UI/Popup/frame", {600, 560}, {0, 0});
    // Without a loader the popup still opens, with a bare "Level" as its title, an empty goal and
    // no icons.
    Title(scene, root, level ? "Level " + std::to_string(level->level) : "Level", {0, 270});
    Text& goal = AddText(scene, root, "Goal", level ? WrapWords(GoalSentence(*level), kGoalLineLetters) : "", 32,
                         {0, 110}, kBrown);
    goal.font = "DejaVuSans-Bold";

    // The targets' icons, in a row, each with the count still to go.
    std::vector<UITargetSlot> shown;
    if (level) {
        // Targets without a picture are left out before the row is laid out, so they leave no gap
        // in it. They may still be named in the goal sentence.
        for (const UITargetSlot& slot : UITarget::SlotsOf(*level)) {
            if (!UITarget::IconFor(slot.type, slot.color).path.empty()) shown.push_back(slot);
        }
    }
    const float step = 130.0f;
    // Centres the row on x = 0. Three icons start at -130 * 2 / 2 = -130 and stand at -130, 0 and
    // 130; two stand at -65 and 65. The size is unsigned, so the empty check keeps size() - 1 from
    // wrapping round to a huge number.
    const float first = -step * static_cast<float>(shown.empty() ? 0 : shown.size() - 1) / 2.0f;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const float x = first + step * static_cast<float>(n);
        const UITarget::Icon icon = UITarget::IconFor(shown[n].type, shown[n].color);
        // A scale of zero or less counts as 1, so the icon gets the full 110 units; a scale of 0.5
        // gives 55.
        const float size = 110.0f * (icon.scale > 0.0f ? icon.scale : 1.0f);
        GameObject* slot = scene.CreateObject("Target" + std::to_string(n + 1), &root);
        slot->transform().localPosition = {x, -80, 0};
        AddImage(scene, *slot, "Icon", PictureOf(scene, icon.path), {size, size}, {0, 0});
        Outlined(AddText(scene, *slot, "Amount", std::to_string(shown[n].amount), 44, {0, -90}));
    }
    root.SetActive(true);
    return &root;
}

ObjectHandle BuildPlus5MovesPopup(Scene& scene, ObjectHandle parent) {
    GameObject& root = PopupObject(scene, parent, "Plus5MovesPopup", 0.3f);
    AddImage(scene, root, "Frame", "UI/Popup/frame", {460, 400}, {0, 0});
    AddImage(scene, root, "Icon", "UI/Boosters/five_moves", {170, 170}, {0, 50});
    Outlined(AddText(scene, root, "Text", "+5 Moves!", 60, {0, -110}, kGold), 4.0f).font = "DejaVuSans-Bold";
    root.SetActive(true);
    return &root;
}

ObjectHandle BuildCompletedPopup(Scene& scene, ObjectHandle parent) {
    GameObject& root = PopupObject(scene, parent, "CompletedPopup", 0.3f);
    AddBonusSkipArea(scene, root);
    Title(scene, root, "Level complete!", {0, 40}, 600.0f);
    Outlined(AddText(scene, root, "Bonus", "Moves left turn into bonus!", 36, {0, -60})).font = "DejaVuSans-Bold";
    root.SetActive(true);
    return &root;
}

// Sparkles one after another over the screen while the bonus ends.
class UISparkles : public Component {
public:
    // Must not exceed the number of entries in kPlaces, since the loop uses its counter as the
    // index.
    static constexpr int kSparkles = 8;

protected:
    void Start() override { StartRoutine(Sparkle()); }

private:
    Routine Sparkle(RoutineName = "UISparkles.Sparkle") {
        static constexpr Vec2 kPlaces[] = {{-240, 380}, {210, 300}, {-120, 120}, {250, 40},
                                           {-260, -160}, {60, -260}, {220, -420}, {-60, 460}};
        for (int n = 0; n < kSparkles; ++n) {
            // Without a game there is no catalogue to take the effect from; the burst is skipped,
            // but the wait below still runs.
            if (Game* game = scene().game()) {
                // The burst becomes a child of this popup, so the places above are offsets from
                // the popup and not screen positions.
                const ObjectHandle burst = game->resources().Instantiate(Configure::StarExplode(), scene(), &gameObject());
                if (GameObject* effect = burst.Get()) effect->transform().localPosition = {kPlaces[n].x, kPlaces[n].y, 0};
            }
            // Eight bursts at least 0.08 seconds apart put the last one about 0.56 seconds after
            // the first.
            co_await WaitSeconds(0.08f);
        }
    }
};

// Has no pictures or text of its own and does not dim the board; the component adds the bursts
// once it starts.
ObjectHandle BuildEndGameParticlePopup(Scene& scene, ObjectHandle parent) {
    GameObject& root = PopupObject(scene, parent, "EndGameParticlePopup", 0.0f);
    root.AddComponent<UISparkles>();
    root.SetActive(true);
    return &root;
}

ObjectHandle BuildNoMatchesPopup(Scene& scene, ObjectHandle parent) {
    // The object carries the same name as its resource path below, spelling included, so a change
    // to one needs the other changed too.
    GameObject& root = PopupObject(scene, parent, "NoMatchesdPopup", 0.3f);
    AddImage(scene, root, "Frame", "UI/Popup/frame", {560, 300}, {0, 0});
    AddText(scene, root, "Text", "No more moves!\nShuffling the cookies...", 40, {0, 0}, kBrown).font =
        "DejaVuSans-Bold";
    root.SetActive(true);
    return &root;
}

}  // namespace

std::string GoalSentence(const LevelLoader& level) {
    // A level's own text is returned untouched: no capital is forced and no move count is added.
    if (!level.targetText.empty()) return level.targetText;
    std::vector<std::string> phrases;
    for (const UITargetSlot& slot : UITarget::SlotsOf(level)) {
        // A target with nothing to collect is left out, so the sentence never asks for "0 cages".
        if (std::string phrase = TargetPhrase(slot); !phrase.empty() && slot.amount > 0) phrases.push_back(phrase);
    }
    // This return also guarantees that the sentence below has a first letter to capitalise.
    if (phrases.empty()) return "Make matches before the moves run out!";
    std::string sentence;
    for (std::size_t n = 0; n < phrases.size(); ++n) {
        // The last phrase is joined with "and", the earlier ones with commas: three phrases read
        // "a, b and c", two read "a and b".
        if (n > 0) sentence += n + 1 == phrases.size() ? " and " : ", ";
        sentence += phrases[n];
    }
    // Shifts the first letter from lower to upper case, "c" to "C". This holds only because each
    // phrase starts with a lower-case letter.
    sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    // Twelve red cookies and three cages with 20 moves give "Collect 12 red cookies and open 3
    // cages in 20 moves".
    return sentence + " in " + std::to_string(level.moves) + " moves";
}

// Only the builders are stored here and no popup is made yet, so this can run before a level is
// loaded. The board finds the popups by these names, so renaming one means changing its caller as
// well.
void RegisterBoardPopups(ResourceCatalogue& resources) {
    const std::string folder = UIPopups::kFolder;
    resources.Register(folder + "TargetPopup", {BuildTargetPopup, {}});
    resources.Register(folder + "Plus5MovesPopup", {BuildPlus5MovesPopup, {}});
    resources.Register(folder + "CompletedPopup", {BuildCompletedPopup, {}});
    resources.Register(folder + "EndGameParticlePopup", {BuildEndGameParticlePopup, {}});
    resources.Register(folder + "NoMatchesdPopup", {BuildNoMatchesPopup, {}});
    resources.Register(folder + "AmazingPopup", Cheer("AmazingPopup", "Amazing!", {1.0f, 0.55f, 0.85f, 1.0f}));
    resources.Register(folder + "ExcellentPopup", Cheer("ExcellentPopup", "Excellent!", {0.45f, 0.85f, 1.0f, 1.0f}));
    resources.Register(folder + "GreatPopup", Cheer("GreatPopup", "Great!", kGold));
}

}  // namespace crumb
