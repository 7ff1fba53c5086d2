#include "tools/levelcheck/LevelCheck.h"

#include "level/LevelLoader.h"
#include "level/TileVocabulary.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace crumb {
namespace {

// The portrait screen shows at most nine cells across and down.
constexpr int kLargestSide = 9;
// Indexed by colour number, 1 to 6. ReportRuns and CheckTarget rule out 0 before they look a word
// up.
constexpr std::array<std::string_view, 7> kColourWords{"", "blue", "green", "orange", "purple", "red", "yellow"};

struct Target {
    int slot;
    TARGET_TYPE type;
    int amount;
    int colour;
};

std::array<Target, 4> TargetsOf(const LevelLoader& l) {
    return {Target{1, l.target1Type, l.target1Amount, l.target1Color},
            Target{2, l.target2Type, l.target2Amount, l.target2Color},
            Target{3, l.target3Type, l.target3Amount, l.target3Color},
            Target{4, l.target4Type, l.target4Amount, l.target4Color}};
}

bool HasTarget(const LevelLoader& l, TARGET_TYPE type) {
    const auto targets = TargetsOf(l);
    return std::any_of(targets.begin(), targets.end(), [&](const Target& t) { return t.type == type; });
}

bool AnyTickets(const std::vector<int>& weights) {
    return std::any_of(weights.begin(), weights.end(), [](int w) { return w > 0; });
}

// The colour a laid-out piece matches with, or 0 for pieces that never line
// up by themselves: placeholders, rainbows, obstacles, collectibles.
int FixedColour(ITEM_TYPE type) {
    // The numeric values carry the colour, so renumbering ITEM_TYPE breaks these ranges. From 3 to
    // 26 each colour owns four values in a row: 3 to 6 give 1, 7 to 10 give 2, and 26 gives 27 / 4
    // = 6. The other two ranges hold one value per colour, so 48 and 29 both give 1.
    const int v = static_cast<int>(type);
    if (v >= 3 && v <= 26) return (v + 1) / 4;
    if (v >= 48 && v <= 53) return v - 47;
    if (v >= 29 && v <= 34) return v - 28;
    return 0;
}

// The chance that three cookies drawn one after another share a colour.
double ChanceThreeShareAColour(const std::vector<int>& weights) {
    double total = 0.0;
    for (int w : weights) total += std::max(w, 0);
    double same = 0.0;
    for (int w : weights) {
        const double p = std::max(w, 0) / total;
        same += p * p * p;
    }
    return same;
}

// Refills line up by themselves; the more often, the longer cascades run. On
// a 9 x 9 board two colours (a quarter of all lines alike at best) cascade
// for hours, and three of equal weight (one in nine) ran past 200 waves in
// two games of three; four of equal weight (one in sixteen) never did, and
// the shipped levels use four to six.
constexpr double kMostChanceOfThreeAlike = 1.0 / 16.0 + 1e-9;

// Decides whether a laid-out piece counts: ColourAt, LaidOut and LaidOutWaffleLayers pass over
// cells that fail this, and CheckPiecesRestOnTiles reports pieces on them.
bool HoldsPieces(TILE_TYPE tile) { return tile == TILE_TYPE::LIGHT_TILE || tile == TILE_TYPE::DARD_TILE; }

class LevelRules {
public:
    // Keeps references only, so the level and the file name must outlive the object.
    LevelRules(const LevelLoader& level, const std::string& file) : l_(level), file_(file) {}

    std::vector<std::string> Run() {
        CheckSize();
        CheckASwapCanLineUp();
        CheckPiecesRestOnTiles();
        CheckFixedLines();
        CheckDraws();
        CheckMarkers();
        CheckTargets();
        CheckMovesAndStars();
        return std::move(problems_);
    }

private:
    template <class... Args>
    void Problem(fmt::format_string<Args...> format, Args&&... args) {
        problems_.push_back(file_ + ": " + fmt::format(format, std::forward<Args>(args)...));
    }

    // Row by row: on a board 9 wide, row 2, column 3 is cell 2 * 9 + 3 = 21.
    int Cell(int i, int j) const { return i * l_.column + j; }

    void CheckSize() {
        if (l_.column > kLargestSide || l_.row > kLargestSide)
            Problem("the board is {} x {}; at most {} x {} fits the screen", l_.column, l_.row, kLargestSide,
                    kLargestSide);
    }

    bool Holds(int i, int j) const {
        return i >= 0 && j >= 0 && i < l_.row && j < l_.column && HoldsPieces(l_.tileLayerData[Cell(i, j)]);
    }

    // A swap lines three up only by bringing a piece in from beside the
    // line: the board needs three cells in a line and a fourth next to one of
    // them. Without, it waits for a swap for ever (1 x 1, 2 x 2, 1 x 3) and
    // reshuffles a board without moves in vain.
    void CheckASwapCanLineUp() {
        if (l_.tileLayerData.size() != static_cast<std::size_t>(l_.column) * static_cast<std::size_t>(l_.row)) return;
        for (int i = 0; i < l_.row; ++i)
            for (int j = 0; j < l_.column; ++j)
                if (LineWithANeighbour(i, j, 0, 1) || LineWithANeighbour(i, j, 1, 0)) return;
        Problem("no swap can ever line up three pieces: no three cells that hold pieces stand in a line with a "
                "fourth beside them");
    }

    // Cells (i, j), (i + di, j + dj), (i + 2di, j + 2dj) hold pieces and a
    // cell beside them does too.
    bool LineWithANeighbour(int i, int j, int di, int dj) const {
        for (int k = 0; k < 3; ++k)
            if (!Holds(i + k * di, j + k * dj)) return false;
        if (Holds(i - di, j - dj) || Holds(i + 3 * di, j + 3 * dj)) return true;
        for (int k = 0; k < 3; ++k)
            if (Holds(i + k * di + dj, j + k * dj + di) || Holds(i + k * di - dj, j + k * dj - di)) return true;
        return false;
    }

    void CheckPiecesRestOnTiles() {
        // Both layers are read with the same index, so the tile layer must be at least as long as
        // the item layer.
        for (std::size_t cell = 0; cell < l_.itemLayerData.size(); ++cell)
            if (l_.itemLayerData[cell] != ITEM_TYPE::NONE && !HoldsPieces(l_.tileLayerData[cell]))
                Problem("cell {} (row {}, column {}) has a piece ({}) but no tile it can rest on", cell,
                        cell / l_.column, cell % l_.column, ItemTileName(l_.itemLayerData[cell]));
    }

    // The colour of the laid-out piece the board places in the cell.
    int ColourAt(int i, int j) const {
        // A piece on a tile that cannot hold it gives 0 and so breaks a line of equal colours.
        const int cell = Cell(i, j);
        return HoldsPieces(l_.tileLayerData[cell]) ? FixedColour(l_.itemLayerData[cell]) : 0;
    }

    // Random pieces are recoloured out of lines when the board starts; fixed
    // ones never are, so three in a line would break before the first move
    // (or never let the start settle).
    void CheckFixedLines() {
        for (int i = 0; i < l_.row; ++i) ReportRuns(l_.column, [&](int k) { return ColourAt(i, k); }, "row", i, "columns");
        for (int j = 0; j < l_.column; ++j) ReportRuns(l_.row, [&](int k) { return ColourAt(k, j); }, "column", j, "rows");
    }

    template <class ColourOf>
    void ReportRuns(int length, ColourOf colourOf, const char* line, int index, const char* along) {
        // Walks the line once, with start at the first cell of the current run. k goes one past
        // the last cell so that a run touching the edge is closed too. For the colours 0 2 2 2, k
        // = 1 closes the run of 0 and moves start to 1; k = 4 closes the next with 4 - 1 = 3
        // cells, reported as 1 to 3. Runs of colour 0 are passed over whatever their length.
        int start = 0;
        for (int k = 1; k <= length; ++k) {
            if (k < length && colourOf(k) == colourOf(start)) continue;
            if (colourOf(start) != 0 && k - start >= 3)
                Problem("{} {}, {} {} to {}: {} fixed {} pieces stand in a line", line, index, along, start, k - 1,
                        k - start, kColourWords[colourOf(start)]);
            start = k;
        }
    }

    void CheckDraws() {
        if (!AnyTickets(l_.cookieWeight))
            Problem("no cookie colour can be drawn: 'cookies' must enable a colour whose weight is above 0");
        else if (const double same = ChanceThreeShareAColour(l_.cookieWeight); same > kMostChanceOfThreeAlike)
            Problem("new pieces line up by themselves too often: {:.1f}% of lines of three drawn share a colour, "
                    "more than the {:.1f}% of four colours of equal weight, so cascades may never end: enable more "
                    "colours or even out 'cookies_weight'",
                    same * 100, kMostChanceOfThreeAlike * 100);
        const bool drawsGingerbread = HasTarget(l_, TARGET_TYPE::GINGERBREAD) ||
                                      std::find(l_.itemLayerData.begin(), l_.itemLayerData.end(),
                                                ITEM_TYPE::GINGERBREAD_RANDOM) != l_.itemLayerData.end();
        if (drawsGingerbread && !AnyTickets(l_.gingerbreadWeight))
            Problem("gingerbread men appear but no gingerbread colour can be drawn: 'gingerbread' must enable a "
                    "colour whose weight in 'gingerbread_weight' is above 0");
    }

    void CheckMarkers() {
        CheckColumns("gingerbread_generate_marker", l_.gingerbreadMarkers);
        CheckColumns("collectible_collect_marker", l_.collectibleCollectColumnMarkers);
        CheckColumns("collectible_generate_marker", l_.collectibleGenerateMarkers);
        // These are cell indexes over the whole board, not columns: a 9 x 9 board accepts 0 to 80.
        for (int cell : l_.collectibleCollectNodeMarkers)
            if (cell < 0 || cell >= l_.column * l_.row)
                Problem("'collectible_collect_node_marker' names cell {}, outside the {} cells of the board", cell,
                        l_.column * l_.row);
    }

    void CheckColumns(const char* key, const std::vector<int>& columns) {
        for (int column : columns)
            if (column < 0 || column >= l_.column)
                Problem("'{}' names column {}, outside the board's columns 0 to {}", key, column, l_.column - 1);
    }

    void CheckTargets() {
        bool anyTarget = false;
        for (const Target& t : TargetsOf(l_)) {
            // A slot with a kind counts even if CheckTarget objects to it, so the line after the
            // loop appears only when all four slots are NONE.
            anyTarget = anyTarget || t.type != TARGET_TYPE::NONE;
            CheckTarget(t);
        }
        if (!anyTarget) Problem("no target is set, so the level is won by the first move");
    }

    void CheckTarget(const Target& t) {
        switch (t.type) {
            case TARGET_TYPE::NONE:
                if (t.amount != 0)
                    Problem("target_{}: an amount of {} for no known target kind can never be reached", t.slot,
                            t.amount);
                break;
            case TARGET_TYPE::SCORE:
                if (t.amount != 0)
                    Problem("target_{}: a score target is never counted down, so an amount of {} can never be reached",
                            t.slot, t.amount);
                break;
            case TARGET_TYPE::COOKIE:
                if (t.colour < 1 || t.colour > 6)
                    Problem("target_{}: a cookie target needs a colour from 1 to 6, got {}", t.slot, t.colour);
                else if (std::find(l_.usingColors.begin(), l_.usingColors.end(), t.colour) == l_.usingColors.end())
                    Problem("target_{}: {} cookies never drop in, 'cookies' does not enable colour {}", t.slot,
                            kColourWords[t.colour], t.colour);
                break;
            case TARGET_TYPE::COLLECTIBLE:
                if (t.colour < 1 || t.colour > 20)
                    Problem("target_{}: a collectible target needs a kind from 1 to 20, got {}", t.slot, t.colour);
                if (l_.collectibleCollectColumnMarkers.empty() && l_.collectibleCollectNodeMarkers.empty())
                    Problem("target_{}: collectibles have no exit: set 'collectible_collect_marker' or "
                            "'collectible_collect_node_marker'",
                            t.slot);
                break;
            case TARGET_TYPE::GINGERBREAD:
                if ((l_.gingerbreadMarkers.empty() || l_.maxGingerbread < 1) && !LaysOutGingerbread())
                    Problem("target_{}: no gingerbread man is laid out and none can appear (needs "
                            "'gingerbread_generate_marker' and 'gingerbread_max_on_board' above 0)",
                            t.slot);
                // The board creates no gingerbread man without a marker column;
                // a target that counts them wants new ones to appear.
                else if (l_.gingerbreadMarkers.empty())
                    Problem("target_{}: gingerbread men have no column to appear in: set "
                            "'gingerbread_generate_marker'",
                            t.slot);
                break;
            case TARGET_TYPE::WAFFLE: CheckLaidOut(t, "waffle layers", LaidOutWaffleLayers()); break;
            case TARGET_TYPE::CAGE: CheckLaidOut(t, "cages", LaidOut([](ITEM_TYPE) { return 0; }, true)); break;
            case TARGET_TYPE::CHOCOLATE: CheckLaidOut(t, "chocolate layers", LaidOut(ChocolateLayers)); break;
            case TARGET_TYPE::ROCK_CANDY: CheckLaidOut(t, "rock candies", LaidOut(IsRockCandy)); break;
            default: break;
        }
    }

    // Waffles, cages, chocolate and rock candy never enter a board after it
    // is laid out, so a target can ask for at most what is there.
    void CheckLaidOut(const Target& t, const char* what, int available) {
        if (t.amount > available)
            Problem("target_{}: asks for {} {} but the board lays out {}", t.slot, t.amount, what, available);
    }

    static int ChocolateLayers(ITEM_TYPE type) {
        const int v = static_cast<int>(type);
        // The values 35 to 40 stand for 1 to 6 layers. With the pieces 36 and 38 on the board
        // LaidOut adds 2 + 4 = 6, so a target of 6 passes and one of 7 is reported.
        return v >= 35 && v <= 40 ? v - 34 : 0;
    }

    static int IsRockCandy(ITEM_TYPE type) {
        const int v = static_cast<int>(type);
        return v >= 41 && v <= 47 ? 1 : 0;
    }

    // The sum of `count` over the pieces the board places, plus one per cage
    // when `cages` is set.
    template <class Count>
    int LaidOut(Count count, bool cages = false) const {
        int total = 0;
        for (std::size_t cell = 0; cell < l_.itemLayerData.size(); ++cell) {
            if (!HoldsPieces(l_.tileLayerData[cell])) continue;
            total += count(l_.itemLayerData[cell]);
            if (cages && l_.cageLayerData[cell] == CAGE_TYPE::CAGE_1) ++total;
        }
        return total;
    }

    int LaidOutWaffleLayers() const {
        int total = 0;
        // The numeric value of the waffle type is taken as its number of layers, so a cell of
        // value 2 adds 2.
        for (std::size_t cell = 0; cell < l_.waffleLayerData.size(); ++cell)
            if (HoldsPieces(l_.tileLayerData[cell])) total += static_cast<int>(l_.waffleLayerData[cell]);
        return total;
    }

    bool LaysOutGingerbread() const {
        // Tests the random man and the coloured ones as one range, so they must stay side by side
        // in ITEM_TYPE. The tile is not looked at here; CheckPiecesRestOnTiles reports a man
        // without one.
        return std::any_of(l_.itemLayerData.begin(), l_.itemLayerData.end(), [](ITEM_TYPE type) {
            const int v = static_cast<int>(type);
            return v >= static_cast<int>(ITEM_TYPE::GINGERBREAD_RANDOM) && v <= static_cast<int>(ITEM_TYPE::GINGERBREAD_6);
        });
    }

    void CheckMovesAndStars() {
        if (l_.moves < 1) Problem("'moves' is {}; the level needs at least one move", l_.moves);
        if (l_.score1Star < 1 || l_.score1Star >= l_.score2Star || l_.score2Star >= l_.score3Star)
            Problem("star scores {}, {}, {} must be above 0 and rise from one star to three", l_.score1Star,
                    l_.score2Star, l_.score3Star);
        // No game could score more than every cell broken in each of a few
        // cascade waves on every move, and again in the bonus for every move
        // left. The star scores are measured from bot games; this catches
        // one that was typed, or kept from other per-piece scores.
        constexpr std::int64_t kWaves = 4;
        const std::int64_t cells = PieceCells();
        const std::int64_t most = l_.moves * cells * (kScorePerPiece * kWaves * (kWaves + 1) / 2 + kBonusPerPiece);
        if (l_.moves >= 1 && l_.score3Star > most)
            Problem("the three-star score {} cannot be reached: {} moves on {} cells score at most {}", l_.score3Star,
                    l_.moves, cells, most);
    }

    // The per-piece scores of the shipped settings, during play and in the bonus.
    static constexpr std::int64_t kScorePerPiece = 20, kBonusPerPiece = 40;

    std::int64_t PieceCells() const {
        return std::count_if(l_.tileLayerData.begin(), l_.tileLayerData.end(), HoldsPieces);
    }

    const LevelLoader& l_;
    const std::string& file_;
    std::vector<std::string> problems_;
};

// Level files in level order; anything else in the folder (the tileset,
// notes) is not a level.
std::vector<std::pair<int, std::filesystem::path>> LevelFiles(const std::filesystem::path& folder) {
    std::vector<std::pair<int, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto& path = entry.path();
        if (path.extension() != ".json" || !entry.is_regular_file()) continue;
        const std::string stem = path.stem().string();
        int number = 0;
        const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
        // The whole stem has to be a number above 0: 12.json is taken, 12b.json leaves a letter
        // unread, and 0.json fails the last test. A number too large for an int comes back as an
        // error.
        if (error == std::errc{} && end == stem.data() + stem.size() && number > 0) files.emplace_back(number, path);
    }
    // Pairs compare by number first, so 2 comes before 10, which an order by name would reverse.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> CheckLoadedLevel(const LevelLoader& level, const std::string& file) {
    return LevelRules(level, file).Run();
}

FolderReport CheckLevelFolder(const std::filesystem::path& folder) {
    FolderReport report;
    LevelLoader loader;
    for (const auto& [number, path] : LevelFiles(folder)) {
        ++report.files;
        const std::string file = path.string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // LoadLevelText gets only the name and the text, so the number is set by hand before each
        // load.
        loader.level = number;
        if (!loader.LoadLevelText(file, text.str())) {
            report.problems.push_back(loader.LastError());
            continue;  // what follows the defect was not read
        }
        for (const auto& warning : loader.LastWarnings()) report.problems.push_back(warning);
        for (auto& problem : CheckLoadedLevel(loader, file)) report.problems.push_back(std::move(problem));
    }
    return report;
}

}  // namespace crumb
