#pragma once

// FAST-9 corners: the segment test on the 16-pixel circle of radius 3 with a
// contiguous arc of 9 brighter or 9 darker pixels, and the FAST score (the
// largest threshold at which a pixel still passes, found by bisection).
//
// Table kernels write corners as (x, y) pairs of 32-bit values into a
// caller's array of fixed capacity; the list entries fill a growable
// CornerList and hand the work to the table kernels when the image and the
// storage are 16-byte aligned and the width is a multiple of 8 up to 2048.

#include <cstdint>

namespace ZEDI::Kit
{

// Byte offsets of the circle pixels from the centre, index 0 straight below
// (dx 0, dy +3) and going counter-clockwise on screen; 15 and 0 are neighbours.
struct FastCircleOffsets
{
    int32_t offsets[16];
};

FastCircleOffsets MakeFastCircleOffsets(int32_t stride);

struct CornerPoint
{
    int32_t x;
    int32_t y;
};

// Growable corner storage (KitBufferAlloc, 16-byte aligned). The list owns
// its storage; the caller owns the list.
struct CornerList
{
    uint32_t count = 0;
    uint32_t capacity = 0;
    CornerPoint* storage = nullptr;

    CornerList() = default;
    CornerList(const CornerList&) = delete;
    CornerList& operator=(const CornerList&) = delete;
    ~CornerList();
};

struct ScoredCorner
{
    int16_t x;
    int16_t y;
    int16_t score;
};
static_assert(sizeof(ScoredCorner) == 6, "records are packed 6-byte triples");

// Mask cell (mx, my) is bit 7 - mx % 8 of bits[my * rowStride + mx / 8]; a
// set bit excludes the image pixels that map to the cell.
struct DetectionMask
{
    int32_t width;
    int32_t height;
    int32_t rowStride;
    const uint8_t* bits;
};

// The segment test at `threshold`: strict comparisons with centre + t and
// centre - t, nothing clamped.
bool FastSegmentTest(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold);

// Largest threshold from `threshold` to 254 at which the pixel passes;
// `threshold` itself when it does not pass there. Defined for 0..255.
int32_t FastCornerScore(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold);

// List entries: `list` is empty on entry. A border below 3 counts as 3; a
// stride of 0 stands for the width.
void FastDetectToList(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                      CornerList* list, int32_t stride);
void FastDetectMaskedToList(const DetectionMask* mask, const uint8_t* image, int32_t width, int32_t height,
                            int32_t threshold, int32_t border, CornerList* list, int32_t stride);

// Table kernels: `points` holds `capacity` (x, y) pairs; the scan stops
// quietly when it is full. Kernel masks have rows of ceil(maskWidth / 8) bytes.
void FastDetectKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                      uint32_t* points, int32_t capacity, int32_t* count, int32_t stride);
void FastDetectAndScoreKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold,
                              int32_t border, uint32_t* points, int32_t* scores, int32_t capacity, int32_t* count,
                              int32_t stride);
void FastDetectMaskedKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                            uint32_t* points, int32_t capacity, int32_t* count, int32_t stride, const uint8_t* mask,
                            int32_t maskWidth, int32_t maskHeight);
void FastDetectMaskedAndScoreKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold,
                                    int32_t border, uint32_t* points, int32_t* scores, int32_t capacity,
                                    int32_t* count, int32_t stride, const uint8_t* mask, int32_t maskWidth,
                                    int32_t maskHeight);

// Scores `count` (x, y) pairs into a new array from malloc, which the caller
// releases with free. Coordinates are kept to their low 16 bits.
ScoredCorner* FastScoreToRecords(const uint8_t* image, int32_t width, int32_t threshold, uint32_t count,
                                 const uint32_t* points, int32_t stride);

} // namespace ZEDI::Kit
