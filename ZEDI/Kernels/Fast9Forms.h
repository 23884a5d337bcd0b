#pragma once

// The bodies of the FAST-9 kernels, one per instruction set, chosen by the
// active kernel level; every form gives the scalar form's results bit for bit.
//
// Row test: `count` consecutive pixels of one row; bit i % 64 of
// corners[i / 64] is set when pixel i is a corner, and the words past the
// last pixel's are not touched. Every body reads only the circles of the
// `count` pixels it is given. With `scores`, a threshold of 0..254 and
// corner i, scores[i] receives its FAST score; other entries are undefined.

#include "ZEDI/Kernels/Fast9.h"

#include <cstdint>

namespace ZEDI::Kit
{

inline constexpr int32_t kFastCornerWordBits = 64;

using FastRowTestFn = void (*)(const uint8_t* first, int32_t count, const FastCircleOffsets& circle,
                               int32_t threshold, uint64_t* corners, uint8_t* scores);

void FastRowTestScalar(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold,
                       uint64_t* corners, uint8_t* scores);
void FastRowTestSse2(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold,
                     uint64_t* corners, uint8_t* scores);
void FastRowTestAvx2(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold,
                     uint64_t* corners, uint8_t* scores);

int32_t FastCornerScoreScalar(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold);
int32_t FastCornerScoreSse2(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold);

} // namespace ZEDI::Kit
