#pragma once

#include "daily/DailyServices.h"
#include "daily/MissionTable.h"
#include "daily/MissionToastQueue.h"
#include "model/MissionKinds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace crumb {

// The day's six missions: five tasks drawn from the table by group, and a
// sixth that counts how many of the five are done. Game events report
// progress by kind; a completed mission is toasted and can be claimed in the
// mission list. The state lives in the preference "dailymission.dat" and is
// drawn again when a new mission day begins (07:00 local time).
class DailyMission {
public:
    using eTYPE = MISSION_TYPE;
    using eREWARD_TYPE = MISSION_REWARD_TYPE;
    using Book = DailyMissionBook;

    static constexpr int MAX_DATA_CNT = 6;
    static constexpr int kClearSlot = MAX_DATA_CNT - 1;  // the mission that counts the others
    static constexpr std::string_view SAVE_KEY = "dailymission.dat";
    static constexpr const char* FILE_NAME = MissionTable::FILE_NAME;

    struct Info {
        std::uint8_t id = 0;  // the drawn MISSION_ID; 0 when the slot's group had nothing to draw
        std::int16_t progress = 0;
        bool is_reward = false;  // claimed
        friend bool operator==(const Info&, const Info&) = default;
    };
    struct Data {
        bool is_new = false;         // set by each draw, cleared when the list is opened
        std::int64_t save_ticks = 0;  // when the missions were drawn, in UTC ticks (see DailyTime)
        std::array<Info, MAX_DATA_CNT> datas{};
        friend bool operator==(const Data&, const Data&) = default;
    };

    // Reads the saved state (see Load). Null services take the game's own.
    explicit DailyMission(MissionTable table, DailyServices services = {});

    const MissionTable& GetBooks() const { return table_; }
    int MAX_BOOK_CNT() const { return table_.MAX_BOOK_CNT(); }
    const Book& GetBook(int id) const { return table_.GetBook(id); }

    // Draws new missions when a new mission day has begun since the last
    // draw; true when it did. A stamp in the future (the clock was set back)
    // is moved to now and keeps the missions. The map calls it at every start.
    bool CheckRefresh();
    // Adds `amount` to every task of kind `type`; a task reaching its count
    // is queued for its toast. `save` is kept for callers: the state is
    // always saved.
    void AddProgress(eTYPE type, int amount, bool save = true);
    // Sets the sixth mission's progress to the number of tasks done; `idx`
    // is 5 when that changed, else -1. True when the sixth mission is done.
    bool CheckMissionClearAll(int& idx);

    // Slot accessors; a slot outside 0-5 reads as empty.
    Info GetInfo(int idx) const;
    int GetProgress(int idx) const { return GetInfo(idx).progress; }
    bool IsReward(int idx) const { return GetInfo(idx).is_reward; }
    const std::string& GetDescription(int idx) const { return SlotBook(idx).MISSION_TEXT; }
    eTYPE GetMissionType(int idx) const { return SlotBook(idx).etype; }
    int GetMissionNum(int idx) const { return SlotBook(idx).MISSION_NUM; }
    eREWARD_TYPE GetRewardType(int idx) const { return SlotBook(idx).ereward; }
    int GetRewardNum(int idx) const { return SlotBook(idx).REWARD_NUM; }
    // A slot with a mission whose progress reached its count.
    bool IsComplete(int idx) const;
    bool IsComplete() const;
    // Some slot is complete and not claimed: the mission button's badge.
    bool IsRemainReward() const;
    void SetReward(int idx, bool claimed);
    void SetComplete(int idx, bool complete);
    bool IsNew() const { return mData.is_new; }
    void SetIsNew(bool isNew) { mData.is_new = isNew; }

    // The list's claim button: for a complete, unclaimed slot the reward is
    // granted and the progress file written, then the slot is marked claimed
    // and the preferences written, so no kill can claim it twice or lose it.
    // False (and nothing changes) otherwise.
    bool Claim(int idx);

    // Replaces the state with the saved one; a state that does not fit the
    // table (slots missing, ids past the table or in the wrong group, a stamp
    // out of range) is drawn again.
    void Load();
    // Writes the state to the store (the frame loop flushes it to disk).
    void Save();
    // Six empty slots, never drawn.
    void Clear();
    std::string SaveDataToString() const;
    // Adopts a state in the saved form and saves it; empty text is ignored.
    // False when the text does not fit, and then new missions are drawn.
    bool StringToSaveData(std::string_view text);

    const Data& GetData() const { return mData; }
    // The completion toasts waiting or shown today.
    MissionToastQueue& Toasts() { return toasts_; }
    // Called when a slot joins the toast queue: the scene shows the toast.
    std::function<void()> onToastQueued;

private:
    const Book& SlotBook(int idx) const;
    bool ValidSlot(int idx) const { return idx >= 0 && idx < MAX_DATA_CNT; }
    void Refresh(std::int64_t ticks);
    int DrawFromGroup(int group);
    bool Fits(const Data& data, std::string& why) const;
    bool Adopt(std::string_view text);
    void QueueToast(int idx);

    MissionTable table_;
    DailyServices services_;
    Data mData;
    MissionToastQueue toasts_;
};

}  // namespace crumb
