// Feeds arbitrary bytes to the preferences reader as the text of prefs.json:
// it reads the values or says why not, and whatever it reads writes back to
// text that reads the same.
#include "engine/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    crumb::Preferences::Values values;
    std::string problem;
    if (!crumb::Preferences::Parse(text, values, problem)) {
        if (problem.empty()) std::abort();
        return 0;
    }
    crumb::Preferences::Values again;
    if (!crumb::Preferences::Parse(crumb::Preferences::Serialize(values), again, problem)) std::abort();
    // Floats compare by their text, so NaN and -0 count as kept.
    if (crumb::Preferences::Serialize(again) != crumb::Preferences::Serialize(values)) std::abort();
    return 0;
}
