#include "ZEDI/Markers/CornerRefinement.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/Feature.h"
#include "ZEDI/Markers/FrameRingLayout.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/SheetStart.h"
#include "ZEDI/Markers/ThresholderNonUniform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kMaxEdgePoints = 12;
constexpr int32_t kMaxCrossingSteps = 6;
constexpr int32_t kOne = 0x10000;
// Reaches past the dark border of the smallest followed markers on both sides
// of the corner.
constexpr int32_t kLevelRadius = 3;

int32_t MulQ16(int64_t a, int64_t b)
{
    return int32_t((a * b) >> 16);
}

bool InsideQ16(PointQ16 p, const KitImage& image)
{
    return p.x >= 0 && int64_t(p.x) < int64_t(image.Width()) * kOne && p.y >= 0 &&
           int64_t(p.y) < int64_t(image.Height()) * kOne;
}

// Inside the pixels that bilinear sampling interpolates between.
bool InsideInterpolated(PointQ16 p, const KitImage& image)
{
    return InsideQ16(p, image) && (p.x >> 16) < image.Width() - 1 && (p.y >> 16) < image.Height() - 1;
}

// A 16.16 vector scaled to unit length.
PointQ16 UnitQ16(int64_t x, int64_t y)
{
    while (std::llabs(x) > 16 * kOne || std::llabs(y) > 16 * kOne) {
        x /= 16;
        y /= 16;
    }
    const int32_t inverse = FixedInvSqrt(MulQ16(x, x) + MulQ16(y, y));
    return PointQ16{MulQ16(x, inverse), MulQ16(y, inverse)};
}

int64_t ResidualSumFixed(const PointQ16* points, int32_t count, int64_t a, int64_t b, int64_t c)
{
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        sum += std::llabs(((a * points[i].x) >> 16) + ((b * points[i].y) >> 16) + c);
    }
    return sum;
}

// Edge counts of a side: three quarters of its whole length, at most 12.
int32_t SideCount(float length)
{
    return std::min(int32_t(3 * int32_t(length) / 4), kMaxEdgePoints);
}

PointF Normalised(PointF v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return PointF{v.x / length, v.y / length};
}

// Inlined: the side profiles convert every sample point.
[[gnu::always_inline]] inline PointQ16 ToFixed(PointF p)
{
    return PointQ16{FloatToFixed(16, p.x), FloatToFixed(16, p.y)};
}

// A corner that cannot be refined keeps what out held for it.
template <typename Threshold>
void RefineEach(const KitPointInt corners[4], PointF out[4], const KitImage& image, GreyConverter& converter,
                Threshold thresholdOf)
{
    for (int32_t j = 0; j < 4; ++j) {
        const KitPointInt& c = corners[j];
        const KitPointInt& previous = corners[(j + 3) & 3];
        const KitPointInt& next = corners[(j + 1) & 3];
        PointF corner{float(c.x), float(c.y)};
        const PointF toPrevious{float(previous.x - c.x), float(previous.y - c.y)};
        const PointF toNext{float(next.x - c.x), float(next.y - c.y)};
        if (RefineCorner(corner, toPrevious, toNext, image, converter, thresholdOf(c))) {
            out[j] = corner;
        }
    }
}

void IntegerCorners(const KitPointInt corners[4], PointF out[4])
{
    for (int32_t j = 0; j < 4; ++j) {
        out[j] = PointF{float(corners[j].x), float(corners[j].y)};
    }
}

// Halfway between the darkest and the brightest grey around the corner: the
// level at which its two edges are crossed, whatever the lighting.
int32_t LocalEdgeLevel(const KitImage& image, GreyConverter& converter, const KitPointInt& corner)
{
    const int32_t x0 = std::max(corner.x - kLevelRadius, 0);
    const int32_t x1 = std::min(corner.x + kLevelRadius, image.Width() - 1);
    const int32_t y0 = std::max(corner.y - kLevelRadius, 0);
    const int32_t y1 = std::min(corner.y + kLevelRadius, image.Height() - 1);
    int32_t darkest = 255;
    int32_t brightest = 0;
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const int32_t grey = converter.EdgeGrey(image.Data(), image.Format(), int64_t(y) * image.Width() + x);
            darkest = std::min(darkest, grey);
            brightest = std::max(brightest, grey);
        }
    }
    return (darkest + brightest + 1) / 2;
}

}  // namespace

namespace {

// The bilinear rule over grey(x, y) of whole pixels; the last row and column
// take their pixel's grey. Inlined into the samplers' loops, which take
// thousands of samples a marker for the edge fit.
template <typename Grey>
[[gnu::always_inline]] inline int32_t Bilinear(PointQ16 point, int32_t width, int32_t height, const Grey& grey)
{
    const int32_t ix = point.x >> 16;
    const int32_t iy = point.y >> 16;
    const int64_t fx = point.x & 0xFFFF;
    const int64_t fy = point.y & 0xFFFF;
    if (ix >= width - 1 || iy >= height - 1) {
        return int32_t(grey(ix, iy));
    }
    const int64_t g00 = grey(ix, iy), g10 = grey(ix + 1, iy), g01 = grey(ix, iy + 1), g11 = grey(ix + 1, iy + 1);
    const int64_t top = (g00 << 16) + fx * (g10 - g00);
    const int64_t bottom = (g01 << 16) + ((((g11 - g01) << 16) * fx) >> 16);
    return int32_t((top + (((bottom - top) * fy) >> 16)) >> 16);
}

}  // namespace

int32_t SampleGreyBilinear(const KitImage& image, PointQ16 point, GreyConverter& converter)
{
    int32_t grey = 0;
    SampleGreyBilinear(image, &point, 1, converter, &grey);
    return grey;
}

void SampleGreyBilinear(const KitImage& image, const PointQ16* points, int32_t count, GreyConverter& converter,
                        int32_t* grey)
{
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    const uint8_t* pixels = image.Data();
    const uint32_t format = image.Format();
    // Grey pictures, the camera's usual luma plane, are read directly: the
    // converter's per-pixel dispatch cost more than the interpolation.
    if (format == kKitPixelGrey8) {
        const auto direct = [&](int32_t x, int32_t y) { return int64_t(pixels[int64_t(y) * width + x]); };
        for (int32_t i = 0; i < count; ++i) {
            grey[i] = Bilinear(points[i], width, height, direct);
        }
        return;
    }
    const auto converted = [&](int32_t x, int32_t y) {
        return int64_t(converter.EdgeGrey(pixels, format, int64_t(y) * width + x));
    };
    for (int32_t i = 0; i < count; ++i) {
        grey[i] = Bilinear(points[i], width, height, converted);
    }
}

bool FindEdgePoints(PointQ16 start, PointQ16 direction, PointQ16 normal, const KitImage& image,
                    GreyConverter& converter, int32_t threshold, PointQ16* points, int32_t count)
{
    for (int32_t k = 1; k <= count; ++k) {
        PointQ16 a{int32_t(start.x + int64_t(k) * direction.x), int32_t(start.y + int64_t(k) * direction.y)};
        if (!InsideQ16(a, image)) {
            return false;
        }
        int32_t ga = SampleGreyBilinear(image, a, converter);
        const bool outwards = ga < threshold;
        const PointQ16 step = outwards ? normal : PointQ16{-normal.x, -normal.y};
        bool crossed = false;
        PointQ16 b = a;
        int32_t gb = ga;
        for (int32_t s = 0; s < kMaxCrossingSteps && !crossed; ++s) {
            a = b;
            ga = gb;
            b = PointQ16{a.x + step.x, a.y + step.y};
            if (!InsideQ16(b, image)) {
                return false;
            }
            gb = SampleGreyBilinear(image, b, converter);
            crossed = outwards ? gb >= threshold : gb <= threshold;
        }
        if (!crossed) {
            return false;
        }
        const int64_t t = int64_t(threshold - ga) * FixedReciprocal((gb - ga) * kOne);
        points[k - 1] = PointQ16{int32_t(a.x + ((t * (b.x - a.x)) >> 16)), int32_t(a.y + ((t * (b.y - a.y)) >> 16))};
    }
    return true;
}

LineQ16 FitLineFixed(const PointQ16* points, int32_t count)
{
    if (count == 2) {
        const PointQ16 unit = UnitQ16(int64_t(points[0].y) - points[1].y, int64_t(points[1].x) - points[0].x);
        return LineQ16{unit.x, unit.y, -(MulQ16(unit.x, points[0].x) + MulQ16(unit.y, points[0].y))};
    }
    int64_t sx = 0;
    int64_t sy = 0;
    for (int32_t i = 0; i < count; ++i) {
        sx += points[i].x;
        sy += points[i].y;
    }
    const int64_t mx = sx / count;
    const int64_t my = sy / count;
    int64_t sa = 0;
    int64_t sb = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t dx = (points[i].x - mx) >> 3;
        const int64_t dy = (points[i].y - my) >> 3;
        sa += ((dx * dx) >> 16) - ((dy * dy) >> 16);
        sb += (dx * dy) >> 16;
    }
    int64_t a = 0;
    int64_t b = kOne;
    int64_t k = kOne;
    const int64_t minimumB = FloatToFixed(16, 0.001f);
    if (std::llabs(sb) >= minimumB && std::llabs(sa) <= 10000 * std::llabs(sb)) {
        const int64_t m = (sa << 16) / sb;
        const int64_t root = IntegerSqrt64(uint64_t(m * m + 4 * (int64_t(kOne) << 16)));
        k = (-m - root) / 2;
        const int64_t length = IntegerSqrt64(uint64_t(k * k + (int64_t(kOne) << 16)));
        a = (int64_t(1) << 32) / length;
        k = (k * a) >> 16;
        b = -k;
    }
    const int64_t c1 = -((k * my) >> 16) - ((a * mx) >> 16);
    const int64_t c2 = -((b * mx) >> 16) - ((a * my) >> 16);
    if (ResidualSumFixed(points, count, a, k, c1) < ResidualSumFixed(points, count, b, a, c2)) {
        return LineQ16{int32_t(a), int32_t(k), int32_t(c1)};
    }
    return LineQ16{int32_t(b), int32_t(a), int32_t(c2)};
}

bool RefineCorner(PointF& corner, PointF toPrevious, PointF toNext, const KitImage& image, GreyConverter& converter,
                  int32_t threshold)
{
    const int32_t count1 = SideCount(std::sqrt(toPrevious.x * toPrevious.x + toPrevious.y * toPrevious.y));
    const int32_t count2 = SideCount(std::sqrt(toNext.x * toNext.x + toNext.y * toNext.y));
    if (count1 == 0 || count2 == 0) {
        return false;
    }
    const PointF d1 = Normalised(toPrevious);
    const PointF d2 = Normalised(toNext);
    const PointF start{corner.x + 0.5f, corner.y + 0.5f};
    PointQ16 edge1[kMaxEdgePoints];
    PointQ16 edge2[kMaxEdgePoints];
    if (!FindEdgePoints(ToFixed(start), ToFixed(d1), ToFixed(PointF{-d1.y, d1.x}), image, converter, threshold, edge1,
                        count1) ||
        !FindEdgePoints(ToFixed(start), ToFixed(d2), ToFixed(PointF{d2.y, -d2.x}), image, converter, threshold, edge2,
                        count2)) {
        return false;
    }
    PointF points1[kMaxEdgePoints];
    PointF points2[kMaxEdgePoints];
    for (int32_t i = 0; i < count1; ++i) {
        points1[i] = PointF{FixedToFloat(16, edge1[i].x), FixedToFloat(16, edge1[i].y)};
    }
    for (int32_t i = 0; i < count2; ++i) {
        points2[i] = PointF{FixedToFloat(16, edge2[i].x), FixedToFloat(16, edge2[i].y)};
    }
    const LineF l1 = FitLine(points1, count1);
    const LineF l2 = FitLine(points2, count2);
    const float det = CrossingDeterminant(l1, l2);
    if (det == 0) {
        return false;
    }
    corner = Crossing(l1, l2, det);
    return true;
}

void RefineCorners(const KitPointInt corners[4], PointF out[4], const KitImage& image, GreyConverter& converter,
                   int32_t threshold)
{
    IntegerCorners(corners, out);
    RefineEach(corners, out, image, converter, [threshold](const KitPointInt&) { return threshold; });
}

void RefineCornersLocalThreshold(const KitPointInt corners[4], PointF out[4], const KitImage& image,
                                 GreyConverter& converter)
{
    IntegerCorners(corners, out);
    RefineEach(corners, out, image, converter,
               [&](const KitPointInt& c) { return LocalEdgeLevel(image, converter, c); });
}

namespace {

using namespace FrameRingLayout;

constexpr int32_t kSideProfiles = 7;
constexpr float kProfileReach = 3;
constexpr float kProfileStep = 0.25f;
constexpr int32_t kMinProfileContrast = 20;
constexpr int32_t kSmallQuadPasses = 2;
// A thin frame under blur never reaches the ink's grey: its darkest lies far
// above it, and its outer edge lies where the grey has fallen most of the
// way from the paper to that darkest.
constexpr float kEdgeLevelShare = 0.25f;
// The ink's profiles reach past the code cells' inner edge by the widest
// blur; one whose ink is fainter than this share of the paper over the
// frame's depth crosses no frame.
constexpr float kInnerReach = 2.5f;
constexpr int32_t kMaxProfileSamples = 72;
constexpr float kMinInkContrast = 0.15f;

// A profile's samples outside the side, from its outer end in.
constexpr int32_t kOutsideSamples = int32_t(kProfileReach / kProfileStep);
// The paper a profile takes at its sheet's start: four samples, a pixel.
constexpr int32_t kSheetRun = 4;
// Beyond the sheet's margin a ground this much brighter than the paper
// inside the frame is no paper: light and noise do not brighten paper so
// within a few pixels.
constexpr float kBrighterSurroundStep = 1.04f;

// The grey of samples points kProfileStep apart along normal from
// kProfileReach outside base inwards; false where any lies off the
// interpolated image. The points run monotonically from one end to the
// other, rounding included, so the two ends decide.
bool SampleProfile(PointF base, PointF normal, int32_t samples, const KitImage& image, GreyConverter& converter,
                   int32_t* grey)
{
    const auto sampleAt = [&](int32_t i) {
        const float s = kProfileReach - kProfileStep * float(i);
        return ToFixed(PointF{base.x + s * normal.x, base.y + s * normal.y});
    };
    PointQ16 at[kMaxProfileSamples];
    at[0] = sampleAt(0);
    at[samples - 1] = sampleAt(samples - 1);
    if (!InsideInterpolated(at[0], image) || !InsideInterpolated(at[samples - 1], image)) {
        return false;
    }
    // Between two ends inside the image every coordinate lies where
    // FloatToFixed is the plain scaled truncation: without its range checks
    // the loop runs on vectors.
    for (int32_t i = 1; i < samples - 1; ++i) {
        const float s = kProfileReach - kProfileStep * float(i);
        at[i] = PointQ16{int32_t((base.x + s * normal.x) * 65536.0f), int32_t((base.y + s * normal.y) * 65536.0f)};
    }
    SampleGreyBilinear(image, at, samples, converter, grey);
    return true;
}

// The line through the points of a side where each profile across it, coming
// from outside onto the sheet, first falls below its own middle level.
bool FitSmallQuadSide(PointF a, PointF b, PointF centre, const KitImage& image, GreyConverter& converter,
                      LineF& line)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0)) {
        return false;
    }
    const PointF normal = OutwardNormal(a, b, centre);
    constexpr int32_t samples = int32_t(2 * kProfileReach / kProfileStep) + 1;
    PointF points[kSideProfiles];
    int32_t found = 0;
    for (int32_t k = 0; k < kSideProfiles; ++k) {
        const float t = 0.2f + 0.6f * float(k) / float(kSideProfiles - 1);
        const PointF base{a.x + t * dx, a.y + t * dy};
        // A profile with any sample off the interpolated image is dropped.
        int32_t grey[samples];
        if (!SampleProfile(base, normal, samples, image, converter, grey)) {
            continue;
        }
        const int32_t start = SheetStart(grey, kOutsideSamples, kSheetRun);
        const int32_t paper = (grey[start] + grey[start + 1] + grey[start + 2] + grey[start + 3]) / 4;
        const int32_t darkest = *std::min_element(grey + start, grey + samples);
        if (paper - darkest < kMinProfileContrast) {
            continue;
        }
        const float level = float(darkest) + kEdgeLevelShare * float(paper - darkest);
        for (int32_t i = start + 1; i < samples; ++i) {
            if (float(grey[i]) < level) {
                const float share = (float(grey[i - 1]) - level) / float(grey[i - 1] - grey[i]);
                const float s = kProfileReach - kProfileStep * (float(i - 1) + share);
                points[found++] = PointF{base.x + s * normal.x, base.y + s * normal.y};
                break;
            }
        }
    }
    if (found < 3) {
        return false;
    }
    line = FitLine(points, found);
    return true;
}

struct SideProfile {
    PointF base;
    PointF normal;
    float unit = 0;
    // The ink (darkness as a share of the paper) summed across the side,
    // and its first moment in depth from the base inwards, both in pixels.
    float ink = 0;
    float moment = 0;
    bool valid = false;
};

// The ink across a side at share t of its length, from the paper outside to
// the interior past the code cells.
SideProfile MeasureSideProfile(PointF a, PointF b, PointF centre, float unit, float t, const KitImage& image,
                               GreyConverter& converter)
{
    SideProfile profile;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || !(unit > 0)) {
        return profile;
    }
    profile.normal = OutwardNormal(a, b, centre);
    profile.base = PointF{a.x + t * dx, a.y + t * dy};
    profile.unit = unit;
    const float inner = kCellsInner * unit + kInnerReach;
    const int32_t samples = std::min(int32_t((kProfileReach + inner) / kProfileStep) + 1, kMaxProfileSamples);
    int32_t grey[kMaxProfileSamples];
    if (!SampleProfile(profile.base, profile.normal, samples, image, converter, grey)) {
        return profile;
    }
    // The paper runs straight from one end to the other under a gradient,
    // from the sheet's margin in: a darker surround beyond it is no ink of
    // the frame, and taken as paper it makes the margin read as negative ink.
    const int32_t start = SheetStart(grey, kOutsideSamples, kSheetRun);
    const float outside = float(grey[start] + grey[start + 1]) / 2;
    const float inside = float(grey[samples - 2] + grey[samples - 1]) / 2;
    for (int32_t i = start; i < samples; ++i) {
        const float share = float(i - start) / float(samples - 1 - start);
        const float paper = std::max(outside + (inside - outside) * share, 1.0f);
        const float ink = (paper - float(grey[i])) / paper * kProfileStep;
        profile.ink += ink;
        profile.moment += ink * (kProfileStep * float(i) - kProfileReach);
    }
    profile.valid = profile.ink > kMinInkContrast * kFrameDepth * unit;
    return profile;
}

// The four sides' lines through the outer edges of the ink across them.
void FitSidesByInkCentre(const PointF corners[4], PointF centre, const KitImage& image, GreyConverter& converter,
                         LineF lines[4], bool fitted[4])
{
    float lengths[4];
    for (int32_t k = 0; k < 4; ++k) {
        lengths[k] = std::hypot(corners[(k + 1) & 3].x - corners[k].x, corners[(k + 1) & 3].y - corners[k].y);
    }
    SideProfile profiles[4][kSideProfiles];
    // The ink per unit of depth of the frame beside a bright cell, the
    // least a profile holds: the mean of the faintest quarter, as noise
    // takes the faintest alone below it.
    float inks[4 * kSideProfiles];
    int32_t inkCount = 0;
    for (int32_t k = 0; k < 4; ++k) {
        // Across a side the unit is that along the sides beside it.
        const float unit = (lengths[(k + 3) & 3] + lengths[(k + 1) & 3]) / (2 * kUnits);
        for (int32_t p = 0; p < kSideProfiles; ++p) {
            const float t = 0.2f + 0.6f * float(p) / float(kSideProfiles - 1);
            SideProfile& profile = profiles[k][p];
            profile = MeasureSideProfile(corners[k], corners[(k + 1) & 3], centre, unit, t, image, converter);
            if (profile.valid) {
                inks[inkCount++] = profile.ink / unit;
            }
        }
    }
    if (inkCount == 0) {
        std::fill(fitted, fitted + 4, false);
        return;
    }
    std::sort(inks, inks + inkCount);
    const int32_t faintest = std::max(inkCount / 4, 1);
    const float frameInk = float(std::accumulate(inks, inks + faintest, 0.0)) / float(faintest);
    for (int32_t k = 0; k < 4; ++k) {
        // Blur moves ink but keeps its centre: the frame's ink is centred
        // 1.5 units in from the outer edge, a dark cell's 4 units. The
        // ink beyond the frame's is the dark share of the cell beside it.
        PointF points[kSideProfiles];
        int32_t found = 0;
        for (const SideProfile& profile : profiles[k]) {
            if (!profile.valid) {
                continue;
            }
            const float cellDepth = kCellsInner - kFrameDepth;
            const float dark = std::clamp((profile.ink / profile.unit / frameInk - 1) * kFrameDepth / cellDepth,
                                          0.0f, 1.0f);
            const float frameShare = kFrameDepth / (kFrameDepth + cellDepth * dark);
            const float inkCentre =
                frameShare * kFrameDepth / 2 + (1 - frameShare) * (kFrameDepth + kCellsInner) / 2;
            const float edge = profile.moment / profile.ink - inkCentre * profile.unit;
            points[found++] =
                PointF{profile.base.x - edge * profile.normal.x, profile.base.y - edge * profile.normal.y};
        }
        fitted[k] = found >= 3;
        if (fitted[k]) {
            lines[k] = FitLine(points, found);
        }
    }
}

}  // namespace

namespace {

// Corners at the crossings of the sides' lines, fitted twice, the second
// time across the sides found the first.
template <typename FitSides>
void RefineQuadBySides(PointF corners[4], const FitSides& fitSides)
{
    for (int32_t pass = 0; pass < kSmallQuadPasses; ++pass) {
        const PointF centre{(corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4,
                            (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4};
        LineF lines[4];
        bool fitted[4];
        fitSides(corners, centre, lines, fitted);
        // Corner k lies on the sides k - 1 and k.
        for (int32_t k = 0; k < 4; ++k) {
            const LineF& l1 = lines[(k + 3) & 3];
            const LineF& l2 = lines[k];
            const float det = CrossingDeterminant(l1, l2);
            if (fitted[(k + 3) & 3] && fitted[k] && det != 0) {
                corners[k] = Crossing(l1, l2, det);
            }
        }
    }
}

}  // namespace

void RefineSmallQuad(PointF corners[4], const KitImage& image, GreyConverter& converter)
{
    RefineQuadBySides(corners, [&](const PointF* at, PointF centre, LineF lines[4], bool fitted[4]) {
        for (int32_t k = 0; k < 4; ++k) {
            fitted[k] = FitSmallQuadSide(at[k], at[(k + 1) & 3], centre, image, converter, lines[k]);
        }
    });
}

bool SurroundBeyondTheSheet(const PointF corners[4], const KitImage& image, GreyConverter& converter)
{
    const PointF centre{(corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4,
                        (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4};
    // The paper of the interior a pixel about the centre, which spans most
    // of a small ring's side, and the ground along each side's middle beyond
    // the margin: each a mean over many pixels, that noise moves little.
    const auto meanGrey = [&](const PointF* points, int32_t count, float& mean) {
        PointQ16 at[kMaxProfileSamples];
        for (int32_t i = 0; i < count; ++i) {
            at[i] = ToFixed(points[i]);
            if (!InsideInterpolated(at[i], image)) {
                return false;
            }
        }
        int32_t grey[kMaxProfileSamples];
        SampleGreyBilinear(image, at, count, converter, grey);
        mean = float(std::accumulate(grey, grey + count, 0)) / float(count);
        return true;
    };
    PointF about[9];
    for (int32_t k = 0; k < 9; ++k) {
        about[k] = PointF{centre.x + float(k % 3 - 1), centre.y + float(k / 3 - 1)};
    }
    float paper = 0;
    const bool paperSeen = meanGrey(about, 9, paper);
    constexpr int32_t samples = int32_t(2 * kProfileReach / kProfileStep) + 1;
    for (int32_t k = 0; k < 4; ++k) {
        const PointF a = corners[k];
        const PointF b = corners[(k + 1) & 3];
        const PointF normal = OutwardNormal(a, b, centre);
        const PointF base{(a.x + b.x) / 2, (a.y + b.y) / 2};
        int32_t grey[samples];
        if (SampleProfile(base, normal, samples, image, converter, grey) &&
            SheetStart(grey, kOutsideSamples, kSheetRun) > 0) {
            return true;
        }
        PointF ground[kSideProfiles * kSheetRun];
        for (int32_t p = 0; p < kSideProfiles; ++p) {
            const float t = 0.2f + 0.6f * float(p) / float(kSideProfiles - 1);
            for (int32_t i = 0; i < kSheetRun; ++i) {
                const float s = kProfileReach - kProfileStep * float(i);
                ground[p * kSheetRun + i] =
                    PointF{a.x + t * (b.x - a.x) + s * normal.x, a.y + t * (b.y - a.y) + s * normal.y};
            }
        }
        float beyond = 0;
        if (paperSeen && meanGrey(ground, kSideProfiles * kSheetRun, beyond) &&
            beyond > kBrighterSurroundStep * paper) {
            return true;
        }
    }
    return false;
}

void RefineTinyQuad(PointF corners[4], const KitImage& image, GreyConverter& converter)
{
    RefineQuadBySides(corners, [&](const PointF* at, PointF centre, LineF lines[4], bool fitted[4]) {
        FitSidesByInkCentre(at, centre, image, converter, lines, fitted);
    });
}

void RefineCornersNearLocalThreshold(PointF corners[4], const KitImage& image, GreyConverter& converter)
{
    KitPointInt pixels[4];
    for (int32_t j = 0; j < 4; ++j) {
        pixels[j] = KitPointInt{int32_t(corners[j].x), int32_t(corners[j].y)};
    }
    RefineEach(pixels, corners, image, converter,
               [&](const KitPointInt& c) { return LocalEdgeLevel(image, converter, c); });
}

bool RefineCornersFixed(const KitPointInt corners[4], PointQ16 out[4], const KitImage& image,
                        GreyConverter& converter, int32_t threshold)
{
    bool refined = false;
    for (int32_t j = 0; j < 4; ++j) {
        const KitPointInt& c = corners[j];
        const KitPointInt& previous = corners[(j + 3) & 3];
        const KitPointInt& next = corners[(j + 1) & 3];
        const auto countOf = [](int64_t dx, int64_t dy) {
            const int32_t whole = int32_t(IntegerSqrt64(uint64_t(dx * dx + dy * dy)));
            return 3 * whole >= 48 ? kMaxEdgePoints : (3 * whole) >> 2;
        };
        const int32_t count1 = countOf(previous.x - c.x, previous.y - c.y);
        const int32_t count2 = countOf(next.x - c.x, next.y - c.y);
        out[j] = PointQ16{c.x * kOne, c.y * kOne};
        refined = false;
        if (count1 <= 1 || count2 <= 1) {
            continue;
        }
        const PointQ16 d1 = UnitQ16(int64_t(previous.x - c.x) * kOne, int64_t(previous.y - c.y) * kOne);
        const PointQ16 d2 = UnitQ16(int64_t(next.x - c.x) * kOne, int64_t(next.y - c.y) * kOne);
        const PointQ16 start{c.x * kOne + 0x8000, c.y * kOne + 0x8000};
        PointQ16 edge1[kMaxEdgePoints];
        PointQ16 edge2[kMaxEdgePoints];
        if (!FindEdgePoints(start, d1, PointQ16{-d1.y, d1.x}, image, converter, threshold, edge1, count1) ||
            !FindEdgePoints(start, d2, PointQ16{d2.y, -d2.x}, image, converter, threshold, edge2, count2)) {
            continue;
        }
        const LineQ16 l1 = FitLineFixed(edge1, count1);
        const LineQ16 l2 = FitLineFixed(edge2, count2);
        const int64_t det = (int64_t(l1.a) * l2.b - int64_t(l1.b) * l2.a) >> 16;
        if (det == 0) {
            continue;
        }
        const int64_t inverse = FixedReciprocal(int32_t(det));
        const int64_t x = ((int64_t(l1.b) * l2.c - int64_t(l2.b) * l1.c) >> 16) * inverse >> 16;
        const int64_t y = ((int64_t(l2.a) * l1.c - int64_t(l1.a) * l2.c) >> 16) * inverse >> 16;
        out[j] = PointQ16{int32_t(x), int32_t(y)};
        refined = true;
    }
    return refined;
}

void RefineCornersForThresholder(const StageOwner& owner, const KitPointInt corners[4], PointF out[4],
                                 const KitImage& image, GreyConverter& converter, int32_t threshold)
{
    const Feature* thresholder = owner.FindFeature(Thresholder::GetClassType());
    if (thresholder != nullptr && thresholder->IsKindOf(ThresholderNonUniform::GetClassType())) {
        RefineCornersLocalThreshold(corners, out, image, converter);
    } else {
        RefineCorners(corners, out, image, converter, threshold);
    }
}

}  // namespace ZEDI::Kit
