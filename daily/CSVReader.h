#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// A defect in a table, with where it is: "dailymission.csv:12: ...".
struct CsvProblem {
    std::string file;
    int line = 0;  // 1-based; 0 for the table as a whole
    std::string message;

    std::string Text() const;
};

// One data row: its cells in column order and the line it starts on. A row
// with a defect keeps its place, marked, so the rows after it keep their
// positions; its cells are not to be read.
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
    bool defective = false;
};

// A design table read from comma-separated text: the header's column names
// and the data rows below it, every cell kept as text. Cells are typed only
// when a record asks for them, so a text column holding "007" stays "007".
struct CsvTable {
    std::string file;
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
    std::vector<CsvProblem> problems;

    // The header position of `name`, compared ignoring case; -1 when absent.
    int Column(std::string_view name) const;
};

// Reads `text` in one pass. Cells are separated by commas; a cell in double
// quotes may hold commas and line breaks, and a doubled quote ("") inside it
// stands for one quote. Lines end at CR LF, LF CR, LF or CR. In every cell
// the two characters backslash and n become a line break and any other
// backslash is dropped; white space around a cell is trimmed. The line at
// `headerIndex` (0-based, blank lines not counted) names the columns; the
// lines before it are skipped, and blank lines are skipped everywhere.
//
// A defect never stops the read: an unclosed quote, a quote inside an
// unquoted cell, text after a closing quote, or more cells than the header has
// columns is reported with its line, and that row is marked defective. A row
// with fewer cells leaves its last columns empty. Without a good header there
// are no rows.
CsvTable ReadCsv(std::string_view text, std::string file, int headerIndex = 0);

// A whole number read from a cell, with its bounds checked: decimal digits
// with an optional sign, nothing else.
struct CsvNumber {
    bool ok = false;
    std::int64_t value = 0;
};
CsvNumber ParseCsvInteger(std::string_view cell, std::int64_t low, std::int64_t high);

// The columns of a record type: how each named column fills one field of T.
// A filler returns an empty text on success or what is wrong with the cell.
template <typename T>
struct CsvField {
    std::string_view name;
    std::function<std::string(T&, std::string_view)> fill;
};

// A field filler for a whole-number field in [low, high]; an empty cell
// leaves the field as it is.
template <typename T, typename Number>
CsvField<T> CsvIntegerField(std::string_view name, Number T::*field,
                            std::int64_t low = std::numeric_limits<Number>::min(),
                            std::int64_t high = std::numeric_limits<Number>::max()) {
    return {name, [field, low, high](T& record, std::string_view cell) -> std::string {
                if (cell.empty()) return {};
                const auto number = ParseCsvInteger(cell, low, high);
                if (!number.ok)
                    return "'" + std::string(cell) + "' is not a whole number from " + std::to_string(low) +
                           " to " + std::to_string(high);
                record.*field = static_cast<Number>(number.value);
                return {};
            }};
}

template <typename T>
CsvField<T> CsvTextField(std::string_view name, std::string T::*field) {
    return {name, [field](T& record, std::string_view cell) -> std::string {
                record.*field = std::string(cell);
                return {};
            }};
}

// The records of `table`, one per good row in order (defective rows are
// passed over); `rowsKept`, when given,
// receives the index in `table.rows` of each record's row. A cell that does
// not fit its field is a problem added to `table.problems` with the row's
// line, and that row is left out. Columns no field names are ignored; a field
// whose column is missing keeps its default in every record and is reported
// once.
template <typename T>
std::vector<T> MakeList(CsvTable& table, const std::vector<CsvField<T>>& fields,
                        std::vector<std::size_t>* rowsKept = nullptr) {
    std::vector<int> columns;
    for (const auto& field : fields) {
        columns.push_back(table.Column(field.name));
        if (columns.back() < 0)
            table.problems.push_back({table.file, 0, "no column named " + std::string(field.name)});
    }
    std::vector<T> records;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        if (row.defective) continue;
        T record{};
        bool good = true;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const int column = columns[f];
            if (column < 0 || column >= static_cast<int>(row.cells.size())) continue;
            const std::string problem = fields[f].fill(record, row.cells[static_cast<std::size_t>(column)]);
            if (!problem.empty()) {
                table.problems.push_back({table.file, row.line, std::string(fields[f].name) + ": " + problem});
                good = false;
            }
        }
        if (!good) continue;
        records.push_back(std::move(record));
        if (rowsKept) rowsKept->push_back(r);
    }
    return records;
}

}  // namespace crumb
