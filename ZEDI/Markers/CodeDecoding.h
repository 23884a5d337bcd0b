#pragma once
// The 9-bit code of frame and simple-ID markers: 36 cells carrying the
// identifier four times under a fixed mask. Each identifier bit is a majority
// of its four cells; the confidence falls where the copies disagree.

#include <cstdint>

namespace ZEDI::Kit {

class PatternImage;

// Bits 35 to 0 of the printed mask.
constexpr uint64_t kCodeMask = 0x6DC269C27ull;

struct DecodedId {
    int32_t id;
    int32_t orientation;
    float confidence;  // -1 for a rejected pattern
    // Identifier bits whose four copies split two against two (read as 0).
    int32_t tiedBits;
};

// A 6 x 6 ring in sampling order; orientation 0 upright.
bool DecodeFrameId(const PatternImage& pattern, DecodedId& out, int32_t threshold);
// A 6 x 6 grid, or 12 x 12 reduced by 2 x 2 blocks first.
bool DecodeSimpleId(const PatternImage& pattern, DecodedId& out, int32_t threshold);

// The identifier and score read from one 36-bit candidate word.
DecodedId ReadCodeWord(uint64_t word);

}  // namespace ZEDI::Kit
