#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <string>

namespace crumb {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A label on a canvas.
class Text : public Component {
public:
    std::string text;
    std::string font;  // resource path; empty: the game's default font
    int fontSize = 14;
    Color color = Color::Black();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // A rim of this colour and width (canvas units) around every letter, so
    // the label stays readable over pictures of any brightness. Width 0: none.
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
};

}  // namespace crumb
