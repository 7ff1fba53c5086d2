#pragma once

#include <cstdint>
#include <string>

namespace crumb::server {

// A made-up face as a PNG file: a coloured disc with eyes and a smile whose
// colours and shape follow from `seed`, so each profile keeps its own picture
// and nothing is downloaded. Sides are clamped to 16..512 pixels.
std::string AvatarPng(std::uint64_t seed, int width, int height);

}  // namespace crumb::server
