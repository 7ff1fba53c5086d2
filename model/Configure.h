/*
 * Declares the class that gives the game its resource paths, its save-value names and its tunable
 * numbers. The path side needs no object: named accessors forward to the indexed functions, which
 * check their number, or return a fixed string. The settings side lives in an object that starts
 * from the initial values written here and is then overwritten by Load. Create makes the shared
 * object and publishes it through `instance`, and Destroy ends it, so code that reads settings
 * through `instance` must run between the two or test for null.
 */
#pragma once

#include "model/ItemRules.h"
#include "model/Kinds.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// A forward declaration is enough, since the class is used here only by reference; users of this
// header need not include the settings code.
class Settings;

// The game's catalogue of resource paths and its tuning settings.
//
// The path accessors are static and stateless: each returns the resource path
// the engine loads ("/" separated, no extension). The numbered families come
// twice: as the named accessors (`Cookie3`) and as an indexed form
// (`CookiePath(3)`) for code that picks by colour. An index outside its family
// gives the empty path, which loads nothing.
//
// The settings are instance fields, read from the "configure" section of the
// settings file; a few of them (begin booster flags, `autoPopup`,
// `touchIsSwallowed`, the lives state) change while the game runs.
class Configure {
public:
    // The one Configure of the game, or null before `Create`.
    static Configure* instance;
    // The number of cookie colours and the upper limit of the colour index. It has to agree with
    // maxColors in the item rules, which is also 6 and sizes the list of colour words.
    static constexpr int maxCookies = 6;

    // Makes the game's Configure from `settings` unless one exists; a second
    // call keeps the first, as a second Configure object would remove itself.
    static Configure& Create(const Settings& settings);
    // Ends the game's Configure (end of the run, tests).
    static void Destroy();

    // Objects built directly, by either constructor, do not touch `instance`; this one also reads
    // no file and leaves every field at its initial value.
    Configure() = default;
    explicit Configure(const Settings& settings) { Load(settings); }
    // Takes every setting from the "configure" section; a missing or mistyped
    // value keeps the field's default.
    void Load(const Settings& settings);

    // --- Names of stored values ---------------------------------------------
    static constexpr const char* game_data = "cookie.dat";
    // Like the rest of this group, the text on the right is what identifies the stored value.
    // Changing it means that values saved under the old text are not found under the new one;
    // renaming the constant alone is harmless to saved data.
    static constexpr const char* opened_level = "opened_level";
    static constexpr const char* level_statistics = "level_statistics";
    static constexpr const char* level_star = "level_star";
    static constexpr const char* level_score = "level_score";
    static constexpr const char* level_number = "level_number";
    static constexpr const char* player_coin = "player_coin";
    // These booster names belong to stored values and differ from the settings keys, which are
    // written like `singleBreakerCost1`.
    static constexpr const char* single_breaker = "single_breaker";
    static constexpr const char* row_breaker = "row_breaker";
    static constexpr const char* column_breaker = "column_breaker";
    static constexpr const char* rainbow_breaker = "rainbow_breaker";
    static constexpr const char* oven_breaker = "oven_breaker";
    static constexpr const char* begin_five_moves = "begin_five_moves";
    static constexpr const char* begin_rainbow = "begin_rainbow";
    static constexpr const char* begin_bomb_breaker = "begin_bomb_breaker";
    // The constant's name and its text differ here and in the three below, so search saved data
    // for the text.
    static constexpr const char* facebookID = "facebook_id";
    static constexpr const char* exit_date_time = "string_exit_date_time";
    static constexpr const char* stringLife = "string_life";
    static constexpr const char* stringTimer = "string_timer";

    // --- Board and cells -----------------------------------------------------
    static std::string NodePrefab() { return "Prefabs/PlayScene/Node"; }
    // The board paths are fixed strings with no index to check.
    static std::string LightTilePrefab() { return "Prefabs/PlayScene/TileLayer/LightTile"; }
    static std::string DarkTilePrefab() { return "Prefabs/PlayScene/TileLayer/DarkTile"; }
    static std::string NoneTilePrefab() { return "Prefabs/PlayScene/TileLayer/NoneTile"; }
    // Folders: the border piece's name is appended.
    static std::string TileBorderTop() { return "Prefabs/PlayScene/TileLayer/Top/"; }
    // The slash at the end is part of the value: a piece name is joined on directly, without
    // adding a separator.
    static std::string TileBorderBottom() { return "Prefabs/PlayScene/TileLayer/Bottom/"; }
    static std::string TileBorderLeft() { return "Prefabs/PlayScene/TileLayer/Left/"; }
    static std::string TileBorderRight() { return "Prefabs/PlayScene/TileLayer/Right/"; }
    static std::string Mask() { return "Prefabs/PlayScene/Mask"; }

    // --- Pieces and layers, by number -----------------------------------------
    static std::string CookiePath(int color);
    // The breaker families use the colour word, not the number, in the path: colour 2 gives
    // "Prefabs/Cookies/green_column_breaker".
    static std::string ColumnBreakerPath(int color);
    static std::string RowBreakerPath(int color);
    static std::string BombBreakerPath(int color);
    static std::string XBreakerPath(int color);
    // Here the number itself goes into the path: colour 2 gives "Prefabs/Items/gingerbread_2".
    static std::string GingerbreadPath(int color);
    // Takes 1..6 layers, not a colour. ChocolateLayers returns 0 for other pieces, which gives the
    // empty path.
    static std::string ChocolatePath(int layers);
    static std::string RockCandyPath(int color);
    // Kinds run from 1 to maxCollectibles, which is 20.
    static std::string CollectiblePath(int kind);
    // Accepts 1..3. Waffles have no group in ItemGroup, so ItemPrefab does not lead here.
    static std::string WafflePath(int layers);
    // The resource a piece of `type` is made from; empty for the types that
    // make no piece of their own (NONE and the three random placeholders).
    static std::string ItemPrefab(ITEM_TYPE type);

    // --- Pieces and layers, by name -----------------------------------------
    static std::string Cookie1() { return CookiePath(1); }
    // The numbers follow the order of the colour words: 1 blue, 2 green, 3 orange, 4 purple, 5
    // red, 6 yellow. This one is "Prefabs/Cookies/green".
    static std::string Cookie2() { return CookiePath(2); }
    static std::string Cookie3() { return CookiePath(3); }
    static std::string Cookie4() { return CookiePath(4); }
    static std::string Cookie5() { return CookiePath(5); }
    static std::string Cookie6() { return CookiePath(6); }
    // The numbered names call the indexed form instead of repeating its string, so a change to a
    // family's path is made in one place.
    static std::string Cookie1ColumnBreaker() { return ColumnBreakerPath(1); }
    static std::string Cookie2ColumnBreaker() { return ColumnBreakerPath(2); }
    static std::string Cookie3ColumnBreaker() { return ColumnBreakerPath(3); }
    static std::string Cookie4ColumnBreaker() { return ColumnBreakerPath(4); }
    static std::string Cookie5ColumnBreaker() { return ColumnBreakerPath(5); }
    static std::string Cookie6ColumnBreaker() { return ColumnBreakerPath(6); }
    static std::string Cookie1RowBreaker() { return RowBreakerPath(1); }
    static std::string Cookie2RowBreaker() { return RowBreakerPath(2); }
    static std::string Cookie3RowBreaker() { return RowBreakerPath(3); }
    static std::string Cookie4RowBreaker() { return RowBreakerPath(4); }
    static std::string Cookie5RowBreaker() { return RowBreakerPath(5); }
    static std::string Cookie6RowBreaker() { return RowBreakerPath(6); }
    static std::string Cookie1BombBreaker() { return BombBreakerPath(1); }
    static std::string Cookie2BombBreaker() { return BombBreakerPath(2); }
    static std::string Cookie3BombBreaker() { return BombBreakerPath(3); }
    static std::string Cookie4BombBreaker() { return BombBreakerPath(4); }
    static std::string Cookie5BombBreaker() { return BombBreakerPath(5); }
    static std::string Cookie6BombBreaker() { return BombBreakerPath(6); }
    static std::string Cookie1XBreaker() { return XBreakerPath(1); }
    static std::string Cookie2XBreaker() { return XBreakerPath(2); }
    static std::string Cookie3XBreaker() { return XBreakerPath(3); }
    static std::string Cookie4XBreaker() { return XBreakerPath(4); }
    static std::string Cookie5XBreaker() { return XBreakerPath(5); }
    static std::string Cookie6XBreaker() { return XBreakerPath(6); }
    // The rainbow has no colour, so it has a single path and no indexed form, although it sits in
    // the folder of the coloured cookies.
    static std::string CookieRainbow() { return "Prefabs/Cookies/rainbow"; }
    static std::string Marshmallow() { return "Prefabs/Items/marshmallow"; }
    static std::string Gingerbread1() { return GingerbreadPath(1); }
    static std::string Gingerbread2() { return GingerbreadPath(2); }
    static std::string Gingerbread3() { return GingerbreadPath(3); }
    static std::string Gingerbread4() { return GingerbreadPath(4); }
    static std::string Gingerbread5() { return GingerbreadPath(5); }
    static std::string Gingerbread6() { return GingerbreadPath(6); }
    // A resource of its own that GingerbreadPath cannot produce. ItemPrefab does not return it for
    // RANDOM_GINGERBREAD either; that type gives the empty path.
    static std::string GingerbreadGeneric() { return "Prefabs/Items/gingerbread_generic"; }
    // The digit in these names counts layers, so it does not stand for a colour as it does in the
    // cookie names.
    static std::string Chocolate1() { return ChocolatePath(1); }
    static std::string Chocolate2() { return ChocolatePath(2); }
    static std::string Chocolate3() { return ChocolatePath(3); }
    static std::string Chocolate4() { return ChocolatePath(4); }
    static std::string Chocolate5() { return ChocolatePath(5); }
    static std::string Chocolate6() { return ChocolatePath(6); }
    static std::string RockCandy1() { return RockCandyPath(1); }
    static std::string RockCandy2() { return RockCandyPath(2); }
    static std::string RockCandy3() { return RockCandyPath(3); }
    static std::string RockCandy4() { return RockCandyPath(4); }
    static std::string RockCandy5() { return RockCandyPath(5); }
    static std::string RockCandy6() { return RockCandyPath(6); }
    // As with gingerbread, this is separate from the numbered family, and ItemPrefab gives the
    // empty path for RANDOM_ROCK_CANDY.
    static std::string RockCandyGeneric() { return "Prefabs/Items/rock_candy_generic"; }
    static std::string Collectible1() { return CollectiblePath(1); }
    static std::string Collectible2() { return CollectiblePath(2); }
    static std::string Collectible3() { return CollectiblePath(3); }
    static std::string Collectible4() { return CollectiblePath(4); }
    static std::string Collectible5() { return CollectiblePath(5); }
    static std::string Collectible6() { return CollectiblePath(6); }
    static std::string Collectible7() { return CollectiblePath(7); }
    static std::string Collectible8() { return CollectiblePath(8); }
    static std::string Collectible9() { return CollectiblePath(9); }
    static std::string Collectible10() { return CollectiblePath(10); }
    static std::string Collectible11() { return CollectiblePath(11); }
    static std::string Collectible12() { return CollectiblePath(12); }
    static std::string Collectible13() { return CollectiblePath(13); }
    static std::string Collectible14() { return CollectiblePath(14); }
    static std::string Collectible15() { return CollectiblePath(15); }
    static std::string Collectible16() { return CollectiblePath(16); }
    static std::string Collectible17() { return CollectiblePath(17); }
    static std::string Collectible18() { return CollectiblePath(18); }
    static std::string Collectible19() { return CollectiblePath(19); }
    // The last of the family. Raising maxCollectibles extends CollectiblePath and the catalogue by
    // itself, but not these named accessors.
    static std::string Collectible20() { return CollectiblePath(20); }
    // Not a collectible kind: ItemPrefab does not return it, so code that needs the box asks for
    // it by this name.
    static std::string CollectibleBox() { return "Prefabs/Items/collectible_box"; }
    static std::string Waffle1() { return WafflePath(1); }
    static std::string Waffle2() { return WafflePath(2); }
    static std::string Waffle3() { return WafflePath(3); }
    // A cage is described by CAGE_TYPE and not by an item type, which is why ItemPrefab has no
    // case for it.
    static std::string Cage1() { return "Prefabs/Items/cage_1"; }
    // This and the two generic breakers below have no colour and no item type of their own;
    // ItemPrefab returns the coloured breakers instead.
    static std::string ColumnRowBreaker() { return "Prefabs/Items/column_row_breaker"; }
    static std::string GenericBombBreaker() { return "Prefabs/Items/generic_bomb_breaker"; }
    static std::string GenericXBreaker() { return "Prefabs/Items/generic_x_breaker"; }

    // --- Effects, by colour ---------------------------------------------------
    static std::string CookieExplosionPath(int color);
    // Colour 5 gives "Effects/Explosion (Red)": the word is capitalised and in brackets, after a
    // space.
    static std::string BreakerExplosionPath(int color);
    // One effect per colour serves under a name for both directions; colour 1 gives
    // "Effects/Striped (Blue)".
    static std::string ColRowBreakerPath(int color);
    // Named by number, without a colour word: colour 6 gives "StripeAnim/StripeAnim6".
    static std::string ColumnBreakerAnimationPath(int color);
    // Same numbering as the animation above, but with the "BigStripeAnim" name in the same folder.
    static std::string BigColumnBreakerAnimationPath(int color);

    // --- Effects, by name -----------------------------------------------------
    static std::string BlueCookieExplosion() { return CookieExplosionPath(1); }
    // The colour in the name must match the number passed, in the order of kColorWords; reordering
    // those words would make these accessors return another colour's effect.
    static std::string GreenCookieExplosion() { return CookieExplosionPath(2); }
    static std::string OrangeCookieExplosion() { return CookieExplosionPath(3); }
    static std::string PurpleCookieExplosion() { return CookieExplosionPath(4); }
    static std::string RedCookieExplosion() { return CookieExplosionPath(5); }
    static std::string YellowCookieExplosion() { return CookieExplosionPath(6); }
    // Numbered in code but worded in the path: this gives "Effects/Explosion (Blue)".
    static std::string BreakerExplosion1() { return BreakerExplosionPath(1); }
    static std::string BreakerExplosion2() { return BreakerExplosionPath(2); }
    static std::string BreakerExplosion3() { return BreakerExplosionPath(3); }
    static std::string BreakerExplosion4() { return BreakerExplosionPath(4); }
    static std::string BreakerExplosion5() { return BreakerExplosionPath(5); }
    static std::string BreakerExplosion6() { return BreakerExplosionPath(6); }
    static std::string ColRowBreaker1() { return ColRowBreakerPath(1); }
    static std::string ColRowBreaker2() { return ColRowBreakerPath(2); }
    static std::string ColRowBreaker3() { return ColRowBreakerPath(3); }
    static std::string ColRowBreaker4() { return ColRowBreakerPath(4); }
    static std::string ColRowBreaker5() { return ColRowBreakerPath(5); }
    static std::string ColRowBreaker6() { return ColRowBreakerPath(6); }
    static std::string ColumnBreakerAnimation1() { return ColumnBreakerAnimationPath(1); }
    static std::string ColumnBreakerAnimation2() { return ColumnBreakerAnimationPath(2); }
    static std::string ColumnBreakerAnimation3() { return ColumnBreakerAnimationPath(3); }
    static std::string ColumnBreakerAnimation4() { return ColumnBreakerAnimationPath(4); }
    static std::string ColumnBreakerAnimation5() { return ColumnBreakerAnimationPath(5); }
    static std::string ColumnBreakerAnimation6() { return ColumnBreakerAnimationPath(6); }
    static std::string BigColumnBreakerAnimation1() { return BigColumnBreakerAnimationPath(1); }
    static std::string BigColumnBreakerAnimation2() { return BigColumnBreakerAnimationPath(2); }
    static std::string BigColumnBreakerAnimation3() { return BigColumnBreakerAnimationPath(3); }
    static std::string BigColumnBreakerAnimation4() { return BigColumnBreakerAnimationPath(4); }
    static std::string BigColumnBreakerAnimation5() { return BigColumnBreakerAnimationPath(5); }
    static std::string BigColumnBreakerAnimation6() { return BigColumnBreakerAnimationPath(6); }
    // The effects from here on are not split by colour, so their paths carry no bracketed word.
    static std::string RainbowExplosion() { return "Effects/Rainbow"; }
    // The path is not derived from the accessor's name, and the space in it is part of the
    // resource name.
    static std::string RingExplosion() { return "Effects/Moves Ring"; }
    static std::string MarshmallowExplosion() { return "Effects/Marshmallow Explosion"; }
    static std::string ChocolateExplosion() { return "Effects/Chocolate Explosion"; }
    static std::string BoosterActive() { return "Effects/Booster Active"; }
    static std::string StarExplode() { return "Effects/StarExplode"; }

    // --- Screens ------------------------------------------------------------
    static std::string StarGold() { return "Prefabs/PlayScene/UI/StarGold"; }
    // A second name for the same resource; changing StarGold changes both.
    static std::string ProgressGoldStar() { return StarGold(); }
    // Nothing is checked: an empty name gives just the folder "Cakes/". The view is copied into a
    // string because the joining needs one.
    static std::string Cake(std::string_view name) { return "Cakes/" + std::string(name); }
    static std::string LoadingImage() { return "Prefabs/MapScene/Loading Image"; }
    // Counts from 0, unlike the piece families, and has no range check: any index gives a path.
    // The catalogue lists 0 to 7, that is "Tut0" to "Tut7".
    static std::string LoadRandomTut(int index) { return "Prefabs/MapScene/Tut" + std::to_string(index); }

    // --- Tutorial steps: the folder followed by the step's own name ----------
    static std::string HelpStep(std::string_view name) { return "Prefabs/PlayScene/Help/" + std::string(name); }
// Makes an accessor whose name is also the last part of the path, through #name. Level3Step2
// returns "Prefabs/PlayScene/Help/Level3Step2", so renaming a step here also changes the resource
// it loads.
#define CRUMB_HELP_STEP(name) \
    static std::string name() { return HelpStep(#name); }
    // A step added to this list must also be added by hand to CataloguePaths, or the resource
    // check will not see it.
    CRUMB_HELP_STEP(Level1Step1)
    CRUMB_HELP_STEP(Level1Step2)
    CRUMB_HELP_STEP(Level1Step3)
    CRUMB_HELP_STEP(Level2Step1)
    CRUMB_HELP_STEP(Level2Step2)
    CRUMB_HELP_STEP(Level2Step3)
    CRUMB_HELP_STEP(Level3Step1)
    CRUMB_HELP_STEP(Level3Step2)
    CRUMB_HELP_STEP(Level3Step3)
    CRUMB_HELP_STEP(Level3Step4)
    CRUMB_HELP_STEP(Level3Step5)
    CRUMB_HELP_STEP(Level4Step1)
    CRUMB_HELP_STEP(Level4Step2)
    CRUMB_HELP_STEP(Level4Step3)
    CRUMB_HELP_STEP(Level5Step1)
    CRUMB_HELP_STEP(Level5Step2)
    CRUMB_HELP_STEP(Level6Step1)
    CRUMB_HELP_STEP(Level7Step1)
    CRUMB_HELP_STEP(Level7Step2)
    CRUMB_HELP_STEP(Level9Step1)
    CRUMB_HELP_STEP(Level10BeginStep1)
    CRUMB_HELP_STEP(Level12Step1)
    CRUMB_HELP_STEP(Level12Step2)
    CRUMB_HELP_STEP(Level13Step1)
    CRUMB_HELP_STEP(Level13Step2)
    CRUMB_HELP_STEP(Level15Step1)
    CRUMB_HELP_STEP(Level15Step2)
    CRUMB_HELP_STEP(Level16Step1)
    CRUMB_HELP_STEP(Level18Step1)
    CRUMB_HELP_STEP(Level18Step2)
    CRUMB_HELP_STEP(Level20BeginStep1)
    CRUMB_HELP_STEP(Level23BeginStep1)
    CRUMB_HELP_STEP(Level25Step1)
    CRUMB_HELP_STEP(Level25Step2)
    CRUMB_HELP_STEP(Level31Step1)
    CRUMB_HELP_STEP(Level61Step1)
    CRUMB_HELP_STEP(Level76Step1)
#undef CRUMB_HELP_STEP

    // Every fixed path above (folders, families, the eight loading tips, the
    // tutorial steps), for the tool that checks the resources exist. `Cake`
    // names come from the level files and are not listed.
    static std::vector<std::string> CataloguePaths();

    // --- Settings -----------------------------------------------------------
    float swapTime = 0.0f;
    // Like the other settings that start at zero, this stays 0 until Load finds a value for it, so
    // a Configure built without settings has no delay here.
    float destroyTime = 0.0f;
    float dropTime = 0.0f;  // per cell of height fallen
    float changingTime = 0.0f;
    float hintDelay = 0.0f;
    // Off unless the settings turn it on.
    bool checkSwap = false;
    int scoreItem = 0;
    int finishedScoreItem = 0;
    int bonus1Star = 0;
    int bonus2Star = 0;
    int bonus3Star = 0;
    // For these amounts and the levels and costs below, 0 may mean a missing key as well as a
    // written 0; Load does not tell the two apart.
    int package1Amount = 0;
    int package2Amount = 0;
    int beginFiveMovesLevel = 0;
    int beginRainbowLevel = 0;
    int beginBombBreakerLevel = 0;
    int beginFiveMovesCost1 = 0;
    int beginFiveMovesCost2 = 0;
    int beginRainbowCost1 = 0;
    int beginRainbowCost2 = 0;
    int beginBombBreakerCost1 = 0;
    int beginBombBreakerCost2 = 0;
    int singleBreakerCost1 = 0;
    int singleBreakerCost2 = 0;
    int rowBreakerCost1 = 0;
    int rowBreakerCost2 = 0;
    int columnBreakerCost1 = 0;
    int columnBreakerCost2 = 0;
    int rainbowBreakerCost1 = 0;
    int rainbowBreakerCost2 = 0;
    int ovenBreakerCost1 = 0;
    int ovenBreakerCost2 = 0;
    int keepPlayingCost = 0;
    // One of the two numbers with an initial value other than 0, the other being `maxLevel`: it is
    // 5 when the settings do not give it.
    int plusMoves = 5;
    bool showHint = false;
    int watchVideoCoin = 0;
    // Both a setting and running state: Load gives the starting value and the game changes it
    // later.
    int autoPopup = 0;  // 0: no level popup opens by itself
    // The three begin booster flags hold the player's current choice. They are in no settings
    // table, so a key with such a name is warned about and ignored; the levels and costs of the
    // boosters are separate fields.
    bool beginFiveMoves = false;
    bool beginRainbow = false;
    bool beginBombBreaker = false;
    // Running state as well: it starts false and Load leaves it alone.
    bool touchIsSwallowed = false;
    // Stays at 100 when the settings do not give it.
    int maxLevel = 100;
    bool FBLeaderboard = false;
    int FBLoginCoin = 0;
    int encouragingPopup = 0;

    // Lives: the running state and its settings.
    int life = 0;
    // Load does not touch `life`, `timer` or `exitDateTime`, so loading settings again during play
    // does not reset the player's lives.
    float timer = 0.0f;
    std::string exitDateTime;
    // From here on the fields are settings again. With no key in the file the limit is 0, and
    // nothing in Load compares it with `life`.
    int maxLife = 0;
    // The recovery time is kept as three separate numbers, stored as written: a value of 90
    // seconds is not carried over into minutes, so code that uses them has to add the parts up.
    int lifeRecoveryHour = 0;
    int lifeRecoveryMinute = 0;
    int lifeRecoverySecond = 0;
    int recoveryCostPerLife = 0;

private:
    // Private, so that code outside the class cannot replace or release the object behind the back
    // of `instance`; Create and Destroy change the two together.
    static std::unique_ptr<Configure>& Owned();
};

}  // namespace crumb
