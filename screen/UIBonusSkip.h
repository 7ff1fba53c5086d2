#pragma once

namespace crumb {

class GameObject;
class Scene;

// A popup of the end-of-level bonus dims the board, and its cover takes every
// tap, so the board would never hear one. This lays a faint area over the
// whole screen under the popup's own pictures: a tap on it cuts the bonus
// short (Board::FastForwardBonus).
void AddBonusSkipArea(Scene& scene, GameObject& popupRoot);

}  // namespace crumb
