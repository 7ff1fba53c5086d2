#pragma once

namespace crumb {

class OnlineServices;
class ResourceCatalogue;
class Scene;
struct MapSetup;

// Where the online features join the map's screens: the friends on the map,
// the more-games button, the rating prompt and the level popup's friends'
// leaderboard. The map knows nothing of them; the app puts them in the
// places the map keeps for them.
void AddOnlineToMap(Scene& scene, OnlineServices& online);
void SetRatePrompt(MapSetup& setup, OnlineServices& online);
// The level start popup builds its friends' leaderboard in its place for one.
void AddLeaderboardToLevelPopup(ResourceCatalogue& resources, OnlineServices& online);

}  // namespace crumb
