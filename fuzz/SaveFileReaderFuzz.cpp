// Feeds arbitrary bytes to the save file reader, both as a whole file and as
// the JSON text inside one (few mutations of a whole file keep its length
// prefix right, so the JSON reader would otherwise see little).
#include "progress/SaveData.h"
#include "progress/SaveFileFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Whatever reads as save data must write back to text that reads the same.
void CheckJson(std::string_view text) {
    const auto parsed = crumb::SaveData::FromJsonText(text);
    if (!parsed.data) return;
    const auto again = crumb::SaveData::FromJsonText(parsed.data->ToJsonText());
    if (!again.data || !(*again.data == *parsed.data)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto unwrapped = crumb::SaveFileFormat::Unwrap(bytes);
    if (unwrapped.text) {
        // The text read must survive being written again.
        if (crumb::SaveFileFormat::Unwrap(crumb::SaveFileFormat::Wrap(*unwrapped.text)).text != unwrapped.text)
            std::abort();
        CheckJson(*unwrapped.text);
    }
    CheckJson(bytes);
    return 0;
}
