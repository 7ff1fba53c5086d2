#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace crumb {

class GameObject;
class HouseAdNetwork;
class Image;
class Scene;
class Text;

// The full-screen card of a house ad: a dark cover over the whole screen
// that takes every touch, the card with its picture, the countdown, and the
// close button. Built under the canvas by the network, which updates it.
class HouseAdCard : public Component {
public:
    static constexpr const char* kObjectName = "HouseAdCard";
    static constexpr const char* kCloseName = "CloseButton";

    Handle<Text> countdown;
    Handle<Text> notice;
    Handle<Image> progressFill;
    ObjectHandle closeButton;

    // Shows the network's state: the countdown text, the video's progress,
    // and whether the close button is there.
    void Refresh(const HouseAdNetwork& network);
};

// The card for the ad the network is showing, the last child of `canvas`.
HouseAdCard& BuildHouseAdCard(Scene& scene, GameObject& canvas, HouseAdNetwork& network);

// The banner strip along the bottom edge of what the screen shows.
inline constexpr const char* kHouseBannerName = "HouseBanner";
GameObject& BuildHouseBanner(Scene& scene, GameObject& canvas, bool personalised);

}  // namespace crumb
