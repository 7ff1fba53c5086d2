#include "engine/sdl/CanvasScaler.h"
#include "engine/TextureStore.h"
#include "engine/sdl/LruCache.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/PictureLookup.h"
#include "engine/sdl/TickPacer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace crumb {
namespace {

constexpr TickPacer::Nanos kMs = 1'000'000;
constexpr TickPacer::Nanos kTick = TickPacer::kSecond / 60;

// The end time may be off by one nanosecond only, so a tick's length may not be rounded and then
// added up: losing two thirds of a nanosecond in each of 599 ticks would already miss by about
// 399.
TEST(TickPacerTest, KeepsSixtyTicksASecondWithoutDrift) {
    TickPacer pacer;
    // Starting away from zero shows that the slots count from the first BeginTick, which itself
    // does not wait.
    TickPacer::Nanos now = 1000 * kMs;
    // Frames that take 2 ms each: every tick waits for its slot.
    for (int tick = 0; tick < 600; ++tick) {
        now += pacer.BeginTick(now);
        EXPECT_TRUE(pacer.ShouldDraw(now + 2 * kMs));
        now += 2 * kMs;
    }
    // 600 ticks began over ten seconds, less the last slot.
    EXPECT_NEAR(static_cast<double>(now - 1000 * kMs - 2 * kMs), 599.0 * TickPacer::kSecond / 60, 1.0);
}

TEST(TickPacerTest, ASlowFrameIsCaughtUpInUndrawnTicks) {
    TickPacer pacer;
    TickPacer::Nanos now = 0;
    now += pacer.BeginTick(now);
    EXPECT_TRUE(pacer.ShouldDraw(now));
    // Slots fall at about 16.7, 33.3, 50 and 66.7 ms, so at 70 ms four ticks are due. For the
    // first three the next slot has passed as well, so they are not drawn. After the fourth, the
    // next slot is at 83.3 ms, which leaves some 13 ms to wait.
    now += 70 * kMs;  // one frame took four ticks' time
    std::vector<bool> drawn;
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_EQ(pacer.BeginTick(now), 0) << "behind: no waiting";
        drawn.push_back(pacer.ShouldDraw(now));
    }
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, true}))
        << "ticks behind run undrawn; the one that catches up is drawn";
    EXPECT_GT(pacer.BeginTick(now), 0) << "caught up: the next tick waits again";
}

TEST(TickPacerTest, ALongStallIsForgottenAndTheScreenNeverFreezes) {
    TickPacer pacer;
    TickPacer::Nanos now = 0;
    now += pacer.BeginTick(now);
    now += 5 * TickPacer::kSecond;  // a debugger stop
    EXPECT_EQ(pacer.BeginTick(now), 0);
    // Five seconds hold 300 ticks; the bound of 290 leaves room for the few the pacer may still
    // run.
    EXPECT_GE(pacer.droppedTicks(), 290);
    EXPECT_TRUE(pacer.ShouldDraw(now)) << "no five seconds of replay at full speed";
    // A full tick of waiting shows that the schedule starts afresh from the present time, not from
    // the old slots.
    EXPECT_NEAR(static_cast<double>(pacer.BeginTick(now)), static_cast<double>(kTick), 1.0);

    // Always behind, but still drawn every few ticks.
    TickPacer slow;
    TickPacer::Nanos t = 0;
    int drawn = 0;
    for (int tick = 0; tick < 12; ++tick) {
        t += slow.BeginTick(t);
        // Seen three ticks on, the next slot has passed every time, so lateness alone would never
        // allow a drawing. Two or more in twelve ticks need a limit on how many go undrawn in a
        // row.
        drawn += slow.ShouldDraw(t + 3 * kTick) ? 1 : 0;
        t += kMs;  // ShouldDraw above saw a clock three ticks on
    }
    EXPECT_GE(drawn, 2);
}

TEST(TickPacerTest, ASleepThroughIdleTicksKeepsTheSchedule) {
    TickPacer pacer;
    EXPECT_TRUE(pacer.ShouldDraw(0)) << "frames no schedule paces are never behind";
    TickPacer::Nanos now = 1000 * kMs;
    now += pacer.BeginTick(now);
    // The game has nothing to do on the next 30 ticks: the one after them
    // is due 31 ticks on.
    const TickPacer::Nanos work = pacer.DueAfter(30);
    EXPECT_NEAR(static_cast<double>(work - now), 31.0 * TickPacer::kSecond / 60, 1.0);
    EXPECT_EQ(pacer.DueBy(now), 0);
    EXPECT_EQ(pacer.DueBy(work - 1), 30) << "woken just before: the tick with work is not yet due";
    EXPECT_EQ(pacer.DueBy(work), 31);
    // Woken by a touch halfway: the idle ticks gone by are skipped, and the
    // tick due now runs at once.
    const TickPacer::Nanos touch = now + 15 * kTick + kMs;
    EXPECT_EQ(pacer.DueBy(touch), 15);
    pacer.Skip(14);
    EXPECT_EQ(pacer.BeginTick(touch), 0);
    EXPECT_NEAR(static_cast<double>(pacer.BeginTick(touch)), static_cast<double>(kTick - kMs), 20.0)
        << "and the next one keeps its place in the schedule";
    EXPECT_EQ(pacer.droppedTicks(), 0);
}

TEST(CanvasScalerTest, ScaleBlendsWidthAndHeight) {
    struct Case {
        ScreenSize screen;
        float match;
        float scale;
    };
    // A match of 0 takes the width ratio, 1 the height ratio, and 0.5 the square root of their
    // product. The tablet gives 2048 / 1280 = 1.6 by height and 1536 / 720 = 2.13 by width. A zero
    // side counts as one pixel, so the last case is 1 / 960.
    const Case cases[] = {
        {{720, 1280}, 0.5f, 1.0f},
        {{405, 720}, 0.5f, 0.5625f},                               // the default window
        {{1080, 2340}, 0.5f, std::sqrt(1.5f * 2340.0f / 1280.0f)},  // a tall phone
        {{1536, 2048}, 1.0f, 1.6f},                                 // a tablet matching the height
        {{1536, 2048}, 0.0f, 1536.0f / 720.0f},
        {{0, 0}, 0.5f, std::sqrt(1.0f / 720.0f / 1280.0f)},         // minimised: no division by zero
    };
    for (const Case& c : cases) {
        CanvasScaler scaler{c.match};
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.scale, 1e-4f) << c.screen.width << "x" << c.screen.height;
    }
    const CanvasScaler scaler;
    const ScreenSize screen{405, 720};
    // The canvas has its origin in the middle with y up, so (-360, 640) is its top left corner:
    // 202.5 - 360 x 0.5625 = 0 and 360 - 640 x 0.5625 = 0.
    const Vec2 corner = scaler.ToScreen({-360, 640}, screen);
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
    const Vec2 back = scaler.ToCanvas({300, 100}, screen);
    const Vec2 again = scaler.ToScreen(back, screen);
    EXPECT_NEAR(again.x, 300.0f, 1e-3f);
    EXPECT_NEAR(again.y, 100.0f, 1e-3f);
}

TEST(LruCacheTest, ForgetsTheLeastRecentlyUsed) {
    LruCache<std::string, int> cache(2);
    cache.Put("a", 1);
    cache.Put("b", 2);
    ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the oldest
    // The cache holds two entries, so a third key pushes one out. A successful Find counts as use;
    // without the one above, "a" would go instead of "b".
    cache.Put("c", 3);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    cache.Put("a", 10);  // a replacement is no new entry
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(*cache.Find("a"), 10);
}

TEST(LruCacheTest, KeepsToItsByteBudgetButNeverForgetsWhatTheFrameUses) {
    LruCache<std::string, int> cache(100, 1000);
    cache.NewFrame();
    cache.Put("board", 1, 600);
    cache.NewFrame();
    cache.Put("popup", 2, 300);
    EXPECT_EQ(cache.bytes(), 900u);
    cache.Put("cover", 3, 300);  // over the budget: the board, unused this frame, goes
    EXPECT_EQ(cache.Find("board"), nullptr);
    EXPECT_EQ(cache.bytes(), 600u);
    // One frame that needs more than the budget keeps it all for now...
    cache.Put("map", 4, 900);
    EXPECT_EQ(cache.bytes(), 1500u);
    EXPECT_EQ(cache.peakBytes(), 1500u);
    ASSERT_NE(cache.Find("popup"), nullptr);
    // ...and the next frame's first new entry brings it back under.
    cache.NewFrame();
    cache.Find("map");
    cache.Put("label", 5, 50);
    EXPECT_EQ(cache.bytes(), 950u);
    EXPECT_NE(cache.Find("map"), nullptr);
    EXPECT_EQ(cache.Find("popup"), nullptr);
    cache.Put("label", 6, 100);  // a replacement counts its new size
    EXPECT_EQ(cache.bytes(), 1000u);
    cache.ResetPeak();
    EXPECT_EQ(cache.peakBytes(), 1000u);
}

// Pictures rasterised by the software renderer into memory, as the window's
// painter makes them.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each case's own: ctest runs the cases at once.
        root = std::filesystem::path(::testing::TempDir()) /
               (std::string("picture_cache_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Art" / "UI");
        const char* head = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)";
        std::ofstream(root / "Art" / "UI" / "solid.svg") << head << R"(<rect width="10" height="10" fill="#336699"/></svg>)";
        std::ofstream(root / "Art" / "UI" / "disc.svg") << head << R"(<circle cx="5" cy="5" r="5" fill="#336699"/></svg>)";
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(target);
        renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        renderer.reset();
        target.reset();
    }

    static std::pair<int, int> SizeOf(SDL_Texture* texture) {
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        return {width, height};
    }

    std::filesystem::path root;
    SurfacePtr target;
    RendererPtr renderer;
};

TEST_F(PictureCacheTest, APictureOfOneColourIsOneTinyTextureAtEverySize) {
    TextureStore store;
    PictureCache cache(renderer.get(), root, &store);
    // The screen's dimming behind a popup: a square stretched over thousands of pixels.
    SDL_Texture* huge = cache.Get("UI/solid", 2000.0f, 3000.0f);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(SizeOf(huge), (std::pair{4, 4}));
    EXPECT_EQ(cache.Get("UI/solid", 40.0f, 40.0f), huge) << "one texture for every size";
    // A shape with edges is rasterised at the size it is drawn.
    SDL_Texture* disc = cache.Get("UI/disc", 300.0f, 300.0f);
    EXPECT_GE(SizeOf(disc).first, 300);
    EXPECT_NE(cache.Get("UI/disc", 40.0f, 40.0f), disc);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_LT(cache.bytes(), 600u * 600u * 4u);
    EXPECT_EQ(cache.bytes(), cache.peakBytes());
}

// A picture at rest is copied unscaled from a texture of exactly the pixels
// it covers; SDL_image alone keeps a picture's shape and would make a square
// 43 x 43 when 44 x 43 is asked for.
TEST_F(PictureCacheTest, AnExactSizeIsThePixelsAskedForWhateverThePicturesShape) {
    TextureStore store;
    PictureCache cache(renderer.get(), root, &store);
    const struct {
        float width, height;
        std::pair<int, int> made;
    } cases[] = {{44.0f, 43.0f, {44, 43}}, {43.0f, 44.0f, {43, 44}}, {120.0f, 31.0f, {120, 31}}, {43.9f, 43.2f, {43, 43}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(SizeOf(cache.Get("UI/disc", c.width, c.height, true)), c.made);
    }
}

// The buckets round up by at most about 19 percent plus a pixel. Steps of that size cover the
// threefold growth from 40 to 120 in between six and seven, so 321 sizes share at most eight
// buckets.
TEST(PictureLookupTest, SizeBucketsStayCloseAndFew) {
    std::set<int> buckets;
    for (float pixels = 40.0f; pixels <= 120.0f; pixels += 0.25f) {  // a piece growing in a tween
        const int bucket = PictureSizeBucket(pixels);
        EXPECT_GE(bucket + 0.01f, pixels);
        EXPECT_LE(bucket, pixels * 1.19f + 1.0f);
        buckets.insert(bucket);
    }
    EXPECT_LE(buckets.size(), 8u);
    EXPECT_EQ(PictureSizeBucket(0.0f), 8);
    EXPECT_EQ(PictureSizeBucket(-3.0f), 8);
    // Sizes are held between 8 and 2048, so above the upper end the bucket is smaller than what
    // was asked for.
    EXPECT_EQ(PictureSizeBucket(1e9f), 2048);
}

TEST(PictureLookupTest, FindsSvgThenPngUnderArtAndNothingOutside) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "picture_lookup";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Art" / "Prefabs");
    std::ofstream(root / "Art" / "Prefabs" / "both.svg") << "<svg/>";
    std::ofstream(root / "Art" / "Prefabs" / "both.png") << "png";
    std::ofstream(root / "Art" / "Prefabs" / "raster.png") << "png";
    std::ofstream(root / "secret.svg") << "<svg/>";

    struct Case {
        const char* picture;
        const char* found;  // relative to the root; null: nothing
    };
    // The SVG wins when both files exist, and a name may bring its own extension. secret.svg does
    // exist beside Art, so "../secret" comes back empty because it leaves the folder, not because
    // the file is missing.
    const Case cases[] = {
        {"Prefabs/both", "Art/Prefabs/both.svg"},
        {"Prefabs/raster", "Art/Prefabs/raster.png"},
        {"Prefabs/raster.png", "Art/Prefabs/raster.png"},
        {"Prefabs/missing", nullptr},
        {"../secret", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = FindPictureFile(root, c.picture);
        if (c.found) {
            ASSERT_TRUE(found) << c.picture;
            // Paths compare by their spelling, so the result must be built from the root as it was
            // passed in.
            EXPECT_EQ(*found, root / c.found) << c.picture;
        } else {
            EXPECT_FALSE(found) << c.picture;
        }
    }
}

}  // namespace
}  // namespace crumb
