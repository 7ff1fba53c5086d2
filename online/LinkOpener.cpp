/*
 * Checks web addresses and hands them to xdg-open as a child process. Open records each address
 * first, even one it then refuses, and keeps the process id of each child it starts. Finished
 * children are collected without waiting, at the next Open and in the destructor.
 */
#include "online/LinkOpener.h"

#include "engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

extern char** environ;

namespace crumb {
namespace {

// Bytes from 0x80 up fail whether char is signed or not: they are either negative or above the
// upper bound.
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

}  // namespace

bool IsHttpsLink(std::string_view url) {
    return url.size() > 8 && url.size() <= 2048 && url.rfind("https://", 0) == 0 && Printable(url);
}

bool IsWebLink(std::string_view url) {
    return IsHttpsLink(url) || (url.size() > 7 && url.size() <= 2048 && url.rfind("http://", 0) == 0 && Printable(url));
}

bool DesktopLinkOpener::InDesktopSession() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return (bus && *bus) || (desktop && *desktop);
}

DesktopLinkOpener::~DesktopLinkOpener() { Reap(); }

void DesktopLinkOpener::Reap() {
    // With WNOHANG, waitpid returns 0 only while the child still runs. A finished child (its id)
    // and an unknown one (-1) both leave the list.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopLinkOpener::Open(const std::string& url) {
    Reap();
    opened.push_back(url);
    if (!IsWebLink(url)) {
        Log().warn("Link not opened: not a web address");
        return false;
    }
    if (!enabled_ || !InDesktopSession()) {
        Log().info("Link not opened outside a desktop session: {}", url);
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log().warn("Link not opened: xdg-open could not be started");
        return false;
    }
    // From here on the link counts as opened: the exit status of xdg-open is never looked at.
    children_.push_back(pid);
    Log().info("Link opened: {}", url);
    return true;
}

}  // namespace crumb
