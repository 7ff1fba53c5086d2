/*
 * Sets up the house ad network and the gateway in front of it, once per run. The gateway's object
 * is looked up by name first, and when it is already running the new settings and store are
 * ignored.
 */
#include "ads/AdServices.h"

#include "ads/HouseAdNetwork.h"
#include "ads/IronsourceController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "model/Settings.h"

namespace crumb {

AdServices StartHouseAds(Scene& scene, const Settings& settings, Preferences* store) {
    // Both are kept across scene changes: a second call finds them.
    if (GameObject* gateway = scene.Find(IronsourceController::kObjectName))
        if (auto* running = gateway->GetComponent<IronsourceController>()) {
            GameObject* object = scene.Find(HouseAdNetwork::kObjectName);
            return {object ? object->GetComponent<HouseAdNetwork>() : nullptr, running};
        }
    // The network comes first because the gateway's component is constructed with a reference to
    // it.
    GameObject* networkObject = scene.CreateObject(HouseAdNetwork::kObjectName);
    scene.DontDestroyOnLoad(networkObject);
    HouseAdNetwork* network = networkObject->AddComponent<HouseAdNetwork>(HouseAdSettings::From(settings));
    GameObject* gateway = scene.CreateObject(IronsourceController::kObjectName);
    IronsourceController* controller =
        gateway->AddComponent<IronsourceController>(*network, AdsSettings::From(settings), store);
    return {network, controller};
}

}  // namespace crumb
