#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace crumb {

// `text` broken into lines of at most `width` characters at its spaces, for
// labels that must fit a frame (labels break lines only at their own
// newlines). A longer word keeps a line of its own; runs of spaces count as one.
std::string WrapWords(std::string_view text, std::size_t width);

}  // namespace crumb
