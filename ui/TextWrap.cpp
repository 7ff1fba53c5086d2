/*
 * Greedy word wrap: a word joins the current line if it fits, otherwise it starts a new one.
 */
#include "ui/TextWrap.h"

namespace crumb {

std::string WrapWords(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (word.empty()) continue;
        // The 1 is the joining space. At width 7, "ab cde f" reaches 6 with "cde", then 6 + 1 + 1
        // = 8 wraps "f".
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
    }
    return out;
}

}  // namespace crumb
