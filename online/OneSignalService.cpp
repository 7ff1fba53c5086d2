/*
 * Logs notifications and, in a desktop session, also sends them over the session bus with libdbus.
 * OnBackground sets a deadline for the lives becoming full; Update compares it with the clock and
 * sends one notification when it has passed. All notifications go through Notify, which records
 * them in sent whether or not the desktop took them. The clock is passed in, so time can be
 * controlled from outside.
 */
#include "online/OneSignalService.h"

#include "engine/Log.h"
#include "model/Settings.h"
#include "online/LinkOpener.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace crumb {
namespace {

// A 36-character UUID: 8-4-4-4-12 hexadecimal digits.
bool IsUuid(const std::string& id) {
    // The length comes first, so the loop only has to tell dash positions from digit positions.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isxdigit is undefined for negative values other than EOF.
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

}  // namespace

OneSignalService::Config OneSignalService::FromSettings(const Settings& settings) {
    Config config;
    config.appId = settings.GetString("push", "appId", "");
    config.desktopNotifications = settings.GetBool("push", "desktopNotifications", true);
    return config;
}

OneSignalService::OneSignalService(Config config, std::function<Clock::time_point()> now)
    : config_(std::move(config)), now_(std::move(now)) {}

void OneSignalService::Start() {
    Log().info("Push stand-in: started for application {}{}", config_.appId,
               IsUuid(config_.appId) ? "" : " (not a push service's id: nothing can reach this game)");
    Log().info("Push stand-in: opened notifications are handled (nothing to do); notifications in front show as "
               "system notifications");
}

void OneSignalService::Notify(const std::string& title, const std::string& body) {
    // The conditions run left to right, so the message is sent only when all the others hold. The
    // bus address is tested separately because InDesktopSession is also content with a desktop
    // name alone.
    const bool desktop = config_.desktopNotifications && DesktopLinkOpener::InDesktopSession() &&
                         std::getenv("DBUS_SESSION_BUS_ADDRESS") && SendToDesktop(title, body);
    Log().info("Push stand-in: \"{}\" \"{}\"{}", title, body, desktop ? ", shown on the desktop" : "");
    sent.push_back({title, body, desktop});
}

void OneSignalService::OnBackground(bool background, double secondsUntilLivesFull) {
    // Dropping the old deadline first means that coming back cancels the notification, and a
    // repeated call to the background replaces the time.
    livesFullAt_.reset();
    if (!background || secondsUntilLivesFull < 0) return;
    // 90.5 seconds become 90500 milliseconds from now. Zero is accepted and makes the next Update
    // send the notification.
    livesFullAt_ = now_() + std::chrono::milliseconds(static_cast<long long>(secondsUntilLivesFull * 1000.0));
}

void OneSignalService::Update() {
    if (!livesFullAt_ || now_() < *livesFullAt_) return;
    // Cleared before sending, so one stay in the background gives at most one notification.
    livesFullAt_.reset();
    Notify("Crumbellia", "Your lives are full again. Come back and play!");
}

// One Notify call on the session bus, sent without waiting for the reply.
bool OneSignalService::SendToDesktop(const std::string& title, const std::string& body) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection belongs to this call, which may therefore close it; a shared one must
    // not be closed by its user.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        Log().info("Push stand-in: no session bus ({})", error.message ? error.message : "unknown");
        dbus_error_free(&error);
        return false;
    }
    // Bus connections end the process by default when the bus goes away, which must not happen to
    // the game.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    DBusMessage* message = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                        "org.freedesktop.Notifications", "Notify");
    bool sent = false;
    if (message) {
        const char* app = "Crumbellia";
        const char* icon = "";
        const char* summary = title.c_str();
        const char* text = body.c_str();
        // In the notification interface, a replaced id of 0 asks for a new notification and a
        // timeout of -1 leaves the duration to the desktop.
        dbus_uint32_t replaces = 0;
        dbus_int32_t timeout = -1;
        DBusMessageIter args, actions, hints;
        dbus_message_iter_init_append(message, &args);
        // The order and types must match the method's signature, susssasa{sv}i. The empty actions
        // and hints are still opened and closed, since their types are part of it. The chain stops
        // at the first append that fails, and nothing is sent then.
        sent = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text) &&
               dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
               dbus_message_iter_close_container(&args, &actions) &&
               dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
               dbus_message_iter_close_container(&args, &hints) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
        dbus_message_set_no_reply(message, TRUE);
        // Sending only queues the message, so the flush must come before the connection is closed.
        // True therefore means handed to the bus, not seen by the player.
        if (sent) sent = dbus_connection_send(bus, message, nullptr);
        dbus_connection_flush(bus);
        dbus_message_unref(message);
    }
    // A private connection has to be closed before its last reference is released.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return sent;
}

}  // namespace crumb
