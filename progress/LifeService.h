#pragma once

namespace crumb {

class Configure;
class Preferences;

// The lives as the scenes reach them through the services table: the rules of
// progress/Lives.h on the game's Configure and preference store, with the
// current wall clock.
class LifeService {
public:
    LifeService(Configure& configure, Preferences& store) : configure_(configure), store_(store) {}

    int Lives() const;
    bool CanStartLevel() const;
    // One life for a lost or abandoned level, saved at once.
    void SpendLife();

private:
    Configure& configure_;
    Preferences& store_;
};

}  // namespace crumb
