#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec.h"

#include <algorithm>
#include <string>

namespace crumb {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture on a canvas, partly shown by its fill amount (progress bars,
// timers).
class Image : public Component {
public:
    std::string picture;
    Vec2 size{100.0f, 100.0f};  // canvas units
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Whether a touch on the picture stops there; a pointing hand or arrow
    // drawn over what it points at lets the touch through.
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace crumb
