#include "ZEDI/Kernels/PatchSearch.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

#include <cmath>

namespace ZEDI::Kit
{

void PatchTemplate::Reset()
{
    flags = 0;
    sum = 0;
    sumSquares = 0;
    spare[0] = 0;
    spare[1] = 0;
}

void PatchTemplate::ComputeStats()
{
    if ((flags & 1) != 0)
        return;
    sum = 0;
    sumSquares = 0;
    for (uint8_t p : pixels)
    {
        sum += p;
        sumSquares += int32_t(p) * p;
    }
    flags |= 1;
}

void PatchSearchWorkspace::Init()
{
    for (int32_t k = 0; k < kPatchSearchSide; ++k)
    {
        S[k] = Q[k] = 0;
        S[k * kPatchSearchSide] = Q[k * kPatchSearchSide] = 0;
    }
}

namespace
{

int32_t Box(const int32_t* table, int32_t column, int32_t row)
{
    const int32_t* top = table + row * kPatchSearchSide + column;
    const int32_t* bottom = top + 8 * kPatchSearchSide;
    return bottom[8] - top[8] - bottom[0] + top[0];
}

struct Candidate
{
    int32_t E;
    int32_t G;
};

// E and G of the candidate at (dx, dy): the template-window covariance and
// the window variance, both times 64.
Candidate CandidateAt(const PatchSearchWorkspace& w, int32_t correlation, int32_t templateSum, int32_t dx, int32_t dy,
                      int32_t r)
{
    const int32_t P = Box(w.S, dx + r, dy + r);
    const int32_t P2 = Box(w.Q, dx + r, dy + r);
    return {correlation - ((P * templateSum) >> 6), P2 - ((P * P) >> 6)};
}

int32_t DiscHalfWidth(int32_t r, int32_t dy)
{
    return int32_t(std::floor(std::sqrt(double(r * r - dy * dy))));
}

// 64 times the variance below which a patch counts as plain: a standard
// deviation of 3 grey levels, about a camera's noise.
constexpr int32_t kPlainVariance = 64 * 9;

bool WindowInside(int32_t width, int32_t height, int32_t x, int32_t y, int32_t r)
{
    return r >= 0 && r <= kPatchSearchMaxRadius && x >= r + 4 && x < width - r - 4 && y >= r + 4 &&
           y < height - r - 4;
}

// The integral tables of the (2r + 8)-pixel window about (x, y).
void FillWindowTables(PatchSearchWorkspace* w, const uint8_t* image, int32_t width, int32_t x, int32_t y, int32_t r)
{
    const int32_t side = 2 * r + 8;
    const uint8_t* window = image + (y - r - 4) * width + (x - r - 4);
    for (int32_t i = 1; i <= side; ++i)
    {
        int32_t rowSum = 0;
        int32_t rowSquares = 0;
        for (int32_t j = 1; j <= side; ++j)
        {
            const int32_t p = window[(i - 1) * width + (j - 1)];
            rowSum += p;
            rowSquares += p * p;
            w->S[i * kPatchSearchSide + j] = w->S[(i - 1) * kPatchSearchSide + j] + rowSum;
            w->Q[i * kPatchSearchSide + j] = w->Q[(i - 1) * kPatchSearchSide + j] + rowSquares;
        }
    }
}

} // namespace

int32_t SearchPatch(PatchSearchWorkspace* w, PatchTemplate* templ, const uint8_t* image, int32_t width, int32_t height,
                    int32_t x, int32_t y, int32_t r, int32_t* bestDx, int32_t* bestDy)
{
    *bestDx = 0;
    *bestDy = 0;
    if (!WindowInside(width, height, x, y, r))
        return 0;
    FillWindowTables(w, image, width, x, y, r);
    templ->ComputeStats();
    const auto correlateRow = KernelSlot(gKernelDispatchTable.TemplateDot8x8Row);
    float bestE2 = 1.0f;
    float bestG = 1.0f;
    bool found = false;
    for (int32_t dy = -r; dy <= r; ++dy)
    {
        const int32_t half = DiscHalfWidth(r, dy);
        int32_t* row = w->scores + (dy + r) * kPatchSearchSide;
        for (int32_t dx = -r; dx <= r; ++dx)
            row[dx + r] = -128;
        int32_t correlations[2 * kPatchSearchMaxRadius + 1];
        correlateRow(templ->pixels, image, width, 0, x - half, y + dy, 2 * half + 1, correlations);
        for (int32_t dx = -half; dx <= half; ++dx)
        {
            const Candidate c = CandidateAt(*w, correlations[dx + half], templ->sum, dx, dy, r);
            row[dx + r] = c.E > 0 ? c.E : 0;
            const float E2 = float(c.E) * float(c.E);
            if (c.E > 0 && E2 * bestG > bestE2 * float(c.G))
            {
                bestE2 = E2;
                bestG = float(c.G);
                *bestDx = dx;
                *bestDy = dy;
                found = true;
            }
        }
    }
    return found ? 1 : 2;
}

namespace
{

// The generic search: the score, or a code; the best position and its
// sub-pixel offsets apart.
int32_t TrackPatchGeneric(PatchSearchWorkspace* w, PatchTemplate* templ, const uint8_t* image, int32_t width,
                          int32_t height, int32_t x, int32_t y, int32_t r, bool refine, int32_t position[2],
                          float fraction[2])
{
    int32_t dx = 0;
    int32_t dy = 0;
    const int32_t found = SearchPatch(w, templ, image, width, height, x, y, r, &dx, &dy);
    if (found == 0)
        return kTrackPatchRefused;
    if (found == 2)
        return kTrackPatchNoMatch;
    const int32_t templateVariance = templ->sumSquares - ((templ->sum * templ->sum) >> 6);
    const float rootVT = std::sqrt(float(templateVariance));
    // The normalised correlation of the candidate at (cx, cy) from its stored
    // score and its own window variance.
    const auto normalised = [&](int32_t cx, int32_t cy) {
        const int32_t P = Box(w->S, cx + r, cy + r);
        const int32_t VI = Box(w->Q, cx + r, cy + r) - ((P * P) >> 6);
        const int32_t stored = w->scores[(cy + r) * kPatchSearchSide + cx + r];
        return float(int32_t(128.0f * float(stored) / (rootVT * std::sqrt(float(VI)))));
    };
    const auto stored = [&](int32_t ox, int32_t oy) { return w->scores[(dy + oy + r) * kPatchSearchSide + dx + ox + r]; };
    const int32_t score = int32_t(normalised(dx, dy));
    float ox = 0.0f;
    float oy = 0.0f;
    if (refine)
    {
        const bool alongX = -r < dx && dx <= r - 2;
        const bool alongY = -r < dy && dy <= r - 2;
        const float s = float(score);
        bool neighboursPositive = alongX && alongY;
        for (int32_t j = -1; j <= 1 && neighboursPositive; ++j)
            for (int32_t i = -1; i <= 1; ++i)
                neighboursPositive = neighboursPositive && (i == 0 && j == 0 ? true : stored(i, j) > 0);
        const auto N = [&](int32_t i, int32_t j) { return normalised(dx + i, dy + j); };
        if (neighboursPositive)
        {
            const float fxx = N(1, 0) + N(-1, 0) - 2.0f * s;
            const float fyy = N(0, 1) + N(0, -1) - 2.0f * s;
            const float fxy = (N(1, 1) + N(-1, -1) - N(1, -1) - N(-1, 1)) / 4.0f;
            const float gx = (N(1, 0) - N(-1, 0)) / 2.0f;
            const float gy = (N(0, 1) - N(0, -1)) / 2.0f;
            const float det = fxx * fyy - fxy * fxy;
            if (det != 0.0f)
            {
                ox = (-gx * fyy + gy * fxy) / det;
                oy = (-gy * fxx + gx * fxy) / det;
                const auto bounded = [](float v) { return std::isnan(v) || v < -1.0f || v > 1.0f ? 0.0f : v; };
                ox = bounded(ox);
                oy = bounded(oy);
            }
        }
        else
        {
            const auto parabola = [&](float before, float after) {
                const float denominator = 2.0f * (2.0f * s - after - before);
                return denominator == 0.0f ? 0.0f : (after - before) / denominator;
            };
            if (alongX && stored(-1, 0) > 0 && stored(1, 0) > 0)
                ox = parabola(N(-1, 0), N(1, 0));
            if (alongY && stored(0, -1) > 0 && stored(0, 1) > 0)
                oy = parabola(N(0, -1), N(0, 1));
        }
    }
    position[0] = x + dx;
    position[1] = y + dy;
    fraction[0] = ox;
    fraction[1] = oy;
    return score;
}

} // namespace

int32_t TrackPatch(PatchSearchWorkspace* w, PatchTemplate* templ, const uint8_t* image, int32_t width, int32_t height,
                   uint16_t x, uint16_t y, int32_t r, float* outX, float* outY, bool refine)
{
    const bool aligned = reinterpret_cast<uintptr_t>(image) % 16 == 0 && width % 8 == 0;
    if (aligned && r >= 0 && r <= kPatchSearchMaxRadius && width <= 65535 && height <= 65535 &&
        (!refine || (outX != nullptr && outY != nullptr)))
    {
        uint16_t position[2] = {x, y};
        int32_t score = kTrackPatchRefused;
        float fraction[2] = {0.0f, 0.0f};
        const int32_t code = KernelSlot(gKernelDispatchTable.NccSearchDisc8x8)(
            templ->pixels, image, uint16_t(width), uint16_t(height), x, y, uint16_t(r), &position[0], &position[1],
            &score, refine ? 1 : 0, &fraction[0], &fraction[1]);
        if (code == 3)
            return kTrackPatchNoMatch;
        if (code != 0)
            return kTrackPatchRefused;
        *outX = fraction[0] + float(position[0]);
        *outY = fraction[1] + float(position[1]);
        return score;
    }
    int32_t position[2] = {x, y};
    float fraction[2] = {0.0f, 0.0f};
    const int32_t result = TrackPatchGeneric(w, templ, image, width, height, x, y, r, refine, position, fraction);
    if (result >= 0)
    {
        *outX = float(position[0]) + fraction[0];
        *outY = float(position[1]) + fraction[1];
    }
    return result;
}

bool IsPlainTemplate(PatchTemplate* templ)
{
    templ->ComputeStats();
    return templ->sumSquares - ((templ->sum * templ->sum) >> 6) <= kPlainVariance;
}

int32_t MatchPlainPatch(PatchSearchWorkspace* w, const uint8_t* image, int32_t width, int32_t height, uint16_t x,
                        uint16_t y, int32_t r, float* outX, float* outY)
{
    if (!WindowInside(width, height, x, y, r))
        return kTrackPatchRefused;
    FillWindowTables(w, image, width, x, y, r);
    int32_t best = kPlainVariance + 1;
    int32_t bestDx = 0;
    int32_t bestDy = 0;
    for (int32_t dy = -r; dy <= r; ++dy)
    {
        const int32_t half = DiscHalfWidth(r, dy);
        for (int32_t dx = -half; dx <= half; ++dx)
        {
            const int32_t P = Box(w->S, dx + r, dy + r);
            const int32_t variance = Box(w->Q, dx + r, dy + r) - ((P * P) >> 6);
            if (variance < best)
            {
                best = variance;
                bestDx = dx;
                bestDy = dy;
            }
        }
    }
    if (best > kPlainVariance)
        return kTrackPatchNoMatch;
    *outX = float(x + bestDx);
    *outY = float(y + bestDy);
    return 128;
}

void SuppressNonMaxCorners(std::span<const CornerPoint> corners, std::span<const int32_t> scores,
                           std::vector<CornerPoint>* outCorners, std::vector<int32_t>* outScores)
{
    outCorners->clear();
    outScores->clear();
    outCorners->reserve(corners.size());
    outScores->reserve(corners.size());
    if (corners.empty())
        return;
    // One entry per row up to the last corner's: the row's first corner, or -1.
    // Kept per thread: trackers suppress on threads of their own.
    thread_local std::vector<int32_t> rowStart;
    int32_t rows = 0;
    for (const CornerPoint& c : corners)
        rows = c.y >= rows ? c.y + 1 : rows;
    rowStart.assign(size_t(rows), -1);
    for (size_t i = corners.size(); i-- > 0;)
        if (corners[i].y >= 0)
            rowStart[size_t(corners[i].y)] = int32_t(i);

    const int32_t n = int32_t(corners.size());
    int32_t above = 0;
    int32_t below = 0;
    // Whether a corner of row `row` from x - 1 to x + 1 scores at least s; the
    // cursor only moves forward over the row.
    const auto outscored = [&](int32_t row, int32_t x, int32_t s, int32_t* cursor) {
        if (row < 0 || row >= rows || rowStart[size_t(row)] < 0)
            return false;
        if (*cursor < rowStart[size_t(row)])
            *cursor = rowStart[size_t(row)];
        while (*cursor < n && corners[size_t(*cursor)].y == row && corners[size_t(*cursor)].x < x - 1)
            ++*cursor;
        for (int32_t k = *cursor; k < n && corners[size_t(k)].y == row && corners[size_t(k)].x <= x + 1; ++k)
            if (scores[size_t(k)] >= s)
                return true;
        return false;
    };
    for (int32_t i = 0; i < n; ++i)
    {
        const CornerPoint c = corners[size_t(i)];
        const int32_t s = scores[size_t(i)];
        const bool left = i > 0 && corners[size_t(i - 1)].y == c.y && corners[size_t(i - 1)].x == c.x - 1 &&
                          scores[size_t(i - 1)] >= s;
        const bool right = i + 1 < n && corners[size_t(i + 1)].y == c.y && corners[size_t(i + 1)].x == c.x + 1 &&
                           scores[size_t(i + 1)] >= s;
        if (left || right || outscored(c.y - 1, c.x, s, &above) || outscored(c.y + 1, c.x, s, &below))
            continue;
        outCorners->push_back(c);
        outScores->push_back(s);
    }
}

int32_t ScaleStepBetween(int32_t widthA, int32_t heightA, int32_t widthB, int32_t heightB)
{
    // Widened so that no side overflows when multiplied.
    const int64_t wa = widthA, ha = heightA, wb = widthB, hb = heightB;
    for (int32_t step = 0; step <= 3; ++step)
    {
        if (wa == wb << step && ha == hb << step)
            return -step;
        if (wb == wa << step && hb == ha << step)
            return step;
    }
    return kScaleStepNone;
}

} // namespace ZEDI::Kit
