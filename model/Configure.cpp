/*
 * Keeps the game's one Configure object, fills its tuning fields from the settings file and builds
 * the resource paths of pieces and effects. Loading is driven by three tables, one per value type,
 * that tie a key to a field; the same tables then tell which keys in the file are unknown. The
 * path functions share a few local helpers that check the number first and return an empty string
 * when it is out of range. ItemPrefab picks among those functions by piece group, and
 * CataloguePaths calls them over their full ranges to list the resources.
 */
#include "model/Configure.h"

#include "engine/Log.h"
#include "model/Settings.h"

#include <algorithm>
#include <array>

namespace crumb {

// A plain pointer for quick access; the object itself belongs to the unique_ptr in Owned(), so
// this one must not be deleted.
Configure* Configure::instance = nullptr;

// The owner is a local static, built on first call, so it is ready even if Create runs during the
// start-up of another global.
std::unique_ptr<Configure>& Configure::Owned() {
    static std::unique_ptr<Configure> owned;
    return owned;
}

// When an object already exists, `settings` is not read at all; new values need a Load on the
// existing object or a Destroy first.
Configure& Configure::Create(const Settings& settings) {
    if (!instance) {
        // The object is complete before `instance` points to it. While the constructor loads the
        // settings, `instance` is still null, and if it throws, `instance` stays null and a later
        // Create can try again.
        Owned() = std::make_unique<Configure>(settings);
        instance = Owned().get();
    }
    return *instance;
}

// References returned by Create dangle after this. Calling it with no object does no harm, and
// Create may be called again afterwards.
void Configure::Destroy() {
    Owned().reset();
    instance = nullptr;
}

// --- Settings --------------------------------------------------------------

namespace {

// The reads, the check for unknown keys and the warning text share this name, so they stay on the
// same section.
constexpr const char* kSection = "configure";

// One row of a settings table: a key in the file and the member it fills. The member pointer is
// typed, so a float field placed in the int table does not compile.
template <typename Field>
struct Setting {
    const char* key;
    Field Configure::*field;
};

// The fields designers tune. The running state (lives, timer, the begin
// booster choice, `touchIsSwallowed`) is not configuration and is not read.
constexpr auto kFloats = std::to_array<Setting<float>>({
    {"swapTime", &Configure::swapTime},
    {"destroyTime", &Configure::destroyTime},
    {"dropTime", &Configure::dropTime},
    {"changingTime", &Configure::changingTime},
    {"hintDelay", &Configure::hintDelay},
});

// A new setting needs both a field in the class and a row here or in the table of its type;
// without the row, its key is reported as unknown and the field keeps its initial value.
constexpr auto kBools = std::to_array<Setting<bool>>({
    {"checkSwap", &Configure::checkSwap},
    {"showHint", &Configure::showHint},
    {"FBLeaderboard", &Configure::FBLeaderboard},
});

// Load stores these numbers without a range check of its own. `autoPopup` also changes during
// play, so a Load in mid-run can replace its current value.
constexpr auto kInts = std::to_array<Setting<int>>({
    {"scoreItem", &Configure::scoreItem},
    {"finishedScoreItem", &Configure::finishedScoreItem},
    {"bonus1Star", &Configure::bonus1Star},
    {"bonus2Star", &Configure::bonus2Star},
    {"bonus3Star", &Configure::bonus3Star},
    {"package1Amount", &Configure::package1Amount},
    {"package2Amount", &Configure::package2Amount},
    {"beginFiveMovesLevel", &Configure::beginFiveMovesLevel},
    {"beginRainbowLevel", &Configure::beginRainbowLevel},
    {"beginBombBreakerLevel", &Configure::beginBombBreakerLevel},
    {"beginFiveMovesCost1", &Configure::beginFiveMovesCost1},
    {"beginFiveMovesCost2", &Configure::beginFiveMovesCost2},
    {"beginRainbowCost1", &Configure::beginRainbowCost1},
    {"beginRainbowCost2", &Configure::beginRainbowCost2},
    {"beginBombBreakerCost1", &Configure::beginBombBreakerCost1},
    {"beginBombBreakerCost2", &Configure::beginBombBreakerCost2},
    {"singleBreakerCost1", &Configure::singleBreakerCost1},
    {"singleBreakerCost2", &Configure::singleBreakerCost2},
    {"rowBreakerCost1", &Configure::rowBreakerCost1},
    {"rowBreakerCost2", &Configure::rowBreakerCost2},
    {"columnBreakerCost1", &Configure::columnBreakerCost1},
    {"columnBreakerCost2", &Configure::columnBreakerCost2},
    {"rainbowBreakerCost1", &Configure::rainbowBreakerCost1},
    {"rainbowBreakerCost2", &Configure::rainbowBreakerCost2},
    {"ovenBreakerCost1", &Configure::ovenBreakerCost1},
    {"ovenBreakerCost2", &Configure::ovenBreakerCost2},
    {"keepPlayingCost", &Configure::keepPlayingCost},
    {"plusMoves", &Configure::plusMoves},
    {"watchVideoCoin", &Configure::watchVideoCoin},
    {"autoPopup", &Configure::autoPopup},
    {"maxLevel", &Configure::maxLevel},
    {"FBLoginCoin", &Configure::FBLoginCoin},
    {"encouragingPopup", &Configure::encouragingPopup},
    {"maxLife", &Configure::maxLife},
    {"lifeRecoveryHour", &Configure::lifeRecoveryHour},
    {"lifeRecoveryMinute", &Configure::lifeRecoveryMinute},
    {"lifeRecoverySecond", &Configure::lifeRecoverySecond},
    {"recoveryCostPerLife", &Configure::recoveryCostPerLife},
});

template <typename Table>
bool Lists(const Table& table, std::string_view key) {
    // Comparing with a string_view compares the characters, not the addresses of the two strings.
    return std::any_of(table.begin(), table.end(), [key](const auto& s) { return s.key == key; });
}

}  // namespace

void Configure::Load(const Settings& settings) {
    // Each read passes the field's present value as the fallback. Without a `plusMoves` key a
    // fresh object keeps its 5, and a second Load keeps what the first one set rather than going
    // back to the initial value.
    for (const auto& s : kFloats) this->*s.field = settings.GetFloat(kSection, s.key, this->*s.field);
    for (const auto& s : kBools) this->*s.field = settings.GetBool(kSection, s.key, this->*s.field);
    for (const auto& s : kInts) this->*s.field = settings.GetInt(kSection, s.key, this->*s.field);

    // A misspelt key would otherwise be read by no one and silently ignored.
    const auto& section = settings.Section(kSection);
    // Only an object has named keys to check; the fields have been handled by now, so leaving
    // early loses no setting.
    if (!section.is_object()) return;
    // A key for running state, such as `life`, is in none of the tables and is therefore warned
    // about too.
    for (const auto& [key, value] : section.items())
        if (!Lists(kFloats, key) && !Lists(kBools, key) && !Lists(kInts, key))
            Log().warn("Settings: {} key {}.{} is not a setting of the game; ignored", settings.Source(), kSection,
                       key);
}

// --- Paths -----------------------------------------------------------------

namespace {

// Relies on maxCookies not exceeding maxColors: beyond that ColorWord gives an empty word, and
// EffectByColor needs a first letter to change.
bool IsColor(int color) { return color >= 1 && color <= Configure::maxCookies; }

// For example, colour 3 with "_row_breaker" gives "Prefabs/Cookies/orange_row_breaker".
std::string CookieFile(int color, std::string_view suffix) {
    if (!IsColor(color)) return {};
    return "Prefabs/Cookies/" + std::string(ColorWord(color)) + std::string(suffix);
}

// `last` is included and the number is not padded: waffle 3 of 3 gives "Prefabs/Items/waffle_3",
// while 0 and 4 give the empty path.
std::string Numbered(std::string_view prefix, int number, int last) {
    if (number < 1 || number > last) return {};
    return std::string(prefix) + std::to_string(number);
}

// Effect names carry the colour word capitalised, in brackets.
std::string EffectByColor(std::string_view prefix, int color) {
    if (!IsColor(color)) return {};
    std::string word(ColorWord(color));
    // Works because the colour words are lower-case ASCII: for "blue", 'b' - 'a' + 'A' is 'B'.
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return std::string(prefix) + "(" + word + ")";
}

}  // namespace

std::string Configure::CookiePath(int color) { return CookieFile(color, ""); }
std::string Configure::ColumnBreakerPath(int color) { return CookieFile(color, "_column_breaker"); }
std::string Configure::RowBreakerPath(int color) { return CookieFile(color, "_row_breaker"); }
std::string Configure::BombBreakerPath(int color) { return CookieFile(color, "_bomb_breaker"); }
std::string Configure::XBreakerPath(int color) { return CookieFile(color, "_x_breaker"); }
std::string Configure::GingerbreadPath(int color) { return Numbered("Prefabs/Items/gingerbread_", color, maxCookies); }
std::string Configure::ChocolatePath(int layers) {
    return Numbered("Prefabs/Items/chocolate_", layers, maxChocolateLayers);
}
std::string Configure::RockCandyPath(int color) { return Numbered("Prefabs/Items/rock_candy_", color, maxCookies); }
std::string Configure::CollectiblePath(int kind) { return Numbered("Prefabs/Items/collectible_", kind, maxCollectibles); }
// The limit 3 is repeated in the waffle loop of CataloguePaths; change both together.
std::string Configure::WafflePath(int layers) { return Numbered("Prefabs/Items/waffle_", layers, 3); }

std::string Configure::CookieExplosionPath(int color) { return EffectByColor("Effects/Cookie Explosion ", color); }
std::string Configure::BreakerExplosionPath(int color) { return EffectByColor("Effects/Explosion ", color); }
std::string Configure::ColRowBreakerPath(int color) { return EffectByColor("Effects/Striped ", color); }
// Unlike the other colour effects, the stripe animations are named by number: colour 4 gives
// "StripeAnim/StripeAnim4".
std::string Configure::ColumnBreakerAnimationPath(int color) {
    return Numbered("StripeAnim/StripeAnim", color, maxCookies);
}
std::string Configure::BigColumnBreakerAnimationPath(int color) {
    return Numbered("StripeAnim/BigStripeAnim", color, maxCookies);
}

// Type 13 is 4 * 3 + 1, the row breaker of colour 3, and gives
// "Prefabs/Cookies/orange_row_breaker". A value outside the enumeration reads as group NONE and
// gives the empty path.
std::string Configure::ItemPrefab(ITEM_TYPE type) {
    const int number = ColorOf(type);
    switch (GroupOf(type)) {
        case ItemGroup::RAINBOW: return CookieRainbow();
        case ItemGroup::COOKIE: return CookiePath(number);
        case ItemGroup::COLUMN_BREAKER: return ColumnBreakerPath(number);
        case ItemGroup::ROW_BREAKER: return RowBreakerPath(number);
        case ItemGroup::BOMB_BREAKER: return BombBreakerPath(number);
        case ItemGroup::X_BREAKER: return XBreakerPath(number);
        case ItemGroup::MARSHMALLOW: return Marshmallow();
        case ItemGroup::GINGERBREAD: return GingerbreadPath(number);
        // Chocolate is not a coloured group, so `number` is 0 here and the layers are asked for
        // separately: type 37 is 34 + 3, hence "Prefabs/Items/chocolate_3".
        case ItemGroup::CHOCOLATE: return ChocolatePath(ChocolateLayers(type));
        case ItemGroup::ROCK_CANDY: return RockCandyPath(number);
        case ItemGroup::COLLECTIBLE: return CollectiblePath(number);
        // These groups are listed instead of using a default, so a compiler can warn when a new
        // group is left out of the switch.
        case ItemGroup::NONE:
        case ItemGroup::RANDOM_COOKIE:
        case ItemGroup::RANDOM_GINGERBREAD:
        case ItemGroup::RANDOM_ROCK_CANDY: return {};
    }
    return {};
}

std::vector<std::string> Configure::CataloguePaths() {
    // The paths that take no number. ProgressGoldStar is absent because it returns the same path
    // as StarGold.
    std::vector<std::string> paths{
        NodePrefab(), LightTilePrefab(), DarkTilePrefab(), NoneTilePrefab(), TileBorderTop(), TileBorderBottom(),
        TileBorderLeft(), TileBorderRight(), Mask(), CookieRainbow(), Marshmallow(), GingerbreadGeneric(),
        RockCandyGeneric(), CollectibleBox(), Cage1(), ColumnRowBreaker(), GenericBombBreaker(), GenericXBreaker(),
        RainbowExplosion(), RingExplosion(), MarshmallowExplosion(), ChocolateExplosion(), BoosterActive(),
        StarExplode(), StarGold(), LoadingImage(),
    };
    // Chocolate is counted by layers, not colours, but shares this loop because both ranges are
    // 1..6. If either limit changes, it needs a loop of its own, or paths will be missing or
    // empty.
    for (int c = 1; c <= maxCookies; ++c) {
        for (auto* path : {&CookiePath, &ColumnBreakerPath, &RowBreakerPath, &BombBreakerPath, &XBreakerPath,
                           &GingerbreadPath, &ChocolatePath, &RockCandyPath, &CookieExplosionPath,
                           &BreakerExplosionPath, &ColRowBreakerPath, &ColumnBreakerAnimationPath,
                           &BigColumnBreakerAnimationPath})
            paths.push_back(path(c));
    }
    for (int n = 1; n <= maxCollectibles; ++n) paths.push_back(CollectiblePath(n));
    for (int n = 1; n <= 3; ++n) paths.push_back(WafflePath(n));
    // The splash screen picks one of eight loading tips.
    for (int n = 0; n < 8; ++n) paths.push_back(LoadRandomTut(n));
    // Keep this list in step with the CRUMB_HELP_STEP lines in the header; nothing ties the two
    // together, so a step added only there is not listed.
    for (auto* step :
         {&Level1Step1, &Level1Step2, &Level1Step3, &Level2Step1, &Level2Step2, &Level2Step3, &Level3Step1,
          &Level3Step2, &Level3Step3, &Level3Step4, &Level3Step5, &Level4Step1, &Level4Step2, &Level4Step3,
          &Level5Step1, &Level5Step2, &Level6Step1, &Level7Step1, &Level7Step2, &Level9Step1, &Level10BeginStep1,
          &Level12Step1, &Level12Step2, &Level13Step1, &Level13Step2, &Level15Step1, &Level15Step2, &Level16Step1,
          &Level18Step1, &Level18Step2, &Level20BeginStep1, &Level23BeginStep1, &Level25Step1, &Level25Step2,
          &Level31Step1, &Level61Step1, &Level76Step1})
        paths.push_back(step());
    return paths;
}

}  // namespace crumb
