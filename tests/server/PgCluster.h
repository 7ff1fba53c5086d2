#pragma once

#include <filesystem>
#include <string>

namespace crumb::testing {

// A throw-away PostgreSQL cluster from Debian's postgresql package, started
// once per test process: initdb into a temporary directory, listening only on
// a Unix socket inside it (no TCP port at all). PostgreSQL refuses to run as
// root, so as root the cluster runs as the user "nobody".
class PgCluster {
public:
    // The process's cluster, started on first use; null when PostgreSQL is not
    // installed or does not start (`Why` says which).
    static PgCluster* Shared();
    static const std::string& Why();

    ~PgCluster();
    // A new empty database and its connection string.
    std::string NewDatabase();

private:
    PgCluster() = default;
    bool Start(std::string& why);
    std::string Url(const std::string& database) const;

    std::filesystem::path dir_;
    std::filesystem::path bin_;
    bool running_ = false;
    int databases_ = 0;
};

}  // namespace crumb::testing
