/*
 * Draws a day's missions from a table, counts progress on them, pays finished ones and keeps their
 * state as JSON text under one preference key. CheckRefresh compares the saved stamp with the
 * clock and redraws once a later mission day has begun. AddProgress advances the slots before
 * kClearSlot, and CheckMissionClearAll turns the number of finished ones into that slot's own
 * progress. Loaded text goes through Adopt, which takes it whole or replaces it with a new draw.
 * The methods share mData, and Save copies it to the store.
 */
#include "daily/DailyMission.h"

#include "daily/DailyPay.h"
#include "daily/DailyTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "progress/GameData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace crumb {
namespace {

const DailyMissionBook& NoBook() {
    static const DailyMissionBook none;
    return none;
}

}  // namespace

DailyMission::DailyMission(MissionTable table, DailyServices services)
    : table_(std::move(table)), services_(services.WithDefaults()) {
    // Runs after table_ and services_ are set, since loading checks the saved missions against the
    // table and may draw new ones.
    Load();
}

// ---- the day's draw ----

bool DailyMission::CheckRefresh() {
    const auto now = services_.clock->Now();
    const std::int64_t nowTicks = DailyTime::Ticks(now);
    if (mData.save_ticks > nowTicks) {
        // The clock went back: these missions stay, counted from now, so a
        // clock that was set ahead and back does not hold off new ones.
        mData.save_ticks = nowTicks;
        Save();
        return false;
    }
    // A stamp that cannot be turned into a time does not hold the draw back: the test below fails
    // and new missions are drawn.
    const auto stamp = DailyTime::FromTicks(mData.save_ticks);
    if (stamp && DailyTime::MissionDay(*services_.clock, *stamp) >= DailyTime::MissionDay(*services_.clock, now))
        return false;
    Refresh(nowTicks);
    Save();
    toasts_.Clear();
    return true;
}

void DailyMission::Refresh(std::int64_t ticks) {
    mData.is_new = true;
    mData.save_ticks = ticks;
    // Slot 0 draws from group 1, slot 1 from group 2 and so on; Fits relies on the same pairing
    // when it checks saved missions.
    for (int slot = 0; slot < MAX_DATA_CNT; ++slot)
        mData.datas[static_cast<std::size_t>(slot)] = {static_cast<std::uint8_t>(DrawFromGroup(slot + 1)), 0, false};
}

// A row by its chance out of 1000: the first row at which the running sum
// reaches the draw. Drawing within the group's own total (when below 1000)
// gives the same odds as drawing again until a row is hit, and always ends.
int DailyMission::DrawFromGroup(int group) {
    const int total = std::min(table_.GroupChance(group), MissionTable::kChanceTotal);
    if (total <= 0) return 0;  // reported when the table was loaded
    const int r = services_.random->Range(1, total);
    int sum = 0;
    // With chances 200, 300 and 500, a draw of 200 takes the first row (200 >= 200) and a draw of
    // 450 the second (200 + 300 = 500).
    for (int id : table_.Group(group)) {
        sum += table_.GetBook(id).MISSION_CHANCE;
        if (sum >= r) return id;
    }
    return 0;
}

// ---- progress ----

void DailyMission::AddProgress(eTYPE type, int amount, bool /*save*/) {
    // The clear mission is not advanced by events; CheckMissionClearAll sets its progress from the
    // other slots.
    if (type == eTYPE::MISSION_CLEAR || type == eTYPE::NONE) return;
    bool changed = false;
    for (int idx = 0; idx < kClearSlot; ++idx) {
        Info& info = mData.datas[static_cast<std::size_t>(idx)];
        const Book& book = SlotBook(idx);
        // The loop goes on after a match, so two slots of the same type both advance. A claimed
        // slot stays as it is.
        if (info.id == 0 || book.etype != type || info.is_reward) continue;
        // Added in full width, then clamped: a 16-bit sum would wrap first.
        const int old = info.progress;
        // At progress 4 of 5, an amount of 3 gives 7, kept at 5. A negative amount lowers
        // progress, but not below 0.
        const auto next = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{old} + amount, 0, book.MISSION_NUM));
        // Also keeps a full slot from queueing its toast again: its progress stays at the count,
        // so the line that queues is not reached.
        if (next == old) continue;
        info.progress = static_cast<std::int16_t>(next);
        changed = true;
        if (next >= book.MISSION_NUM) QueueToast(idx);
    }
    if (changed) Save();
}

// The two results are separate: idx is kClearSlot when that slot's progress changed in this call
// and -1 otherwise, while the return value says whether the slot is complete, changed or not.
bool DailyMission::CheckMissionClearAll(int& idx) {
    idx = -1;
    int done = 0;
    for (int task = 0; task < kClearSlot; ++task) done += IsComplete(task) ? 1 : 0;
    Info& clear = mData.datas[kClearSlot];
    // Capped at the clear mission's own count: with five missions done and a count of 3, the slot
    // shows 3.
    const int shown = SlotBook(kClearSlot).MISSION_NUM > 0 ? std::min(done, int{SlotBook(kClearSlot).MISSION_NUM}) : 0;
    if (shown != clear.progress) {
        clear.progress = static_cast<std::int16_t>(shown);
        idx = kClearSlot;
        Save();
    }
    return IsComplete(kClearSlot);
}

void DailyMission::QueueToast(int idx) {
    if (toasts_.CheckShow(idx) && onToastQueued) onToastQueued();
}

// ---- slots ----

const DailyMissionBook& DailyMission::SlotBook(int idx) const {
    if (!ValidSlot(idx)) return NoBook();
    return table_.GetBook(mData.datas[static_cast<std::size_t>(idx)].id);
}

DailyMission::Info DailyMission::GetInfo(int idx) const {
    return ValidSlot(idx) ? mData.datas[static_cast<std::size_t>(idx)] : Info{};
}

bool DailyMission::IsComplete(int idx) const {
    const Book& book = SlotBook(idx);
    // The first test keeps a slot whose mission has no count from passing as complete with 0 of 0.
    return book.MISSION_NUM > 0 && GetProgress(idx) >= book.MISSION_NUM;
}

// The clear slot is included, so its progress has to be brought up to date by CheckMissionClearAll
// before this can answer for the present state.
bool DailyMission::IsComplete() const {
    for (int idx = 0; idx < MAX_DATA_CNT; ++idx)
        if (!IsComplete(idx)) return false;
    return true;
}

bool DailyMission::IsRemainReward() const {
    for (int idx = 0; idx < MAX_DATA_CNT; ++idx)
        if (IsComplete(idx) && !IsReward(idx)) return true;
    return false;
}

// Changes the state in memory; the caller has to Save for it to last, as Claim does.
void DailyMission::SetReward(int idx, bool claimed) {
    if (ValidSlot(idx)) mData.datas[static_cast<std::size_t>(idx)].is_reward = claimed;
}

void DailyMission::SetComplete(int idx, bool complete) {
    if (!ValidSlot(idx)) return;
    mData.datas[static_cast<std::size_t>(idx)].progress = complete ? SlotBook(idx).MISSION_NUM : 0;
}

// The slot is marked claimed after the payment succeeded, so a failed payment can be claimed again
// later, and a claimed slot is refused at the top and not paid twice.
bool DailyMission::Claim(int idx) {
    if (!IsComplete(idx) || IsReward(idx)) return false;
    GameData* data = services_.gameData;
    if (!data) {
        Log().error("DailyMission: no progress store to pay mission {} into; it stays unclaimed", idx);
        return false;
    }
    const int amount = GetRewardNum(idx);
    bool paid = false;
    switch (GetRewardType(idx)) {
    case eREWARD_TYPE::GOLD: paid = PayCoins(*data, amount); break;
    case eREWARD_TYPE::ITEM1: paid = PayBooster(*data, BOOSTER_TYPE::SINGLE_BREAKER, amount); break;
    case eREWARD_TYPE::ITEM2: paid = PayBooster(*data, BOOSTER_TYPE::COLUMN_BREAKER, amount); break;
    case eREWARD_TYPE::ITEM3: paid = PayBooster(*data, BOOSTER_TYPE::ROW_BREAKER, amount); break;
    default: break;  // the table check keeps rows without a reward out of the draw
    }
    if (!paid) return false;
    SetReward(idx, true);
    Save();
    // Save above puts the new text into the store; this saves the store itself at once.
    // AddProgress leaves that second step out.
    services_.store->Save();
    return true;
}

// ---- saved state ----

void DailyMission::Clear() { mData = Data{}; }

void DailyMission::Save() { services_.store->SetString(SAVE_KEY, SaveDataToString()); }

// ordered_json writes keys in the order they are added here, where the plain json type would sort
// them.
std::string DailyMission::SaveDataToString() const {
    nlohmann::ordered_json datas = nlohmann::ordered_json::array();
    for (const Info& info : mData.datas)
        datas.push_back({{"id", info.id}, {"progress", info.progress}, {"is_reward", info.is_reward}});
    nlohmann::ordered_json json;
    json["is_new"] = mData.is_new;
    json["save_ticks"] = mData.save_ticks;
    json["datas"] = std::move(datas);
    return json.dump();
}

void DailyMission::Load() {
    Clear();
    const std::string text = services_.store->GetString(SAVE_KEY);
    if (text.empty()) {
        // With nothing saved yet the cleared state is stored without drawing; the draw is left to
        // CheckRefresh.
        Save();
        return;
    }
    // A refused text has already been replaced in memory by new missions, so saving overwrites it
    // in the store.
    if (!Adopt(text)) Save();
}

// Empty text counts as success and changes nothing. Otherwise the outcome is saved either way, and
// false means that the text was refused and the current missions gave way to new ones.
bool DailyMission::StringToSaveData(std::string_view text) {
    if (text.empty()) return true;
    const bool fits = Adopt(text);
    Save();
    return fits;
}

namespace {

template <typename Number>
bool ReadNumber(const nlohmann::json& json, const char* key, Number& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return false;
    // The parser holds non-negative integers as unsigned, so each sign has its own range check. A
    // 300 meant for an 8-bit field is refused here, where a bare cast would turn it into 44. A
    // number written as 3.0 is refused above.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<Number>::max())) return false;
        out = static_cast<Number>(value);
        return true;
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max()) return false;
    out = static_cast<Number>(value);
    return true;
}

bool ReadBool(const nlohmann::json& json, const char* key, bool& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace

// Takes the saved state when it fits the table; otherwise draws new missions.
bool DailyMission::Adopt(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below like other JSON of the wrong shape.
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Read into a local copy, so text that fails halfway leaves no mix of old and new slots in
    // mData.
    Data data;
    std::string why;
    bool read = json.is_object() && ReadBool(json, "is_new", data.is_new) &&
                ReadNumber(json, "save_ticks", data.save_ticks);
    const auto datas = read ? json.find("datas") : json.end();
    if (read && (datas == json.end() || !datas->is_array() || datas->size() != MAX_DATA_CNT)) {
        why = "there are not six slots";
        read = false;
    }
    for (std::size_t slot = 0; read && slot < MAX_DATA_CNT; ++slot) {
        const auto& entry = (*datas)[slot];
        Info& info = data.datas[slot];
        read = entry.is_object() && ReadNumber(entry, "id", info.id) && ReadNumber(entry, "progress", info.progress) &&
               ReadBool(entry, "is_reward", info.is_reward);
    }
    if (read && !Fits(data, why)) read = false;
    if (!read) {
        Log().warn("DailyMission: the saved missions {}; drawing new ones",
                   why.empty() ? "cannot be read" : "do not fit the table: " + why);
        // Draws without saving; Load and StringToSaveData both save after a refusal.
        Refresh(DailyTime::Ticks(services_.clock->Now()));
        toasts_.Clear();
        return false;
    }
    mData = data;
    // Progress is kept within the mission's count, as AddProgress keeps it.
    for (int idx = 0; idx < MAX_DATA_CNT; ++idx) {
        Info& info = mData.datas[static_cast<std::size_t>(idx)];
        info.progress = static_cast<std::int16_t>(std::clamp(int{info.progress}, 0, int{SlotBook(idx).MISSION_NUM}));
    }
    return true;
}

bool DailyMission::Fits(const Data& data, std::string& why) const {
    if (data.save_ticks != 0 && !DailyTime::FromTicks(data.save_ticks)) {
        why = "the stamp " + std::to_string(data.save_ticks) + " is out of range";
        return false;
    }
    for (int slot = 0; slot < MAX_DATA_CNT; ++slot) {
        const Info& info = data.datas[static_cast<std::size_t>(slot)];
        const int group = slot + 1;
        if (data.save_ticks == 0 && info.id == 0) continue;  // never drawn
        // Slot without a mission is accepted after a draw if its group has no chance to draw from,
        // the case in which DrawFromGroup gives 0.
        if (info.id == 0 && table_.GroupChance(group) <= 0) continue;
        // A mission that exists but belongs to another group is refused too, so a slot cannot hold
        // one that its own draw would not give.
        if (!table_.Drawable(info.id) || table_.GetBook(info.id).LIST_ORDER != group) {
            why = "slot " + std::to_string(slot) + " holds mission " + std::to_string(info.id) +
                  ", which group " + std::to_string(group) + " cannot draw";
            return false;
        }
    }
    return true;
}

}  // namespace crumb
