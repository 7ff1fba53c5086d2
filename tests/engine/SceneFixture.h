/*
 * Gives engine tests a headless game, a way to write an object tree as text, and a component that
 * logs what happens to it. BuildTree fills the game's scene, and Recorders put on those objects
 * append to a log that the test owns. The tick in a log line comes from the game's clock, so a
 * test can compare order and timing at once.
 */
#pragma once

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace crumb::testing_support {

// A headless game to put objects in.
struct TestGame {
    // Declared before game, which is built on it and must be destroyed first.
    HeadlessBackend backend;
    Game game{backend};
    Scene& scene() { return game.scene(); }
    Tick tick() { return game.time().tick(); }
    void Frames(int count) {
        for (int n = 0; n < count; ++n) game.Frame();
    }
};

// Builds objects from an indented picture, two spaces a level; a name
// followed by " (off)" starts inactive:
//   Board
//     Cell0
//       Piece
//   Canvas (off)
inline std::map<std::string, ObjectHandle> BuildTree(Scene& scene, std::string_view picture) {
    std::map<std::string, ObjectHandle> made;
    std::vector<GameObject*> stack;
    std::istringstream lines{std::string(picture)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::size_t depth = first / 2;
        std::string name = line.substr(first);
        bool off = false;
        if (name.ends_with(" (off)")) {
            off = true;
            name.resize(name.size() - 6);
        }
        // Cutting the stack to this line's depth leaves its parent on top: after Board, Cell0 and
        // Piece, a line at depth 1 keeps just Board. Skipping a level pads the stack with nulls
        // and loses the parent.
        stack.resize(depth);
        GameObject* object = scene.CreateObject(name, depth ? stack.back() : nullptr);
        if (off) object->SetActive(false);
        stack.push_back(object);
        // A repeated name keeps the later object.
        made[name] = object;
    }
    return made;
}

// Records its life-cycle calls as "tag.Call@tick".
class Recorder : public Component {
public:
    // The log is borrowed and must outlive the component.
    Recorder(std::string tag, std::vector<std::string>* log, bool wantsUpdate)
        : tag_(std::move(tag)), log_(log), wantsUpdate_(wantsUpdate) {}

protected:
    bool WantsUpdate() const override { return wantsUpdate_; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) {
        log_->push_back(tag_ + "." + call + "@" + std::to_string(scene().time().tick()));
    }
    std::string tag_;
    std::vector<std::string>* log_;
    bool wantsUpdate_;
};

}  // namespace crumb::testing_support
