/*
 * Reads a level document in Tiled's JSON form into the loader's fields, then draws random pieces
 * from the colours and weights it found. LoadLevel fetches the text by level number and hands it
 * to LoadLevelText, which clears the old lists and runs a LevelDocumentReader over it. The reader
 * writes straight into the loader and throws at the first defect, which LoadLevelText turns into
 * lastError and a false result. Tile names pile up from document to document, while the layers,
 * colours and targets start afresh with each.
 */
#include "level/LevelLoader.h"

#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextAssets.h"
#include "level/BoardLimits.h"
#include "level/TileVocabulary.h"
#include "level/WeightedDraw.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace crumb {

using nlohmann::json;

LevelLoader* LevelLoader::instance = nullptr;

namespace {

// Tiled keeps the flip and rotation flags in the four top bits of a tile id.
constexpr std::uint64_t kTileIdMask = 0x0FFFFFFFu;
// A tile entry with its flags fits 32 bits. Larger numbers are refused before masking, because the
// mask would cut them down to a small id that looks right.
constexpr std::uint64_t kLargestTileEntry = 0xFFFFFFFFu;
// The board keeps a row of every colour, and a column, in one 64-bit mask
// (BoardLimits): larger boards are refused here, with the limit named.
constexpr auto kColourCount = static_cast<std::size_t>(BoardLimits::kColours);
// A weight is a number of tickets. A million per colour tells apart any odds
// a designer means, and six of them add up far inside 32 bits, which is what
// the board's draws count in.
constexpr int kLargestWeight = 1000000;
// Targets count pieces, layers and obstacles one by one; a million is far
// beyond any level, and four of them add up far inside 32 bits.
constexpr int kLargestAmount = 1000000;

// The values index kLayerNames, so both must keep the same order. kLayerCount stays last, as it
// sizes the arrays and ends the loops.
enum LayerIndex { kTileLayer, kWaffleLayer, kItemLayer, kCageLayer, kLayerCount };
constexpr std::array<std::string_view, kLayerCount> kLayerNames{"tile_layer", "waffle_layer", "item_layer", "cage_layer"};

// Thrown by LevelDocumentReader::Fail with the full message, source included. It does not derive
// from std::exception, so LoadLevelText catches it in a clause of its own.
struct LevelError {
    std::string message;
};

// How a value looks in a message: its JSON text, cut short.
std::string Shown(const json& value) { return JsonPreview(value, 40); }

// Text from the file quoted in a message, cut short.
std::string Quoted(std::string_view text) { return Utf8ForMessage(text, 40); }

// Accepts a whole decimal number that fits an int, with blanks around it and a plus sign before
// it. from_chars takes neither leading blanks nor a plus, so both are removed first: " +7 " gives
// 7. A lone "+" is kept and then refused.
std::optional<int> ParseWholeNumber(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, or "12.5" would read as 12 and "3x" as 3. A number too large for an
    // int comes back as an error, not a wrapped value.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Empty parts are kept, so positions still match the file: "1,,2" gives three parts, and an empty
// text gives one empty part, not none. The parts are views into `text`, so the caller must keep
// that string alive while using them.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

// Passes 3, 7, 11, 15, 19 and 23, one value in every four. RandomColor relies on this spacing to
// get the colour back, and ReadProperties steps by the same 4 from colour to colour.
bool IsPlainCookie(ITEM_TYPE type) {
    const int v = static_cast<int>(type);
    return v >= 3 && v <= 23 && (v + 1) % 4 == 0;
}

// Relies on the six gingerbread values following one another, as does the step of 1 in
// ReadGingerbreadColours.
bool IsGingerbreadMan(ITEM_TYPE type) {
    const int v = static_cast<int>(type);
    return v >= static_cast<int>(ITEM_TYPE::GINGERBREAD_1) && v <= static_cast<int>(ITEM_TYPE::GINGERBREAD_6);
}

}  // namespace

// Walks one level document in the order the game reads it and fills the
// loader as it goes, so that a defect leaves the fields read before it.
class LevelDocumentReader {
public:
    // Holds a reference and a view, so it must not outlive the loader or the text behind `source`.
    // LoadLevelText uses it as a temporary for one Read.
    LevelDocumentReader(LevelLoader& loader, std::string_view source) : loader_(loader), source_(source) {}

    // The order matters: the layers need width and height for their cell count, and the tile names
    // from the tileset to translate their ids. References taken from the document stay valid
    // because `parsed` lives until the end of this method.
    void Read(std::string_view text) {
        std::string why;
        std::optional<json> parsed = ReadJson(text, why);
        if (!parsed) Fail(fmt::format("not valid JSON: {}", why));
        const json& document = *parsed;
        if (!document.is_object()) Fail(fmt::format("expected a JSON object, got {}", Shown(document)));
        loader_.column = Side(document, "width", BoardLimits::kColumns,
                              fmt::format("the widest board whose rows of all {} colours fit the board's {}-bit masks",
                                          BoardLimits::kColours, BoardLimits::kMaskBits));
        // The hint's search needs two spare bits at either end of a column's mask, so the limit is
        // 64 - 2 * 2 = 60 rows.
        loader_.row = Side(document, "height", BoardLimits::kRows,
                           fmt::format("the tallest board whose columns fit the board's {}-bit masks with the hint's "
                                       "margin", BoardLimits::kMaskBits));
        ReadTileset(document);
        ReadLayers(document);
        ReadProperties(PropertiesOf(document));
    }

private:
    // Ends the whole load. Since it does not return, callers can use a value right after checking
    // it, and NumberText needs no return after its last line.
    [[noreturn]] void Fail(const std::string& what) const { throw LevelError{fmt::format("{}: {}", source_, what)}; }

    void Warn(const std::string& what) {
        auto line = fmt::format("{}: {}", source_, what);
        // The line quotes text from the file, so it is passed as an argument: braces in it must
        // not be read as format fields.
        Log().warn("{}", line);
        loader_.lastWarnings.push_back(std::move(line));
    }

    const json& Required(const json& object, const char* key) const {
        const auto found = object.find(key);
        if (found == object.end()) Fail(fmt::format("key '{}' is missing", key));
        return *found;
    }

    // Null means the key is absent. A key that is present with a JSON null still gives a pointer,
    // and the caller's type check then refuses it.
    static const json* Optional(const json& object, const char* key) {
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // A number is a JSON number or a string holding a decimal integer: its
    // text is what gets parsed.
    std::string NumberText(const json& value, const char* key) const {
        if (value.is_string()) return value.get<std::string>();
        // The dump keeps the fraction, so 12 becomes "12" and is accepted, while 12.0 becomes
        // "12.0" and is refused by ParseWholeNumber.
        if (value.is_number()) return value.dump();
        Fail(fmt::format("key '{}': expected a number, got {}", key, Shown(value)));
    }

    int Number(const json& value, const char* key) const {
        const auto parsed = ParseWholeNumber(NumberText(value, key));
        if (!parsed) Fail(fmt::format("key '{}': expected a number, got {}", key, Shown(value)));
        return *parsed;
    }

    // At most `largest`, which `why` explains.
    int Side(const json& document, const char* key, int largest, const std::string& why) const {
        // With both sides between 1 and their limits, the products of column and row made later
        // are positive and small.
        const int side = Number(Required(document, key), key);
        if (side < 1 || side > largest)
            Fail(fmt::format("key '{}': expected a number of cells from 1 to {} ({}), got {}", key, largest, why, side));
        return side;
    }

    // Returns a copy, which the caller has to hold in a variable or argument for as long as it
    // uses the views SplitAtCommas makes of it. A bare JSON number is refused, even for a list of
    // one entry.
    std::string TextList(const json& value, const char* key) const {
        if (!value.is_string())
            Fail(fmt::format("key '{}': expected a text of comma-separated numbers, got {}", key, Shown(value)));
        return value.get<std::string>();
    }

    // `index` counts from 0, while the message counts entries from 1.
    int ListEntry(std::string_view entry, const char* key, std::size_t index) const {
        const auto parsed = ParseWholeNumber(entry);
        if (!parsed) Fail(fmt::format("key '{}': entry {} is not a number: \"{}\"", key, index + 1, Quoted(entry)));
        return *parsed;
    }

    // --- tileset -----------------------------------------------------------

    void ReadTileset(const json& document) {
        const json& tilesets = Required(document, "tilesets");
        if (!tilesets.is_array() || tilesets.empty() || !tilesets.front().is_object())
            Fail(fmt::format("key 'tilesets': expected a list holding a tileset, got {}", Shown(tilesets)));
        // Tiles are taken from the first tileset alone, so a layer may use ids from that one or
        // from the numbering loaded earlier.
        const json& tileset = tilesets.front();
        // Clear does not touch firstGid, so it is set back here. Otherwise a tileset without the
        // key would take over the number of the file loaded before.
        loader_.firstGid = 1;
        if (const json* firstGid = Optional(tileset, "firstgid")) {
            const int gid = Number(*firstGid, "firstgid");
            if (gid < 1) Fail(fmt::format("key 'firstgid': expected 1 or more, got {}", gid));
            loader_.firstGid = gid;
        }
        const json* tiles = Optional(tileset, "tiles");
        if (!tiles && Optional(tileset, "source"))
            Fail(fmt::format("key 'tilesets': the tileset lives in another file ({}); embed it in the level",
                             Shown(tileset["source"])));
        if (!tiles) Fail("key 'tiles' is missing");
        // Tiles come either as an object keyed by id or as a list whose tiles carry their id. Both
        // end in AddTile with the id as decimal text, the form TileName looks up.
        if (tiles->is_object()) {
            for (const auto& [key, tile] : tiles->items()) AddTile(key, tile);
        } else if (tiles->is_array()) {
            for (const json& tile : *tiles) AddTile(TileKey(tile), tile);
        } else {
            Fail(fmt::format("key 'tiles': expected tiles by id or a list of tiles, got {}", Shown(*tiles)));
        }
    }

    std::string TileKey(const json& tile) const {
        const json* id = tile.is_object() ? Optional(tile, "id") : nullptr;
        // Negative and fractional ids are not unsigned JSON integers, so they are refused here.
        // Writing the number out again gives one spelling for each id, without leading zeros.
        if (!id || !id->is_number_unsigned())
            Fail(fmt::format("key 'tiles': expected a tile with a whole number 'id', got {}", Shown(tile)));
        return std::to_string(id->get<std::uint64_t>());
    }

    void AddTile(const std::string& key, const json& tile) {
        const json* image = tile.is_object() ? Optional(tile, "image") : nullptr;
        if (!image || !image->is_string())
            Fail(fmt::format("key 'tiles': tile {} has no 'image' text, got {}", key, Shown(tile)));
        const std::string name{TileNameFromImage(image->get_ref<const std::string&>())};
        // try_emplace leaves a name that is already there, so the first file to name an id decides
        // it for the files that follow. Repeating the same name is silent; a different one is
        // reported, and cells with that id then read as the older name. Names added before a later
        // defect stay as well.
        const auto [known, added] = loader_.names.try_emplace(key, name);
        if (!added && known->second != name)
            Warn(fmt::format("tile id {} is '{}' here but '{}' in the tile numbering already loaded; '{}' is kept",
                             key, name, known->second, known->second));
    }

    // --- layers ------------------------------------------------------------

    void ReadLayers(const json& document) {
        const json& layers = Required(document, "layers");
        if (!layers.is_array()) Fail(fmt::format("key 'layers': expected a list of layers, got {}", Shown(layers)));
        std::array<bool, kLayerCount> seen{};
        for (const json& layer : layers) {
            const json* name = layer.is_object() ? Optional(layer, "name") : nullptr;
            if (!name || !name->is_string())
                Fail(fmt::format("key 'layers': expected a layer with a 'name', got {}", Shown(layer)));
            const auto which = LayerByName(name->get_ref<const std::string&>());
            if (!which) continue;  // other layers (notes, objects) are the designer's own
            // A second layer of the same name would append its cells after the first one's, and
            // the list would no longer hold one entry per cell.
            if (seen[*which]) Fail(fmt::format("layer '{}' appears twice", kLayerNames[*which]));
            seen[*which] = true;
            ReadLayer(*which, layer);
        }
        // All four layers are required, so after a successful load each cell list holds exactly
        // column * row entries and one index works for all of them.
        for (int which = 0; which < kLayerCount; ++which)
            if (!seen[which]) Fail(fmt::format("layer '{}' is missing", kLayerNames[which]));
    }

    static std::optional<int> LayerByName(std::string_view name) {
        for (int which = 0; which < kLayerCount; ++which)
            if (kLayerNames[which] == name) return which;
        return std::nullopt;
    }

    void ReadLayer(int which, const json& layer) {
        const auto layerName = kLayerNames[which];
        const json* data = Optional(layer, "data");
        if (!data || !data->is_array())
            Fail(fmt::format("layer '{}': key 'data': expected a list of tile ids (save layers as CSV), got {}",
                             layerName, data ? Shown(*data) : "nothing"));
        const std::size_t cells = static_cast<std::size_t>(loader_.column) * static_cast<std::size_t>(loader_.row);
        if (data->size() != cells)
            Fail(fmt::format("layer '{}': expected {} entries ({} x {}), got {}", layerName, cells, loader_.column,
                             loader_.row, data->size()));
        // All cells are translated before the first is appended, so a bad cell leaves this layer's
        // list empty instead of half filled. The views point into the loader's names, which do not
        // change between the two loops.
        std::vector<std::string_view> tileNames;
        tileNames.reserve(cells);
        for (std::size_t cell = 0; cell < cells; ++cell) tileNames.push_back(CellTileName(layerName, (*data)[cell], cell));
        for (std::string_view name : tileNames) Append(which, name);
    }

    // The tile name a layer entry stands for; empty for an empty cell.
    std::string_view CellTileName(std::string_view layerName, const json& entry, std::size_t cell) const {
        // The range is checked before the mask is applied: 4294967297 would otherwise lose its
        // high bit and pass as tile 1.
        if (!entry.is_number_unsigned() || entry.get<std::uint64_t>() > kLargestTileEntry)
            Fail(fmt::format("layer '{}': cell {} is not a tile id: {}", layerName, cell, Shown(entry)));
        // Drops the flip and rotation flags, so a turned tile reads as the plain one: 0x80000005
        // becomes 5.
        const auto gid = static_cast<std::int64_t>(entry.get<std::uint64_t>() & kTileIdMask);
        // Id 0 marks an empty cell, and must be caught before TileName, which returns null for it
        // and would make the cell an error.
        if (gid == 0) return {};
        const std::string* name = loader_.TileName(gid);
        if (!name)
            Fail(fmt::format("layer '{}': cell {} holds tile id {}, which the tileset does not have", layerName, cell,
                             gid - loader_.firstGid));
        return *name;
    }

    void Append(int which, std::string_view name) {
        switch (which) {
            case kTileLayer: loader_.tileLayerData.push_back(TileTypeByName(name)); break;
            case kWaffleLayer: loader_.waffleLayerData.push_back(WaffleTypeByName(name)); break;
            case kItemLayer: loader_.itemLayerData.push_back(ItemTypeByName(name)); break;
            // Reached for kCageLayer, the one index left, since LayerByName gives no value outside
            // the four layers.
            default: loader_.cageLayerData.push_back(CageTypeByName(name)); break;
        }
    }

    // --- properties --------------------------------------------------------

    // Our files keep the properties as one object; Tiled saves a list of
    // {name, type, value} records. Both read as an object here; the list's
    // is built in `byName_`.
    const json& PropertiesOf(const json& document) {
        const json& properties = Required(document, "properties");
        if (properties.is_object()) return properties;
        if (!properties.is_array())
            Fail(fmt::format("key 'properties': expected an object or a list of properties, got {}",
                             Shown(properties)));
        json byName = json::object();
        for (const json& record : properties) {
            const json* name = record.is_object() ? Optional(record, "name") : nullptr;
            const json* value = record.is_object() ? Optional(record, "value") : nullptr;
            if (!name || !name->is_string() || !value)
                Fail(fmt::format("key 'properties': expected a record with 'name' and 'value', got {}", Shown(record)));
            // emplace does not overwrite, so when two records share a name the first one counts.
            // The record's own "type" is not looked at; the reader of each key checks the kind of
            // its value.
            byName.emplace(name->get<std::string>(), *value);
        }
        // Kept in a member because the caller gets a reference, which must stay valid while
        // ReadProperties runs.
        byName_ = std::move(byName);
        return byName_;
    }

    // Required keys stop the load when absent; optional ones leave the field as Clear set it. Each
    // field is written as soon as it is read, so a defect in "target_3" leaves the moves and the
    // first two targets filled.
    void ReadProperties(const json& p) {
        auto& l = loader_;
        ReadColourFlags(TextList(Required(p, "cookies"), "cookies"), Required(p, "cookies_weight"), "cookies_weight",
                        ITEM_TYPE::COOKIE_1, 4, l.usingCookies, &l.usingColors, l.cookieWeight, "cookies");
        ReadGingerbreadColours(p);
        OptionalNumber(p, "gingerbread_max_on_board", l.maxGingerbread);
        OptionalMarkers(p, "gingerbread_generate_marker", l.gingerbreadMarkers);
        l.moves = Number(Required(p, "moves"), "moves");
        ReadTarget(p, "target_1", l.target1Type, l.target1Amount, l.target1Color);
        ReadTarget(p, "target_2", l.target2Type, l.target2Amount, l.target2Color);
        ReadTarget(p, "target_3", l.target3Type, l.target3Amount, l.target3Color);
        ReadTarget(p, "target_4", l.target4Type, l.target4Amount, l.target4Color);
        l.score1Star = Number(Required(p, "score_1_star"), "score_1_star");
        l.score2Star = Number(Required(p, "score_2_star"), "score_2_star");
        l.score3Star = Number(Required(p, "score_3_star"), "score_3_star");
        l.cake = Number(Required(p, "cake"), "cake");
        const json& text = Required(p, "target_text");
        // Takes a value of whatever kind: a string as it is, anything else as its JSON text, so
        // the number 12 becomes "12".
        l.targetText = text.is_string() ? text.get<std::string>() : text.dump();
        OptionalMarkers(p, "collectible_collect_marker", l.collectibleCollectColumnMarkers);
        OptionalMarkers(p, "collectible_collect_node_marker", l.collectibleCollectNodeMarkers);
        OptionalMarkers(p, "collectible_generate_marker", l.collectibleGenerateMarkers);
        OptionalNumber(p, "collectible_max_on_board", l.collectibleMaxOnBoard);
        OptionalNumber(p, "marshmallow_more_than_target", l.marshmallowMoreThanTarget);
    }

    // Flag k (from 0) switches on the piece of colour k + 1; its weight is at
    // the same index. Every weight of a flag is parsed, also for colours off.
    void ReadColourFlags(const std::string& flagText, const json& weightValue, const char* weightKey,
                         ITEM_TYPE firstOfColour1, int colourStep, std::vector<ITEM_TYPE>& types,
                         std::vector<int>* colours, std::vector<int>& weights, const char* flagKey) const {
        // An empty flag text gives one empty entry, which ListEntry refuses, so "cookies" must
        // name at least one flag. ReadGingerbreadColours returns before this for an empty text.
        const auto flags = SplitAtCommas(flagText);
        if (flags.size() > kColourCount)
            Fail(fmt::format("key '{}': expected at most {} colours, as many as the board holds, got {}", flagKey,
                             kColourCount, flags.size()));
        const std::string weightText = TextList(weightValue, weightKey);
        const auto weightEntries = SplitAtCommas(weightText);
        // Too few weights stop the load, as the loop below reads one for each flag. Weights beyond
        // the last flag are ignored.
        if (weightEntries.size() < flags.size())
            Fail(fmt::format("key '{}': expected {} weights, one per entry of '{}', got {}", weightKey, flags.size(),
                             flagKey, weightEntries.size()));
        // With flags "1,0,1", weights "10,20,30" and a step of 4, this adds colours 1 and 3 as the
        // first type and the first type + 8, with weights 10 and 30. The three pushes go together,
        // which keeps the lists parallel for the draws.
        for (std::size_t k = 0; k < flags.size(); ++k) {
            const int flag = ListEntry(flags[k], flagKey, k);
            const int weight = ListEntry(weightEntries[k], weightKey, k);
            if (weight > kLargestWeight)
                Fail(fmt::format("key '{}': entry {} is a weight of {}, above the largest of {}", weightKey, k + 1,
                                 weight, kLargestWeight));
            if (flag != 1) continue;
            const int colour = static_cast<int>(k) + 1;
            types.push_back(static_cast<ITEM_TYPE>(static_cast<int>(firstOfColour1) + colourStep * (colour - 1)));
            if (colours) colours->push_back(colour);
            weights.push_back(weight);
        }
    }

    // Gingerbread is optional: a missing key or an empty text leaves its lists empty without a
    // word. Once colours are given, the weight key must exist, but an empty weight text costs a
    // warning and not the load.
    void ReadGingerbreadColours(const json& p) {
        const json* flags = Optional(p, "gingerbread");
        if (!flags) return;
        const std::string flagText = TextList(*flags, "gingerbread");
        if (flagText.empty()) return;
        const json& weights = Required(p, "gingerbread_weight");
        if (TextList(weights, "gingerbread_weight").empty()) {
            Warn("key 'gingerbread_weight' is empty, so the colours of 'gingerbread' are not read");
            return;
        }
        ReadColourFlags(flagText, weights, "gingerbread_weight", ITEM_TYPE::GINGERBREAD_1, 1,
                        loader_.usingGingerbreads, nullptr, loader_.gingerbreadWeight, "gingerbread");
    }

    void OptionalNumber(const json& p, const char* key, int& field) const {
        const json* value = Optional(p, key);
        // An empty string counts as absent and leaves the field alone. A text of blanks is not
        // empty, so it goes on to Number and is refused.
        if (!value || NumberText(*value, key).empty()) return;
        field = Number(*value, key);
    }

    void OptionalMarkers(const json& p, const char* key, std::vector<int>& markers) const {
        const json* value = Optional(p, key);
        if (!value) return;
        const std::string text = TextList(*value, key);
        const auto entries = SplitAtCommas(text);
        // Empty entries are skipped, so "3,,7" gives the markers 3 and 7, and an empty text gives
        // none. `k` still counts the skipped ones, so a message names the position in the file.
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (!entries[k].empty()) markers.push_back(ListEntry(entries[k], key, k));
    }

    // "type,amount[,colour]"; fewer than two parts leaves the slot unused.
    void ReadTarget(const json& p, const char* key, TARGET_TYPE& type, int& amount, int& colour) {
        const std::string text = TextList(Required(p, key), key);
        const auto parts = SplitAtCommas(text);
        if (parts.size() < 2) return;
        // "2,30,4" gives type 2, amount 30 and colour 4. A type outside the known range becomes
        // NONE without stopping the load, though the amount is still read and checked.
        type = LevelLoader::DataToTargetType(ListEntry(parts[0], key, 0));
        amount = ListEntry(parts[1], key, 1);
        if (amount < 0 || amount > kLargestAmount)
            Fail(fmt::format("key '{}': the amount {} is outside 0 to {}", key, amount, kLargestAmount));
        // With two parts, or more than three, the colour keeps the 0 that Clear gave it.
        if (parts.size() == 3) colour = ListEntry(parts[2], key, 2);
        if (parts.size() > 3)
            Warn(fmt::format("key '{}': expected type, amount and colour, got {} parts; the colour is not read", key,
                             parts.size()));
    }

    LevelLoader& loader_;
    std::string_view source_;
    json byName_;
};

// The first loader made becomes the shared instance, and further ones leave it in place. When that
// loader goes, the pointer becomes null even if others are alive, until a new one is made.
LevelLoader::LevelLoader() {
    if (!instance) instance = this;
}

LevelLoader::~LevelLoader() {
    if (instance == this) instance = nullptr;
}

bool LevelLoader::LoadLevel(bool debug) {
    // Overwrites `level`, which still says 999 after the load.
    if (debug) level = 999;
    const std::string source = "Levels/" + std::to_string(level);
    const auto text = LoadTextAsset(source);
    // Without a text the method returns before Clear, so the fields still hold the previous level.
    // The caller has to look at the result, not at the fields.
    if (!text) {
        Log().error("Can not load level data");
        lastError = source + ": Can not load level data";
        lastWarnings.clear();
        return false;
    }
    return LoadLevelText(source, *text);
}

// Does not set `level`, which the caller chooses beforehand and which the draws name in their log
// lines. On false, the fields hold what was read before the defect and are not a level to play.
bool LevelLoader::LoadLevelText(std::string_view source, std::string_view text) {
    Clear();
    lastError.clear();
    lastWarnings.clear();
    // The draws report an empty choice once per load, not once per piece, so both flags start
    // again here.
    reportedEmptyCookieDraw = false;
    reportedEmptyGingerbreadDraw = false;
    try {
        LevelDocumentReader(*this, source).Read(text);
        return true;
    } catch (const LevelError& error) {
        lastError = error.message;
    } catch (const std::exception& error) {
        // Covers exceptions from the libraries, whose text lacks the source and may quote bytes of
        // the file, so it goes through Utf8ForMessage first. A LevelError has its message ready.
        lastError = fmt::format("{}: {}", source, Utf8ForMessage(error.what()));
    }
    Log().error("{}", lastError);
    return false;
}

// Resets the lists, which the reader appends to, and the fields that a document may leave out. The
// sides, moves, star scores, cake and target text are not reset, because their keys are required
// and every successful load overwrites them. A new optional field needs a line here, or it would
// carry over from the previous level.
void LevelLoader::Clear() {
    tileLayerData.clear();
    waffleLayerData.clear();
    itemLayerData.clear();
    cageLayerData.clear();
    usingCookies.clear();
    usingColors.clear();
    cookieWeight.clear();
    usingGingerbreads.clear();
    gingerbreadWeight.clear();
    gingerbreadMarkers.clear();
    collectibleCollectColumnMarkers.clear();
    collectibleCollectNodeMarkers.clear();
    collectibleGenerateMarkers.clear();
    maxGingerbread = 0;
    target1Type = target2Type = target3Type = target4Type = TARGET_TYPE::NONE;
    target1Amount = target2Amount = target3Amount = target4Amount = 0;
    target1Color = target2Color = target3Color = target4Color = 0;
    collectibleMaxOnBoard = 0;
    marshmallowMoreThanTarget = 0;
}

// Takes a raw layer entry, flags included, and returns a pointer into `names`, or null for an id
// without a name. With firstGid 1, entry 5 looks up "4".
const std::string* LevelLoader::TileName(std::int64_t key) const {
    // Must come before the cast: -1 as an unsigned number would be masked to 0x0FFFFFFF and
    // treated as a real id.
    if (key <= 0) return nullptr;
    const auto gid = static_cast<std::int64_t>(static_cast<std::uint64_t>(key) & kTileIdMask);
    if (gid < firstGid) return nullptr;
    const auto found = names.find(std::to_string(gid - firstGid));
    return found == names.end() ? nullptr : &found->second;
}

// An unknown id gives NONE here, whereas the document reader stops the load for one. The three
// lookups below work the same way with their own vocabulary.
TILE_TYPE LevelLoader::DataToTileType(std::int64_t key) const {
    const std::string* name = TileName(key);
    return name ? TileTypeByName(*name) : TILE_TYPE::NONE;
}

WAFFLE_TYPE LevelLoader::DataToWaffleType(std::int64_t key) const {
    const std::string* name = TileName(key);
    return name ? WaffleTypeByName(*name) : WAFFLE_TYPE::NONE;
}

CAGE_TYPE LevelLoader::DataToCageType(std::int64_t key) const {
    const std::string* name = TileName(key);
    return name ? CageTypeByName(*name) : CAGE_TYPE::NONE;
}

ITEM_TYPE LevelLoader::DataToItemType(std::int64_t key) const {
    const std::string* name = TileName(key);
    return name ? ItemTypeByName(*name) : ITEM_TYPE::NONE;
}

// Numbers from 1 to 13 are cast as they stand; others, such as 0 or 14, become NONE so that no
// value without a meaning reaches the targets.
TARGET_TYPE LevelLoader::DataToTargetType(int data) {
    return data >= 1 && data <= 13 ? static_cast<TARGET_TYPE>(data) : TARGET_TYPE::NONE;
}

ITEM_TYPE LevelLoader::RandomCookie() {
    const auto holdsTickets = [this](std::size_t i) { return IsPlainCookie(usingCookies[i]); };
    // The weights are matched by index, so usingCookies and cookieWeight must stay parallel.
    // Entries that are not plain cookies hold no tickets, whatever their weight.
    if (const auto pick = WeightedPick(usingCookies.size(), holdsTickets, cookieWeight, GameRandom()))
        return usingCookies[*pick];
    // When nothing can be drawn, the first plain cookie of the list is used, or COOKIE_1 if there
    // is none, so the caller still gets a piece. The result is then the same on every call.
    const auto fallback = std::find_if(usingCookies.begin(), usingCookies.end(), IsPlainCookie);
    const ITEM_TYPE result = fallback == usingCookies.end() ? ITEM_TYPE::COOKIE_1 : *fallback;
    if (!reportedEmptyCookieDraw) {
        reportedEmptyCookieDraw = true;
        Log().error("Level {}: no cookie colour can be drawn (none is enabled with a weight above 0); using {}",
                    level, ItemTileName(result));
    }
    return result;
}

// Draws a cookie and turns its type into the colour number: 11 gives (11 + 1) / 4 = 3. It uses up
// a draw of GameRandom just as RandomCookie does.
int LevelLoader::RandomColor() {
    const ITEM_TYPE cookie = RandomCookie();
    return IsPlainCookie(cookie) ? (static_cast<int>(cookie) + 1) / 4 : 0;
}

// Follows RandomCookie with the gingerbread lists, falling back to GINGERBREAD_1. These lists are
// empty when a level has no gingerbread, so a call then takes the fallback and logs the error
// once.
ITEM_TYPE LevelLoader::RandomGingerbread() {
    const auto holdsTickets = [this](std::size_t i) { return IsGingerbreadMan(usingGingerbreads[i]); };
    if (const auto pick = WeightedPick(usingGingerbreads.size(), holdsTickets, gingerbreadWeight, GameRandom()))
        return usingGingerbreads[*pick];
    const auto fallback = std::find_if(usingGingerbreads.begin(), usingGingerbreads.end(), IsGingerbreadMan);
    const ITEM_TYPE result = fallback == usingGingerbreads.end() ? ITEM_TYPE::GINGERBREAD_1 : *fallback;
    if (!reportedEmptyGingerbreadDraw) {
        reportedEmptyGingerbreadDraw = true;
        Log().error("Level {}: no gingerbread colour can be drawn (none is enabled with a weight above 0); using {}",
                    level, ItemTileName(result));
    }
    return result;
}

}  // namespace crumb
