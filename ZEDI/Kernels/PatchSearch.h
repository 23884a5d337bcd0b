#pragma once

// Frame-to-frame search of a tracked feature's 8x8 patch by normalised
// cross-correlation over a disc of offsets with sub-pixel refinement, the
// thinning of raw corners to local maxima, and the power-of-two step
// between two image sizes.

#include "ZEDI/Kernels/Fast9.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ZEDI::Kit
{

struct PatchTemplate
{
    uint8_t pixels[64];
    int32_t sum = 0;
    int32_t sumSquares = 0;
    int32_t spare[2] = {};
    // Bit 0: sum and sumSquares are valid.
    uint8_t flags = 0;

    void Reset();
    void ComputeStats();
};

// Scratch of one tracking engine; the tables hold radius 5 at most.
inline constexpr int32_t kPatchSearchMaxRadius = 5;
inline constexpr int32_t kPatchSearchSide = 19;

struct PatchSearchWorkspace
{
    // Integral tables of the window's pixels and squared pixels: entry
    // (i, j) sums rows below i and columns below j; row and column 0 stay 0.
    int32_t S[kPatchSearchSide * kPatchSearchSide];
    int32_t Q[kPatchSearchSide * kPatchSearchSide];
    // Per offset (dy + r, dx + r): max(E, 0), or -128 outside the disc.
    int32_t scores[kPatchSearchSide * kPatchSearchSide];

    void Init();
};

// 0 refused (radius above 5 or window not inside the image), 1 found,
// 2 nothing correlates positively. The image's width is its stride.
int32_t SearchPatch(PatchSearchWorkspace* workspace, PatchTemplate* templ, const uint8_t* image, int32_t width,
                    int32_t height, int32_t x, int32_t y, int32_t radius, int32_t* bestDx, int32_t* bestDy);

inline constexpr int32_t kTrackPatchRefused = -129;
inline constexpr int32_t kTrackPatchNoMatch = -127;

// The normalised correlation of the best offset scaled to 0..128, or one of
// the two codes above; the position is the centre plus the best offset, with
// sub-pixel offsets from the neighbours' scores when refine is set. A plain
// template correlates with nothing. Pixels on 16 bytes with a width that is a
// multiple of 8 go to the kernel table's vectorised disc search, whose score
// is rounded rather than truncated and whose offsets come from parabolas
// along each axis only.
int32_t TrackPatch(PatchSearchWorkspace* workspace, PatchTemplate* templ, const uint8_t* image, int32_t width,
                   int32_t height, uint16_t x, uint16_t y, int32_t radius, float* outX, float* outY, bool refine);

// A template whose pixels spread by at most about a camera's noise (standard
// deviation 3): its correlation measures nothing.
bool IsPlainTemplate(PatchTemplate* templ);

// For a plain template: 128 at the plainest window of the disc when that one
// is plain too, kTrackPatchNoMatch when none is, kTrackPatchRefused as TrackPatch.
int32_t MatchPlainPatch(PatchSearchWorkspace* workspace, const uint8_t* image, int32_t width, int32_t height,
                        uint16_t x, uint16_t y, int32_t radius, float* outX, float* outY);

// Keeps the corners (in raster order) that no 8-neighbour outscores or
// equals; linear in the number of corners. The row table is kept per thread
// and the outputs keep their storage, so steady calls allocate nothing.
void SuppressNonMaxCorners(std::span<const CornerPoint> corners, std::span<const int32_t> scores,
                           std::vector<CornerPoint>* outCorners, std::vector<int32_t>* outScores);

inline constexpr int32_t kScaleStepNone = 999;

// 0 for equal sizes, -1/-2/-3 when a is 2/4/8 times b on both axes, 1/2/3
// when b is that multiple of a, kScaleStepNone otherwise.
int32_t ScaleStepBetween(int32_t widthA, int32_t heightA, int32_t widthB, int32_t heightB);

} // namespace ZEDI::Kit
