#pragma once

#include "level/LevelFields.h"
#include "model/Kinds.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// The level being played: the file "Levels/<level>" read into the level's
// fields. The board and the level screens read these fields, never the file.
//
// One loader lives for the whole run and is reached through `instance`. It
// also makes the level's random draws: every piece whose colour is left to
// chance takes it from the weights of the level file.
class LevelLoader : public LevelFields {
public:
    // The first loader made; a later one leaves it in place and is inert as
    // far as the game is concerned.
    static LevelLoader* instance;

    LevelLoader();
    ~LevelLoader();
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

private:
    // Tile id (decimal text, from 0) to tile name. Never emptied: the first
    // name seen for an id stays for the whole run, so all level files share
    // one numbering.
    std::map<std::string, std::string> names;

public:
    std::string targetText;
    int cake = 0;

    // Loads level `level` (999, the debug level, when `debug` is set) from
    // the text resource "Levels/<level>". False when the resource is missing
    // (nothing changes) or the file is defective (the fields keep what was
    // read before the defect); LastError() then says why. Callers that only
    // read the fields may ignore the result.
    bool LoadLevel(bool debug = false);

    // The same from a document already in memory; `source` names it in
    // messages ("Levels/12", a file path).
    bool LoadLevelText(std::string_view source, std::string_view text);

    // Empty after a load that succeeded.
    const std::string& LastError() const { return lastError; }
    // Doubtful but loadable things met by the last load (a tile id that this
    // file names differently from the shared numbering, a target with extra
    // parts, ...). The level checker rejects files that have any.
    const std::vector<std::string>& LastWarnings() const { return lastWarnings; }

    // Empties the layer, colour, gingerbread and marker lists and zeroes the
    // targets and obstacle limits; `level`, the size, `moves`, the star
    // scores, `cake`, `targetText` and the tile names stay.
    void Clear();

    // A layer entry as the value of its layer: 0 is NONE; v > 0 is tile
    // v - firstgid (1 in our files), flip flags masked off. An id missing
    // from the tile names, or a name the layer does not know, is NONE.
    TILE_TYPE DataToTileType(std::int64_t key) const;
    WAFFLE_TYPE DataToWaffleType(std::int64_t key) const;
    CAGE_TYPE DataToCageType(std::int64_t key) const;
    ITEM_TYPE DataToItemType(std::int64_t key) const;
    static TARGET_TYPE DataToTargetType(int data);

    // Weighted draws over the enabled colours: a colour of weight w is w
    // times as likely as one of weight 1; weights of 0 or less never come up.
    // A level that leaves nothing to draw logs one error per load and gets
    // the first enabled colour (blue when none is enabled), so play goes on.
    ITEM_TYPE RandomCookie();
    int RandomColor();
    ITEM_TYPE RandomGingerbread();

    // Read-only view of the shared tile numbering, for tools.
    const std::map<std::string, std::string>& TileNames() const { return names; }

private:
    friend class LevelDocumentReader;

    const std::string* TileName(std::int64_t key) const;

    std::int64_t firstGid = 1;
    std::string lastError;
    std::vector<std::string> lastWarnings;
    bool reportedEmptyCookieDraw = false;
    bool reportedEmptyGingerbreadDraw = false;
};

}  // namespace crumb
