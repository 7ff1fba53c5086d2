/*
 * Checks how pictures are swapped in when the game starts: the screen height picks the folder, a
 * scheduled routine loads one picture a frame, and a texture store puts the bytes into textures it
 * already holds. The fixture writes real files to a temporary asset folder, and its tests start a
 * manager and step frames by hand. The last tests take the parts alone: reading the list from
 * settings, decoding into a texture, and loading raw bytes from inside the asset root.
 */
#include "model/ResourceManager.h"

#include "engine/GameTime.h"
#include "engine/TextAssets.h"
#include "engine/TextureStore.h"
#include "model/Settings.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace crumb {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(const Texture& texture) { return {texture.encoded.begin(), texture.encoded.end()}; }

// An asset folder with full-size and small pictures, a texture store that
// knows the pictures by name, and frames driven as the game loop drives them.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is shared by the whole process, so the old one is kept here and put back
        // in TearDown. The process id in the folder name keeps parallel test runs apart.
        previousRoot_ = AssetRoot();
        root_ = std::filesystem::temp_directory_path() / ("crumb_textures_" + std::to_string(::getpid()));
        Write("Textures/map.png", "full map");
        Write("360p/Textures/map.png", "small map");
        // The map is stored as .png and the board as .bytes, while requests name neither ending,
        // so both must be found.
        Write("Textures/board.bytes", "full board");
        Write("360p/Textures/board.bytes", "small board");
        SetAssetRoot(root_);
        textures.Add("map");
        textures.Add("board");
    }
    void TearDown() override {
        SetAssetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void Write(const std::string& relative, std::string_view content) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    void Frame() {
        time.Advance();
        scheduler.RunFixedSteps();
        scheduler.RunDue();
        scheduler.RunEndOfFrame();
    }
    // The name must be known, since the result of Find is used without a null check. Empty text
    // means that no picture has been put in yet.
    std::string Shown(const char* name) { return Text(*textures.Find(name)); }

    GameTime time;
    Scheduler scheduler{time};
    TextureStore textures;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

TEST_F(ResourceManagerTest, SmallScreensTakeTheSmallPictures) {
    const std::pair<int, std::string> cases[] = {
        {640, "small map"}, {699, "small map"}, {700, "full map"}, {720, "full map"}};
    for (const auto& [height, expected] : cases) {
        TextureStore store;
        store.Add("map");
        ResourceManager manager;
        manager.ReplacementTextures = {{"Textures/map", "map"}};
        // No frame is stepped here: Start does the first replacement itself. The manager is
        // declared after the store and so goes first, which ends its routine while the store still
        // exists.
        manager.Start(scheduler, height, store);
        EXPECT_EQ(Text(*store.Find("map")), expected) << height << " px";
    }
    EXPECT_EQ(ResourceManager::Prefix(640), "360p/");
    EXPECT_EQ(ResourceManager::Prefix(700), "");
}

TEST_F(ResourceManagerTest, ReplacesOneTextureAFrameInOrder) {
    const Texture* map = textures.Find("map");
    ResourceManager manager;
    manager.ReplacementTextures = {{"Textures/map", "map"}, {"Textures/board", "board"}};
    // Start takes the map, the first frame takes the board, and the second frame ends the routine,
    // so two entries need two frames.
    manager.Start(scheduler, 640, textures);

    EXPECT_EQ(Shown("map"), "small map") << "the first replacement happens when the manager starts";
    EXPECT_EQ(Shown("board"), "");
    Frame();
    EXPECT_EQ(Shown("board"), "small board");
    EXPECT_TRUE(manager.Replacing()) << "it still waits out the frame after the last texture";
    Frame();
    EXPECT_FALSE(manager.Replacing());
    EXPECT_EQ(textures.Find("map"), map) << "replaced in place: sprites keep their texture";
    EXPECT_EQ(map->version, 1u);
}

TEST_F(ResourceManagerTest, AMissingPictureOrTextureIsSkipped) {
    LogLines log;
    ResourceManager manager;
    manager.ReplacementTextures = {
        {"Textures/nothing", "map"}, {"Textures/board", "no_such_texture"}, {"Textures/board", "board"}};
    manager.Start(scheduler, 640, textures);
    // Three entries are finished within three frames even when a skipped one uses up its turn: one
    // at Start, one in each of the first two frames, and the third frame to end.
    for (int n = 0; n < 3; ++n) Frame();
    EXPECT_FALSE(manager.Replacing());
    EXPECT_EQ(Shown("map"), "");
    EXPECT_EQ(textures.Find("map")->version, 0u);
    EXPECT_EQ(Shown("board"), "small board");
    const std::string text = log.Text();
    EXPECT_NE(text.find("no image at 360p/Textures/nothing for texture map"), std::string::npos) << text;
    EXPECT_NE(text.find("no texture named no_such_texture"), std::string::npos) << text;
}

TEST_F(ResourceManagerTest, TheRoutineEndsWithItsManager) {
    {
        ResourceManager manager;
        manager.ReplacementTextures = {{"Textures/map", "map"}, {"Textures/board", "board"}};
        manager.Start(scheduler, 640, textures);
        EXPECT_EQ(scheduler.LiveCount(), 1u);
    }
    // Destroying the manager has to take its routine off the scheduler; a routine left behind
    // would go on using a manager that no longer exists.
    EXPECT_EQ(scheduler.LiveCount(), 0u);
    Frame();
    EXPECT_EQ(Shown("board"), "") << "nothing runs for a manager that is gone";
}

TEST(ResourceManagerSettings, EntriesComeFromTheSettingsAndBadOnesAreSkipped) {
    LogLines log;
    const auto settings = Settings::FromText(R"({"resourceManager": {"replacementTextures": [
        {"textAssetPath": "Textures/map", "textureRef": "map"},
        {"textAssetPath": "Textures/board"},
        {"textAssetPath": 3, "textureRef": "x"},
        "Textures/loose",
        {"textAssetPath": "Textures/logo", "textureRef": "logo"}
    ]}})",
                                             "textures.json");
    // Of the five entries two survive: the second has no textureRef, the third has a number as
    // path and the fourth is not an object. The kept ones stay in order, so the logo moves to
    // index 1.
    const ResourceManager manager(settings);
    ASSERT_EQ(manager.ReplacementTextures.size(), 2u);
    EXPECT_EQ(manager.ReplacementTextures[0].TextAssetPath, "Textures/map");
    EXPECT_EQ(manager.ReplacementTextures[0].TextureRef, "map");
    EXPECT_EQ(manager.ReplacementTextures[1].TextureRef, "logo");
    const std::string text = log.Text();
    EXPECT_NE(text.find("{\"textAssetPath\":\"Textures/board\"}; skipped"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Textures/loose\"; skipped"), std::string::npos) << text;

    EXPECT_TRUE(ResourceManager(Settings::FromText(R"({"resourceManager": {"replacementTextures": {}}})", "t"))
                    .ReplacementTextures.empty());
}

TEST(TextureStore, ReplacingDecodesIntoTheSameTexture) {
    TextureStore store;
    Texture& logo = store.Add("logo");
    EXPECT_EQ(&store.Add("logo"), &logo) << "adding a known name gives the same texture";

    // Headless: no decoder, the bytes are recorded.
    ASSERT_TRUE(store.Replace("logo", Bytes("first")));
    EXPECT_EQ(Text(logo), "first");
    EXPECT_EQ(logo.version, 1u);

    // A decoder that reads "WxH" pictures and rejects anything else.
    store.SetDecoder([](std::span<const std::uint8_t> bytes, Texture& texture) {
        const std::string text(bytes.begin(), bytes.end());
        const auto x = text.find('x');
        // Returns before writing any field, so a refused picture cannot leave a half-changed
        // texture.
        if (x == std::string::npos) return false;
        texture.width = std::stoi(text.substr(0, x));
        texture.height = std::stoi(text.substr(x + 1));
        texture.pixels = std::make_shared<int>(texture.width * texture.height);
        return true;
    });
    ASSERT_TRUE(store.Replace("logo", Bytes("64x32")));
    EXPECT_EQ(logo.width, 64);
    EXPECT_EQ(logo.height, 32);
    EXPECT_EQ(*std::static_pointer_cast<int>(logo.pixels), 2048);
    EXPECT_EQ(logo.version, 2u);

    LogLines log;
    // Holding a second owner keeps the old pixel object alive, so the comparison below cannot
    // succeed through a new object at a reused address.
    const auto oldPixels = logo.pixels;
    EXPECT_FALSE(store.Replace("logo", Bytes("not a picture")));
    EXPECT_FALSE(store.Replace("logo", {}));
    EXPECT_FALSE(store.Replace("nameless", Bytes("8x8")));
    EXPECT_EQ(logo.width, 64) << "a rejected picture leaves the old one whole";
    EXPECT_EQ(logo.pixels, oldPixels);
    EXPECT_EQ(Text(logo), "64x32");
    EXPECT_EQ(logo.version, 2u);
    EXPECT_EQ(store.Find("nameless"), nullptr);
    EXPECT_NE(log.Text().find("the image for logo cannot be read"), std::string::npos) << log.Text();
}

TEST(BinaryAssets, LoadRawBytesAndStayInsideTheAssetRoot) {
    const auto previous = AssetRoot();
    const auto root = std::filesystem::temp_directory_path() / ("crumb_bytes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Pictures");
    // The length is given because a plain C string would stop at the zero after the first letter.
    const std::string zeros("a\0b\xff", 4);
    std::ofstream(root / "Pictures/raw.bytes", std::ios::binary) << zeros;
    std::ofstream(root / "outside.png", std::ios::binary) << "x";
    // outside.png exists one level above the new root, so a refused path is not just a missing
    // file.
    SetAssetRoot(root / "Pictures");

    const auto bytes = LoadBinaryAsset("raw");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), zeros) << "bytes come back unchanged, zeros included";
    EXPECT_FALSE(LoadBinaryAsset("missing").has_value());
    EXPECT_FALSE(LoadBinaryAsset("../outside").has_value());
    // Joining a folder with an absolute path yields the absolute path alone, so this form needs
    // its own check.
    EXPECT_FALSE(LoadBinaryAsset((root / "outside").string()).has_value());

    SetAssetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace crumb
