/*
 * Turns the mission CSV into rows addressed by id and decides which of them may be drawn. FromText
 * parses the text, resolves the kind names and puts each row at its original position; Check then
 * tests the rows and sorts the accepted ids into groups. Load wraps this with the file access and
 * logs the collected problems. The lookups accept any id or group number and answer out-of-range
 * ones with an empty result.
 */
#include "daily/MissionTable.h"

#include "daily/DataMgr.h"
#include "engine/Log.h"

#include <limits>

namespace crumb {
namespace {

using Book = DailyMissionBook;

std::vector<CsvField<Book>> BookFields() {
    return {
        CsvIntegerField("MISSION_ID", &Book::MISSION_ID),
        CsvIntegerField("LIST_ORDER", &Book::LIST_ORDER, 1, MissionTable::kGroups),
        CsvIntegerField("SHOP_ID", &Book::SHOP_ID),
        CsvIntegerField("MISSION_CHANCE", &Book::MISSION_CHANCE, 0, MissionTable::kChanceTotal),
        CsvTextField("MISSION_TEXT", &Book::MISSION_TEXT),
        CsvTextField("MISSION_TYPE", &Book::MISSION_TYPE),
        CsvIntegerField("MISSION_NUM", &Book::MISSION_NUM, 1, std::numeric_limits<std::int16_t>::max()),
        CsvTextField("REWARD_TYPE", &Book::REWARD_TYPE),
        CsvIntegerField("REWARD_NUM", &Book::REWARD_NUM, 1, std::numeric_limits<std::int16_t>::max()),
    };
}

// Ids kept in the table for rows that are retired: never drawn.
bool Retired(int id) { return id == 48 || id == 49; }

constexpr int kClearSlotGroup = MissionTable::kGroups;  // the group of the sixth mission
// The five groups before the last, one mission from each.
constexpr int kTaskSlots = MissionTable::kGroups - 1;

const Book& EmptyBook() {
    static const Book empty;
    return empty;
}

const std::vector<int>& NoRows() {
    static const std::vector<int> none;
    return none;
}

}  // namespace

MissionTable MissionTable::FromText(std::string_view text, std::string file) {
    MissionTable table;
    table.file_ = file;
    CsvTable csv = ReadCsv(text, std::move(file));
    std::vector<std::size_t> rowsKept;
    auto books = MakeList(csv, BookFields(), &rowsKept);
    // A row that could not be read keeps its place, so the ids after it still
    // match their positions.
    table.books_.resize(csv.rows.size());
    for (std::size_t i = 0; i < books.size(); ++i) {
        Book& book = books[i];
        book.etype = MissionTypeFromName(book.MISSION_TYPE);
        book.ereward = MissionRewardFromName(book.REWARD_TYPE);
        // rowsKept maps the compacted list back to table rows: if the third row was unreadable,
        // books[2] lands at index 3 and index 2 stays an empty row.
        table.books_[rowsKept[i]] = std::move(book);
    }
    // Moved before Check so that its findings follow the reading problems; Check itself only needs
    // the rows of csv.
    table.problems_ = std::move(csv.problems);
    table.Check(rowsKept, csv);
    return table;
}

MissionTable MissionTable::Load() {
    const auto text = DataMgr::LoadFile(FILE_NAME);
    MissionTable table = FromText(text.value_or(""), std::string("Data/") + FILE_NAME);
    // Empty text still goes through FromText, which reports every group as empty, so the real
    // cause is put in front of those messages.
    if (!text) table.problems_.insert(table.problems_.begin(), {table.file_, 0, "the table is missing"});
    for (const auto& problem : table.problems_) Log().error("DailyMission: {}", problem.Text());
    return table;
}

void MissionTable::Check(const std::vector<std::size_t>& rowsKept, const CsvTable& csv) {
    // All rows start as not drawable, which covers the unreadable ones that the loop never visits.
    drawable_.assign(books_.size(), false);
    for (std::size_t row : rowsKept) {
        const int position = static_cast<int>(row) + 1;
        if (CheckRow(books_[row], position, csv.rows[row].line)) {
            drawable_[row] = true;
            // CheckRow has refused a LIST_ORDER of 0, so the index cannot go negative. Groups hold
            // 1-based ids, not indices.
            groups_[books_[row].LIST_ORDER - 1].push_back(position);
        }
    }
    // Accepted rows have a chance above 0, so a sum of 0 means the group is empty.
    for (int group = 1; group <= kGroups; ++group)
        if (GroupChance(group) <= 0)
            problems_.push_back({file_, 0, "group " + std::to_string(group) +
                                               " has no row that can be drawn: its slot stays empty"});
}

// Returns whether the row may be drawn. False does not always mean a problem was recorded: retired
// rows and rows with chance 0 are left out silently.
bool MissionTable::CheckRow(const Book& book, int position, int line) {
    auto problem = [&](std::string message) {
        problems_.push_back({file_, line, std::move(message)});
        return false;
    };
    // GetBook finds rows by position alone, so an id that differs from its position would lead to
    // another row.
    if (book.MISSION_ID != position)
        return problem("MISSION_ID " + std::to_string(book.MISSION_ID) + " on row " + std::to_string(position) +
                       ": ids count the rows from 1");
    if (Retired(position)) return false;
    if (book.LIST_ORDER < 1) return problem("LIST_ORDER is missing");
    if (book.MISSION_NUM < 1) return problem("MISSION_NUM is missing");
    if (book.etype == MISSION_TYPE::NONE) return problem("MISSION_TYPE '" + book.MISSION_TYPE + "' is not a mission kind");
    if (!MissionTypeIsReported(book.etype) && book.etype != MISSION_TYPE::MISSION_CLEAR)
        return problem("MISSION_TYPE " + book.MISSION_TYPE + " is never reported, so the mission could not progress");
    const bool clearGroup = book.LIST_ORDER == kClearSlotGroup;
    // The comparison refuses both mistakes: a MISSION_CLEAR row in groups 1 to 5, and another kind
    // in group 6.
    if (clearGroup != (book.etype == MISSION_TYPE::MISSION_CLEAR))
        return problem("MISSION_CLEAR missions, and only they, belong to group " + std::to_string(kClearSlotGroup));
    // The sixth mission cannot ask for more clears than there are other missions, so 5 passes and
    // 6 is refused.
    if (clearGroup && book.MISSION_NUM > kTaskSlots)
        return problem("MISSION_NUM " + std::to_string(book.MISSION_NUM) + " is more than the " +
                       std::to_string(kTaskSlots) + " missions a day has");
    if (book.ereward == MISSION_REWARD_TYPE::NONE)
        return problem("REWARD_TYPE '" + book.REWARD_TYPE + "' is not a reward kind");
    if (book.REWARD_NUM < 1) return problem("REWARD_NUM is missing");
    if (book.MISSION_TEXT.empty()) return problem("MISSION_TEXT is empty");
    // A chance of 0 keeps a row in the table without drawing it.
    return book.MISSION_CHANCE > 0;
}

const DailyMissionBook& MissionTable::GetBook(int id) const {
    if (id < 1 || id > MAX_BOOK_CNT()) return EmptyBook();
    return books_[static_cast<std::size_t>(id - 1)];
}

bool MissionTable::Drawable(int id) const {
    return id >= 1 && id <= MAX_BOOK_CNT() && drawable_[static_cast<std::size_t>(id - 1)];
}

const std::vector<int>& MissionTable::Group(int group) const {
    if (group < 1 || group > kGroups) return NoRows();
    return groups_[static_cast<std::size_t>(group - 1)];
}

int MissionTable::GroupChance(int group) const {
    int sum = 0;
    // Chances of 300 and 200 give 500; nothing here requires a group to add up to kChanceTotal.
    for (int id : Group(group)) sum += GetBook(id).MISSION_CHANCE;
    return sum;
}

}  // namespace crumb
