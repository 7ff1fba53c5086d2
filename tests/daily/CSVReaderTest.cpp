/*
 * Checks ReadCsv, which turns a text into a header and rows that know their line numbers, and the
 * helpers that turn those rows into typed values and records. The parsing tests are tables of
 * cases run through one loop, comparing the header, the sound rows, the defective rows and the
 * problem texts separately, so that a defect has to show up in the right place. The record tests
 * bind columns to struct members by name; there MakeList adds its own problems to the table the
 * reader has already filled.
 */
#include "daily/CSVReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace crumb {
namespace {

using ::testing::ElementsAre;
using Cells = std::vector<std::string>;

struct RowSeen {
    int line;
    Cells cells;
    friend bool operator==(const RowSeen&, const RowSeen&) = default;
};

// The rows that read well.
std::vector<RowSeen> Rows(const CsvTable& table) {
    std::vector<RowSeen> rows;
    for (const auto& row : table.rows)
        if (!row.defective) rows.push_back({row.line, row.cells});
    return rows;
}

// The rows that Rows leaves out. A defective row stays in table.rows at its own place, so the two
// lists together account for the whole table.
std::vector<int> DefectiveLines(const CsvTable& table) {
    std::vector<int> lines;
    for (const auto& row : table.rows)
        if (row.defective) lines.push_back(row.line);
    return lines;
}

// Keeps the order in which the problems were recorded, which the comparisons below depend on.
std::vector<std::string> Problems(const CsvTable& table) {
    std::vector<std::string> texts;
    for (const auto& problem : table.problems) texts.push_back(problem.Text());
    return texts;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RowSeen. The brackets make empty cells and stray spaces visible when a comparison fails.
void PrintTo(const RowSeen& row, std::ostream* out) {
    *out << "line " << row.line << ":";
    for (const auto& cell : row.cells) *out << " [" << cell << "]";
}

TEST(CsvReader, SplitsCellsAndLines) {
    struct Case {
        const char* name;
        std::string text;
        Cells header;
        std::vector<RowSeen> rows;
    };
    const std::vector<Case> cases = {
        {"backslash n is a line break, numbers stay text",
         "A,B,C,D\n1,2,\"Collect 10\\nblue cookies\",BLUE",
         {"A", "B", "C", "D"},
         {{2, {"1", "2", "Collect 10\nblue cookies", "BLUE"}}}},
        {"a quoted comma", "A,B\n\"a,b\",c", {"A", "B"}, {{2, {"a,b", "c"}}}},
        {"a doubled quote", "A,B\n\"say \"\"hi\"\"\",x", {"A", "B"}, {{2, {"say \"hi\"", "x"}}}},
        {"every line ending", "A,B\r\n1,2\r3,4\n\r5,6\n7,8", {"A", "B"},
         {{2, {"1", "2"}}, {3, {"3", "4"}}, {4, {"5", "6"}}, {5, {"7", "8"}}}},
        {"a quoted line break spans lines", "A,B\n\"x\ny\",1\n2,3", {"A", "B"},
         {{2, {"x\ny", "1"}}, {4, {"2", "3"}}}},
        {"blank lines and a trailing break make no rows", "A,B\n\n1,2\n   \n", {"A", "B"}, {{3, {"1", "2"}}}},
        {"spaces around cells and quotes", " A , B \n  \"  q \" , 7 ", {"A", "B"}, {{2, {"q", "7"}}}},
        {"fewer cells than columns", "A,B,C\n1", {"A", "B", "C"}, {{2, {"1"}}}},
        {"empty cells are kept", "A,B,C\n,,\n\"\",x", {"A", "B", "C"}, {{2, {"", "", ""}}, {3, {"", "x"}}}},
        {"leading zeros are kept", "ID\n007", {"ID"}, {{2, {"007"}}}},
        {"a byte order mark is not part of the first name", "\xEF\xBB\xBF" "A,B\n1,2", {"A", "B"},
         {{2, {"1", "2"}}}},
        {"nothing at all", "", {}, {}},
    };
    for (const auto& c : cases) {
        const auto table = ReadCsv(c.text, "t.csv");
        EXPECT_EQ(table.header, c.header) << c.name;
        EXPECT_EQ(Rows(table), c.rows) << c.name;
        EXPECT_THAT(Problems(table), ::testing::IsEmpty()) << c.name;
    }
}

TEST(CsvReader, ReportsDefectsByFileAndLineAndReadsOn) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> problems;
        std::vector<RowSeen> rows;
        std::vector<int> defective;  // lines of the rows kept in place, marked
    };
    const std::vector<Case> cases = {
        {"an unclosed quote", "A,B\n1,2\n3,\"open\n4,5",
         {"t.csv:3: the quote opened here is never closed"}, {{2, {"1", "2"}}}, {3}},
        {"a quote inside an unquoted cell", "A,B\nab\"c,1\n2,3",
         {"t.csv:2: a quote inside a cell that does not start with one"}, {{3, {"2", "3"}}}, {2}},
        {"text after a closing quote", "A,B\n\"a\"b,1\n2,3",
         {"t.csv:2: text after the closing quote of a cell"}, {{3, {"2", "3"}}}, {2}},
        {"more cells than columns", "A,B\n1,2,3\n4,5",
         {"t.csv:2: 3 cells, but the header names 2 columns"}, {{3, {"4", "5"}}}, {2}},
        {"a broken header reads no rows", "A,\"B\n1,2", {"t.csv:1: the quote opened here is never closed"}, {}, {}},
        {"a defect after a quoted line break names its own line", "A,B\n\"x\ny\",1\nq\"q,2",
         {"t.csv:4: a quote inside a cell that does not start with one"}, {{2, {"x\ny", "1"}}}, {4}},
    };
    for (const auto& c : cases) {
        const auto table = ReadCsv(c.text, "t.csv");
        EXPECT_EQ(Problems(table), c.problems) << c.name;
        EXPECT_EQ(Rows(table), c.rows) << c.name;
        EXPECT_EQ(DefectiveLines(table), c.defective) << c.name;
    }
}

TEST(CsvReader, TheHeaderIndexSkipsLinesAboveIt) {
    // The header index starts at 0 and passes over blank lines: the title is 0 and "A,B" is 1,
    // although it stands on the third line. Row numbers still count the lines above, hence 4.
    const auto table = ReadCsv("Daily missions, edit with care\n\nA,B\n1,2", "t.csv", 1);
    EXPECT_THAT(table.header, ElementsAre("A", "B"));
    EXPECT_EQ(Rows(table), (std::vector<RowSeen>{{4, {"1", "2"}}}));
}

// A pattern-based split overflowed the stack on lines of a few tens of
// kilobytes and took quadratic time; one pass takes neither.
TEST(CsvReader, LongLinesReadInOnePass) {
    const std::string longText(2'000'000, 'x');
    std::string cells = "A\n\"" + longText + "\"";
    auto table = ReadCsv(cells, "t.csv");
    // Asserted, not expected, because the next line indexes the first row.
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].cells[0].size(), longText.size());

    std::string wide = "A\n";
    // Each round ends in a comma, so an empty cell follows the last one: 200,000 quoted cells plus
    // one make the 200001 in the message.
    for (int i = 0; i < 200'000; ++i) wide += "\"a,b\",";
    table = ReadCsv(wide, "t.csv");
    EXPECT_THAT(Problems(table), ElementsAre("t.csv:2: 200001 cells, but the header names 1 columns"));
}

TEST(CsvReader, IntegersAreCheckedAgainstTheirRange) {
    struct Case {
        const char* cell;
        std::int64_t low, high;
        bool ok;
        std::int64_t value;
    };
    // One sign at most, then digits and nothing else, with both bounds included. The last number
    // does not fit 64 bits, and since its range is the whole of int64_t, only an overflow check
    // can refuse it.
    const Case cases[] = {
        {"12", 0, 255, true, 12},   {"+5", 0, 255, true, 5},     {"-3", -10, 10, true, -3},
        {"007", 0, 255, true, 7},   {"255", 0, 255, true, 255},  {"256", 0, 255, false, 0},
        {"-1", 0, 255, false, 0},   {"1.5", 0, 255, false, 0},   {"1e3", 0, 9999, false, 0},
        {"0x10", 0, 255, false, 0}, {"", 0, 255, false, 0},      {"+", 0, 255, false, 0},
        {"++1", 0, 255, false, 0},  {"+-1", -5, 5, false, 0},    {"12 cookies", 0, 255, false, 0},
        {"99999999999999999999", INT64_MIN, INT64_MAX, false, 0},
    };
    for (const auto& c : cases) {
        const auto number = ParseCsvInteger(c.cell, c.low, c.high);
        EXPECT_EQ(number.ok, c.ok) << c.cell;
        if (c.ok) {
            EXPECT_EQ(number.value, c.value) << c.cell;
        }
    }
}

// The defaults are values the test texts do not contain, so a field that was never written can be
// told from one that was read.
struct Record {
    std::uint8_t id = 0;
    std::int16_t count = -1;
    std::string text = "unset";
    friend bool operator==(const Record&, const Record&) = default;
};

// ID gives no bounds, so its range is that of the uint8_t member, 0 to 255. COUNT is narrowed to 1
// to 999, well inside its int16_t.
std::vector<CsvField<Record>> RecordFields() {
    return {CsvIntegerField("ID", &Record::id), CsvIntegerField("COUNT", &Record::count, 1, 999),
            CsvTextField("TEXT", &Record::text)};
}

TEST(CsvReader, RecordsTakeTheirColumnsByNameIgnoringCase) {
    auto table = ReadCsv("text,Id,extra,count\nhello,1,x,30\n012,2,y,\n", "t.csv");
    std::vector<std::size_t> kept;
    const auto records = MakeList(table, RecordFields(), &kept);
    // An empty number keeps the field's default; a text column keeps "012" as written.
    EXPECT_THAT(records, ElementsAre(Record{1, 30, "hello"}, Record{2, -1, "012"}));
    // These are indexes into table.rows, one for each record returned.
    EXPECT_THAT(kept, ElementsAre(0u, 1u));
    EXPECT_THAT(Problems(table), ::testing::IsEmpty());
}

TEST(CsvReader, ARecordWithABadCellIsLeftOutAndReported) {
    auto table = ReadCsv("ID,COUNT\n1,5\n300,5\n3,0\n4,x7\n\"6\"x\n5,9", "t.csv");
    std::vector<std::size_t> kept;
    const auto records = MakeList(table, RecordFields(), &kept);
    EXPECT_THAT(records, ElementsAre(Record{1, 5, "unset"}, Record{5, 9, "unset"}));
    EXPECT_THAT(kept, ElementsAre(0u, 5u));
    EXPECT_THAT(Problems(table), ElementsAre("t.csv:6: text after the closing quote of a cell",
                                             "t.csv: no column named TEXT",
                                             "t.csv:3: ID: '300' is not a whole number from 0 to 255",
                                             "t.csv:4: COUNT: '0' is not a whole number from 1 to 999",
                                             "t.csv:5: COUNT: 'x7' is not a whole number from 1 to 999"));
}

}  // namespace
}  // namespace crumb
