#pragma once

namespace crumb {

class Scene;

// The first scene until the board is drawn: a warm backdrop, the game's
// name, a row of six bobbing cookies and a word on what is coming. Its
// pictures are drawn in code, so it shows on any install.
inline constexpr const char* kPlaceholderScene = "Placeholder";

void BuildPlaceholderScene(Scene& scene);

}  // namespace crumb
