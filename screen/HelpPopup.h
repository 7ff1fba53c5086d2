#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Vec.h"

namespace crumb {

// A tutorial step on screen: its arrow bobs toward what it points at, its
// hand shows the taught swap, and its next and skip buttons move the
// tutorial on or end it.
class HelpPopup : public Component {
public:
    Handle<Image> arrow;
    Handle<Image> hand;
    Vec2 handTravel{};  // from the first taught cell to the second, canvas units
    int level = 0;

    // The next button: the second page of levels 1 and 13; elsewhere nothing.
    void NextButtonUp();
    // The skip button ends the tutorial.
    void SkipButtonUp();

    // Whether the step's arrow bobs on this level.
    static bool ArrowBobs(int level);

protected:
    void Start() override;
};

}  // namespace crumb
