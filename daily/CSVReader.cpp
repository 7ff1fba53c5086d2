/*
 * Turns comma-separated text into a header and rows of text cells, and checks whole numbers for
 * the code that types those cells later. ReadCsv runs a CsvScanner once over the text: Step feeds
 * characters through a state machine into cell_, EndCell moves that into cells_, and EndRow passes
 * the row to TakeRow, which skips it, makes it the header or stores it. Defects become entries in
 * the table's problem list and mark their row, and scanning goes on with the next line.
 */
#include "daily/CSVReader.h"

#include <charconv>

namespace crumb {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The reader's one pass: a small state machine over the characters, building
// the current cell and row and handing finished rows to the table.
class CsvScanner {
public:
    CsvScanner(std::string_view text, CsvTable& table, int headerIndex)
        : text_(text), table_(table), headerIndex_(headerIndex) {}

    void Run() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte order mark from a spreadsheet
        rowLine_ = line_;
        while (pos_ < text_.size()) Step();
        // Text that ends inside quotes is reported at the line where the quote opened, since the
        // end of the text may be far below the mistake.
        if (state_ == State::Quoted) {
            Problem(quoteLine_, "the quote opened here is never closed");
            bad_ = true;
        }
        // Finishes a last line that has no line break. After a closing line break the row is blank
        // here, so nothing is added.
        EndRow();
    }

private:
    enum class State { CellStart, Unquoted, Quoted, AfterQuote, SkipToLineEnd };

    // One character (or line break) of input.
    void Step() {
        const char c = text_[pos_];
        // Line breaks are handled before the state is looked at, because they end a skipped line
        // and count lines inside quotes too.
        if (c == '\r' || c == '\n') {
            LineBreak();
            return;
        }
        ++pos_;
        switch (state_) {
        case State::CellStart:
            if (c == ' ' || c == '\t') return;
            if (c == ',') return EndCell();
            if (c == '"') {
                state_ = State::Quoted;
                // Remembers that a cell was opened, so a line holding just "" is a row with one
                // empty cell and not a blank line.
                quoted_ = true;
                quoteLine_ = line_;
                return;
            }
            state_ = State::Unquoted;
            Plain(c);
            return;
        case State::Unquoted:
            if (c == ',') return EndCell();
            if (c == '"') return Defect("a quote inside a cell that does not start with one");
            Plain(c);
            return;
        case State::Quoted:
            if (c == '"') {
                // pos_ is already past the first quote, so this looks at the character after it:
                // a""b inside quotes gives a"b, while a single quote closes the cell.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    ++pos_;
                    cell_.push_back('"');
                } else {
                    state_ = State::AfterQuote;
                }
                return;
            }
            Plain(c);
            return;
        case State::AfterQuote:
            if (c == ',') return EndCell();
            if (c == ' ' || c == '\t') return;
            return Defect("text after the closing quote of a cell");
        case State::SkipToLineEnd:
            return;
        }
    }

    // A character of a cell's text: backslash n is a line break, any other
    // backslash is dropped.
    void Plain(char c) {
        // A backslash does not shield a quote after it: in "a\" the backslash is dropped and the
        // quote then closes the cell.
        if (c != '\\') {
            cell_.push_back(c);
            return;
        }
        if (pos_ < text_.size() && text_[pos_] == 'n') {
            ++pos_;
            cell_.push_back('\n');
        }
    }

    // CR LF, LF CR, LF and CR each end one line.
    void LineBreak() {
        const char first = text_[pos_++];
        if (pos_ < text_.size()) {
            const char second = text_[pos_];
            if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r')) ++pos_;
        }
        ++line_;
        // Inside quotes the break becomes one \n whatever its form, and rowLine_ stays at the line
        // where the row began.
        if (state_ == State::Quoted) {
            cell_.push_back('\n');
            return;
        }
        EndRow();
        rowLine_ = line_;
    }

    void EndCell() {
        // Trimming applies to quoted text as well, so " a " in quotes is stored as a.
        cells_.emplace_back(Trimmed(cell_));
        cell_.clear();
        quoted_ = false;
        state_ = State::CellStart;
    }

    void EndRow() {
        // Worked out before EndCell, which adds a cell and resets quoted_. A line of spaces is
        // blank; a lone comma is not, as it has already put one cell in cells_.
        const bool blank = cells_.empty() && !quoted_ && Trimmed(cell_).empty() && !bad_;
        if (state_ != State::SkipToLineEnd) EndCell();
        if (!blank) TakeRow();
        cells_.clear();
        cell_.clear();
        quoted_ = false;
        bad_ = false;
        state_ = State::CellStart;
    }

    void TakeRow() {
        // Blank lines do not reach this count. With headerIndex 1, the first row is passed over (0
        // < 1) and the second becomes the header.
        if (rowsSeen_++ < headerIndex_) return;
        if (!headerTaken_) {
            headerTaken_ = true;
            headerGood_ = !bad_;
            if (headerGood_) table_.header = std::move(cells_);
            return;
        }
        // Without column names no row can be read; the header's defect says why.
        if (!headerGood_) return;
        if (!bad_ && cells_.size() > table_.header.size()) {
            Problem(rowLine_, std::to_string(cells_.size()) + " cells, but the header names " +
                                  std::to_string(table_.header.size()) + " columns");
            bad_ = true;
        }
        // The row is stored without cells but keeps its index, so the rows after it do not shift.
        if (bad_) cells_.clear();
        table_.rows.push_back({rowLine_, std::move(cells_), bad_});
    }

    // The row is left out; the rest of its line is passed over.
    void Defect(const std::string& message) {
        Problem(line_, message);
        bad_ = true;
        state_ = State::SkipToLineEnd;
    }

    void Problem(int line, std::string message) { table_.problems.push_back({table_.file, line, std::move(message)}); }

    std::string_view text_;
    CsvTable& table_;
    int headerIndex_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int rowLine_ = 1;
    int quoteLine_ = 1;
    State state_ = State::CellStart;
    std::string cell_;
    bool quoted_ = false;
    bool bad_ = false;
    std::vector<std::string> cells_;
    int rowsSeen_ = 0;
    bool headerTaken_ = false;
    bool headerGood_ = false;
};

}  // namespace

std::string CsvProblem::Text() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

int CsvTable::Column(std::string_view name) const {
    // When two columns share a name, the first one is used.
    for (std::size_t i = 0; i < header.size(); ++i)
        if (SameIgnoringCase(header[i], name)) return static_cast<int>(i);
    return -1;
}

CsvTable ReadCsv(std::string_view text, std::string file, int headerIndex) {
    CsvTable table;
    table.file = std::move(file);
    CsvScanner(text, table, headerIndex).Run();
    return table;
}

CsvNumber ParseCsvInteger(std::string_view cell, std::int64_t low, std::int64_t high) {
    // std::from_chars takes a minus but no plus, so the plus is removed by hand. Without the check
    // for a minus behind it, "+-5" would be read as -5.
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);
        if (!cell.empty() && cell.front() == '-') return {};
    }
    if (cell.empty() || cell.front() == '+') return {};
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The end check refuses trailing text such as "12x"; the error check covers cells without
    // digits and numbers too large for 64 bits.
    if (error != std::errc{} || end != cell.data() + cell.size()) return {};
    if (value < low || value > high) return {};
    return {true, value};
}

}  // namespace crumb
