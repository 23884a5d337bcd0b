#pragma once

#include <algorithm>
#include <cstdint>

namespace ZEDI::Kit {

// Paper this many times brighter between a line's outer end and the marker
// than at the end: the end lies beyond the sheet the marker is printed on (a
// darker table or wall). Light does not dim paper so much within a few
// pixels, nor does noise brighten it so.
constexpr float kBeyondSheetStep = 1.15f;

// Where a line of greys coming from outside reaches the marker's sheet: at
// the brightest of its first `outside` samples (`run` of them, about a pixel,
// taken together, as the paper is) when a darker surround lies beyond the
// sheet's margin, else at its end.
template <typename Grey>
int32_t SheetStart(const Grey* grey, int32_t outside, int32_t run)
{
    const auto paperAt = [&](int32_t i) {
        Grey sum = 0;
        for (int32_t k = 0; k < run; ++k) {
            sum += grey[i + k];
        }
        return sum;
    };
    int32_t start = 0;
    Grey paper = paperAt(0);
    for (int32_t i = 1; i + run - 1 < outside; ++i) {
        const Grey here = paperAt(i);
        if (here > paper) {
            start = i;
            paper = here;
        }
    }
    return float(paper) > kBeyondSheetStep * std::max(float(paperAt(0)), float(run)) ? start : 0;
}

}  // namespace ZEDI::Kit
