/*
 * Turns boards drawn as text into levels, plays them on a Board, and draws the outcome as text
 * again so that a test can compare pictures. LevelFromPicture fills the tile, item, cage and
 * waffle layers; the fixture builds a Board from that level, with its recorder serving as the
 * services other than help. Ready comes first: it fills the counters, lays out the pieces and
 * starts play. Touch and Drag only queue input, which is taken once RunUntilIdle or RunFor
 * advances the clock. Picture and Destroying then read the nodes.
 */
#include "tests/board/BoardPicture.h"

#include <cstring>

namespace crumb::test {

namespace {
ITEM_TYPE Red(ItemGroup g) { return TypeOf(g, 5); }

// The legend is asked first, so a test can add characters or override a built-in one. A character
// known to neither, such as '_', ends as NONE.
ITEM_TYPE ItemOf(char ch, const std::map<char, ITEM_TYPE>& legend) {
    if (auto it = legend.find(ch); it != legend.end()) return it->second;
    switch (ch) {
    case 'b': return ITEM_TYPE::COOKIE_1;
    case 'g': return ITEM_TYPE::COOKIE_2;
    case 'o': return ITEM_TYPE::COOKIE_3;
    case 'p': return ITEM_TYPE::COOKIE_4;
    case 'r': return ITEM_TYPE::COOKIE_5;
    case 'y': return ITEM_TYPE::COOKIE_6;
    case '.': return ITEM_TYPE::COOKIE_RAMDOM;
    case 'm': return ITEM_TYPE::MARSHMALLOW;
    case '@': return ITEM_TYPE::COOKIE_RAINBOW;
    case 'k': return ITEM_TYPE::COLLECTIBLE_1;
    case 'C': return Red(ItemGroup::COLUMN_BREAKER);
    case 'R': return Red(ItemGroup::ROW_BREAKER);
    case 'B': return Red(ItemGroup::BOMB_BREAKER);
    case 'X': return Red(ItemGroup::X_BREAKER);
    default: break;
    }
    if (ch >= '1' && ch <= '6') return TypeOf(ItemGroup::CHOCOLATE, ch - '0');
    return ITEM_TYPE::NONE;
}
}  // namespace

// Not a full inverse of ItemOf: only cookies show their colour, so every rock candy comes out as
// 'K' whatever legend character made it.
char CharOf(ITEM_TYPE type) {
    switch (GroupOf(type)) {
    // The colour is the index, so 2 gives 'g' and 5 gives 'r'; it must stay within 0 to 7.
    case ItemGroup::COOKIE: return "?bgoprye"[ColorOf(type)];
    case ItemGroup::MARSHMALLOW: return 'm';
    case ItemGroup::RAINBOW: return '@';
    case ItemGroup::COLLECTIBLE: return 'k';
    case ItemGroup::COLUMN_BREAKER: return 'C';
    case ItemGroup::ROW_BREAKER: return 'R';
    case ItemGroup::BOMB_BREAKER: return 'B';
    case ItemGroup::X_BREAKER: return 'X';
    case ItemGroup::CHOCOLATE: return static_cast<char>('0' + ChocolateLayers(type));
    case ItemGroup::GINGERBREAD: return 'G';
    case ItemGroup::ROCK_CANDY: return 'K';
    default: return '_';
    }
}

BoardLevel LevelFromPicture(std::initializer_list<const char*> items, std::initializer_list<const char*> layers,
                            const std::map<char, ITEM_TYPE>& legend) {
    // Passing vectors selects the other overload; passing the lists on would call this one again
    // without end.
    return LevelFromPicture(std::vector<std::string>(items.begin(), items.end()),
                            std::vector<std::string>(layers.begin(), layers.end()), legend);
}

std::vector<std::string> Quilt(int rows, int columns) {
    std::vector<std::string> lines;
    for (int i = 0; i < rows; ++i) {
        std::string line;
        // A step right adds 2 and a step down adds 1 before the modulo, so side neighbours always
        // differ: with three columns the first rows are "bog" and "gbo".
        for (int j = 0; j < columns; ++j) line += "bgo"[(i + 2 * j) % 3];
        lines.push_back(line);
    }
    return lines;
}

// Needs at least one row. The first row sets the width, and no later row or layer line may be
// shorter.
BoardLevel LevelFromPicture(const std::vector<std::string>& items, const std::vector<std::string>& layers,
                            const std::map<char, ITEM_TYPE>& legend) {
    BoardLevel level;
    level.level = 100;
    level.row = static_cast<int>(items.size());
    level.column = static_cast<int>(items.front().size());
    level.moves = 20;
    level.usingColors = {1, 2, 3, 4, 5, 6};
    level.cookieWeight = {1, 1, 1, 1, 1, 1};
    // A score target is never counted down: the level stays open unless a test sets targets.
    level.SetTarget(1, {TARGET_TYPE::SCORE, 1, 0});
    level.score1Star = 100;
    level.score2Star = 200;
    level.score3Star = 300;
    for (const std::string& line : items)
        for (int j = 0; j < level.column; ++j) {
            const char ch = line[j];
            level.tileLayerData.push_back(ch == '#' ? TILE_TYPE::NONE
                                          : ch == ':' ? TILE_TYPE::PASS_THROUGH
                                          : (j % 2) ? TILE_TYPE::DARD_TILE
                                                    : TILE_TYPE::LIGHT_TILE);
            // Holes and pass-through cells get no item, even if the legend names their character.
            level.itemLayerData.push_back(ch == '#' || ch == ':' ? ITEM_TYPE::NONE : ItemOf(ch, legend));
        }
    level.waffleLayerData.assign(static_cast<std::size_t>(level.Cells()), WAFFLE_TYPE::NONE);
    level.cageLayerData.assign(static_cast<std::size_t>(level.Cells()), CAGE_TYPE::NONE);
    std::size_t k = 0;
    for (const std::string& line : layers)
        for (int j = 0; j < level.column; ++j, ++k) {
            // k counts cells row by row, like the item layer: in a board two wide, a 'c' opening
            // the second line lands at index 2.
            if (line[j] == 'c') level.cageLayerData[k] = CAGE_TYPE::CAGE_1;
            if (line[j] >= '1' && line[j] <= '3') level.waffleLayerData[k] = static_cast<WAFFLE_TYPE>(line[j] - '0');
        }
    return level;
}

BoardFixture::BoardFixture(BoardLevel level, BoardSettings settings, std::uint64_t seed) : random(seed) {
    BoardServices services;
    services.hud = &recorder;
    services.popups = &recorder;
    services.audio = &recorder;
    services.effects = &recorder;
    services.missions = &recorder;
    services.help = &help;
    services.results = &recorder;
    services.stocks = &recorder;
    board = std::make_unique<Board>(std::move(level), settings, random, services);
}

Board& BoardFixture::Ready() {
    board->moveLeft = board->Level().moves;
    // Slots count from 1; a chocolate target of 6 in slot 1 starts with 6 left.
    for (int slot = 1; slot <= 4; ++slot)
        board->TargetLeft(slot) = board->Level().Target(slot).amount;
    board->GenerateBoard();
    board->BeginPlay();
    return *board;
}

void BoardFixture::Touch(TouchKind kind, Vec3 world, Tick delay) {
    board->QueueTouch(BoardTouch{board->Now() + delay, kind, world});
}

// The three touches fall on successive ticks, so press, move and release are taken in order.
void BoardFixture::Drag(int i, int j, int dx, int dy) {
    const Vec3 from = Cell(i, j);
    const Vec3 to = from + Vec3{0.5f * static_cast<float>(dx), 0.5f * static_cast<float>(dy), 0.0f};
    Touch(TouchKind::Down, from, 0);
    Touch(TouchKind::Move, to, 1);
    Touch(TouchKind::Up, to, 2);
}

void BoardFixture::RunUntilIdle(float seconds) {
    const Tick end = board->Now() + static_cast<Tick>(seconds * kTicksPerSecond);
    // At least one tick, so queued input is taken.
    board->Step();
    while (board->Now() < end && !board->Idle()) {
        // A negative tick means nothing is scheduled; either way out can leave the clock short of
        // the end.
        const Tick due = board->NextDueTick();
        if (due < 0 || due > end) break;
        board->JumpAndStep();
    }
}

// Unlike RunUntilIdle, this doesn't stop early when the board goes idle; a fraction of a tick is
// dropped.
void BoardFixture::RunFor(float seconds) {
    board->RunUntilTick(board->Now() + static_cast<Tick>(seconds * kTicksPerSecond));
}

std::vector<std::string> BoardFixture::Picture() const {
    std::vector<std::string> lines;
    for (int i = 0; i < board->Rows(); ++i) {
        std::string line;
        for (int j = 0; j < board->Columns(); ++j) {
            const Node* node = board->GetNode(i, j);
            // The tile is tested before the item, so a piece on a pass-through cell is not drawn.
            if (node->tile.type == TILE_TYPE::NONE) line += '#';
            else if (node->tile.type == TILE_TYPE::PASS_THROUGH) line += ':';
            else line += node->item ? CharOf(node->item->type) : '_';
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> BoardFixture::Destroying() const {
    std::vector<std::string> lines;
    for (int i = 0; i < board->Rows(); ++i) {
        std::string line;
        for (int j = 0; j < board->Columns(); ++j) {
            const Node* node = board->GetNode(i, j);
            line += node->item && node->item->destroying ? 'x' : '.';
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace crumb::test
