#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crumb {

// Design tables are text resources under "Data/".
namespace DataMgr {
// The text of "Data/" + `filename` ("dailymission.csv"), or nothing when
// there is no such resource (one error line is logged).
std::optional<std::string> LoadFile(std::string_view filename);
}  // namespace DataMgr

}  // namespace crumb
