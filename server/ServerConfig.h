#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crumb::server {

// Everything an operator can set, from the command line or from a config file
// (a JSON object whose keys are the long option names without "--"; the
// command line wins over the file).
struct ServerConfig {
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0: any free port (see portFile)
    std::string portFile;
    std::filesystem::path dataDir = "crumb-data";
    std::string database;  // empty: SQLite in dataDir; else a postgresql:// connection string
    std::string sqliteSynchronous = "full";
    std::filesystem::path assets;        // the game's assets: settings.json and Levels/
    std::filesystem::path settingsFile;  // default: assets/settings.json
    std::filesystem::path saltFile;      // default: the salt in the settings file
    std::filesystem::path levelsDir;     // default: assets/Levels
    std::string profiles;                // the demo social profiles; "off" turns the service off
    std::string moreGames;               // the more-games feed file; "off" serves none
    std::string publicUrl;               // default: http://bind:port
    int threads = 32;
    int largestBatch = 512;
    double ratePerAddress = 50, burstPerAddress = 200;
    double ratePerPlayer = 5, burstPerPlayer = 120;
    std::vector<std::string> trustedProxies;
    std::string logFile;
    std::string accessLog;
    std::string logLevel = "info";

    bool UsesPostgres() const { return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0; }
};

struct ConfigParse {
    std::optional<ServerConfig> config;  // nothing: exit with `exitCode` after printing `message`
    std::string message;                 // help or version text (exit 0), or the error (exit 2)
    int exitCode = 0;
};

ConfigParse ParseServerConfig(int argc, const char* const argv[]);
std::string ServerHelp();

}  // namespace crumb::server
