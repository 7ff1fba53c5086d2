// Prints every fixed resource path of the game's catalogue, one a line, for
// the art checker: the list comes from the game itself, so it cannot drift.
#include "model/Configure.h"

#include <cstdio>

int main() {
    for (const std::string& path : crumb::Configure::CataloguePaths()) std::printf("%s\n", path.c_str());
    return 0;
}
