// Feeds arbitrary bytes to the design table reader and to the daily mission
// table built on it, and checks what they promise: rows in line order, no
// good row wider than the header, and draws only from rows that can be drawn.
#include "daily/CSVReader.h"
#include "daily/MissionTable.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto table = crumb::ReadCsv(text, "fuzz.csv");
    int lastLine = 0;
    for (const auto& row : table.rows) {
        Require(row.line > lastLine);
        lastLine = row.line;
        Require(row.defective ? row.cells.empty() : row.cells.size() <= table.header.size());
    }
    for (const auto& problem : table.problems) Require(problem.line >= 0 && !problem.message.empty());

    const auto missions = crumb::MissionTable::FromText(text, "fuzz.csv");
    for (int group = 1; group <= crumb::MissionTable::kGroups; ++group) {
        int sum = 0;
        for (int id : missions.Group(group)) {
            Require(missions.Drawable(id));
            const auto& book = missions.GetBook(id);
            Require(book.MISSION_ID == id && book.LIST_ORDER == group && book.MISSION_NUM >= 1);
            sum += book.MISSION_CHANCE;
        }
        Require(sum == missions.GroupChance(group));
    }
    return 0;
}
