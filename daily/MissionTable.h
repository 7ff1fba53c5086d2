#pragma once

#include "daily/CSVReader.h"
#include "model/MissionKinds.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// One row of the daily mission table; the column names are the field names.
struct DailyMissionBook {
    std::uint8_t MISSION_ID = 0;      // the row's 1-based position in the table
    std::uint8_t LIST_ORDER = 0;      // group 1-6: the slot the row can be drawn for
    std::uint8_t SHOP_ID = 0;         // read, not used
    std::int16_t MISSION_CHANCE = 0;  // weight within its group, out of 1000
    std::string MISSION_TEXT;
    std::string MISSION_TYPE;         // a mission kind's name, case-sensitive
    std::int16_t MISSION_NUM = 0;     // the count that completes it
    std::string REWARD_TYPE;          // a reward kind's name
    std::int16_t REWARD_NUM = 0;
    // Filled from the two names after loading.
    crumb::MISSION_TYPE etype = crumb::MISSION_TYPE::NONE;
    MISSION_REWARD_TYPE ereward = MISSION_REWARD_TYPE::NONE;
};

// The daily mission table, checked when it is loaded so that every draw
// ends: a row that could not be completed or claimed is reported and never
// drawn, and so is a group left without a row to draw.
class MissionTable {
public:
    static constexpr const char* FILE_NAME = "dailymission.csv";
    static constexpr int kGroups = 6;
    static constexpr int kChanceTotal = 1000;  // a row's chance is out of this

    MissionTable() = default;
    // The table in `text`; `file` names it in problems.
    static MissionTable FromText(std::string_view text, std::string file = FILE_NAME);
    // "Data/dailymission.csv"; a missing file is an empty table and a problem.
    static MissionTable Load();

    // Rows in table order: row `id` is at position id - 1.
    const std::vector<DailyMissionBook>& Books() const { return books_; }
    int MAX_BOOK_CNT() const { return static_cast<int>(books_.size()); }
    // Row `id` (1-based); an empty row for 0 or an id past the table.
    const DailyMissionBook& GetBook(int id) const;
    // Whether the draw may choose row `id`.
    bool Drawable(int id) const;
    // The drawable row ids of group 1-6, in table order.
    const std::vector<int>& Group(int group) const;
    // The sum of the group's chances (its drawable rows only).
    int GroupChance(int group) const;

    // The file the table was read from, as problems name it.
    const std::string& File() const { return file_; }
    // Everything wrong with the table, in the order found; logged by Load.
    const std::vector<CsvProblem>& Problems() const { return problems_; }

private:
    void Check(const std::vector<std::size_t>& rowsKept, const CsvTable& table);
    bool CheckRow(const DailyMissionBook& book, int position, int line);

    std::vector<DailyMissionBook> books_;
    std::vector<bool> drawable_;
    std::array<std::vector<int>, kGroups> groups_;
    std::vector<CsvProblem> problems_;
    std::string file_;
};

}  // namespace crumb
