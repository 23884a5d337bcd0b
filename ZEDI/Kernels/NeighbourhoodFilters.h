#pragma once

#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

// Separable symmetric Q15 filter of a 16-bit image in two flat passes (the
// first transposed into temp). The first and last eight samples of each pass
// are copied; the window wraps across rows, so callers pad by taps / 2.
void SeparableFilterS16(const int16_t* kernel, int32_t taps, const int16_t* src, int32_t width, int32_t height,
                        int16_t* temp, int16_t* dst);

void SeparableFilter9S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter11S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter13S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter15S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter17S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);

// Interior pixels only: s >> 4 of the 3x3 correlation with signed taps, clamped (s < 0 -> 0, s > 4095 -> 255).
void Convolve3x3U8(const int8_t* kernel, const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);

// 3x3 maximum / minimum of interior pixels.
void Dilate3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);
void Erode3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);

// The closing over the square of 2 radius + 1 pixels around each pixel, the
// square clamped at the image's borders: the minimum over the square of the
// maximum over the square. scratch holds CloseSquareScratchSize bytes.
void CloseSquareU8(const uint8_t* src, int32_t width, int32_t height, int32_t radius, uint8_t* scratch, uint8_t* dst);
size_t CloseSquareScratchSize(int32_t width, int32_t radius);

// 0 where a grey value lies at least offset and shareSixths / 6 of the
// reference below it, 255 elsewhere.
void MarkDarkerThanReference(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                             int32_t shareSixths, uint8_t* out);

// MarkDarkerThanReference over the pixels of a width x height image, and 0
// also where a pixel and one beside it along its row or column, neither of
// which is marked alone, each lie at least the offset below references
// whose share is more than twice the offset, together lie below the
// brighter of the two by the share that marks one pixel alone, and the
// pixels just beyond the pair's two ends on that row or column (when inside
// the image) lie less than the offset below theirs: a line thinner than a
// pixel that falls between two splits its darkness between them, while the
// pixels along a faint line or the flank of a line have dark ones beyond.
// Neither pixel of a pair may have a neighbour along its row or column whose
// reference lies more than the share above its own: at the foot of such a
// step, a shadow's edge, the ground holds two levels. scratch holds
// DarkPairsScratchSize(width * height) bytes.
void MarkDarkerThanReferenceWithPairs(const uint8_t* grey, const uint8_t* reference, int32_t width, int32_t height,
                                      int32_t offset, int32_t shareSixths, uint8_t* scratch, uint8_t* out);
size_t DarkPairsScratchSize(size_t count);

// After MarkDarkerThanReferenceWithPairs with the same arguments, given its
// scratch: 0 also where a pixel four or more from the image's border lies
// at least the offset and half the share below its reference, and along its
// row or column lies the share below the brighter of its two sides (the
// brightest of the two pixels beyond it each way), the offset below the
// other side, and the offset and twice the share above the darkest of the
// two pixels beyond that side. A line between paper and a band a pixel or
// two wide that falls to far darker ground, a frame against a sheet's
// margin on a dark surround, has its reference held down by the band, which
// blurs into the ground; a shadow's edge is a step with no band, the paper
// beside a frame, in a shadow or not, is no darker than the frame, and the
// ink of a small marker's other side beyond its paper lies within the
// blurred frame's own grey. Other pixels are left as they are.
void MarkLinesBesideNarrowBands(const uint8_t* grey, const uint8_t* reference, int32_t width, int32_t height,
                                int32_t offset, int32_t shareSixths, const uint8_t* scratch, uint8_t* out);

// Joins ink (0) that meets only at a corner in a binary image of 0 and 255,
// row after row from the top: a white pixel below an ink pixel turns to ink
// when an ink pixel beside it on its row lies under white. So every diagonal
// step of a line gets the pixel that makes it share an edge, and the ink
// joined by the rows above joins on.
void JoinDiagonalSteps(uint8_t* image, int32_t width, int32_t height);

} // namespace ZEDI::Kit
