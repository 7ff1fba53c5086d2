#pragma once

#include "engine/Backend.h"
#include "engine/sdl/CanvasScaler.h"
#include "engine/sdl/SdlAudioPlayer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/ShownFrame.h"
#include "engine/sdl/TickPacer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crumb {

class Game;
class Scene;

struct SdlBackendOptions {
    int width = 405;   // window points; a portrait phone's shape
    int height = 720;
    std::string title = "Crumbellia";
    std::optional<std::string> prefPath;  // default: SDL's per-user directory
    bool vsync = true;
    // The renderer tried first; others follow when it cannot start.
    std::string renderer = "opengl";
};

// The window platform: one resizable, high-DPI aware window with an SDL
// renderer (OpenGL preferred, any other accepted), the mouse or the finger as
// the game's touch, SDL_mixer sound, and 60 ticks a second of wall time.
//
// A frame is drawn only when it differs from what the screen shows: a
// screen at rest costs a comparison of draw lists a tick, and while it stays
// at rest the game sleeps through its idle ticks until the next one with
// work or the next input. Changes of less than a pixel wait a few ticks, so
// slow drifts are drawn at a lower rate. The frame is kept in a texture of
// its own, and only the parts of it where something changed are drawn
// again (clipped) before it is shown.
class SdlBackend : public Backend {
public:
    // Whether a changed frame redraws only the boxes that changed.
    static constexpr bool kDrawsChangedBoxesOnly = true;
    // Null, with a log line, when no window can be opened.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Touches go to this game's input, stamped with its tick, and its camera
    // follows the window's size. Call once the game exists.
    void Attach(Game& game);

    void PollEvents() override;
    void Present(const Scene& scene) override;
    AudioPlayer& Audio() override { return *audio_; }
    ScreenSize Screen() const override;
    std::string PrefPath() const override { return prefPath_; }
    bool QuitRequested() const override { return quit_; }
    bool InBackground() const override { return background_; }
    void RequestQuit() { quit_ = true; }
    void WaitForNextTick() override;
    Tick WaitForWork(Tick idleTicks) override;

    // A change of less than a pixel is drawn once it has waited this long.
    static constexpr int kSlightChangeTicks = 4;
    // The longest sleep through idle ticks; a wake a second costs nothing.
    static constexpr Tick kLongestSleepTicks = 60;

    // Frames drawn and presented, and frames that showed nothing new.
    struct PresentCounts {
        std::int64_t presented = 0;
        std::int64_t partly = 0;  // of those, drawn only where they changed
        std::int64_t unchanged = 0;
        std::int64_t slightWaits = 0;
    };
    const PresentCounts& presentCounts() const { return counts_; }
    // The next frame is drawn whatever it holds.
    void RedrawAll() { shown_.Forget(); }

    // Bytes of textures the painter keeps: pictures and labels, now and at
    // most since the scene last changed (or since the window opened).
    struct TextureUse {
        std::size_t pictures = 0, picturesPeak = 0, pictureCount = 0;
        std::size_t labels = 0, labelsPeak = 0, labelCount = 0;
    };
    TextureUse textureUse() const;

    // Draws the whole scene now, every picture from a texture of its exact
    // size (as the screen shows it at rest), and writes it to a PNG (or, for
    // a name ending in ".bmp", a BMP) file. False, with a log line, on failure.
    bool SaveScreenshot(const Scene& scene, const std::filesystem::path& file);

    // The pixels the screen shows now (RGBA), read without drawing: what
    // the frames presented so far left there (the kept frame; without one,
    // the window's own pixels, which only a renderer that keeps them
    // between frames, as the software one does, can tell). Null, with a log
    // line, on failure.
    SurfacePtr ReadScreen();

    // SDL's per-user data directory for the game (created if missing);
    // empty, with a log line, when there is none.
    static std::string DefaultPrefPath();

    ScreenSize WindowSize() const;
    std::string RendererName() const;
    CanvasScaler& canvas() { return canvas_; }
    // Sorting layers in drawing order; layers not listed draw with "Default".
    void SetSortingLayers(std::vector<std::string> layers) { layers_ = std::move(layers); }

private:
    SdlBackend(WindowPtr window, RendererPtr renderer, const SdlBackendOptions& options);

    std::vector<DrawCommand> DrawListOf(const Scene& scene) const;
    // Draws the commands into the kept frame (all of it, or only `areas`)
    // and copies it to the window, ready to present.
    void Draw(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes, std::span<const char> exact,
              std::span<const ScreenBox> areas);
    void DrawAll(std::span<const DrawCommand> commands);
    std::vector<ScreenBox> BoxesOf(std::span<const DrawCommand> commands);
    // The areas to draw again, merged and clipped to the screen; empty when
    // the whole screen should be drawn.
    std::vector<ScreenBox> AreasToDraw(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes);
    // Makes the kept frame the render target; false when the renderer has
    // none to offer (frames are then always drawn whole, on the window).
    bool TargetKeptFrame();
    void SleepUntil(TickPacer::Nanos deadline);
    void NoteSceneChange(const Scene& scene);
    void NoteFirstFrame();
    void LogTextureUse() const;
    void HandleEvent(const SDL_Event& event);
    void QueueTouch(int phase, float x, float y);
    Vec2 WindowToScreen(int x, int y) const;
    void FollowScreenSize();

    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlAudioPlayer> audio_;
    std::unique_ptr<SdlPainter> painter_;
    std::string prefPath_;
    CanvasScaler canvas_;
    std::vector<std::string> layers_;
    TickPacer pacer_;
    ShownFrame shown_;
    TexturePtr keptFrame_;
    ScreenSize keptSize_;
    bool noKeptFrame_ = false;
    ScreenSize shownScreen_;
    std::uint64_t shownTextures_ = 0;  // the texture store's generation then
    int ticksSincePresent_ = 0;
    // The last frame showed nothing new and nothing waits to be drawn.
    bool screenStill_ = false;
    // SDL can wake on the platform's events; otherwise a sleep looks for
    // them between short naps.
    bool waitsForEvents_ = false;
    PresentCounts counts_;
    std::string shownScene_;  // whose texture use is being measured
    TickPacer::Nanos tickBegan_ = 0;
    bool firstFrameLogged_ = false;
    bool sceneFirstFrame_ = false;  // the scene changed; its first frame is yet to be drawn
    Game* game_ = nullptr;
    bool quit_ = false;
    bool background_ = false;
    bool hidden_ = false;
    bool mouseHeld_ = false;
};

}  // namespace crumb
