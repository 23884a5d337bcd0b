#pragma once

// The bodies of the FAST-9 kernels, one per instruction set, chosen by the
// active kernel level; every form gives the scalar form's results bit for bit.
//
// Row test: up to 64 consecutive pixels of one row; bit i of the result is
// set when pixel i is a corner. Every body reads only the circles of the
// `count` pixels it is given.

#include "ZEDI/Kernels/Fast9.h"

#include <cstdint>

namespace ZEDI::Kit
{

inline constexpr int32_t kFastRowChunk = 64;

using FastRowTestFn = uint64_t (*)(const uint8_t* first, int32_t count, const FastCircleOffsets& circle,
                                   int32_t threshold);

uint64_t FastRowTestScalar(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold);
uint64_t FastRowTestSse2(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold);
uint64_t FastRowTestAvx2(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold);

int32_t FastCornerScoreScalar(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold);
int32_t FastCornerScoreSse2(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold);

} // namespace ZEDI::Kit
