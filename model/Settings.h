#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace crumb {

// The game's tuning values, read from one human-editable JSON file
// ("settings.json" under the asset root) with one section per owner.
// Designers may annotate the file with // and /* */ comments.
//
// Reading never fails: a missing or unreadable file, a missing key or a value
// of the wrong type gives the caller's default and one log line that names the
// file and the key, so a typo in the file is found without a debugger.
class Settings {
public:
    // An empty set: every lookup gives its default.
    Settings() = default;

    // The file's text; `source` names it in log lines.
    static Settings FromText(std::string_view text, std::string source);
    // A resource path under the asset root, without extension ("settings").
    static Settings FromAsset(std::string_view path);

    bool Loaded() const { return loaded_; }
    const std::string& Source() const { return source_; }

    bool Has(std::string_view section, std::string_view key) const;

    // Typed values. Integers must be whole numbers that fit; floats take any
    // number; bools and strings must be exactly that.
    bool GetBool(std::string_view section, std::string_view key, bool fallback) const;
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    float GetFloat(std::string_view section, std::string_view key, float fallback) const;
    std::string GetString(std::string_view section, std::string_view key, std::string fallback) const;
    // Arrays and objects for owners with structured settings; null when absent.
    const nlohmann::json& GetJson(std::string_view section, std::string_view key) const;
    // A whole section (an object), or null when the file has none.
    const nlohmann::json& Section(std::string_view section) const;

private:
    const nlohmann::json* Find(std::string_view section, std::string_view key) const;
    void Warn(std::string_view section, std::string_view key, std::string_view problem,
              const std::string& fallback) const;

    nlohmann::json root_ = nlohmann::json::object();
    std::string source_ = "(no settings)";
    bool loaded_ = false;
    // Keys already reported, so a value read every frame logs once.
    mutable std::set<std::pair<std::string, std::string>> warned_;
};

// The settings the game runs with: read from the asset root on first use.
const Settings& GameSettings();
// Replaces them (tests, tools, a settings file given on the command line).
void SetGameSettings(Settings settings);

}  // namespace crumb
