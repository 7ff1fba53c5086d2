#pragma once

#include "board/BoardServices.h"
#include "model/MissionKinds.h"

namespace crumb {

class DailyMission;

// Hands the board's reports (a mission kind as a number) and everyone
// else's to the day's missions. Without missions, reports are dropped.
class DailyMissionReports final : public BoardMissions, public MissionReports {
public:
    explicit DailyMissionReports(DailyMission* missions = nullptr) : missions_(missions) {}
    void SetMissions(DailyMission* missions) { missions_ = missions; }

    // A number that names no mission kind is dropped.
    void AddProgress(int type, int amount, bool save) override;
    void AddProgress(MISSION_TYPE type, int amount) override;

private:
    DailyMission* missions_;
};

}  // namespace crumb
