/*
 * Both overloads end in the same DailyMission call; the numeric one converts first, and the typed
 * one leaves `save` at its default.
 */
#include "daily/DailyMissionReports.h"

#include "daily/DailyMission.h"

namespace crumb {

void DailyMissionReports::AddProgress(int type, int amount, bool save) {
    const auto kind = MissionTypeFromNumber(type);
    if (kind && missions_) missions_->AddProgress(*kind, amount, save);
}

void DailyMissionReports::AddProgress(MISSION_TYPE type, int amount) {
    if (missions_) missions_->AddProgress(type, amount);
}

}  // namespace crumb
