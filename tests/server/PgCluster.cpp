/*
 * Runs a private PostgreSQL server for the tests by calling initdb and pg_ctl through the shell.
 * The first call of Shared runs Start, which finds the binaries, prepares a temporary directory
 * and starts the server in it; a step that fails leaves its reason for Why. NewDatabase then hands
 * out separate databases on that one server, and the destructor stops it and deletes the
 * directory.
 */
#include "PgCluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace crumb::testing {
namespace {

// Runs a command through the shell, as "nobody" when we are root.
int RunAsClusterUser(const std::string& command) {
    std::string line = command;
    if (geteuid() == 0) line = "runuser -u nobody -- " + command;
    return std::system((line + " >/dev/null 2>&1").c_str());
}

std::filesystem::path FindBinaries() {
    std::filesystem::path best;
    std::error_code ec;
    // Without this directory ec is set and the loop is empty, so the result is an empty path,
    // which Start reports as not installed. Among several versions the greatest path wins, such as
    // 17 over 15.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") && bin > best)
            best = bin;
    }
    return best;
}

std::string& Reason() {
    static std::string why;
    return why;
}

}  // namespace

const std::string& PgCluster::Why() { return Reason(); }

PgCluster* PgCluster::Shared() {
    // Runs once per process: a failed start is kept as null and not tried again.
    static std::unique_ptr<PgCluster> cluster = [] {
        std::unique_ptr<PgCluster> c(new PgCluster());
        if (!c->Start(Reason())) c.reset();
        return c;
    }();
    return cluster.get();
}

bool PgCluster::Start(std::string& why) {
    bin_ = FindBinaries();
    if (bin_.empty()) {
        why = "PostgreSQL is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "crumb-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "cannot make a temporary directory";
        return false;
    }
    dir_ = pattern;
    // mkdtemp opens the directory to its owner alone, so initdb running as nobody could not write
    // there while root owns it.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            why = "cannot hand the cluster directory to the user nobody";
            return false;
        }
    }
    const std::string data = (dir_ / "data").string();
    if (RunAsClusterUser((bin_ / "initdb").string() + " -D " + data + " -U crumb --auth=trust --no-sync -E UTF8") !=
        0) {
        why = "initdb failed";
        return false;
    }
    // With TCP off, the port only names the socket file inside dir_, so another server on 5432
    // does not clash. fsync can be off because the data is thrown away.
    const std::string options = "-c listen_addresses='' -c unix_socket_directories=" + dir_.string() +
                                " -c fsync=off -c max_connections=200 -p 5432";
    if (RunAsClusterUser((bin_ / "pg_ctl").string() + " -D " + data + " -w -t 30 -s -l " +
                         (dir_ / "log").string() + " -o \"" + options + "\" start") != 0) {
        why = "the test cluster did not start; see " + (dir_ / "log").string();
        return false;
    }
    running_ = true;
    return true;
}

PgCluster::~PgCluster() {
    // The server has to stop before its files are removed.
    if (running_)
        RunAsClusterUser((bin_ / "pg_ctl").string() + " -D " + (dir_ / "data").string() + " -m immediate -s stop");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::string PgCluster::Url(const std::string& database) const {
    return "postgresql://crumb@/" + database + "?host=" + dir_.string() + "&port=5432";
}

std::string PgCluster::NewDatabase() {
    const std::string name = "scores_" + std::to_string(++databases_);
    // CREATE DATABASE needs a connection to a database that exists already, here postgres.
    PGconn* conn = PQconnectdb(Url("postgres").c_str());
    const bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) PQclear(PQexec(conn, ("CREATE DATABASE " + name).c_str()));
    PQfinish(conn);
    if (!ok) throw std::runtime_error("cannot reach the test cluster");
    return Url(name);
}

}  // namespace crumb::testing
