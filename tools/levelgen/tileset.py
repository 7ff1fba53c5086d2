"""The one tile numbering every level file shares.

Tile id = ITEM_TYPE - 1 for the 73 pieces, so an item layer entry (tile id + 1)
reads as the piece's own number; the cell tiles, waffles and the cage follow.
"""

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]


def item_names():
    names = [""] * 74  # index = ITEM_TYPE value; 0 is no piece
    names[1], names[2] = "random_item", "rainbow"
    names[27], names[28], names[41] = "marshmallow", "generic_gingerbread", "generic_rock_candy"
    for c, word in enumerate(COLOURS, start=1):
        names[4 * c - 1] = word
        names[4 * c] = word + "_column_breaker"
        names[4 * c + 1] = word + "_row_breaker"
        names[4 * c + 2] = word + "_bomb_breaker"
        names[28 + c] = word + "_gingerbread"
        names[34 + c] = f"chocolate_{c}"
        names[41 + c] = word + "_rock_candy"
        names[47 + c] = word + "_x_breaker"
    for n in range(1, 21):
        names[53 + n] = f"collectible_{n}"
    return names


CELL_TILES = ["none_tile", "pass_through_tile", "light_tile", "dark_tile",
              "waffle_1", "waffle_2", "waffle_3", "cage_1"]

TILE_NAMES = item_names()[1:] + CELL_TILES  # index = tile id
GID = {name: tile_id + 1 for tile_id, name in enumerate(TILE_NAMES)}  # firstgid is 1
TILE_SIZE = 96


def tileset(embedded=True):
    """The tileset as the level files embed it (or as a .tsj file)."""
    data = {}
    if embedded:
        data["firstgid"] = 1
    data.update({
        "name": "crumbellia",
        "columns": 0, "margin": 0, "spacing": 0,
        "tilecount": len(TILE_NAMES), "tilewidth": TILE_SIZE, "tileheight": TILE_SIZE,
        "tiles": {str(i): {"image": f"../tiles/{name}.png"} for i, name in enumerate(TILE_NAMES)},
    })
    if not embedded:
        data.update({"type": "tileset", "version": "1.8", "tiledversion": "1.8.2"})
    return data
