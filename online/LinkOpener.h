#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace crumb {

// Opens a web address with the system (the store or a browser). Addresses
// from outside (the more-games feed) open only when they are https.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the address was handed to the system.
    virtual bool Open(const std::string& url) = 0;
};

// An https address of printable characters without blanks, of a sane length.
bool IsHttpsLink(std::string_view url);
// The same, or http: for the game's own settings (the store page of a local
// server), never for outside addresses.
bool IsWebLink(std::string_view url);

// The desktop's: xdg-open, started without a shell, and only inside a desktop
// session (a session bus or a desktop name in the environment), so tests and
// servers never start a browser. Elsewhere it only logs.
class DesktopLinkOpener final : public LinkOpener {
public:
    explicit DesktopLinkOpener(bool enabled) : enabled_(enabled) {}
    ~DesktopLinkOpener() override;
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;  // what was asked, for tests and logs

    // Whether this process runs in a desktop session.
    static bool InDesktopSession();

private:
    void Reap();
    bool enabled_;
    std::vector<pid_t> children_;
};

}  // namespace crumb
