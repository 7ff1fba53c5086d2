/*
 * Loads a design table's text by file name, logging a failed read and passing the empty result on.
 */
#include "daily/DataMgr.h"

#include "engine/Log.h"
#include "engine/TextAssets.h"

namespace crumb::DataMgr {

std::optional<std::string> LoadFile(std::string_view filename) {
    const std::string path = "Data/" + std::string(filename);
    auto text = LoadTextAsset(path);
    if (!text) Log().error("DataMgr: cannot read the table {} under {}", path, AssetRoot().string());
    return text;
}

}  // namespace crumb::DataMgr
