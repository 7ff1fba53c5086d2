#include "engine/sdl/SdlBackend.h"

#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/TextAssets.h"
#include "engine/TextureStore.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL_image.h>

#include <chrono>

namespace crumb {
namespace {

// The colour around the game where the window's shape differs from it.
constexpr SDL_Color kClearColor{43, 29, 22, 255};

TickPacer::Nanos Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool StartSdl() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log().error("Cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log().warn("Cannot start SDL_ttf, no text: {}", TTF_GetError());
    return true;
}

// The preferred renderer first: OpenGL by default (Mesa's llvmpipe outdraws SDL's software
// renderer under Xvfb), then whatever SDL offers, then software.
RendererPtr OpenRenderer(SDL_Window* window, const std::string& preferred, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    for (const char* driver : {preferred.c_str(), "", "software"}) {
        if (*driver) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        } else {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        }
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
    SDL_free(path);
    return result;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
    if (!StartSdl()) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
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
      audio_(std::make_unique<SdlAudioPlayer>(AssetRoot())),
      painter_(std::make_unique<SdlPainter>(renderer_.get(), AssetRoot(), &GameTextures())),
      prefPath_(options.prefPath ? *options.prefPath : PrefPathFromSdl()),
      layers_{"Background", "Default", "Effect"} {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    InstallSdlImageDecoder(GameTextures());
    const ScreenSize window_size = WindowSize();
    const ScreenSize drawable = Screen();
    Log().info("Window {}x{} (drawable {}x{}), renderer {}", window_size.width, window_size.height, drawable.width,
               drawable.height, RendererName());
}

std::string SdlBackend::DefaultPrefPath() { return PrefPathFromSdl(); }

SdlBackend::~SdlBackend() {
    // Textures belong to the renderer and the mixer's clips to the device:
    // free them before what they belong to.
    painter_.reset();
    audio_.reset();
    renderer_.reset();
    window_.reset();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void SdlBackend::Attach(Game& game) {
    game_ = &game;
    FollowScreenSize();
}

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
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) background_ = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) background_ = false;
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
    if (!game_) return;
    game_->input().Queue(game_->time().tick(), static_cast<TouchPhase>(phase), Vec2{x, y});
}

// Mouse positions come in window points; the game works in drawable pixels,
// which a high-DPI screen has more of.
Vec2 SdlBackend::WindowToScreen(int x, int y) const {
    const ScreenSize window = WindowSize();
    const ScreenSize screen = Screen();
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
    if (!pacer_.ShouldDraw(Now())) return;  // behind: catch up in ticks, draw the latest
    Draw(scene);
    SDL_RenderPresent(renderer_.get());
}

void SdlBackend::Draw(const Scene& scene) {
    SDL_SetRenderDrawColor(renderer_.get(), kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    SDL_RenderClear(renderer_.get());
    const ScreenSize screen = Screen();
    Camera fallback;
    fallback.SetScreenSize(screen.width, screen.height);
    const Camera& camera = scene.game() ? scene.game()->camera() : fallback;
    const auto commands = DrawList(camera, canvas_, screen, layers_).Build(scene);
    painter_->Paint(commands);
}

bool SdlBackend::SaveScreenshot(const Scene& scene, const std::filesystem::path& file) {
    Draw(scene);
    const ScreenSize screen = Screen();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        Log().error("Cannot read the screen for a screenshot: {}", SDL_GetError());
        return false;
    }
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
