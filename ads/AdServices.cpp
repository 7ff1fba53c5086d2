#include "ads/AdServices.h"

#include "ads/HouseAdNetwork.h"
#include "ads/IronsourceController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "model/Settings.h"

namespace crumb {

AdServices StartHouseAds(Scene& scene, const Settings& settings, Preferences* store) {
    if (IronsourceController* running = IronsourceController::Instance.Get()) {
        GameObject* object = scene.Find(HouseAdNetwork::kObjectName);
        return {object ? object->GetComponent<HouseAdNetwork>() : nullptr, running};
    }
    GameObject* networkObject = scene.CreateObject(HouseAdNetwork::kObjectName);
    scene.DontDestroyOnLoad(networkObject);
    HouseAdNetwork* network = networkObject->AddComponent<HouseAdNetwork>(HouseAdSettings::From(settings));
    GameObject* gateway = scene.CreateObject("IronsourceController");
    IronsourceController* controller =
        gateway->AddComponent<IronsourceController>(*network, AdsSettings::From(settings), store);
    return {network, controller};
}

}  // namespace crumb
