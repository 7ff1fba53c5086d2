#pragma once

#include "engine/DataDirectoryFileSystem.h"

namespace crumb {

// The file calls the save file makes while it writes: the data directory's
// own, as a table so a test can make any one of them fail.
struct SaveFileCalls : FileSystem {
    // The POSIX calls. Progress is the player's own: new files are readable
    // by this user only.
    static SaveFileCalls Real() { return {FileSystem::Real(0600)}; }
};

}  // namespace crumb
