#include "engine/sdl/SdlBackend.h"

#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/TextAssets.h"
#include "engine/TextureStore.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <string_view>

namespace crumb {
namespace {

// The colour around the game where the window's shape differs from it.
constexpr SDL_Color kClearColor{43, 29, 22, 255};

// The steady clock does not jump when the system time is changed, which a schedule of absolute
// times depends on.
TickPacer::Nanos Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// About when the process started: the game's libraries are loaded and
// their statics made before main() runs.
const TickPacer::Nanos kProcessStart = Now();

double Milliseconds(TickPacer::Nanos nanos) { return static_cast<double>(nanos) / 1e6; }

bool StartSdl() {
    // Video that is already running is left as it is, so creating a backend does not fail or
    // restart it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log().error("Cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Only video is essential: without SDL_ttf the game still starts, just without text.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log().warn("Cannot start SDL_ttf, no text: {}", TTF_GetError());
    return true;
}

// The preferred renderer first: OpenGL by default (Mesa's llvmpipe outdraws SDL's software
// renderer under Xvfb), then whatever SDL offers, then software.
RendererPtr OpenRenderer(SDL_Window* window, const std::string& preferred, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // With "opengl" preferred, the tries are "opengl", SDL's own choice, then "software". The hint
    // has to be set before SDL_CreateRenderer, which consults it when the driver index is -1; the
    // empty name clears the hint so the failed preference does not linger.
    for (const char* driver : {preferred.c_str(), "", "software"}) {
        if (*driver) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        } else {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        }
        // The software renderer is asked for without vsync, even if vsync was requested.
        const Uint32 flags = std::string_view(driver) == "software" ? Uint32{SDL_RENDERER_SOFTWARE} : sync;
        if (RendererPtr renderer{SDL_CreateRenderer(window, -1, flags)}) return renderer;
        Log().debug("Renderer \"{}\" unavailable: {}", driver, SDL_GetError());
    }
    return nullptr;
}

std::string PrefPathFromSdl() {
    char* path = SDL_GetPrefPath("Crumbellia", "Crumbellia");
    if (!path) {
        Log().warn("No per-user data directory: {}", SDL_GetError());
        return {};
    }
    std::string result(path);
    // SDL allocated the string, so it must go back through SDL_free once copied.
    SDL_free(path);
    return result;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
    if (!StartSdl()) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SDL shows a software renderer's pictures through an OpenGL texture
    // where it can, and opens a context to find out, which maps the
    // system's OpenGL driver (tens of megabytes, threads of its own) into a
    // game that draws without it. A software renderer asked for, here or
    // in SDL_RENDER_DRIVER, shows its pictures directly.
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (options.renderer == "software" || (asked && std::string_view(asked) == "software"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The mouse acts as the finger; on a phone the finger itself arrives.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!window) {
        Log().error("Cannot open the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    RendererPtr renderer = OpenRenderer(window.get(), options.renderer, options.vsync);
    if (!renderer) {
        Log().error("Cannot draw in the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(window), std::move(renderer), options));
}

SdlBackend::SdlBackend(WindowPtr window, RendererPtr renderer, const SdlBackendOptions& options)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      audio_(std::make_unique<SdlAudioPlayer>(AssetRoot(), SdlAudioPlayer::Opening::Later)),
      painter_(std::make_unique<SdlPainter>(renderer_.get(), AssetRoot(), &GameTextures())),
      prefPath_(options.prefPath ? *options.prefPath : PrefPathFromSdl()),
      layers_{"Background", "Default", "Effect"} {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    InstallSdlImageDecoder(GameTextures());
    // The video drivers whose SDL_WaitEventTimeout sleeps until an event
    // comes (the others poll it every millisecond).
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    waitsForEvents_ = driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
    const ScreenSize window_size = WindowSize();
    const ScreenSize drawable = Screen();
    Log().info("Window {}x{} (drawable {}x{}), renderer {}", window_size.width, window_size.height, drawable.width,
               drawable.height, RendererName());
}

std::string SdlBackend::DefaultPrefPath() { return PrefPathFromSdl(); }

SdlBackend::~SdlBackend() {
    Log().debug("Window: {} frames drawn ({} of them only where they changed), {} at rest not drawn, {} slight "
                "changes kept waiting",
                counts_.presented, counts_.partly, counts_.unchanged, counts_.slightWaits);
    LogTextureUse();
    // Textures belong to the renderer and the mixer's clips to the device:
    // free them before what they belong to.
    keptFrame_.reset();
    painter_.reset();
    audio_.reset();
    renderer_.reset();
    window_.reset();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void SdlBackend::Attach(Game& game) {
    // The game is borrowed, not owned, so it must outlive any event handling here. The camera gets
    // its size at once, since no size event need arrive until the window changes.
    game_ = &game;
    FollowScreenSize();
}

// The size in drawable pixels. It falls back to the window size, which is the same unless the
// display is high-DPI.
ScreenSize SdlBackend::Screen() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) return WindowSize();
    return {width, height};
}

ScreenSize SdlBackend::WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {width, height};
}

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void SdlBackend::WaitForNextTick() {
    const TickPacer::Nanos wait = pacer_.BeginTick(Now());
    // SDL_Delay sleeps whole milliseconds; the schedule is absolute, so the
    // fraction left over is made up on later ticks instead of drifting.
    if (wait >= 1'000'000) SDL_Delay(static_cast<Uint32>(wait / 1'000'000));
    tickBegan_ = Now();
}

Tick SdlBackend::WaitForWork(Tick idleTicks) {
    if (idleTicks <= 0 || !screenStill_ || !pacer_.started()) {
        WaitForNextTick();
        return 0;
    }
    // The tick with work is the one `idle` ticks after the next.
    const Tick idle = std::min(idleTicks, kLongestSleepTicks);
    SleepUntil(pacer_.DueAfter(idle));
    const Tick passed = std::clamp<Tick>(pacer_.DueBy(Now()) - 1, 0, idle);
    pacer_.Skip(passed);
    WaitForNextTick();
    return passed;
}

void SdlBackend::SleepUntil(TickPacer::Nanos deadline) {
    constexpr TickPacer::Nanos kMillisecond = 1'000'000;
    // Without a way to wake on events, naps short enough that a touch
    // is not kept waiting noticeably.
    constexpr int kNapMilliseconds = 50;
    for (TickPacer::Nanos left = deadline - Now(); left >= kMillisecond; left = deadline - Now()) {
        const int milliseconds = static_cast<int>(left / kMillisecond);
        if (waitsForEvents_) {
            if (SDL_WaitEventTimeout(nullptr, milliseconds) == 1) return;
        } else {
            SDL_Delay(static_cast<Uint32>(std::min(milliseconds, kNapMilliseconds)));
            SDL_PumpEvents();
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        }
    }
}

void SdlBackend::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            shown_.Forget();
            break;
        case SDL_RENDER_TARGETS_RESET:  // the kept frame's pixels are gone
            shown_.Forget();
            break;
        case SDL_RENDER_DEVICE_RESET:  // and every texture with them
            keptFrame_.reset();
            painter_->ForgetTextures();
            shown_.Forget();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) background_ = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) background_ = false;
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN) hidden_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
            // What the window showed may be gone: covered, resized, moved to
            // another display, or shown again.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    shown_.Forget();
                    break;
                default:
                    break;
            }
            // A finger never stays down on a window that lost the mouse.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseHeld_) {
                mouseHeld_ = false;
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                const Vec2 at = WindowToScreen(x, y);
                QueueTouch(static_cast<int>(TouchPhase::Up), at.x, at.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches that SDL also reports as mouse clicks arrive as fingers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mouseHeld_ = down;
            const Vec2 at = WindowToScreen(event.button.x, event.button.y);
            QueueTouch(static_cast<int>(down ? TouchPhase::Down : TouchPhase::Up), at.x, at.y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            {
                const Vec2 at = WindowToScreen(event.motion.x, event.motion.y);
                QueueTouch(static_cast<int>(TouchPhase::Move), at.x, at.y);
            }
            break;
        case SDL_KEYDOWN:
            // Escape stands for a phone's back button.
            if (game_ && !event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                game_->input().QueueBack(game_->time().tick());
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const ScreenSize screen = Screen();
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Down
                                     : event.type == SDL_FINGERUP ? TouchPhase::Up
                                                                  : TouchPhase::Move;
            QueueTouch(static_cast<int>(phase), event.tfinger.x * static_cast<float>(screen.width),
                       event.tfinger.y * static_cast<float>(screen.height));
            break;
        }
        default:
            break;
    }
}

void SdlBackend::QueueTouch(int phase, float x, float y) {
    // Events that arrive before Attach are dropped. Later ones are stamped with the game's current
    // tick.
    if (!game_) return;
    game_->input().Queue(game_->time().tick(), static_cast<TouchPhase>(phase), Vec2{x, y});
}

// Mouse positions come in window points; the game works in drawable pixels,
// which a high-DPI screen has more of.
Vec2 SdlBackend::WindowToScreen(int x, int y) const {
    const ScreenSize window = WindowSize();
    const ScreenSize screen = Screen();
    // With a window 400 wide and a drawable 800 wide, x 100 becomes 200. A window of zero width or
    // height uses a factor of 1 to avoid dividing by zero.
    const float sx = window.width > 0 ? static_cast<float>(screen.width) / static_cast<float>(window.width) : 1.0f;
    const float sy = window.height > 0 ? static_cast<float>(screen.height) / static_cast<float>(window.height) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void SdlBackend::FollowScreenSize() {
    if (!game_) return;
    const ScreenSize screen = Screen();
    game_->camera().SetScreenSize(screen.width, screen.height);
}

void SdlBackend::Present(const Scene& scene) {
    ++ticksSincePresent_;
    if (!pacer_.ShouldDraw(Now())) {  // behind: catch up in ticks, draw the latest
        screenStill_ = false;
        return;
    }
    // Out of sight nothing is drawn; the screen is drawn afresh on return.
    if (background_ || hidden_) {
        shown_.Forget();
        screenStill_ = true;
        return;
    }
    NoteSceneChange(scene);
    const std::vector<DrawCommand> commands = DrawListOf(scene);
    if (Screen() != shownScreen_ || GameTextures().generation() != shownTextures_) shown_.Forget();
    const FrameChange change = shown_.Compare(commands);
    if (change == FrameChange::None) {
        ++counts_.unchanged;
        screenStill_ = true;
        return;
    }
    screenStill_ = false;
    if (change == FrameChange::Slight && ticksSincePresent_ < kSlightChangeTicks) {
        ++counts_.slightWaits;
        return;
    }
    const std::vector<ScreenBox> boxes = BoxesOf(commands);
    const std::vector<ScreenBox> areas = AreasToDraw(commands, boxes);
    const std::vector<char> exact = shown_.ExactSizes(commands);
    Draw(commands, boxes, exact, areas);
    SDL_RenderPresent(renderer_.get());
    shown_.Remember(commands, boxes, exact);
    NoteFirstFrame();
}

// How soon the player sees something: the first frame of the game, and the
// first of each scene (the frame that built it and rasterised its pictures).
void SdlBackend::NoteFirstFrame() {
    if (!firstFrameLogged_) {
        firstFrameLogged_ = true;
        sceneFirstFrame_ = false;
        Log().info("First frame drawn {:.0f} ms after the start", Milliseconds(Now() - kProcessStart));
        // What the player hears comes after what they see.
        audio_->Open();
        return;
    }
    if (!sceneFirstFrame_) return;
    sceneFirstFrame_ = false;
    if (tickBegan_ > 0)
        Log().info("First frame of the scene \"{}\" drawn in {:.0f} ms", shownScene_, Milliseconds(Now() - tickBegan_));
}

std::vector<ScreenBox> SdlBackend::BoxesOf(std::span<const DrawCommand> commands) {
    std::vector<ScreenBox> boxes;
    boxes.reserve(commands.size());
    for (const DrawCommand& command : commands) boxes.push_back(painter_->Bounds(command));
    return boxes;
}

std::vector<ScreenBox> SdlBackend::AreasToDraw(std::span<const DrawCommand> commands,
                                               std::span<const ScreenBox> boxes) {
    // A kept frame made new is empty: it is drawn whole. A clip cuts a
    // picture at rest exactly as the whole frame draws it (the painter copies
    // it unscaled), so what lies around the areas stays right.
    if (!TargetKeptFrame() || !shown_.boxesKnown() || !kDrawsChangedBoxesOnly) return {};
    const ScreenSize screen = Screen();
    const ScreenBox whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    std::vector<ScreenBox> areas;
    for (const ScreenBox& changed : shown_.ChangedAreas(commands, boxes)) {
        ScreenBox area{std::max(changed.left, 0.0f), std::max(changed.top, 0.0f), std::min(changed.right, whole.right),
                       std::min(changed.bottom, whole.bottom)};
        if (area.empty()) continue;
        // Boxes that overlap become one, so no pixel is drawn twice.
        for (bool merged = true; merged;) {
            merged = false;
            for (auto other = areas.begin(); other != areas.end(); ++other) {
                if (!other->Overlaps(area)) continue;
                area = area.United(*other);
                areas.erase(other);
                merged = true;
                break;
            }
        }
        areas.push_back(area);
    }
    // A picture that lies in several areas is drawn once for each, and the
    // software renderer turns a turned picture afresh each time: many areas
    // become the one box around them.
    constexpr std::size_t kMostAreas = 4;
    if (areas.size() > kMostAreas) {
        ScreenBox around;
        for (const ScreenBox& area : areas) around = around.United(area);
        areas.assign(1, around);
    }
    // Most of the screen: drawing it all is cheaper.
    float total = 0.0f;
    for (const ScreenBox& area : areas) total += area.area();
    if (areas.empty() || total > 0.6f * whole.area()) return {};
    return areas;
}

bool SdlBackend::TargetKeptFrame() {
    if (noKeptFrame_) return false;
    const ScreenSize screen = Screen();
    if (!keptFrame_ || keptSize_ != screen) {
        keptFrame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           std::max(screen.width, 1), std::max(screen.height, 1)));
        keptSize_ = screen;
        shown_.Forget();
        if (!keptFrame_) {
            Log().debug("No texture to keep the frame in ({}); every frame is drawn whole", SDL_GetError());
            noKeptFrame_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(keptFrame_.get(), SDL_BLENDMODE_NONE);
    }
    return SDL_SetRenderTarget(renderer_.get(), keptFrame_.get()) == 0;
}

SdlBackend::TextureUse SdlBackend::textureUse() const {
    const PictureCache& pictures = painter_->pictures();
    const TextCache& labels = painter_->texts();
    return {pictures.bytes(), pictures.peakBytes(), pictures.size(), labels.bytes(), labels.peakBytes(), labels.size()};
}

// Each scene's texture memory is logged when the next one begins: the
// budget of a scene is what it took at most.
void SdlBackend::NoteSceneChange(const Scene& scene) {
    const std::string& name = scene.game() ? scene.game()->scenes().activeSceneName() : scene.name();
    if (name == shownScene_) return;
    LogTextureUse();
    sceneFirstFrame_ = !shownScene_.empty();
    shownScene_ = name;
    painter_->pictures().ResetPeak();
    painter_->texts().ResetPeak();
}

void SdlBackend::LogTextureUse() const {
    if (shownScene_.empty()) return;
    const TextureUse use = textureUse();
    Log().debug("Textures of the scene \"{}\": pictures {:.1f} MiB at most ({} kept), labels {:.2f} MiB at most",
                shownScene_, static_cast<double>(use.picturesPeak) / 1048576.0, use.pictureCount,
                static_cast<double>(use.labelsPeak) / 1048576.0);
}

std::vector<DrawCommand> SdlBackend::DrawListOf(const Scene& scene) const {
    const ScreenSize screen = Screen();
    Camera fallback;
    fallback.SetScreenSize(screen.width, screen.height);
    const Camera& camera = scene.game() ? scene.game()->camera() : fallback;
    return DrawList(camera, canvas_, screen, layers_).Build(scene);
}

void SdlBackend::Draw(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes,
                      std::span<const char> exact, std::span<const ScreenBox> areas) {
    const bool kept = TargetKeptFrame();
    SDL_SetRenderDrawColor(renderer_.get(), kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    if (!kept || areas.empty()) {
        SDL_RenderClear(renderer_.get());
        // What lies off the screen is not drawn, nor its pictures made.
        const ScreenSize screen = Screen();
        painter_->Paint(commands, boxes, exact,
                        ScreenBox{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
    } else {
        for (const ScreenBox& area : areas) {
            const SDL_Rect clip{static_cast<int>(area.left), static_cast<int>(area.top),
                                static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top)};
            SDL_RenderSetClipRect(renderer_.get(), &clip);
            SDL_SetRenderDrawColor(renderer_.get(), kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
            SDL_RenderFillRect(renderer_.get(), &clip);
            painter_->Paint(commands, boxes, exact, area);
        }
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        ++counts_.partly;
    }
    if (kept) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_RenderCopy(renderer_.get(), keptFrame_.get(), nullptr, nullptr);
    }
    ++counts_.presented;
    ticksSincePresent_ = 0;
    shownScreen_ = Screen();
    shownTextures_ = GameTextures().generation();
}

// Every picture from its exact size: what the screen shows once at rest,
// whatever was drawn before.
void SdlBackend::DrawAll(std::span<const DrawCommand> commands) {
    const std::vector<ScreenBox> boxes = BoxesOf(commands);
    Draw(commands, boxes, {}, {});
    shown_.Remember(commands, boxes);
}

SurfacePtr SdlBackend::ReadScreen() {
    const ScreenSize screen = Screen();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32));
    // The kept frame is what was last presented; a window's own buffer may
    // be undefined once presented (OpenGL swaps it away).
    const bool kept = keptFrame_ && keptSize_ == screen && SDL_SetRenderTarget(renderer_.get(), keptFrame_.get()) == 0;
    const bool read = surface && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                                      surface->pixels, surface->pitch) == 0;
    if (kept) SDL_SetRenderTarget(renderer_.get(), nullptr);
    if (!read) {
        Log().error("Cannot read the screen: {}", SDL_GetError());
        return nullptr;
    }
    return surface;
}

bool SdlBackend::SaveScreenshot(const Scene& scene, const std::filesystem::path& file) {
    DrawAll(DrawListOf(scene));
    const SurfacePtr surface = ReadScreen();
    if (!surface) return false;
    SDL_RenderPresent(renderer_.get());
    const bool bmp = file.extension() == ".bmp";
    const int failed = bmp ? SDL_SaveBMP(surface.get(), file.string().c_str())
                           : IMG_SavePNG(surface.get(), file.string().c_str());
    if (failed != 0) {
        Log().error("Cannot write the screenshot {}: {}", file.string(), SDL_GetError());
        return false;
    }
    Log().info("Screenshot written to {}", file.string());
    return true;
}

}  // namespace crumb
