#pragma once

#include <cstdint>

// Scale step between a detection mask and the image it covers:
//   0 equal sizes; -1/-2/-3 mask 2/4/8 times the image; 1/2/3 image 2/4/8
//   times the mask; kMaskScaleNone for any other pair of sizes.
inline constexpr int32_t kMaskScaleNone = 999;

int32_t MaskScaleRelation(int32_t maskWidth, int32_t maskHeight, int32_t imageWidth, int32_t imageHeight);
