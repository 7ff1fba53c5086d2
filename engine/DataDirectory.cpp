/*
 * Keeps one directory for the whole process and turns names into paths inside it. Set stores a
 * directory only once it is absolute and exists, and File builds no path before that. The name
 * check reads the text of the path alone and does not look at the disk.
 */
#include "engine/DataDirectory.h"

#include "engine/Log.h"

#include <system_error>

namespace crumb {
namespace {

std::filesystem::path& Current() {
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

bool DataDirectory::Set(const std::filesystem::path& directory) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(directory, ec);
    // Tests the argument, because absolute may already have turned an empty path into the working
    // directory.
    if (ec || directory.empty()) {
        Log().error("Cannot use data directory \"{}\": {}", directory.string(),
                    ec ? ec.message() : "no path given");
        return false;
    }
    std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec)) {
        Log().error("Cannot create data directory \"{}\": {}", absolute.string(),
                    ec ? ec.message() : "a file of that name is in the way");
        return false;
    }
    Current() = absolute.lexically_normal();
    return true;
}

const std::filesystem::path& DataDirectory::Path() { return Current(); }

bool DataDirectory::IsPlainFileName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(name)};
    if (path.has_root_name() || path.has_root_directory()) return false;
    // Compares whole parts: "a..b" passes, while "saves/../x" is refused although it would end up
    // inside.
    for (const auto& part : path)
        if (part == "..") return false;
    // "saves/" has an empty last part and "saves/." ends in a dot; both name a directory.
    const auto last = path.filename();
    return !last.empty() && last != ".";
}

std::optional<std::filesystem::path> DataDirectory::File(std::string_view name) {
    if (Current().empty()) {
        Log().error("No data directory is set; cannot reach \"{}\"", name);
        return std::nullopt;
    }
    if (!IsPlainFileName(name)) {
        Log().error("Refused data file name \"{}\": it must stay inside the data directory", name);
        return std::nullopt;
    }
    return Current() / std::filesystem::path{std::string(name)};
}

}  // namespace crumb
