#include "ZEDI/Markers/CodeDecoding.h"

#include "ZEDI/Markers/PatternImage.h"

#include <algorithm>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kCells = 36;
constexpr int32_t kSide = 6;
constexpr uint64_t kWordBits = (uint64_t(1) << kCells) - 1;

// Below this difference between the means of the two grey levels the cells
// show no code, and the given threshold stands.
constexpr int32_t kMinCodeContrast = 30;

// The given threshold when it splits the cells into their dark and their
// bright ones; otherwise a level between the two. A frame-wide threshold
// lies above the bright cells of a marker in shade or on a dim camera's
// narrower range of greys, and reads them all as dark.
int32_t SeparatingLevel(const uint8_t* cells, int32_t threshold)
{
    uint8_t sorted[kCells];
    std::copy(cells, cells + kCells, sorted);
    std::sort(sorted, sorted + kCells);
    int64_t total = 0;
    for (const uint8_t value : sorted) {
        total += value;
    }
    // The split with the largest spread between the two levels' means.
    int64_t below = 0;
    int32_t split = 0;
    int64_t bestSpread = -1;
    for (int32_t k = 1; k < kCells; ++k) {
        below += sorted[k - 1];
        const int64_t dark = below * (kCells - k);
        const int64_t bright = (total - below) * k;
        const int64_t difference = bright - dark;
        const int64_t spread = difference * difference / (int64_t(k) * (kCells - k));
        if (spread > bestSpread) {
            bestSpread = spread;
            split = k;
        }
    }
    int64_t darkSum = 0;
    for (int32_t k = 0; k < split; ++k) {
        darkSum += sorted[k];
    }
    const int64_t darkMean = darkSum / split;
    const int64_t brightMean = (total - darkSum) / (kCells - split);
    const int32_t darkest = sorted[split - 1];
    const int32_t brightest = sorted[split];
    if (brightMean - darkMean < kMinCodeContrast || (threshold >= darkest && threshold < brightest)) {
        return threshold;
    }
    return (darkest + brightest) / 2;
}

uint64_t WordFromCells(const uint8_t* cells, int32_t givenThreshold)
{
    const int32_t threshold = SeparatingLevel(cells, givenThreshold);
    uint64_t word = 0;
    for (int32_t i = 0; i < kCells; ++i) {
        if (int32_t(cells[i]) > threshold) {
            word |= uint64_t(1) << (kCells - 1 - i);
        }
    }
    return word;
}

uint64_t RotateLeft36(uint64_t word, int32_t bits)
{
    return ((word << bits) | (word >> (kCells - bits))) & kWordBits;
}

bool Bit(uint64_t word, int32_t index)
{
    return ((word >> (kCells - 1 - index)) & 1) != 0;
}

// The grid turned by a quarter: cell (r, c) takes cell (5 - c, r).
uint64_t QuarterTurn(uint64_t word)
{
    uint64_t turned = 0;
    for (int32_t r = 0; r < kSide; ++r) {
        for (int32_t c = 0; c < kSide; ++c) {
            if (Bit(word, kSide * (kSide - 1 - c) + r)) {
                turned |= uint64_t(1) << (kCells - 1 - (kSide * r + c));
            }
        }
    }
    return turned;
}

void Reject(DecodedId& out)
{
    out = DecodedId{0, 0, -1.0f, 0};
}

// The first candidate, in the order given, whose score none of the others beats.
DecodedId Choose(const DecodedId* candidates, const int32_t* order)
{
    for (int32_t k = 0; k < 4; ++k) {
        const DecodedId& c = candidates[order[k]];
        bool best = true;
        for (int32_t j = 0; j < 4; ++j) {
            best = best && c.confidence >= candidates[j].confidence;
        }
        if (best) {
            return c;
        }
    }
    return candidates[order[0]];
}

}  // namespace

DecodedId ReadCodeWord(uint64_t word)
{
    const uint64_t v = word ^ kCodeMask;
    int32_t id = 0;
    float score = 0;
    int32_t tied = 0;
    for (int32_t k = 0; k < 9; ++k) {
        const int32_t n = int32_t((v >> k) & 1) + int32_t((v >> (k + 9)) & 1) + int32_t((v >> (k + 18)) & 1) +
                          int32_t((v >> (k + 27)) & 1);
        if (n >= 3) {
            id |= 1 << k;
        }
        tied += n == 2;
        score += (n == 0 || n == 4) ? 1.0f : (n == 2 ? 0.0f : 0.5f);
    }
    return DecodedId{id, 0, score / 9, tied};
}

bool DecodeFrameId(const PatternImage& pattern, DecodedId& out, int32_t threshold)
{
    if (pattern.Width() != kSide || pattern.Height() != kSide) {
        Reject(out);
        return false;
    }
    const uint64_t word = WordFromCells(pattern.Pixels(), threshold);
    DecodedId candidates[4];
    const int32_t orientations[4] = {3, 2, 1, 0};
    for (int32_t r = 0; r < 4; ++r) {
        candidates[r] = ReadCodeWord(RotateLeft36(word, 9 * r));
        candidates[r].orientation = orientations[r];
    }
    const int32_t order[4] = {0, 3, 2, 1};
    out = Choose(candidates, order);
    return true;
}

bool DecodeSimpleId(const PatternImage& pattern, DecodedId& out, int32_t threshold)
{
    uint8_t cells[kCells];
    if (pattern.Width() == 2 * kSide && pattern.Height() == 2 * kSide) {
        const uint8_t* p = pattern.Pixels();
        const int32_t w = 2 * kSide;
        for (int32_t r = 0; r < kSide; ++r) {
            for (int32_t c = 0; c < kSide; ++c) {
                const int32_t sum = p[(2 * r) * w + 2 * c] + p[(2 * r) * w + 2 * c + 1] + p[(2 * r + 1) * w + 2 * c] +
                                    p[(2 * r + 1) * w + 2 * c + 1];
                cells[kSide * r + c] = uint8_t(sum >> 2);
            }
        }
    } else if (pattern.Width() == kSide && pattern.Height() == kSide) {
        for (int32_t i = 0; i < kCells; ++i) {
            cells[i] = pattern.Pixels()[i];
        }
    } else {
        Reject(out);
        return false;
    }
    uint64_t word = WordFromCells(cells, threshold);
    DecodedId candidates[4];
    for (int32_t r = 0; r < 4; ++r) {
        candidates[r] = ReadCodeWord(word);
        candidates[r].orientation = r;
        word = QuarterTurn(word);
    }
    const int32_t order[4] = {0, 1, 2, 3};
    out = Choose(candidates, order);
    return true;
}

}  // namespace ZEDI::Kit
