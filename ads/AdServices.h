#pragma once

namespace crumb {

class HouseAdNetwork;
class Preferences;
class Scene;
class Settings;
namespace Brindle::Services {
class IronsourceController;
}

// The ad network and its gateway, on objects kept for the whole run.
struct AdServices {
    HouseAdNetwork* network = nullptr;
    Brindle::Services::IronsourceController* controller = nullptr;
};

// The house ads with the gateway in front of them, as the desktop game runs
// them: both read their settings ("ads", "houseAds"); a null store is the
// game's preferences. A second call gives the ones already running.
AdServices StartHouseAds(Scene& scene, const Settings& settings, Preferences* store = nullptr);

}  // namespace crumb
