#pragma once
// The size of a target as a configuration writes it: two numbers, width and
// height, in the scene's units.

// The largest side taken; anything larger is a broken configuration, not a
// target.
constexpr float kKitMaxTargetSide = 1.0e6f;

// True when both sides are finite, above 0 and at most kKitMaxTargetSide;
// false, with a message naming the target and the configured text, otherwise.
bool KitTargetSizeFits(const float size[2], const char* target, const char* text);
