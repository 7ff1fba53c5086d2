/*
 * Checks how a board picture becomes laid-out cells, and what those cells then allow. Tests build
 * a BoardLevel from rows of characters, adjust its fields, hand it to a BoardFixture and call
 * Ready(), which must come first because GetNode finds no cell before it. The layout tests then
 * read positions, border pieces and collection boxes from the nodes; the cell tests look at
 * refilling, cages, random placeholders and waffle layers.
 */
#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

namespace crumb::test {
namespace {

// Compares each axis on its own, so a failure names the one that is off; the tolerance absorbs
// float rounding in the computed positions.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// (0, 0) and (1, 2) lie inside this 2 x 3 picture, so the null comes from the missing layout; (2,
// 0) stays null afterwards because it is past the last row.
TEST(BoardLayout, NoCellIsFoundBeforeTheBoardIsLaidOut) {
    BoardFixture f(LevelFromPicture({"rgb", "gbr"}));
    EXPECT_EQ(f.board->GetNode(0, 0), nullptr);
    EXPECT_EQ(f.board->GetNode(1, 2), nullptr);
    f.Ready();
    EXPECT_NE(f.board->GetNode(1, 2), nullptr);
    EXPECT_EQ(f.board->GetNode(2, 0), nullptr);
}

TEST(BoardLayout, CellsAreCentredAcrossAndOneUnitBelowTheOrigin) {
    BoardFixture nine(LevelFromPicture(Quilt(9, 9)));
    nine.Ready();
    // Neighbouring cells are 0.96 apart, so the outer ones of nine lie 4 * 0.96 = 3.84 from the
    // middle; the one-unit drop turns y into 3.84 - 1 = 2.84 at the top and -3.84 - 1 = -4.84 at
    // the bottom.
    ExpectNear(nine.Cell(0, 0), {-3.84f, 2.84f, 0.0f});
    ExpectNear(nine.Cell(8, 8), {3.84f, -4.84f, 0.0f});
    EXPECT_EQ(nine.board->GetNode(-1, 0), nullptr);
    // Column 9 must be refused by its own range: as a row-major index, 0 * 9 + 9 would land on
    // cell (1, 0).
    EXPECT_EQ(nine.board->GetNode(0, 9), nullptr);
    EXPECT_EQ(nine.board->GetNode(9, 0), nullptr);
    // Row-major order: 4 * 9 + 5 = 41.
    EXPECT_EQ(nine.board->GetNode(4, 5)->OrderOnBoard(), 41);

    BoardFixture one(LevelFromPicture({"b"}));
    one.Ready();
    ExpectNear(one.Cell(0, 0), {0.0f, -1.0f, 0.0f});
}

// Keeps the order in which the tile holds its pieces, since callers compare whole lists and take
// element 0 as the top piece.
std::vector<std::string> BorderNames(const Node& node) {
    std::vector<std::string> names;
    for (const TileBorder& b : node.tile.borders) names.push_back(b.name);
    return names;
}

TEST(BoardLayout, BorderPiecesAreNamedAfterWhatSurroundsTheTile) {
    // One tile ringed by holes gets a piece on all four sides, in the order top, bottom, left,
    // right.
    BoardFixture lone(LevelFromPicture({"###", "#b#", "###"}));
    lone.Ready();
    EXPECT_EQ(BorderNames(*lone.board->GetNode(1, 1)),
              (std::vector<std::string>{"top_left_corner_right_corner", "bottom_left_corner_right_corner",
                                        "left_top_corner_bottom_corner", "right_top_corner_bottom_corner"}));
    EXPECT_EQ(lone.board->GetNode(1, 1)->tile.borders[0].resource,
              "Prefabs/PlayScene/TileLayer/Top/top_left_corner_right_corner");
    // Each piece sits just past its side, in the side's folder.
    const std::vector<std::pair<std::string, Vec3>> placed{{"Prefabs/PlayScene/TileLayer/Top/", {0.0f, 0.55f, 0.0f}},
                                                           {"Prefabs/PlayScene/TileLayer/Bottom/", {0.0f, -0.55f, 0.0f}},
                                                           {"Prefabs/PlayScene/TileLayer/Left/", {-0.55f, 0.0f, 0.0f}},
                                                           {"Prefabs/PlayScene/TileLayer/Right/", {0.55f, 0.0f, 0.0f}}};
    const TileBorders& pieces = lone.board->GetNode(1, 1)->tile.borders;
    // Stops the test on a size mismatch, as the loop below indexes both lists with the same k.
    ASSERT_EQ(pieces.size(), placed.size());
    for (std::size_t k = 0; k < placed.size(); ++k) {
        EXPECT_EQ(pieces[k].resource, placed[k].first + pieces[k].name);
        ExpectNear({pieces[k].dx, pieces[k].dy, 0.0f}, placed[k].second);
    }

    // A straight top edge, a bevel where the diagonal has a tile, and a
    // pass-through cell that draws nothing and is drawn against.
    BoardFixture shaped(LevelFromPicture({"bgo", "ob:", "gob"}));
    shaped.Ready();
    EXPECT_EQ(BorderNames(*shaped.board->GetNode(0, 1))[0], "top_top_top");
    EXPECT_TRUE(BorderNames(*shaped.board->GetNode(1, 2)).empty());
    // The pass-through cell above (2, 2) counts as no tile, so a top piece is drawn; the tile at
    // (1, 1) makes its left end a bevel, and the board's edge makes its right end a corner.
    const auto below = BorderNames(*shaped.board->GetNode(2, 2));
    EXPECT_EQ(below[0], "top_left_bevel_right_corner");
    EXPECT_FALSE(shaped.board->GetNode(1, 2)->mask);
    EXPECT_EQ(shaped.board->GetNode(1, 2)->item, nullptr);
    EXPECT_EQ(shaped.board->GetNode(1, 2)->tile.type, TILE_TYPE::PASS_THROUGH);
}

// The board lays its tiles out from one grid of the cells; a tile asked on
// its own looks up its neighbours. Both must agree on every tile, at the
// board's edges, beside holes and pass-through cells alike.
TEST(BoardLayout, TheBoardsBordersAreTheOnesEachTileFindsOnItsOwn) {
    BoardFixture f(LevelFromPicture({"#bg#o",
                                     "bo:gb",
                                     "g#bo#",
                                     "obgbo"}));
    f.Ready();
    for (Node& node : f.board->nodes) {
        Tile alone;
        alone.type = node.tile.type;
        // SetBorder reaches the neighbours through the node, so both type and node must be set
        // before the call.
        alone.node = &node;
        alone.SetBorder();
        std::vector<std::string> names;
        for (const TileBorder& b : alone.borders) names.push_back(b.name);
        EXPECT_EQ(BorderNames(node), names) << "tile " << node.i << ", " << node.j;
    }
}

TEST(BoardLayout, CollectionBoxesOnlyOnCollectibleLevels) {
    auto level = LevelFromPicture({"bg", "o#"});
    level.collectibleCollectColumnMarkers = {0, 1};
    // Cell index 3 is row 1, column 1 (1 * 2 + 1), which is the hole in the picture.
    level.collectibleCollectNodeMarkers = {3};
    {
        // Both kinds of marker are already set here; without a COLLECTIBLE target they produce no
        // box.
        BoardFixture plain(level);
        plain.Ready();
        for (const Node& node : plain.board->nodes) EXPECT_FALSE(node.box);
    }
    level.SetTarget(2, {TARGET_TYPE::COLLECTIBLE, 2, 1});
    BoardFixture collect(level);
    collect.Ready();
    EXPECT_TRUE(collect.board->GetNode(1, 0)->box);
    // The hole gets its box by index, not by column.
    EXPECT_TRUE(collect.board->GetNode(1, 1)->box);
    // Column 1 is still marked, so this shows that a column marker alone puts no box on a hole.
    level.collectibleCollectNodeMarkers.clear();
    BoardFixture byColumn(level);
    byColumn.Ready();
    EXPECT_FALSE(byColumn.board->GetNode(1, 1)->box);
}

TEST(BoardCells, WhatACellAllows) {
    // The second picture is the overlay layer: its 'c' puts a cage on the piece at (2, 4).
    auto level = LevelFromPicture({"b:bmbkb", "b_2_rXb", "bbbbbbb"}, {".......", ".......", "....c.."});
    BoardFixture f(level);
    Board& board = f.Ready();
    EXPECT_FALSE(board.GetNode(0, 1)->CanStoreItem());
    EXPECT_TRUE(board.GetNode(0, 1)->CanGoThrough());
    EXPECT_FALSE(board.GetNode(0, 1)->CanGenerateNewItem());
    EXPECT_TRUE(board.GetNode(1, 1)->CanGenerateNewItem());   // under a pass-through cell
    EXPECT_FALSE(board.GetNode(2, 2)->CanGenerateNewItem());  // under chocolate
    // The marshmallow is two rows up, at (0, 3), with the '_' cell (1, 3) in between; the
    // chocolate that blocks (2, 2) is directly above it.
    EXPECT_TRUE(board.GetNode(2, 3)->CanGenerateNewItem());   // under a marshmallow
    EXPECT_TRUE(board.GetNode(1, 5)->item->Movable());
    EXPECT_EQ(board.GetNode(0, 5)->item->color, 1);  // collectible kind
    // A cage holds its piece in place until it breaks.
    Item* caged = board.GetNode(2, 4)->item;
    EXPECT_FALSE(caged->Movable());
    // The same Item pointer is asked again below, so removing the cage has to leave the piece
    // itself in the cell.
    board.GetNode(2, 4)->SetCage(CAGE_TYPE::NONE);
    EXPECT_TRUE(caged->Movable());
}

TEST(BoardCells, RandomPlaceholdersResolveFromTheCookieWeights) {
    auto level = LevelFromPicture({"..", ".."}, {}, {{'.', ITEM_TYPE::GINGERBREAD_RANDOM}});
    level.usingColors = {2, 5};
    // Weight 0 rules colour 2 out, so each placeholder must become colour 5 whatever the random
    // seed.
    level.cookieWeight = {0, 3};
    BoardFixture f(level);
    f.Ready();
    for (const Node& node : f.board->nodes) EXPECT_EQ(node.item->type, ITEM_TYPE::GINGERBREAD_5);
    // A placeholder has to be resolved to a real type first; instantiating one directly gives no
    // item.
    EXPECT_EQ(f.board->GetNode(0, 0)->InstantiateItem(ITEM_TYPE::COOKIE_RAMDOM), nullptr);
}

TEST(BoardCells, LevelThreeTutorialDrawsNoPurple) {
    auto level = LevelFromPicture({"....", "....", "...."});
    level.level = 3;
    level.usingColors = {1, 4};
    // Colour 4 holds 9 of the 10 weight, so twelve cells of colour 1 could hardly come up by
    // chance.
    level.cookieWeight = {1, 9};
    BoardFixture f(level);
    // Set before Ready(), because the pieces are drawn while the board is being made ready.
    f.help.help = true;
    f.Ready();
    for (const Node& node : f.board->nodes) EXPECT_EQ(node.item->type, ITEM_TYPE::COOKIE_1);
}

TEST(BoardCells, WaffleLosesALayerPerBrokenCookieButNotUnderObstacles) {
    // Both cells start with three waffle layers; only the marshmallow on the second one differs.
    auto level = LevelFromPicture({"bm"}, {"33"});
    level.SetTarget(1, {TARGET_TYPE::WAFFLE, 10, 0});
    BoardFixture f(level);
    Board& board = f.Ready();
    Node& cookieCell = *board.GetNode(0, 0);
    for (WAFFLE_TYPE expected : {WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::NONE}) {
        cookieCell.WaffleExplode();
        EXPECT_EQ(cookieCell.waffle.type, expected);
    }
    board.GetNode(0, 1)->WaffleExplode();
    EXPECT_EQ(board.GetNode(0, 1)->waffle.type, WAFFLE_TYPE::WAFFLE_3);
    // Three layers lost from the cookie's cell take the target from 10 to 7; the call on the
    // marshmallow's cell neither removed a layer nor counted.
    EXPECT_EQ(board.target1Left, 7);
}

}  // namespace
}  // namespace crumb::test
