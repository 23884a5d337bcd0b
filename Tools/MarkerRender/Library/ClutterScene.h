#pragma once
// Pictures with the statistics of natural scenes and no marker in them, to
// check that nothing is reported where no marker is: overlapping discs and
// turned rectangles of random greys whose sizes follow a power law (a
// "dead leaves" picture, whose edges, corners and dark quadrilaterals with
// bright insides are what a marker detector might take for a marker), some
// of them striped, then blurred and noisy like a camera frame.

#include <cstdint>
#include <vector>

// Grey pixels, row-major; the seed fixes the picture.
std::vector<uint8_t> RenderClutterScene(int32_t width, int32_t height, uint32_t seed);
