// Prints the busy 9 x 9 level of the frame benchmarks as a level document,
// so the whole game can be timed on the same cascade:
//   bench_busy_level > busy.json; crumbellia --level-file busy.json
#include "bench/frame_scene.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        std::puts(crumb::BusyLevelText().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_busy_level: %s\n", error.what());
        return 1;
    }
    return 0;
}
