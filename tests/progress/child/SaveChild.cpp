// The crash test's child: loads "cookie.dat" from the directory it is given,
// then saves one more coin at a time until it is killed, reporting on
// descriptor 3 before each save starts and after it is done.
//   progress_save_child <directory> safe|in-place
#include "engine/Log.h"
#include "progress/SaveData.h"
#include "progress/SaveFileFormat.h"
#include "progress/SaveFileStore.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using namespace crumb;

constexpr int kReports = 3;

// One fixed-size record a write, so that the pipe passes each whole or not at all.
struct Report {
    char kind;  // 'R' ready, 'S' save started, 'A' save acknowledged
    std::int32_t coin;
};

void Tell(char kind, std::int32_t coin) {
    const Report report{kind, coin};
    if (::write(kReports, &report, sizeof report) != sizeof report) ::_exit(2);
}

// What a simple store would do: write the file in place, as the bytes come.
bool SaveInPlace(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += 64)
        if (::write(fd, bytes.data() + at, std::min<std::size_t>(64, bytes.size() - at)) < 0) return false;
    return ::close(fd) == 0;
}

// A kill ends the process, not the kernel: what was written before it reaches
// the file synced or not. Syncs guard against a power cut, which the test
// cannot make, so they are skipped to save more often.
SaveFileCalls CallsWithoutSync() {
    auto calls = SaveFileCalls::Real();
    calls.sync = [](int) { return 0; };
    calls.syncDirectory = [](const std::filesystem::path&) { return 0; };
    return calls;
}

}  // namespace

int main(int argc, char** argv) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 3) return 64;
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "cookie.dat";
    const bool inPlace = std::strcmp(argv[2], "in-place") == 0;
    Log().set_level(spdlog::level::off);

    SaveFileStore store(file, CallsWithoutSync());
    const auto contents = SaveFileStore::Read(file);
    const auto text = SaveFileFormat::Unwrap(contents.bytes).text;
    auto parsed = SaveData::FromJsonText(text.value_or(""));
    if (!parsed.data) return 4;  // the test starts each child on a good file
    SaveData values = std::move(*parsed.data);

    Tell('R', values.playerCoin);
    for (std::int32_t coin = values.playerCoin + 1;; ++coin) {
        Tell('S', coin);
        values.playerCoin = coin;
        const std::string bytes = SaveFileFormat::Wrap(values.ToJsonText());
        if (!(inPlace ? SaveInPlace(file, bytes) : store.Replace(bytes))) return 3;
        Tell('A', coin);
    }
}
