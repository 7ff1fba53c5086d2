/*
 * Keeps typed values in a map and carries them to and from a JSON file. The file constructor calls
 * Load, which fills values_ through ReadWholeFile and Parse, or leaves it empty and tries to move
 * a damaged file aside. The setters go through Set, where a real change raises dirty_, which Save
 * clears once the file is replaced. A failed Save sets retryOnlyAfterChange_, which keeps
 * SaveIfDirty quiet until the next change. GamePreferences hands out the installed store, or else
 * one made on first use.
 */
#include "engine/Preferences.h"

#include "engine/DataDirectory.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

namespace crumb {
namespace {

using nlohmann::json;

// Parse accepts only this number, so raising it alone would make Load move existing files aside as
// damaged.
constexpr int kFormat = 1;

// Shortest text that reads back as the very same float.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be the number: "1.5" is read, "1.5x" and an empty text are not.
bool ReadFloatText(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

json EntryFor(const Preferences::Value& value) {
    struct Visitor {
        json operator()(int v) const { return {{"type", "int"}, {"value", v}}; }
        // As text a float can also be NaN or infinite, which a JSON number cannot, and 0.1f is
        // written as 0.1 rather than as the double 0.10000000149011612.
        json operator()(float v) const { return {{"type", "float"}, {"value", FloatText(v)}}; }
        json operator()(const std::string& v) const { return {{"type", "string"}, {"value", v}}; }
    };
    return std::visit(Visitor{}, value);
}

// One stored entry back into a value, or the reason it cannot be one.
std::string ReadEntry(const json& entry, Preferences::Value& value) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value"))
        return "an entry is not an object with a type and a value";
    const json& type = entry["type"];
    const json& stored = entry["value"];
    if (type == "int") {
        if (!stored.is_number_integer()) return "an int entry does not hold a whole number";
        // The library keeps whole numbers as signed or unsigned 64-bit, and each is compared in
        // its own type: 18446744073709551615 taken as signed would be -1 and seem to fit.
        const bool fits = stored.is_number_unsigned()
                              ? stored.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                              : stored.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    stored.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return "an int entry is out of range";
        value = stored.get<int>();
        return {};
    }
    if (type == "float") {
        float f = 0.0f;
        if (stored.is_string() && ReadFloatText(stored.get<std::string>(), f)) {
            value = f;
            return {};
        }
        if (stored.is_number()) {  // a hand-edited file may write a plain number
            const double number = stored.get<double>();
            // Checked before the cast, since converting a double beyond float's range is
            // undefined. 1e39 is refused here.
            if (std::abs(number) > std::numeric_limits<float>::max()) return "a float entry is out of range";
            value = static_cast<float>(number);
            return {};
        }
        return "a float entry holds no number";
    }
    if (type == "string") {
        if (!stored.is_string()) return "a string entry does not hold text";
        value = stored.get<std::string>();
        return {};
    }
    return "an entry has an unknown type";
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        problem = "read error";
        return std::nullopt;
    }
    return std::move(text).str();
}

std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    const LocalDateTime now = CurrentWallClock().LocalNow();
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month,
                                          now.day, now.hour, now.minute, now.second);
    auto candidate = file;
    candidate += ".damaged-" + stamp;
    std::error_code ec;
    // Tries the plain stamp first, then -2, -3 and so on, so a second damaged file in the same
    // second gets a name of its own.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = file;
        candidate += fmt::format(".damaged-{}-{}", stamp, n);
    }
    return candidate;
}

}  // namespace

Preferences::Preferences() = default;

Preferences::Preferences(std::filesystem::path file, FileSystem fs)
    : file_(std::move(file)), fs_(std::move(fs)) {
    Load();
}

std::string Preferences::Serialize(const Values& values) {
    // Starts as an object, not null, so that an empty store is written as {} and Parse accepts it.
    json entries = json::object();
    for (const auto& [key, value] : values) entries[key] = EntryFor(value);
    // dump throws on text that is not UTF-8; Set keeps such keys and strings out of values_.
    return json{{"format", kFormat}, {"values", std::move(entries)}}.dump(2) + "\n";
}

bool Preferences::Parse(std::string_view text, Values& values, std::string& problem) {
    std::string why;
    const auto parsed = ReadJson(text, why);
    if (!parsed) {
        problem = "not JSON: " + why;
        return false;
    }
    const json& document = *parsed;
    // is_object comes first because value() throws on anything else. A missing format becomes
    // null, which is not equal to kFormat.
    if (!document.is_object() || document.value("format", json()) != kFormat ||
        !document.contains("values") || !document["values"].is_object()) {
        problem = "not a preferences object of format 1";
        return false;
    }
    // Filled apart from `values`, so one bad entry rejects the whole file and leaves the caller's
    // map as it was.
    Values read;
    for (const auto& [key, entry] : document["values"].items()) {
        Value value;
        problem = ReadEntry(entry, value);
        if (!problem.empty()) {
            problem += " (key \"" + Utf8ForMessage(key, 60) + "\")";
            return false;
        }
        read.insert_or_assign(key, std::move(value));
    }
    values = std::move(read);
    return true;
}

void Preferences::Load() {
    // Runs before the existence check, so leftovers are looked for even when there is no
    // preferences file yet.
    RemoveLeftoverTemporaries(fs_, file_);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    // The size is tested before any reading, so an oversized file is not loaded into memory. If
    // the size cannot be had, reading is tried anyway.
    if (const auto size = std::filesystem::file_size(file_, ec); !ec && size > kMaxFileBytes) {
        MoveAside(fmt::format("{} bytes, more than the {} a preferences file may hold", size, kMaxFileBytes));
        return;
    }
    std::string problem;
    const auto text = ReadWholeFile(file_, problem);
    if (!text) {
        // Unreadable is not damaged: leave it where it is for the player to fix.
        Log().error("Cannot read preferences \"{}\": {}; starting with empty preferences "
                    "and leaving the file untouched",
                    file_.string(), problem);
        fileUnread_ = true;
        return;
    }
    // On failure Parse has left values_ empty, as Load runs only from the constructor.
    if (!Parse(*text, values_, problem)) MoveAside(problem);
}

void Preferences::MoveAside(const std::string& problem) {
    const auto aside = FreeDamagedName(file_);
    if (int error = fs_.rename(file_, aside)) {
        Log().error("Preferences \"{}\" are damaged ({}) and could not be moved aside: {}; "
                    "starting with empty preferences",
                    file_.string(), problem, std::strerror(error));
        return;
    }
    Log().error("Preferences \"{}\" are damaged ({}); moved them to \"{}\" and starting with "
                "empty preferences",
                file_.string(), problem, aside.string());
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    // Values compares with std::less<>, so a string_view is looked up without building a
    // std::string.
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found != values_.end())
        if (const auto* value = std::get_if<std::string>(&found->second)) return *value;
    return std::string(defaultValue);
}

bool Preferences::Set(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        Log().error("Refused a preference key that is not UTF-8 text");
        return false;
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !IsUtf8(*text)) {
        Log().error("Refused preference \"{}\": its value is not UTF-8 text", key);
        return false;
    }
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // Compare bit patterns for floats so that -0 and NaN changes are kept.
        const bool same = found->second.index() == value.index() &&
                          (std::holds_alternative<float>(value)
                               ? FloatText(std::get<float>(found->second)) == FloatText(std::get<float>(value))
                               : found->second == value);
        // An unchanged value leaves both flags alone, so setting the same number every frame
        // causes no save.
        if (same) return true;
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    // A new change ends the wait after a failed save, so SaveIfDirty tries again.
    retryOnlyAfterChange_ = false;
    return true;
}

bool Preferences::SetInt(std::string_view key, int value) { return Set(key, value); }
bool Preferences::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // Deleting a missing key changes nothing, so it makes no save due.
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
    retryOnlyAfterChange_ = false;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    retryOnlyAfterChange_ = false;
}

// Writes even when nothing changed, and does not look at retryOnlyAfterChange_, so a direct call
// tries again at once after a failure. Each failing path sets that flag and leaves dirty_ as it
// was.
bool Preferences::Save() {
    if (file_.empty() || fileUnread_) {
        if (!warnedMemoryOnly_)
            Log().error("Preferences are kept in memory only ({}); not saved",
                        fileUnread_ ? "the file could not be read" : "no data directory");
        warnedMemoryOnly_ = true;
        retryOnlyAfterChange_ = true;
        return false;
    }
    const std::string text = Serialize(values_);
    if (text.size() > kMaxFileBytes) {
        // It would read back as damaged.
        Log().error("Preferences \"{}\" not saved: {} bytes is more than a preferences file may hold",
                    file_.string(), text.size());
        retryOnlyAfterChange_ = true;
        return false;
    }
    if (!ReplaceFileAtomically(fs_, file_, text)) {
        retryOnlyAfterChange_ = true;
        return false;
    }
    // Reached only once the file is replaced; clearing dirty_ earlier would lose track of changes
    // a failed save did not write.
    dirty_ = false;
    retryOnlyAfterChange_ = false;
    return true;
}

bool Preferences::SaveIfDirty() {
    if (!dirty_) return true;
    // False means unsaved changes remain, also when no attempt was made because an earlier one
    // failed.
    return SavePending() ? Save() : false;
}

namespace {

Preferences*& InstalledStore() {
    static Preferences* store = nullptr;
    return store;
}

Preferences& DefaultStore() {
    // The lambda runs once, at the first call: the data directory has to be set before then, as a
    // later one is not picked up.
    static std::unique_ptr<Preferences> store = [] {
        if (DataDirectory::Path().empty()) {
            Log().warn("No data directory is set; preferences are kept in memory only");
            return std::make_unique<Preferences>();
        }
        return std::make_unique<Preferences>(*DataDirectory::File(Preferences::kFileName));
    }();
    return *store;
}

}  // namespace

Preferences& GamePreferences() {
    Preferences* installed = InstalledStore();
    // DefaultStore is not called while a store is installed, so one installed early keeps the
    // default file from being opened.
    return installed ? *installed : DefaultStore();
}

Preferences* SetGamePreferences(Preferences* store) {
    Preferences* previous = InstalledStore();
    InstalledStore() = store;
    return previous;
}

}  // namespace crumb
