#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace crumb {

class Settings;

// Push notifications. No push service runs on the desktop, so this stand-in
// logs what a push service would have been asked, and shows a notification
// on the desktop when the game runs in a desktop session with a session bus
// (the freedesktop notification service). The one notification the game
// sends itself: the lives are full again while the game is in the background.
class OneSignalService {
public:
    using Clock = std::chrono::steady_clock;
    struct Config {
        std::string appId;
        bool desktopNotifications = true;  // shown only where a session bus exists
    };
    // push.appId and push.desktopNotifications.
    static Config FromSettings(const Settings& settings);

    explicit OneSignalService(Config config, std::function<Clock::time_point()> now = Clock::now);

    // The service's start: the application id, the handler of opened
    // notifications (which does nothing), system notifications in front.
    void Start();
    // Shows (or logs) one notification now.
    void Notify(const std::string& title, const std::string& body);

    // The game went to the background with the lives full in `seconds`
    // (negative: they are full, nothing to tell), or came back.
    void OnBackground(bool background, double secondsUntilLivesFull);
    // Once a frame: tells the player when the lives became full.
    void Update();
    bool Waiting() const { return livesFullAt_.has_value(); }

    // What was shown or logged, for tests.
    struct Sent {
        std::string title;
        std::string body;
        bool onDesktop = false;
    };
    std::vector<Sent> sent;

private:
    bool SendToDesktop(const std::string& title, const std::string& body);

    Config config_;
    std::function<Clock::time_point()> now_;
    std::optional<Clock::time_point> livesFullAt_;
};

}  // namespace crumb
