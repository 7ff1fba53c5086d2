/*
 * Pins down the values Configure hands out: resource paths, names of stored values, and settings
 * read from JSON. One table pairs each named path accessor with its literal path, and both the
 * accessor test and the catalogue test walk it. The numbered path functions are checked against
 * the named accessors, so their results rest on the same literals. The settings tests capture the
 * log while a Configure is built, because a bad key shows up there as well as in the field. The
 * last test works on the shared Configure::instance and clears it before and after.
 */
#include "model/Configure.h"

#include "model/Settings.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace crumb {
namespace {

// One row of the accessor table. The name serves failure messages only and nothing ties it to the
// function pointer, so the two must be kept in step by hand.
struct PathRow {
    const char* accessor;
    // A plain function pointer fits because the accessors are static and take no argument. An
    // accessor that took a parameter or returned something other than std::string would no longer
    // compile in the table.
    std::string (*path)();
    const char* expected;
};

// Every named accessor with the path the game's resources are stored under.
const std::vector<PathRow>& PathTable() {
    // Built once, on the first call, and shared by the tests that walk it. They see these rows and
    // nothing else, so a new accessor is covered only after it gets a row here. Two rows may hold
    // the same path, as StarGold and ProgressGoldStar do.
    static const std::vector<PathRow> rows{
        {"NodePrefab", &Configure::NodePrefab, "Prefabs/PlayScene/Node"},
        {"LightTilePrefab", &Configure::LightTilePrefab, "Prefabs/PlayScene/TileLayer/LightTile"},
        {"DarkTilePrefab", &Configure::DarkTilePrefab, "Prefabs/PlayScene/TileLayer/DarkTile"},
        {"NoneTilePrefab", &Configure::NoneTilePrefab, "Prefabs/PlayScene/TileLayer/NoneTile"},
        {"TileBorderTop", &Configure::TileBorderTop, "Prefabs/PlayScene/TileLayer/Top/"},
        {"TileBorderBottom", &Configure::TileBorderBottom, "Prefabs/PlayScene/TileLayer/Bottom/"},
        {"TileBorderLeft", &Configure::TileBorderLeft, "Prefabs/PlayScene/TileLayer/Left/"},
        {"TileBorderRight", &Configure::TileBorderRight, "Prefabs/PlayScene/TileLayer/Right/"},
        {"Mask", &Configure::Mask, "Prefabs/PlayScene/Mask"},
        {"Cookie1", &Configure::Cookie1, "Prefabs/Cookies/blue"},
        {"Cookie1ColumnBreaker", &Configure::Cookie1ColumnBreaker, "Prefabs/Cookies/blue_column_breaker"},
        {"Cookie1RowBreaker", &Configure::Cookie1RowBreaker, "Prefabs/Cookies/blue_row_breaker"},
        {"Cookie1BombBreaker", &Configure::Cookie1BombBreaker, "Prefabs/Cookies/blue_bomb_breaker"},
        {"Cookie1XBreaker", &Configure::Cookie1XBreaker, "Prefabs/Cookies/blue_x_breaker"},
        {"Cookie2", &Configure::Cookie2, "Prefabs/Cookies/green"},
        {"Cookie2ColumnBreaker", &Configure::Cookie2ColumnBreaker, "Prefabs/Cookies/green_column_breaker"},
        {"Cookie2RowBreaker", &Configure::Cookie2RowBreaker, "Prefabs/Cookies/green_row_breaker"},
        {"Cookie2BombBreaker", &Configure::Cookie2BombBreaker, "Prefabs/Cookies/green_bomb_breaker"},
        {"Cookie2XBreaker", &Configure::Cookie2XBreaker, "Prefabs/Cookies/green_x_breaker"},
        {"Cookie3", &Configure::Cookie3, "Prefabs/Cookies/orange"},
        {"Cookie3ColumnBreaker", &Configure::Cookie3ColumnBreaker, "Prefabs/Cookies/orange_column_breaker"},
        {"Cookie3RowBreaker", &Configure::Cookie3RowBreaker, "Prefabs/Cookies/orange_row_breaker"},
        {"Cookie3BombBreaker", &Configure::Cookie3BombBreaker, "Prefabs/Cookies/orange_bomb_breaker"},
        {"Cookie3XBreaker", &Configure::Cookie3XBreaker, "Prefabs/Cookies/orange_x_breaker"},
        {"Cookie4", &Configure::Cookie4, "Prefabs/Cookies/purple"},
        {"Cookie4ColumnBreaker", &Configure::Cookie4ColumnBreaker, "Prefabs/Cookies/purple_column_breaker"},
        {"Cookie4RowBreaker", &Configure::Cookie4RowBreaker, "Prefabs/Cookies/purple_row_breaker"},
        {"Cookie4BombBreaker", &Configure::Cookie4BombBreaker, "Prefabs/Cookies/purple_bomb_breaker"},
        {"Cookie4XBreaker", &Configure::Cookie4XBreaker, "Prefabs/Cookies/purple_x_breaker"},
        {"Cookie5", &Configure::Cookie5, "Prefabs/Cookies/red"},
        {"Cookie5ColumnBreaker", &Configure::Cookie5ColumnBreaker, "Prefabs/Cookies/red_column_breaker"},
        {"Cookie5RowBreaker", &Configure::Cookie5RowBreaker, "Prefabs/Cookies/red_row_breaker"},
        {"Cookie5BombBreaker", &Configure::Cookie5BombBreaker, "Prefabs/Cookies/red_bomb_breaker"},
        {"Cookie5XBreaker", &Configure::Cookie5XBreaker, "Prefabs/Cookies/red_x_breaker"},
        {"Cookie6", &Configure::Cookie6, "Prefabs/Cookies/yellow"},
        {"Cookie6ColumnBreaker", &Configure::Cookie6ColumnBreaker, "Prefabs/Cookies/yellow_column_breaker"},
        {"Cookie6RowBreaker", &Configure::Cookie6RowBreaker, "Prefabs/Cookies/yellow_row_breaker"},
        {"Cookie6BombBreaker", &Configure::Cookie6BombBreaker, "Prefabs/Cookies/yellow_bomb_breaker"},
        {"Cookie6XBreaker", &Configure::Cookie6XBreaker, "Prefabs/Cookies/yellow_x_breaker"},
        {"CookieRainbow", &Configure::CookieRainbow, "Prefabs/Cookies/rainbow"},
        {"Marshmallow", &Configure::Marshmallow, "Prefabs/Items/marshmallow"},
        {"GingerbreadGeneric", &Configure::GingerbreadGeneric, "Prefabs/Items/gingerbread_generic"},
        {"RockCandyGeneric", &Configure::RockCandyGeneric, "Prefabs/Items/rock_candy_generic"},
        {"CollectibleBox", &Configure::CollectibleBox, "Prefabs/Items/collectible_box"},
        {"Cage1", &Configure::Cage1, "Prefabs/Items/cage_1"},
        {"ColumnRowBreaker", &Configure::ColumnRowBreaker, "Prefabs/Items/column_row_breaker"},
        {"GenericBombBreaker", &Configure::GenericBombBreaker, "Prefabs/Items/generic_bomb_breaker"},
        {"GenericXBreaker", &Configure::GenericXBreaker, "Prefabs/Items/generic_x_breaker"},
        {"Gingerbread1", &Configure::Gingerbread1, "Prefabs/Items/gingerbread_1"},
        {"Chocolate1", &Configure::Chocolate1, "Prefabs/Items/chocolate_1"},
        {"RockCandy1", &Configure::RockCandy1, "Prefabs/Items/rock_candy_1"},
        {"Gingerbread2", &Configure::Gingerbread2, "Prefabs/Items/gingerbread_2"},
        {"Chocolate2", &Configure::Chocolate2, "Prefabs/Items/chocolate_2"},
        {"RockCandy2", &Configure::RockCandy2, "Prefabs/Items/rock_candy_2"},
        {"Gingerbread3", &Configure::Gingerbread3, "Prefabs/Items/gingerbread_3"},
        {"Chocolate3", &Configure::Chocolate3, "Prefabs/Items/chocolate_3"},
        {"RockCandy3", &Configure::RockCandy3, "Prefabs/Items/rock_candy_3"},
        {"Gingerbread4", &Configure::Gingerbread4, "Prefabs/Items/gingerbread_4"},
        {"Chocolate4", &Configure::Chocolate4, "Prefabs/Items/chocolate_4"},
        {"RockCandy4", &Configure::RockCandy4, "Prefabs/Items/rock_candy_4"},
        {"Gingerbread5", &Configure::Gingerbread5, "Prefabs/Items/gingerbread_5"},
        {"Chocolate5", &Configure::Chocolate5, "Prefabs/Items/chocolate_5"},
        {"RockCandy5", &Configure::RockCandy5, "Prefabs/Items/rock_candy_5"},
        {"Gingerbread6", &Configure::Gingerbread6, "Prefabs/Items/gingerbread_6"},
        {"Chocolate6", &Configure::Chocolate6, "Prefabs/Items/chocolate_6"},
        {"RockCandy6", &Configure::RockCandy6, "Prefabs/Items/rock_candy_6"},
        {"Collectible1", &Configure::Collectible1, "Prefabs/Items/collectible_1"},
        {"Collectible2", &Configure::Collectible2, "Prefabs/Items/collectible_2"},
        {"Collectible3", &Configure::Collectible3, "Prefabs/Items/collectible_3"},
        {"Collectible4", &Configure::Collectible4, "Prefabs/Items/collectible_4"},
        {"Collectible5", &Configure::Collectible5, "Prefabs/Items/collectible_5"},
        {"Collectible6", &Configure::Collectible6, "Prefabs/Items/collectible_6"},
        {"Collectible7", &Configure::Collectible7, "Prefabs/Items/collectible_7"},
        {"Collectible8", &Configure::Collectible8, "Prefabs/Items/collectible_8"},
        {"Collectible9", &Configure::Collectible9, "Prefabs/Items/collectible_9"},
        {"Collectible10", &Configure::Collectible10, "Prefabs/Items/collectible_10"},
        {"Collectible11", &Configure::Collectible11, "Prefabs/Items/collectible_11"},
        {"Collectible12", &Configure::Collectible12, "Prefabs/Items/collectible_12"},
        {"Collectible13", &Configure::Collectible13, "Prefabs/Items/collectible_13"},
        {"Collectible14", &Configure::Collectible14, "Prefabs/Items/collectible_14"},
        {"Collectible15", &Configure::Collectible15, "Prefabs/Items/collectible_15"},
        {"Collectible16", &Configure::Collectible16, "Prefabs/Items/collectible_16"},
        {"Collectible17", &Configure::Collectible17, "Prefabs/Items/collectible_17"},
        {"Collectible18", &Configure::Collectible18, "Prefabs/Items/collectible_18"},
        {"Collectible19", &Configure::Collectible19, "Prefabs/Items/collectible_19"},
        {"Collectible20", &Configure::Collectible20, "Prefabs/Items/collectible_20"},
        {"Waffle1", &Configure::Waffle1, "Prefabs/Items/waffle_1"},
        {"Waffle2", &Configure::Waffle2, "Prefabs/Items/waffle_2"},
        {"Waffle3", &Configure::Waffle3, "Prefabs/Items/waffle_3"},
        {"BlueCookieExplosion", &Configure::BlueCookieExplosion, "Effects/Cookie Explosion (Blue)"},
        {"BreakerExplosion1", &Configure::BreakerExplosion1, "Effects/Explosion (Blue)"},
        {"ColRowBreaker1", &Configure::ColRowBreaker1, "Effects/Striped (Blue)"},
        {"ColumnBreakerAnimation1", &Configure::ColumnBreakerAnimation1, "StripeAnim/StripeAnim1"},
        {"BigColumnBreakerAnimation1", &Configure::BigColumnBreakerAnimation1, "StripeAnim/BigStripeAnim1"},
        {"GreenCookieExplosion", &Configure::GreenCookieExplosion, "Effects/Cookie Explosion (Green)"},
        {"BreakerExplosion2", &Configure::BreakerExplosion2, "Effects/Explosion (Green)"},
        {"ColRowBreaker2", &Configure::ColRowBreaker2, "Effects/Striped (Green)"},
        {"ColumnBreakerAnimation2", &Configure::ColumnBreakerAnimation2, "StripeAnim/StripeAnim2"},
        {"BigColumnBreakerAnimation2", &Configure::BigColumnBreakerAnimation2, "StripeAnim/BigStripeAnim2"},
        {"OrangeCookieExplosion", &Configure::OrangeCookieExplosion, "Effects/Cookie Explosion (Orange)"},
        {"BreakerExplosion3", &Configure::BreakerExplosion3, "Effects/Explosion (Orange)"},
        {"ColRowBreaker3", &Configure::ColRowBreaker3, "Effects/Striped (Orange)"},
        {"ColumnBreakerAnimation3", &Configure::ColumnBreakerAnimation3, "StripeAnim/StripeAnim3"},
        {"BigColumnBreakerAnimation3", &Configure::BigColumnBreakerAnimation3, "StripeAnim/BigStripeAnim3"},
        {"PurpleCookieExplosion", &Configure::PurpleCookieExplosion, "Effects/Cookie Explosion (Purple)"},
        {"BreakerExplosion4", &Configure::BreakerExplosion4, "Effects/Explosion (Purple)"},
        {"ColRowBreaker4", &Configure::ColRowBreaker4, "Effects/Striped (Purple)"},
        {"ColumnBreakerAnimation4", &Configure::ColumnBreakerAnimation4, "StripeAnim/StripeAnim4"},
        {"BigColumnBreakerAnimation4", &Configure::BigColumnBreakerAnimation4, "StripeAnim/BigStripeAnim4"},
        {"RedCookieExplosion", &Configure::RedCookieExplosion, "Effects/Cookie Explosion (Red)"},
        {"BreakerExplosion5", &Configure::BreakerExplosion5, "Effects/Explosion (Red)"},
        {"ColRowBreaker5", &Configure::ColRowBreaker5, "Effects/Striped (Red)"},
        {"ColumnBreakerAnimation5", &Configure::ColumnBreakerAnimation5, "StripeAnim/StripeAnim5"},
        {"BigColumnBreakerAnimation5", &Configure::BigColumnBreakerAnimation5, "StripeAnim/BigStripeAnim5"},
        {"YellowCookieExplosion", &Configure::YellowCookieExplosion, "Effects/Cookie Explosion (Yellow)"},
        {"BreakerExplosion6", &Configure::BreakerExplosion6, "Effects/Explosion (Yellow)"},
        {"ColRowBreaker6", &Configure::ColRowBreaker6, "Effects/Striped (Yellow)"},
        {"ColumnBreakerAnimation6", &Configure::ColumnBreakerAnimation6, "StripeAnim/StripeAnim6"},
        {"BigColumnBreakerAnimation6", &Configure::BigColumnBreakerAnimation6, "StripeAnim/BigStripeAnim6"},
        {"RainbowExplosion", &Configure::RainbowExplosion, "Effects/Rainbow"},
        {"RingExplosion", &Configure::RingExplosion, "Effects/Moves Ring"},
        {"MarshmallowExplosion", &Configure::MarshmallowExplosion, "Effects/Marshmallow Explosion"},
        {"ChocolateExplosion", &Configure::ChocolateExplosion, "Effects/Chocolate Explosion"},
        {"BoosterActive", &Configure::BoosterActive, "Effects/Booster Active"},
        {"StarExplode", &Configure::StarExplode, "Effects/StarExplode"},
        {"StarGold", &Configure::StarGold, "Prefabs/PlayScene/UI/StarGold"},
        {"ProgressGoldStar", &Configure::ProgressGoldStar, "Prefabs/PlayScene/UI/StarGold"},
        {"LoadingImage", &Configure::LoadingImage, "Prefabs/MapScene/Loading Image"},
        {"Level1Step1", &Configure::Level1Step1, "Prefabs/PlayScene/Help/Level1Step1"},
        {"Level1Step2", &Configure::Level1Step2, "Prefabs/PlayScene/Help/Level1Step2"},
        {"Level1Step3", &Configure::Level1Step3, "Prefabs/PlayScene/Help/Level1Step3"},
        {"Level2Step1", &Configure::Level2Step1, "Prefabs/PlayScene/Help/Level2Step1"},
        {"Level2Step2", &Configure::Level2Step2, "Prefabs/PlayScene/Help/Level2Step2"},
        {"Level2Step3", &Configure::Level2Step3, "Prefabs/PlayScene/Help/Level2Step3"},
        {"Level3Step1", &Configure::Level3Step1, "Prefabs/PlayScene/Help/Level3Step1"},
        {"Level3Step2", &Configure::Level3Step2, "Prefabs/PlayScene/Help/Level3Step2"},
        {"Level3Step3", &Configure::Level3Step3, "Prefabs/PlayScene/Help/Level3Step3"},
        {"Level3Step4", &Configure::Level3Step4, "Prefabs/PlayScene/Help/Level3Step4"},
        {"Level3Step5", &Configure::Level3Step5, "Prefabs/PlayScene/Help/Level3Step5"},
        {"Level4Step1", &Configure::Level4Step1, "Prefabs/PlayScene/Help/Level4Step1"},
        {"Level4Step2", &Configure::Level4Step2, "Prefabs/PlayScene/Help/Level4Step2"},
        {"Level4Step3", &Configure::Level4Step3, "Prefabs/PlayScene/Help/Level4Step3"},
        {"Level5Step1", &Configure::Level5Step1, "Prefabs/PlayScene/Help/Level5Step1"},
        {"Level5Step2", &Configure::Level5Step2, "Prefabs/PlayScene/Help/Level5Step2"},
        {"Level6Step1", &Configure::Level6Step1, "Prefabs/PlayScene/Help/Level6Step1"},
        {"Level7Step1", &Configure::Level7Step1, "Prefabs/PlayScene/Help/Level7Step1"},
        {"Level7Step2", &Configure::Level7Step2, "Prefabs/PlayScene/Help/Level7Step2"},
        {"Level9Step1", &Configure::Level9Step1, "Prefabs/PlayScene/Help/Level9Step1"},
        {"Level10BeginStep1", &Configure::Level10BeginStep1, "Prefabs/PlayScene/Help/Level10BeginStep1"},
        {"Level12Step1", &Configure::Level12Step1, "Prefabs/PlayScene/Help/Level12Step1"},
        {"Level12Step2", &Configure::Level12Step2, "Prefabs/PlayScene/Help/Level12Step2"},
        {"Level13Step1", &Configure::Level13Step1, "Prefabs/PlayScene/Help/Level13Step1"},
        {"Level13Step2", &Configure::Level13Step2, "Prefabs/PlayScene/Help/Level13Step2"},
        {"Level15Step1", &Configure::Level15Step1, "Prefabs/PlayScene/Help/Level15Step1"},
        {"Level15Step2", &Configure::Level15Step2, "Prefabs/PlayScene/Help/Level15Step2"},
        {"Level16Step1", &Configure::Level16Step1, "Prefabs/PlayScene/Help/Level16Step1"},
        {"Level18Step1", &Configure::Level18Step1, "Prefabs/PlayScene/Help/Level18Step1"},
        {"Level18Step2", &Configure::Level18Step2, "Prefabs/PlayScene/Help/Level18Step2"},
        {"Level20BeginStep1", &Configure::Level20BeginStep1, "Prefabs/PlayScene/Help/Level20BeginStep1"},
        {"Level23BeginStep1", &Configure::Level23BeginStep1, "Prefabs/PlayScene/Help/Level23BeginStep1"},
        {"Level25Step1", &Configure::Level25Step1, "Prefabs/PlayScene/Help/Level25Step1"},
        {"Level25Step2", &Configure::Level25Step2, "Prefabs/PlayScene/Help/Level25Step2"},
        {"Level31Step1", &Configure::Level31Step1, "Prefabs/PlayScene/Help/Level31Step1"},
        {"Level61Step1", &Configure::Level61Step1, "Prefabs/PlayScene/Help/Level61Step1"},
        {"Level76Step1", &Configure::Level76Step1, "Prefabs/PlayScene/Help/Level76Step1"},
    };
    // Returning a reference is fine here, since the static vector lives until the program ends.
    return rows;
}

// The expected paths are written out in full rather than put together from parts, so a mistake in
// how Configure builds a path cannot repeat itself in the expectation.
TEST(ConfigurePaths, EveryAccessorGivesItsPath) {
    // EXPECT_EQ goes on after a mismatch, so one run lists every wrong accessor by name.
    for (const PathRow& row : PathTable()) EXPECT_EQ(row.path(), row.expected) << row.accessor;
}

// Takes one number from each family and compares it with the named accessor. The named side is
// pinned to a literal by PathTable, so CookiePath(4) has to equal Cookie4(), which is
// "Prefabs/Cookies/purple". The numbers vary from line to line, so a function that ignored its
// argument would be likely to show.
TEST(ConfigurePaths, IndexedFamiliesAgreeWithTheNamedAccessors) {
    EXPECT_EQ(Configure::CookiePath(4), Configure::Cookie4());
    EXPECT_EQ(Configure::ColumnBreakerPath(2), Configure::Cookie2ColumnBreaker());
    EXPECT_EQ(Configure::RowBreakerPath(6), Configure::Cookie6RowBreaker());
    EXPECT_EQ(Configure::BombBreakerPath(5), Configure::Cookie5BombBreaker());
    EXPECT_EQ(Configure::XBreakerPath(1), Configure::Cookie1XBreaker());
    EXPECT_EQ(Configure::GingerbreadPath(3), Configure::Gingerbread3());
    EXPECT_EQ(Configure::ChocolatePath(6), Configure::Chocolate6());
    EXPECT_EQ(Configure::RockCandyPath(2), Configure::RockCandy2());
    // A number with two digits, to see that the whole number ends up in the path and not just one
    // digit of it.
    EXPECT_EQ(Configure::CollectiblePath(17), Configure::Collectible17());
    EXPECT_EQ(Configure::WafflePath(3), Configure::Waffle3());
    // Cookie explosions are named by colour, not by number, so this line checks the order of the
    // colours: 1 blue, 2 green, 3 orange, 4 purple, 5 red, 6 yellow. It is the same order the
    // cookies have in PathTable.
    EXPECT_EQ(Configure::CookieExplosionPath(4), Configure::PurpleCookieExplosion());
    EXPECT_EQ(Configure::BreakerExplosionPath(6), Configure::BreakerExplosion6());
    EXPECT_EQ(Configure::ColRowBreakerPath(3), Configure::ColRowBreaker3());
    EXPECT_EQ(Configure::ColumnBreakerAnimationPath(5), Configure::ColumnBreakerAnimation5());
    EXPECT_EQ(Configure::BigColumnBreakerAnimationPath(1), Configure::BigColumnBreakerAnimation1());
}

TEST(ConfigurePaths, NumbersOutsideAFamilyGiveNoPath) {
    // An empty path loads nothing, where a made-up one ("collectible_21") could
    // hide a bad level value behind a missing-file message.
    struct Case {
        const char* family;
        std::string (*path)(int);
        // Both bounds are inclusive: first and last must still give a path, and the numbers next
        // to them must not.
        int first, last;
    };
    // The upper bounds match the highest named accessor of each family in PathTable:
    // Collectible20, Waffle3, and 6 for the families that follow the cookie colours. A family that
    // grows needs its bound raised here and its new rows added there.
    const Case cases[] = {
        {"CookiePath", &Configure::CookiePath, 1, 6},
        {"ColumnBreakerPath", &Configure::ColumnBreakerPath, 1, 6},
        {"RowBreakerPath", &Configure::RowBreakerPath, 1, 6},
        {"BombBreakerPath", &Configure::BombBreakerPath, 1, 6},
        {"XBreakerPath", &Configure::XBreakerPath, 1, 6},
        {"GingerbreadPath", &Configure::GingerbreadPath, 1, 6},
        {"ChocolatePath", &Configure::ChocolatePath, 1, 6},
        {"RockCandyPath", &Configure::RockCandyPath, 1, 6},
        {"CollectiblePath", &Configure::CollectiblePath, 1, 20},
        {"WafflePath", &Configure::WafflePath, 1, 3},
        {"CookieExplosionPath", &Configure::CookieExplosionPath, 1, 6},
        {"BreakerExplosionPath", &Configure::BreakerExplosionPath, 1, 6},
        {"ColRowBreakerPath", &Configure::ColRowBreakerPath, 1, 6},
        {"ColumnBreakerAnimationPath", &Configure::ColumnBreakerAnimationPath, 1, 6},
        {"BigColumnBreakerAnimationPath", &Configure::BigColumnBreakerAnimationPath, 1, 6},
    };
    for (const Case& c : cases) {
        // Only the two ends of the range are tried, since that is where a wrong bound shows. What
        // the paths say is left to the tests above.
        EXPECT_NE(c.path(c.first), "") << c.family;
        EXPECT_NE(c.path(c.last), "") << c.family;
        // With first at 1 this asks for 0, which must count as outside the family and not as its
        // first member.
        EXPECT_EQ(c.path(c.first - 1), "") << c.family;
        // One past the end: 7 for the cookie families, 21 for collectibles and 4 for waffles.
        EXPECT_EQ(c.path(c.last + 1), "") << c.family;
        // A negative number goes through the same check, so code that guarded only against 0 and
        // the upper end would fail here.
        EXPECT_EQ(c.path(-1), "") << c.family;
    }
}

// Covers ItemPrefab in two passes. The table gives exact paths for a sample of types, and the loop
// after it goes through the whole range of values but asks only that each path is known to the
// catalogue.
TEST(ConfigurePaths, PieceTypesMapToTheirResources) {
    struct Case {
        ITEM_TYPE type;
        std::string expected;
    };
    // The samples take a different number for most kinds of piece, so a mix-up between number and
    // kind shows. CHOCOLATE_3_LAYER, for example, must give chocolate_3: the layer count picks the
    // resource. The last row casts a bare 99 to the enum and expects no path for it.
    const Case cases[] = {
        {ITEM_TYPE::COOKIE_RAINBOW, "Prefabs/Cookies/rainbow"},
        {ITEM_TYPE::COOKIE_5, "Prefabs/Cookies/red"},
        {ITEM_TYPE::COOKIE_1_COLUMN_BREAKER, "Prefabs/Cookies/blue_column_breaker"},
        {ITEM_TYPE::COOKIE_6_ROW_BREAKER, "Prefabs/Cookies/yellow_row_breaker"},
        {ITEM_TYPE::COOKIE_2_BOMB_BREAKER, "Prefabs/Cookies/green_bomb_breaker"},
        {ITEM_TYPE::COOKIE_3_X_BREAKER, "Prefabs/Cookies/orange_x_breaker"},
        {ITEM_TYPE::MARSHMALLOW, "Prefabs/Items/marshmallow"},
        {ITEM_TYPE::GINGERBREAD_4, "Prefabs/Items/gingerbread_4"},
        {ITEM_TYPE::CHOCOLATE_3_LAYER, "Prefabs/Items/chocolate_3"},
        {ITEM_TYPE::ROCK_CANDY_6, "Prefabs/Items/rock_candy_6"},
        {ITEM_TYPE::COLLECTIBLE_12, "Prefabs/Items/collectible_12"},
        // The placeholders are resolved to a colour before a piece is made.
        {ITEM_TYPE::NONE, ""},
        {ITEM_TYPE::COOKIE_RAMDOM, ""},
        {ITEM_TYPE::GINGERBREAD_RANDOM, ""},
        {ITEM_TYPE::ROCK_CANDY_RANDOM, ""},
        {static_cast<ITEM_TYPE>(99), ""},
    };
    // The type is printed as its number, so a failure can be traced back to the enum value.
    for (const Case& c : cases) EXPECT_EQ(Configure::ItemPrefab(c.type), c.expected) << static_cast<int>(c.type);

    // Every real piece has a resource, and it is one the catalogue lists.
    const auto catalogue = Configure::CataloguePaths();
    // The values are taken to run from 0 to kItemTypeCount - 1 without gaps. A piece added within
    // that range is checked here even if nobody adds it to the table above.
    for (int value = 0; value < kItemTypeCount; ++value) {
        const auto type = static_cast<ITEM_TYPE>(value);
        // GroupOf decides which values are placeholders, so this loop depends on it too: a real
        // piece put in one of the four groups below would be skipped without a message.
        const auto group = GroupOf(type);
        const bool placeholder = group == ItemGroup::NONE || group == ItemGroup::RANDOM_COOKIE ||
                                 group == ItemGroup::RANDOM_GINGERBREAD || group == ItemGroup::RANDOM_ROCK_CANDY;
        // Placeholders have an empty path, as the table above shows, and would fail the catalogue
        // check.
        if (placeholder) continue;
        const auto path = Configure::ItemPrefab(type);
        // This also catches a real piece without any path, because the catalogue may not contain
        // an empty entry; TheCatalogueListsEveryAccessorOnce checks that.
        EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), path), catalogue.end()) << value << " " << path;
    }
}

// These functions put the argument behind a fixed prefix and, unlike the numbered families, do not
// turn unknown values away.
TEST(ConfigurePaths, NamedResources) {
    EXPECT_EQ(Configure::Cake("cake_3_4"), "Cakes/cake_3_4");
    // The folder prefix stays even when the name adds nothing to it, so a caller cannot test the
    // result for emptiness to find out whether a cake was named.
    EXPECT_EQ(Configure::Cake(""), "Cakes/");
    EXPECT_EQ(Configure::LoadRandomTut(2), "Prefabs/MapScene/Tut2");
    EXPECT_EQ(Configure::LoadRandomTut(0), "Prefabs/MapScene/Tut0");
    // No upper limit applies: 12 gives Tut12, although the catalogue test looks only for tips 0 to
    // 7. Staying within the tips that exist is up to the caller.
    EXPECT_EQ(Configure::LoadRandomTut(12), "Prefabs/MapScene/Tut12");
    // Two accessors for one resource. The catalogue must therefore hold this path once, not once
    // for each accessor.
    EXPECT_EQ(Configure::StarGold(), Configure::ProgressGoldStar());
}

TEST(ConfigurePaths, TheCatalogueListsEveryAccessorOnce) {
    const auto catalogue = Configure::CataloguePaths();
    // A set drops repeated entries, so comparing its size with the list's finds duplicates: a list
    // of 3 paths with one of them repeated gives a set of 2.
    const std::set<std::string> unique(catalogue.begin(), catalogue.end());
    EXPECT_EQ(unique.size(), catalogue.size()) << "a path is listed twice";
    // ItemPrefab gives an empty path for types without a resource. If the catalogue held one, the
    // search in PieceTypesMapToTheirResources would accept a real piece that has no path.
    EXPECT_EQ(unique.count(""), 0u);
    // The lookup goes by path and not by accessor, so the two rows that share the StarGold path
    // both find the same single entry.
    for (const PathRow& row : PathTable()) EXPECT_EQ(unique.count(row.expected), 1u) << row.accessor;
    // The tips have no named accessors and so no rows in PathTable; they are looked up here by
    // number, 0 to 7.
    for (int tip = 0; tip < 8; ++tip) EXPECT_EQ(unique.count(Configure::LoadRandomTut(tip)), 1u) << tip;
}

// The texts are pinned separately from the C++ names because the two do not always agree:
// game_data is "cookie.dat" and exit_date_time is "string_exit_date_time". Renaming a constant
// leaves its text alone, while changing the text breaks the link to whatever was stored under the
// old one.
TEST(ConfigureNames, StoredValueNames) {
    const std::pair<const char*, const char*> names[] = {
        {Configure::game_data, "cookie.dat"},
        {Configure::opened_level, "opened_level"},
        {Configure::level_statistics, "level_statistics"},
        {Configure::level_star, "level_star"},
        {Configure::level_score, "level_score"},
        {Configure::level_number, "level_number"},
        {Configure::player_coin, "player_coin"},
        {Configure::single_breaker, "single_breaker"},
        {Configure::row_breaker, "row_breaker"},
        {Configure::column_breaker, "column_breaker"},
        {Configure::rainbow_breaker, "rainbow_breaker"},
        {Configure::oven_breaker, "oven_breaker"},
        {Configure::begin_five_moves, "begin_five_moves"},
        {Configure::begin_rainbow, "begin_rainbow"},
        {Configure::begin_bomb_breaker, "begin_bomb_breaker"},
        {Configure::facebookID, "facebook_id"},
        {Configure::exit_date_time, "string_exit_date_time"},
        {Configure::stringLife, "string_life"},
        {Configure::stringTimer, "string_timer"},
    };
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two const char* would compare addresses,
    // and equal texts could then pass or fail depending on where the literals are placed.
    for (const auto& [name, expected] : names) EXPECT_STREQ(name, expected);
    // The same 6 is the upper bound of the cookie families in NumbersOutsideAFamilyGiveNoPath, so
    // a change here has to be followed there.
    EXPECT_EQ(Configure::maxCookies, 6);
}

// Shows the state a Configure has when no settings text was read: plusMoves and maxLevel have
// useful values, and the other fields checked here are zero, false or empty.
TEST(ConfigureSettings, WithoutSettingsOnlyTwoFieldsHaveValues) {
    // Made before the Configure, so that lines logged during construction are captured.
    LogLines log;
    const Configure configure{Settings{}};
    EXPECT_EQ(configure.plusMoves, 5);
    EXPECT_EQ(configure.maxLevel, 100);
    // An exact comparison is right for these floats, since a default of zero involves no rounding.
    EXPECT_EQ(configure.swapTime, 0.0f);
    EXPECT_EQ(configure.dropTime, 0.0f);
    EXPECT_FALSE(configure.checkSwap);
    EXPECT_FALSE(configure.showHint);
    EXPECT_EQ(configure.scoreItem, 0);
    EXPECT_EQ(configure.maxLife, 0);
    EXPECT_EQ(configure.autoPopup, 0);
    EXPECT_EQ(configure.exitDateTime, "");
    // A section that was read but lacks a key does get a message, as the next test shows for
    // dropTime. With no settings at all there must be silence.
    EXPECT_TRUE(log.Empty()) << "no file was given, so no key is reported: " << log.Text();
}

// One text brings together the cases a key can be in: a good value, a value of the wrong type, a
// name that is not known and a name that is absent. Each is checked in the field, in the log, or
// in both.
TEST(ConfigureSettings, ReadsTheConfigureSectionAndKeepsDefaultsForBadValues) {
    // Declared ahead of the parsing, so messages from FromText and from the constructor both land
    // in it.
    LogLines log;
    // dorpTime differs from dropTime by two swapped letters, so this single entry leads to two
    // messages: one for the unknown key and one for the missing one. The second argument is the
    // name that messages give as the source.
    const auto settings = Settings::FromText(R"({
        "configure": {
            "swapTime": 0.3, "checkSwap": true, "scoreItem": 25, "maxLevel": 120,
            "plusMoves": "five",
            "hintDelay": 4,
            "dorpTime": 0.1
        }})",
                                             "test.json");
    const Configure configure(settings);
    // The JSON number passes through a conversion to float, so the comparison allows for a few
    // units of rounding.
    EXPECT_FLOAT_EQ(configure.swapTime, 0.3f);
    EXPECT_TRUE(configure.checkSwap);
    EXPECT_EQ(configure.scoreItem, 25);
    // The default is 100, so 120 proves that the value came from the text.
    EXPECT_EQ(configure.maxLevel, 120);
    EXPECT_FLOAT_EQ(configure.hintDelay, 4.0f) << "a whole number is a fine number of seconds";
    // The same 5 that a Configure without settings has. The bad value is dropped for this field
    // alone, and the good keys around it still apply.
    EXPECT_EQ(configure.plusMoves, 5) << "a text where a number belongs keeps the default";
    // The 0.1 given under the misspelled name must not reach the field.
    EXPECT_EQ(configure.dropTime, 0.0f);
    // The log is searched for parts and not compared as a whole, so other lines and their order do
    // not matter.
    const auto text = log.Text();
    // The message has to name the source, the full key with its section, what is wrong and the
    // default used instead, enough for someone to mend the file without reading the code.
    EXPECT_NE(text.find("test.json key configure.plusMoves is not a whole number; using the default 5"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("configure.dorpTime is not a setting"), std::string::npos) << text;
    // Together with the line above, this leads from the misspelled key to the one that was meant.
    EXPECT_NE(text.find("configure.dropTime is missing"), std::string::npos) << text;
}

// Create makes the shared object on the first call, and later calls return that object and ignore
// the settings they are given. The two texts differ only in maxLevel, 50 against 70, so the field
// tells which one was used.
TEST(ConfigureSingleton, TheFirstOneStays) {
    // The instance is shared by the whole process, so one left over from elsewhere would make the
    // first Create below return the old object.
    Configure::Destroy();
    // An ASSERT, because the checks that follow mean nothing unless the test starts without an
    // instance.
    ASSERT_EQ(Configure::instance, nullptr);
    const auto first = Settings::FromText(R"({"configure": {"maxLevel": 50}})", "first");
    const auto second = Settings::FromText(R"({"configure": {"maxLevel": 70}})", "second");
    Configure& made = Configure::Create(first);
    EXPECT_EQ(Configure::instance, &made);
    Configure& again = Configure::Create(second);
    // Comparing addresses shows that it is the same object, not a second one with equal fields.
    EXPECT_EQ(&again, &made);
    // Still 50: the second call neither replaced the object nor loaded the 70 into it.
    EXPECT_EQ(Configure::instance->maxLevel, 50);
    // Leaves no instance behind for tests that run later in the same process. The references made
    // and again are not used after this point.
    Configure::Destroy();
    EXPECT_EQ(Configure::instance, nullptr);
}

}  // namespace
}  // namespace crumb
