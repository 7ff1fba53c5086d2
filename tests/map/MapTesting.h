#pragma once

// A headless game with the map's scenes and popups, the shipped settings, a
// save store in a temporary directory whose writes a test can make fail, and
// a preference store of its own.
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "level/LevelLoader.h"
#include "map/MapPopups.h"
#include "map/MapScene.h"
#include "model/Configure.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "tests/progress/ProgressTesting.h"
#include "ui/AnimatedButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

namespace crumb::testing {

class MapTest : public ::testing::Test {
public:
    TempDir dir;
    Preferences store{dir.Path() / "prefs.json"};
    Preferences* previousStore = SetGamePreferences(&store);
    Configure configure{GameSettings()};
    Configure* previousConfigure = std::exchange(Configure::instance, &configure);
    std::shared_ptr<bool> failWrites = std::make_shared<bool>(false);
    std::unique_ptr<GameData> data;
    GameData* previousData = nullptr;
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    LevelLoader loader;
    // What the scenes reach; a test fills in what it needs.
    Services services;
    bool quit = false;

    MapTest() {
        game.SetDrawing(false);
        configure.life = configure.maxLife;
        configure.exitDateTime = "01/01/0001 00:00:00";
        store.SetInt("string_life", configure.maxLife);
        SaveFileCalls calls = SaveFileCalls::Real();
        auto open = calls.openForWrite;
        auto fail = failWrites;
        calls.openForWrite = [open, fail](const std::filesystem::path& path, int& fd) {
            return *fail ? EIO : open(path, fd);
        };
        data = std::make_unique<GameData>(dir.Path(), GameSettings(), calls);
        previousData = std::exchange(GameData::instance, data.get());
        RegisterMapPopups(game.resources(), &services);
    }
    ~MapTest() override {
        game.scene().DestroyAll();
        GameData::instance = previousData;
        Configure::instance = previousConfigure;
        SetGamePreferences(previousStore);
    }

    Scene& scene() { return game.scene(); }

    void ShowMap(int shipped = 30) {
        BuildMapScene(scene(), MapSetup{&loader, shipped, [this] { quit = true; }, &services});
        runner.RunFor(0.1);
    }
    MapScene& Map() { return *MapScene::Find(scene()); }

    GameObject* Object(const std::string& path) { return scene().FindIncludingInactive(path); }
    std::string TextOf(const std::string& path) {
        GameObject* object = Object(path);
        const Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    // A press as the touch router gives it, and the 0.1 s the button waits.
    void Press(const std::string& path) {
        GameObject* object = Object(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<AnimatedButton>()->OnPointerDown({});
        runner.RunFor(0.4);
    }
    void Back() {
        game.input().QueueBack(game.time().tick() + 1);
        runner.RunFor(0.1);
    }
    static std::string LevelButton(int level) {
        return "Canvas/ScrollView/Content/Levels/Level" + std::to_string(level);
    }
    // The toast's message as read, its lines joined.
    std::string Toast() {
        std::string text = Object("Canvas/Toast") ? TextOf("Canvas/Toast/Text") : "";
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
};

}  // namespace crumb::testing
