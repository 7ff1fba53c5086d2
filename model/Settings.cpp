/*
 * Parses one JSON text into a tree and answers typed lookups by section and key. The getters share
 * Find for the lookup and Warn for the report, then return the caller's default if the value is
 * absent or unusable. A failed load leaves the tree an empty object, so every lookup misses.
 * GameSettings creates the shared instance when first asked, and SetGameSettings puts another in
 * its place.
 */
#include "model/Settings.h"

#include "engine/Log.h"
#include "engine/TextAssets.h"

#include <cmath>
#include <limits>
#include <memory>

namespace crumb {
namespace {

std::string Quote(std::string_view text) { return fmt::format("\"{}\"", text); }

}  // namespace

Settings Settings::FromText(std::string_view text, std::string source) {
    Settings settings;
    settings.source_ = std::move(source);
    // With exceptions off, a syntax error yields a discarded value, which has to be tested before
    // the result is used.
    auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (parsed.is_discarded()) {
        Log().error("Settings: {} is not valid JSON; every setting takes its default", settings.source_);
        return settings;
    }
    if (!parsed.is_object()) {
        Log().error("Settings: {} does not hold an object of sections; every setting takes its default",
                    settings.source_);
        return settings;
    }
    // The tree is stored only after both checks, so root_ is an object whether or not loading
    // worked.
    settings.root_ = std::move(parsed);
    settings.loaded_ = true;
    return settings;
}

Settings Settings::FromAsset(std::string_view path) {
    // The resolved file is looked up as well as the text so that log lines can name the real path.
    const auto file = FindTextAsset(path);
    const auto text = LoadTextAsset(path);
    if (!file || !text) {
        Log().error("Settings: cannot read {} under {}; every setting takes its default", path,
                    AssetRoot().string());
        Settings missing;
        missing.source_ = std::string(path);
        return missing;
    }
    return FromText(*text, file->string());
}

// A section that is not an object counts as missing. A key whose value is null is still found, so
// Has reports true for it. The pointer refers into root_ and is valid only while that tree lives.
const nlohmann::json* Settings::Find(std::string_view section, std::string_view key) const {
    const auto s = root_.find(section);
    if (s == root_.end() || !s->is_object()) return nullptr;
    const auto k = s->find(key);
    return k == s->end() ? nullptr : &*k;
}

bool Settings::Has(std::string_view section, std::string_view key) const { return Find(section, key) != nullptr; }

void Settings::Warn(std::string_view section, std::string_view key, std::string_view problem,
                    const std::string& fallback) const {
    // Without a file the load already said so once; one line per key would bury it.
    if (!loaded_) return;
    // The set remembers section and key but not the problem, so a key is reported once even if
    // getters of different types reject it for different reasons.
    if (!warned_.emplace(std::string(section), std::string(key)).second) return;
    Log().warn("Settings: {} key {}.{} {}; using the default {}", source_, section, key, problem, fallback);
}

bool Settings::GetBool(std::string_view section, std::string_view key, bool fallback) const {
    const auto* value = Find(section, key);
    if (value && value->is_boolean()) return value->get<bool>();
    Warn(section, key, value ? "is not true or false" : "is missing", fallback ? "true" : "false");
    return fallback;
}

int Settings::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const auto* value = Find(section, key);
    if (value && value->is_number_integer()) {
        const auto wide = value->get<std::int64_t>();
        // Values above the signed 64-bit range would wrap when read as signed:
        // 18446744073709551615 becomes -1 and would pass the range test below. The unsigned check
        // catches them first. A number written as 3.0 is stored as floating point and does not get
        // this far.
        const bool unsignedTooBig = value->is_number_unsigned() &&
                                    value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max());
        if (!unsignedTooBig && wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
            return static_cast<int>(wide);
        Warn(section, key, "is out of range", std::to_string(fallback));
        return fallback;
    }
    Warn(section, key, value ? "is not a whole number" : "is missing", std::to_string(fallback));
    return fallback;
}

float Settings::GetFloat(std::string_view section, std::string_view key, float fallback) const {
    const auto* value = Find(section, key);
    if (value && value->is_number()) {
        const auto number = value->get<double>();
        // Finiteness is tested after narrowing, because 1e39 fits a double but becomes infinity as
        // a float.
        if (std::isfinite(static_cast<float>(number))) return static_cast<float>(number);
        Warn(section, key, "is out of range", fmt::format("{}", fallback));
        return fallback;
    }
    Warn(section, key, value ? "is not a number" : "is missing", fmt::format("{}", fallback));
    return fallback;
}

std::string Settings::GetString(std::string_view section, std::string_view key, std::string fallback) const {
    const auto* value = Find(section, key);
    if (value && value->is_string()) return value->get<std::string>();
    Warn(section, key, value ? "is not a text" : "is missing", Quote(fallback));
    return fallback;
}

// The result is a reference into the tree, or to a shared null if the key is absent. An explicit
// null in the file looks the same to the caller but logs nothing.
const nlohmann::json& Settings::GetJson(std::string_view section, std::string_view key) const {
    static const nlohmann::json kNull;
    const auto* value = Find(section, key);
    if (value) return *value;
    Warn(section, key, "is missing", "null");
    return kNull;
}

// Unlike GetJson, this stays silent when the section is absent.
const nlohmann::json& Settings::Section(std::string_view section) const {
    static const nlohmann::json kNull;
    const auto s = root_.find(section);
    return s != root_.end() && s->is_object() ? *s : kNull;
}

namespace {

// A function-local static is built on first call, so use during static initialisation elsewhere
// finds it ready.
std::unique_ptr<Settings>& Current() {
    static std::unique_ptr<Settings> settings;
    return settings;
}

}  // namespace

const Settings& GameSettings() {
    auto& current = Current();
    // A failed load is kept too, so the file is not tried again.
    if (!current) current = std::make_unique<Settings>(Settings::FromAsset("settings"));
    return *current;
}

// The previous object is destroyed here, which ends any reference obtained earlier from
// GameSettings.
void SetGameSettings(Settings settings) { Current() = std::make_unique<Settings>(std::move(settings)); }

}  // namespace crumb
