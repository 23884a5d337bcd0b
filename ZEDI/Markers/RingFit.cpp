#include "ZEDI/Markers/RingFit.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/NeighbourhoodFilters.h"
#include "ZEDI/Markers/FrameRingLayout.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/InteriorSampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace ZEDI::Kit {

namespace {

using namespace FrameRingLayout;

// Where the code cells of a side begin and end along it.
constexpr float kCellsStart = kFirstCell - kCellLength / 2;
constexpr float kCellsEnd = kCellsStart + kCellsPerSide * kCellLength;
// Component 0 is the frame, 1 + k code cell k.
constexpr int32_t kComponents = 1 + kCells;
// Points per pixel along each axis where the layout is looked up.
constexpr int32_t kSubsamples = 4;
// Blurs tried, the camera's and the pixels' together.
constexpr float kBlurs[] = {0.45f, 0.7f, 1.0f};
constexpr float kWidestFixedBlur = kBlurs[std::size(kBlurs) - 1];
// Pixels fitted reach this far beyond the quadrilateral and the widest
// fixed blur's reach.
constexpr float kFitMarginPixels = 2;
constexpr float kPatchMarginPixels = kFitMarginPixels + 3 * kWidestFixedBlur;
// A ring that the widest of them explains best may be blurred wider still:
// the blur it shows is measured as the widest of the blurs widened by this
// step that explains its darkness better each step, up to two pixels, the
// widest whose pixels darkened by the least coverage counted the patch
// still holds.
constexpr float kBlurWidening = 1.25f;
constexpr float kWidestBlur = 2;
constexpr int32_t kMaxBlurRadius = 6;
// The paper's grey is the closing over squares wider than the ring band and
// the blur on both sides of it.
constexpr float kBandUnits = kCellsInner;
constexpr float kBandBlurPixels = 2;
constexpr int32_t kMinPaperRadius = 2;
constexpr int32_t kMaxPaperRadius = 5;
// A pixel counts when the blurred layout darkens it this much at full ink.
constexpr float kMinCoverage = 0.02f;
// Closed paper whose grey changes by a fifth among a pixel and its neighbours
// lies on a shadow's edge: a gradient of light changes it far less.
constexpr float kPaperStepShare = 1.2f;
// A reading is taken when the next best word explains the darkness worse by
// this many times the noise left after the best one, and the ink it needs
// is that of print on paper.
constexpr double kMinMargin = 20;
constexpr double kMinInk = 0.25;
constexpr double kMaxInk = 1.2;
// Below this side a reading must hold at most of the outlines shifted by this
// share of a cell's depth (MovedCorner).
constexpr float kShiftedCornersSide = 14;
constexpr float kCornerShiftCells = 0.3f;
constexpr int32_t kCornerMoves = 12;
// Below that side no outline grown or shrunk all round by this share of a
// cell's depth may fit another word leaving this share of the noise or less.
constexpr float kResizedOutlineCells = 0.5f;
constexpr double kResizedNoiseShare = 0.5;
// An outline fitted to the ring's pixels moves its corners by these steps in
// turn, each until no move explains the pixels better, and no corner beyond
// the reach from where it started.
constexpr float kPixelFitSteps[] = {0.4f, 0.2f, 0.1f};
constexpr int32_t kPixelFitSweeps = 4;
constexpr float kPixelFitReach = 1.5f;

int32_t Component(float u, float v)
{
    if (u < 0 || v < 0 || u >= kUnits || v >= kUnits) {
        return -1;
    }
    const float depth[4] = {v, kUnits - u, kUnits - v, u};
    const float along[4] = {u, v, kUnits - u, kUnits - v};
    if (std::min(std::min(depth[0], depth[1]), std::min(depth[2], depth[3])) < kFrameDepth) {
        return 0;
    }
    for (int32_t side = 0; side < 4; ++side) {
        if (depth[side] < kCellsInner && along[side] >= kCellsStart && along[side] < kCellsEnd) {
            const int32_t k = std::clamp(int32_t((along[side] - kCellsStart) / kCellLength), 0, kCellsPerSide - 1);
            return 1 + kCellsPerSide * side + k;
        }
    }
    return -1;
}

bool Invert(const float m[9], double inverse[9])
{
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (!(std::fabs(det) > 0)) {
        return false;
    }
    const double r = 1 / det;
    const double values[9] = {(e * i - f * h) * r, (c * h - b * i) * r, (b * f - c * e) * r,
                              (f * g - d * i) * r, (a * i - c * g) * r, (c * d - a * f) * r,
                              (d * h - e * g) * r, (b * g - a * h) * r, (a * e - b * d) * r};
    std::copy(values, values + 9, inverse);
    return true;
}

struct PixelBox {
    int32_t x0 = 1 << 30;
    int32_t y0 = 1 << 30;
    int32_t x1 = -1;
    int32_t y1 = -1;
};

// Gaussian blur in place of a patch that is zero outside box, edges
// clamped; box grows by the blur's reach.
void BlurPatch(std::vector<float>& patch, int32_t width, int32_t height, float sigma, PixelBox& box,
               std::vector<float>& scratch)
{
    if (box.x1 < box.x0) {
        return;
    }
    const int32_t radius = std::min(int32_t(std::ceil(3 * sigma)), kMaxBlurRadius);
    float kernel[2 * kMaxBlurRadius + 1];
    float total = 0;
    for (int32_t k = -radius; k <= radius; ++k) {
        kernel[k + radius] = std::exp(-0.5f * float(k * k) / (sigma * sigma));
        total += kernel[k + radius];
    }
    for (int32_t k = 0; k <= 2 * radius; ++k) {
        kernel[k] /= total;
    }
    const PixelBox grown{std::max(box.x0 - radius, 0), std::max(box.y0 - radius, 0),
                         std::min(box.x1 + radius, width - 1), std::min(box.y1 + radius, height - 1)};
    scratch.assign(patch.size(), 0);
    // Clamped only where the kernel reaches past an edge; the same sums.
    for (int32_t y = box.y0; y <= box.y1; ++y) {
        const float* row = &patch[size_t(y * width)];
        for (int32_t x = grown.x0; x <= grown.x1; ++x) {
            float sum = 0;
            if (x >= radius && x + radius < width) {
                for (int32_t k = -radius; k <= radius; ++k) {
                    sum += kernel[k + radius] * row[x + k];
                }
            } else {
                for (int32_t k = -radius; k <= radius; ++k) {
                    sum += kernel[k + radius] * row[std::clamp(x + k, 0, width - 1)];
                }
            }
            scratch[size_t(y * width + x)] = sum;
        }
    }
    for (int32_t y = grown.y0; y <= grown.y1; ++y) {
        const bool inside = y >= radius && y + radius < height;
        for (int32_t x = grown.x0; x <= grown.x1; ++x) {
            float sum = 0;
            if (inside) {
                const float* column = &scratch[size_t((y - radius) * width + x)];
                for (int32_t k = 0; k <= 2 * radius; ++k) {
                    sum += kernel[k] * column[size_t(k * width)];
                }
            } else {
                for (int32_t k = -radius; k <= radius; ++k) {
                    sum += kernel[k + radius] * scratch[size_t(std::clamp(y + k, 0, height - 1) * width + x)];
                }
            }
            patch[size_t(y * width + x)] = sum;
        }
    }
    box = grown;
}

struct Fit {
    double error = -1;
    double second = -1;
    double ink = 0;
    int32_t index = -1;
    int32_t secondIndex = -1;
    double noise = 0;
    float sigma = 0;
};

// The darkness of a patch against the paper's grey, and the layout's
// components over its pixels, unblurred.
struct RingPatch {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> darkness;
    std::vector<std::vector<float>> cover;
    std::array<PixelBox, kComponents> boxes;
    // The paper's grey, the picture closed, over a window a radius wider.
    std::vector<uint8_t> paper;
    int32_t paperX0 = 0;
    int32_t paperY0 = 0;
    int32_t paperWidth = 0;

    // Darkness as a share of the paper's grey above black, which the ring's
    // size decides (InkBlack): the same for every outline tried about it.
    bool Make(const KitImage& image, const PointF corners[4], GreyConverter& converter, float black)
    {
        float m[9];
        double inverse[9];
        if (!HomographyFromCorners(corners, m) || !Invert(m, inverse)) {
            return false;
        }
        float low[2] = {corners[0].x, corners[0].y};
        float high[2] = {corners[0].x, corners[0].y};
        for (int32_t k = 1; k < 4; ++k) {
            low[0] = std::min(low[0], corners[k].x);
            low[1] = std::min(low[1], corners[k].y);
            high[0] = std::max(high[0], corners[k].x);
            high[1] = std::max(high[1], corners[k].y);
        }
        const float side = ShorterSide(corners);
        const int32_t radius = std::clamp(int32_t(std::ceil((side * kBandUnits / kUnits + kBandBlurPixels) / 2)),
                                          kMinPaperRadius, kMaxPaperRadius);
        const float margin = kPatchMarginPixels;
        // The closing reads a radius beyond the fitted pixels.
        const float outer = margin + float(radius) + 1;
        if (!(low[0] - outer >= 0 && low[1] - outer >= 0 && high[0] + outer < float(image.Width() - 1) &&
              high[1] + outer < float(image.Height() - 1))) {
            return false;
        }
        const int32_t cx0 = int32_t(low[0] - outer);
        const int32_t cy0 = int32_t(low[1] - outer);
        const int32_t cw = int32_t(high[0] + outer) - cx0 + 1;
        const int32_t ch = int32_t(high[1] + outer) - cy0 + 1;
        std::vector<uint8_t> grey(size_t(cw) * size_t(ch));
        for (int32_t y = 0; y < ch; ++y) {
            const int64_t row = int64_t(cy0 + y) * image.Width() + cx0;
            for (int32_t x = 0; x < cw; ++x) {
                grey[size_t(y * cw + x)] = image.Format() == kKitPixelGrey8
                                               ? image.Data()[row + x]
                                               : uint8_t(converter.EdgeGrey(image.Data(), image.Format(), row + x));
            }
        }
        std::vector<uint8_t> scratch(CloseSquareScratchSize(cw, radius));
        paper.resize(grey.size());
        CloseSquareU8(grey.data(), cw, ch, radius, scratch.data(), paper.data());
        paperX0 = cx0;
        paperY0 = cy0;
        paperWidth = cw;
        x0 = int32_t(low[0] - margin);
        y0 = int32_t(low[1] - margin);
        width = int32_t(high[0] + margin) - x0 + 1;
        height = int32_t(high[1] + margin) - y0 + 1;
        const size_t pixels = size_t(width) * size_t(height);
        darkness.assign(pixels, 0);
        cover.assign(kComponents, std::vector<float>(pixels, 0));
        constexpr float share = 1.0f / float(kSubsamples * kSubsamples);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const size_t at = size_t((y0 + y - cy0) * cw + (x0 + x - cx0));
                const float level = float(paper[at]);
                darkness[size_t(y * width + x)] = (level - float(grey[at])) / std::max(level - black, 1.0f);
                for (int32_t sy = 0; sy < kSubsamples; ++sy) {
                    for (int32_t sx = 0; sx < kSubsamples; ++sx) {
                        // Pixel centres lie on whole coordinates.
                        const double px = x0 + x - 0.5 + (sx + 0.5) / kSubsamples;
                        const double py = y0 + y - 0.5 + (sy + 0.5) / kSubsamples;
                        const double w = inverse[6] * px + inverse[7] * py + inverse[8];
                        const double p = (inverse[0] * px + inverse[1] * py + inverse[2]) / w;
                        const double q = (inverse[3] * px + inverse[4] * py + inverse[5]) / w;
                        const int32_t c = Component(float(kUnits * (p + 0.5)), float(kUnits * (q + 0.5)));
                        if (c >= 0) {
                            cover[size_t(c)][size_t(y * width + x)] += share;
                            PixelBox& box = boxes[size_t(c)];
                            box = PixelBox{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                                           std::max(box.y1, y)};
                        }
                    }
                }
            }
        }
        return true;
    }

    // Whether the paper's grey about a patch pixel, it and its eight
    // neighbours, changes as across a shadow's edge.
    bool OnPaperStep(int32_t x, int32_t y) const
    {
        int32_t lowest = 255;
        int32_t highest = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const int32_t row = (y0 + y + dy - paperY0) * paperWidth + (x0 + x - paperX0);
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t level = paper[size_t(row + dx)];
                lowest = std::min(lowest, level);
                highest = std::max(highest, level);
            }
        }
        return float(highest) > kPaperStepShare * float(std::max(lowest, 1));
    }

    // The pixels the layout blurred by sigma darkens by the least coverage
    // counted, at full ink.
    std::vector<uint8_t> Reached(float sigma) const
    {
        std::vector<float> layout(darkness.size(), 0);
        PixelBox box;
        for (int32_t c = 0; c < kComponents; ++c) {
            for (size_t i = 0; i < layout.size(); ++i) {
                layout[i] += cover[size_t(c)][i];
            }
            const PixelBox& b = boxes[size_t(c)];
            box = PixelBox{std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1),
                           std::max(box.y1, b.y1)};
        }
        std::vector<float> scratch;
        BlurPatch(layout, width, height, sigma, box, scratch);
        std::vector<uint8_t> reached(layout.size());
        for (size_t i = 0; i < layout.size(); ++i) {
            reached[i] = layout[i] >= kMinCoverage ? 1 : 0;
        }
        return reached;
    }
};

// The best word among ids for the layout's components as blurred (by sigma),
// and the next best. Where counted is given, only the pixels it marks are
// fitted.
Fit FitLayoutWords(const RingPatch& patch, const std::vector<std::vector<float>>& blurred, float sigma,
                   const FrameIds* ids, const std::vector<uint8_t>* counted)
{
    // The pixels the layout reaches, with the components over each.
    std::array<double, kComponents> dark{};
    std::array<double, kComponents> sums{};
    std::vector<std::array<double, kComponents>> gram(kComponents);
    for (auto& row : gram) {
        row.fill(0);
    }
    double dd = 0;
    double ds = 0;
    double n = 0;
    int32_t present[kComponents];
    for (size_t i = 0; i < patch.darkness.size(); ++i) {
        float coverage = 0;
        int32_t count = 0;
        for (int32_t c = 0; c < kComponents; ++c) {
            if (blurred[size_t(c)][i] > 1e-4f) {
                present[count++] = c;
                coverage += blurred[size_t(c)][i];
            }
        }
        if (counted != nullptr ? (*counted)[i] == 0 : coverage < kMinCoverage) {
            continue;
        }
        const double d = patch.darkness[i];
        dd += d * d;
        ds += d;
        n += 1;
        for (int32_t a = 0; a < count; ++a) {
            const double wa = blurred[size_t(present[a])][i];
            dark[size_t(present[a])] += d * wa;
            sums[size_t(present[a])] += wa;
            for (int32_t b = a; b < count; ++b) {
                gram[size_t(present[a])][size_t(present[b])] += wa * blurred[size_t(present[b])][i];
            }
        }
    }
    Fit fit;
    if (n < 8) {
        return fit;
    }
    // The products are the same either way round, summed over the same pixels.
    for (int32_t a = 0; a < kComponents; ++a) {
        for (int32_t b = a + 1; b < kComponents; ++b) {
            gram[size_t(b)][size_t(a)] = gram[size_t(a)][size_t(b)];
        }
    }
    // Each cell's overlaps with the other cells, for the words' sums.
    struct Overlap {
        int32_t cell;
        double gram;
    };
    std::array<std::vector<Overlap>, kCells> overlaps;
    std::array<double, kCells> own{};
    for (int32_t a = 0; a < kCells; ++a) {
        own[size_t(a)] = 2 * gram[0][size_t(1 + a)] + gram[size_t(1 + a)][size_t(1 + a)];
        for (int32_t b = 0; b < kCells; ++b) {
            if (a != b && gram[size_t(1 + a)][size_t(1 + b)] > 0) {
                overlaps[size_t(a)].push_back(Overlap{b, gram[size_t(1 + a)][size_t(1 + b)]});
            }
        }
    }
    std::vector<int32_t> words;
    for (int32_t id = 0; id < 512; ++id) {
        if (ids == nullptr || ids->test(size_t(id))) {
            for (int32_t turn = 0; turn < 4; ++turn) {
                words.push_back(id * 4 + turn);
            }
        }
    }
    // Words are summed a few at once, each in a lane of its own: a bright
    // cell's terms are masked to zero rather than skipped, which leaves
    // every lane's sum as it would be alone, term for term, while the lanes
    // do not wait on each other.
    using Lanes = double __attribute__((vector_size(64)));
    using Mask = int64_t __attribute__((vector_size(64)));
    constexpr size_t kLanes = sizeof(Lanes) / sizeof(double);
    uint64_t bestWord = 0;
    for (size_t first = 0; first < words.size(); first += kLanes) {
        const size_t lanes = std::min(kLanes, words.size() - first);
        uint64_t bright[kLanes];
        for (size_t w = 0; w < kLanes; ++w) {
            bright[w] = w < lanes ? FrameRingBrightCells(words[first + w] / 4, words[first + w] % 4) : ~uint64_t(0);
        }
        Mask isDark[kCells];
        for (int32_t k = 0; k < kCells; ++k) {
            for (size_t w = 0; w < kLanes; ++w) {
                isDark[k][w] = int64_t((bright[w] >> (kCells - 1 - k)) & 1) - 1;
            }
        }
        Lanes a = Lanes{} + dark[0];
        Lanes s = Lanes{} + sums[0];
        Lanes vv = Lanes{} + gram[0][0];
        for (int32_t k = 0; k < kCells; ++k) {
            const Mask cell = isDark[k];
            a += Lanes(Mask(Lanes{} + dark[size_t(1 + k)]) & cell);
            s += Lanes(Mask(Lanes{} + sums[size_t(1 + k)]) & cell);
            vv += Lanes(Mask(Lanes{} + own[size_t(k)]) & cell);
            for (const Overlap& overlap : overlaps[size_t(k)]) {
                vv += Lanes(Mask(Lanes{} + overlap.gram) & cell & isDark[overlap.cell]);
            }
        }
        for (size_t w = 0; w < lanes; ++w) {
            // Darkness = ink * layout + offset, by least squares.
            const double det = vv[w] * n - s[w] * s[w];
            if (!(det > 0)) {
                continue;
            }
            const double ink = (a[w] * n - s[w] * ds) / det;
            const double offset = (vv[w] * ds - s[w] * a[w]) / det;
            const double error = dd - ink * a[w] - offset * ds;
            if (!(ink > 0)) {
                continue;
            }
            const int32_t index = words[first + w];
            if (fit.index < 0 || error < fit.error) {
                if (fit.index >= 0 && bright[w] != bestWord) {
                    fit.second = fit.error;
                    fit.secondIndex = fit.index;
                }
                fit.error = error;
                fit.ink = ink;
                fit.index = index;
                bestWord = bright[w];
            } else if (bright[w] != bestWord && (fit.second < 0 || error < fit.second)) {
                fit.second = error;
                fit.secondIndex = index;
            }
        }
    }
    fit.noise = fit.index >= 0 ? std::max(fit.error / std::max(n - 3, 1.0), 1e-12) : 0;
    fit.sigma = sigma;
    return fit;
}

// The same for the layout blurred by sigma.
Fit FitWords(const RingPatch& patch, float sigma, const FrameIds* ids, const std::vector<uint8_t>* counted = nullptr)
{
    std::vector<std::vector<float>> blurred = patch.cover;
    std::array<PixelBox, kComponents> boxes = patch.boxes;
    std::vector<float> scratch;
    for (int32_t c = 0; c < kComponents; ++c) {
        BlurPatch(blurred[size_t(c)], patch.width, patch.height, sigma, boxes[size_t(c)], scratch);
    }
    return FitLayoutWords(patch, blurred, sigma, ids, counted);
}

// Corner k of an outline about centre moved by shift: in the first eight
// moves every corner alike, along x and y, outward from the centre and
// across that, each either way; in the last four one corner outward.
PointF MovedCorner(const PointF corners[4], PointF centre, int32_t k, int32_t move, float shift)
{
    const float dx = corners[k].x - centre.x;
    const float dy = corners[k].y - centre.y;
    const float length = std::max(std::hypot(dx, dy), 1e-3f);
    const float ox = dx / length;
    const float oy = dy / length;
    const float steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {ox, oy}, {-ox, -oy}, {oy, -ox}, {-oy, ox}};
    const float* step = move < 8 ? steps[move] : move - 8 == k ? steps[4] : nullptr;
    return step == nullptr ? corners[k] : PointF{corners[k].x + shift * step[0], corners[k].y + shift * step[1]};
}

// The moves of MovedCorner that take every corner outward and inward.
constexpr int32_t kOutwardMove = 4;
constexpr int32_t kInwardMove = 5;

// The outline with its corners moved by a share of a code cell's depth.
void MoveOutline(const PointF corners[4], int32_t move, float cells, PointF moved[4])
{
    const float shift = cells * (kCellsInner - kFrameDepth) / kUnits * ShorterSide(corners);
    PointF centre{0, 0};
    for (int32_t k = 0; k < 4; ++k) {
        centre = PointF{centre.x + corners[k].x / 4, centre.y + corners[k].y / 4};
    }
    for (int32_t k = 0; k < 4; ++k) {
        moved[k] = MovedCorner(corners, centre, k, move, shift);
    }
}

// At how many of the outlines shifted a fraction of a cell's depth about the
// one given (MovedCorner) the fit's best word is still the best.
int32_t ShiftedOutlinesHolding(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                               const FrameIds* ids, const Fit& fit)
{
    int32_t holding = 0;
    for (int32_t move = 0; move < kCornerMoves; ++move) {
        PointF moved[4];
        MoveOutline(corners, move, kCornerShiftCells, moved);
        RingPatch at;
        if (at.Make(image, moved, converter, InkBlack(converter, ShorterSide(corners))) &&
            FitWords(at, fit.sigma, ids).index == fit.index) {
            ++holding;
        }
    }
    return holding;
}

// Whether the best word is still the best at most outlines shifted a little:
// below the shifted corners' side the outline is known to a fraction of a
// cell's depth only, and at a ring's best word an outline that far off can
// read a neighbour of the word shown by the margin, which then holds at few
// of the outlines about it.
bool ReadsAtShiftedCorners(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                           const FrameIds* ids, const Fit& fit)
{
    return 2 * ShiftedOutlinesHolding(image, corners, converter, ids, fit) > kCornerMoves;
}

// Whether the outline grown or shrunk all round fits another word at any
// blur leaving at most the resized noise share of the noise: an outline
// fitted a few percent too large or small moves every cell's ink towards its
// neighbour's and can fit a neighbour of the word shown by the margin, while
// the outline over the ring as shown fits its own word leaving a fraction of
// the darkness unexplained. Where the outline is right, one a little off
// fits worse or about as well.
bool ResizedOutlineFitsAnotherBetter(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                     const FrameIds* ids, const Fit& fit)
{
    for (const int32_t move : {kOutwardMove, kInwardMove}) {
        PointF moved[4];
        MoveOutline(corners, move, kResizedOutlineCells, moved);
        RingPatch at;
        if (!at.Make(image, moved, converter, InkBlack(converter, ShorterSide(corners)))) {
            continue;
        }
        for (const float sigma : kBlurs) {
            const Fit other = FitWords(at, sigma, ids);
            if (other.index >= 0 && other.index != fit.index && other.noise <= kResizedNoiseShare * fit.noise) {
                return true;
            }
        }
        // And at the blur measured beyond them.
        const Fit other = fit.sigma > kWidestFixedBlur ? FitWords(at, fit.sigma, ids) : Fit{};
        if (other.index >= 0 && other.index != fit.index && other.noise <= kResizedNoiseShare * fit.noise) {
            return true;
        }
    }
    return false;
}

// The fit at the widest fixed blur widened step by step while each step
// explains the pixels counted better; fitAt(sigma) fits at a blur.
template <typename FitAt>
Fit WidenedBlurFit(FitAt fitAt)
{
    Fit widest = fitAt(kWidestFixedBlur);
    for (float sigma = kWidestFixedBlur * kBlurWidening; sigma < kWidestBlur; sigma *= kBlurWidening) {
        const Fit fit = fitAt(sigma);
        if (fit.index < 0 || fit.error >= widest.error) {
            break;
        }
        widest = fit;
    }
    return widest;
}

// The best fit at the blurs tried and, where the widest explains the ring
// best, at the blur the ring shows beyond it: the fits at the widest blur
// tried and wider, on the pixels the widest reaches, compared by the
// darkness each leaves unexplained.
Fit MeasuredBlurFit(const RingPatch& patch, const FrameIds* ids)
{
    Fit best;
    for (const float sigma : kBlurs) {
        const Fit fit = FitWords(patch, sigma, ids);
        if (fit.index >= 0 && (best.index < 0 || fit.error < best.error)) {
            best = fit;
        }
    }
    if (best.index < 0 || best.sigma < kWidestFixedBlur) {
        return best;
    }
    const std::vector<uint8_t> counted = patch.Reached(kWidestBlur);
    const Fit widest = WidenedBlurFit([&](float sigma) { return FitWords(patch, sigma, ids, &counted); });
    return widest.sigma > kWidestFixedBlur ? widest : best;
}

// Whether the best word and the next differ only in cells at the ends of the
// sides. Those lie a unit or two from the next side's cells and frame, and a
// shadow's edge across a corner leaves the paper there ill judged by the
// ink's lines stepped at the edge and by the closing alike: the two measures
// agree there on the neighbour as readily as on the word shown.
bool ApartOnlyBesideCorners(const Fit& fit)
{
    if (fit.secondIndex < 0) {
        return false;
    }
    const uint64_t apart = FrameRingBrightCells(fit.index / 4, fit.index % 4) ^
                           FrameRingBrightCells(fit.secondIndex / 4, fit.secondIndex % 4);
    uint64_t sideEnds = 0;
    for (int32_t side = 0; side < 4; ++side) {
        sideEnds |= uint64_t(1) << (kCells - 1 - kCellsPerSide * side);
        sideEnds |= uint64_t(1) << (kCells - kCellsPerSide * (side + 1));
    }
    return (apart & ~sideEnds) == 0;
}

// A straight smear, as a camera moving during the exposure draws one, is
// measured over these blurs in these directions (half turns in steps of an
// eighth of one) and lengths: first the direction at the middle blur and
// length, then the blur and length along it.
constexpr float kSmearBlurs[] = {0.45f, 0.7f, 1.0f};
constexpr int32_t kSmearDirections = 8;
constexpr float kSmearLengths[] = {1, 2, 3};
constexpr float kSmearStep = 0.5f;

// A map over the patch smeared over length pixels along angle (radians),
// each pixel the mean of the map along a segment centred on it; box bounds
// where the map is not zero.
std::vector<float> Smeared(const RingPatch& patch, const std::vector<float>& map, const PixelBox& box,
                           const RingSmear& smear)
{
    if (box.x1 < box.x0) {
        return map;
    }
    const int32_t taps = int32_t(std::ceil(smear.length / kSmearStep)) + 1;
    const float dx = std::cos(smear.angle);
    const float dy = std::sin(smear.angle);
    const int32_t width = patch.width;
    const int32_t height = patch.height;
    const int32_t reach = int32_t(std::ceil(smear.length / 2)) + 1;
    const auto at = [&](int32_t x, int32_t y) {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : map[size_t(y * width + x)];
    };
    // The taps' steps from the pixel, the same at every pixel.
    std::vector<float> along(size_t(2 * taps));
    for (int32_t j = 0; j < taps; ++j) {
        const float t = smear.length * (float(j) / float(taps - 1) - 0.5f);
        along[size_t(2 * j)] = t * dx;
        along[size_t(2 * j + 1)] = t * dy;
    }
    // Whole coordinates at or below p, as floor gives them.
    const auto wholeBelow = [](float p) {
        const int32_t whole = int32_t(p);
        return whole - int32_t(float(whole) > p);
    };
    std::vector<float> smeared(map.size(), 0);
    for (int32_t y = std::max(box.y0 - reach, 0); y <= std::min(box.y1 + reach, height - 1); ++y) {
        for (int32_t x = std::max(box.x0 - reach, 0); x <= std::min(box.x1 + reach, width - 1); ++x) {
            float sum = 0;
            for (int32_t j = 0; j < taps; ++j) {
                const float px = float(x) + along[size_t(2 * j)];
                const float py = float(y) + along[size_t(2 * j + 1)];
                const int32_t ix = wholeBelow(px);
                const int32_t iy = wholeBelow(py);
                const float fx = px - float(ix);
                const float fy = py - float(iy);
                float v00, v10, v01, v11;
                if (ix >= 0 && iy >= 0 && ix + 1 < width && iy + 1 < height) {
                    const float* row = &map[size_t(iy * width + ix)];
                    v00 = row[0];
                    v10 = row[1];
                    v01 = row[width];
                    v11 = row[width + 1];
                } else {
                    v00 = at(ix, iy);
                    v10 = at(ix + 1, iy);
                    v01 = at(ix, iy + 1);
                    v11 = at(ix + 1, iy + 1);
                }
                sum += (1 - fy) * ((1 - fx) * v00 + fx * v10) + fy * ((1 - fx) * v01 + fx * v11);
            }
            smeared[size_t(y * width + x)] = sum / float(taps);
        }
    }
    return smeared;
}

// The map blurred by the smear's sigma, then smeared.
std::vector<float> BlurAndSmear(const RingPatch& patch, std::vector<float> map, PixelBox box, const RingSmear& smear)
{
    std::vector<float> scratch;
    BlurPatch(map, patch.width, patch.height, smear.sigma, box, scratch);
    return Smeared(patch, map, box, smear);
}

// The layout of the word at index (identifier times four plus turn): the
// frame and the word's dark cells, unblurred; box bounds where it is not zero.
std::vector<float> WordLayout(const RingPatch& patch, int32_t index, PixelBox& box)
{
    std::vector<float> layout = patch.cover[0];
    box = patch.boxes[0];
    const uint64_t bright = FrameRingBrightCells(index / 4, index % 4);
    for (int32_t k = 0; k < kCells; ++k) {
        if (((bright >> (kCells - 1 - k)) & 1) != 0) {
            continue;
        }
        const std::vector<float>& cell = patch.cover[size_t(1 + k)];
        for (size_t i = 0; i < layout.size(); ++i) {
            layout[i] += cell[i];
        }
        const PixelBox& b = patch.boxes[size_t(1 + k)];
        box = PixelBox{std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
    }
    return layout;
}

// The darkness a model of the layout leaves unexplained on the pixels
// counted, ink and offset fitted by least squares.
double ModelError(const RingPatch& patch, const std::vector<float>& model, const std::vector<uint8_t>& counted)
{
    double n = 0, d1 = 0, dd = 0, v1 = 0, vv = 0, dv = 0;
    for (size_t i = 0; i < model.size(); ++i) {
        if (counted[i] == 0) {
            continue;
        }
        const double d = patch.darkness[i];
        const double v = model[i];
        n += 1;
        d1 += d;
        dd += d * d;
        v1 += v;
        vv += v * v;
        dv += d * v;
    }
    const double det = vv * n - v1 * v1;
    if (!(det > 0)) {
        return std::numeric_limits<double>::infinity();
    }
    const double ink = (dv * n - v1 * d1) / det;
    const double offset = (vv * d1 - v1 * dv) / det;
    return dd - ink * dv - offset * d1;
}

// The darkness left unexplained on the pixels given (whole coordinates of
// the picture) by the frame and every code cell blurred by sigma, each with
// an ink of its own, and an offset, by least squares: a measure of the
// outline alone, whatever word the cells spell. Infinite where a pixel lies
// off the patch or the cells leave the fit undetermined.
double FreeInkError(const RingPatch& patch, float sigma, const std::vector<std::array<int32_t, 2>>& pixels)
{
    std::vector<std::vector<float>> blurred = patch.cover;
    std::array<PixelBox, kComponents> boxes = patch.boxes;
    std::vector<float> scratch;
    for (int32_t c = 0; c < kComponents; ++c) {
        BlurPatch(blurred[size_t(c)], patch.width, patch.height, sigma, boxes[size_t(c)], scratch);
    }
    // Unknown 0 is the offset, 1 + c component c's ink.
    constexpr int32_t unknowns = kComponents + 1;
    std::vector<double> normal(size_t(unknowns * unknowns), 0);
    std::vector<double> right(size_t(unknowns), 0);
    double dd = 0;
    int32_t present[unknowns];
    double weight[unknowns];
    for (const auto& [px, py] : pixels) {
        const int32_t x = px - patch.x0;
        const int32_t y = py - patch.y0;
        if (x < 0 || y < 0 || x >= patch.width || y >= patch.height) {
            return std::numeric_limits<double>::infinity();
        }
        const size_t i = size_t(y * patch.width + x);
        int32_t count = 0;
        present[count] = 0;
        weight[count++] = 1;
        for (int32_t c = 0; c < kComponents; ++c) {
            if (blurred[size_t(c)][i] > 1e-4f) {
                present[count] = 1 + c;
                weight[count++] = blurred[size_t(c)][i];
            }
        }
        const double d = patch.darkness[i];
        dd += d * d;
        for (int32_t a = 0; a < count; ++a) {
            right[size_t(present[a])] += d * weight[a];
            for (int32_t b = 0; b < count; ++b) {
                normal[size_t(present[a] * unknowns + present[b])] += weight[a] * weight[b];
            }
        }
    }
    // Cholesky; a component that no pixel holds leaves a zero pivot and is
    // left out.
    std::vector<double> lower(normal.size(), 0);
    std::vector<bool> used(size_t(unknowns), false);
    for (int32_t j = 0; j < unknowns; ++j) {
        double pivot = normal[size_t(j * unknowns + j)];
        for (int32_t k = 0; k < j; ++k) {
            pivot -= lower[size_t(j * unknowns + k)] * lower[size_t(j * unknowns + k)];
        }
        if (!(pivot > 1e-9 * std::max(normal[size_t(j * unknowns + j)], 1e-12))) {
            if (j == 0) {
                return std::numeric_limits<double>::infinity();
            }
            continue;
        }
        used[size_t(j)] = true;
        const double root = std::sqrt(pivot);
        lower[size_t(j * unknowns + j)] = root;
        for (int32_t r = j + 1; r < unknowns; ++r) {
            double sum = normal[size_t(r * unknowns + j)];
            for (int32_t k = 0; k < j; ++k) {
                sum -= lower[size_t(r * unknowns + k)] * lower[size_t(j * unknowns + k)];
            }
            lower[size_t(r * unknowns + j)] = sum / root;
        }
    }
    // The darkness explained is the squared length of the forward solution.
    double explained = 0;
    std::vector<double> forward(size_t(unknowns), 0);
    for (int32_t j = 0; j < unknowns; ++j) {
        if (!used[size_t(j)]) {
            continue;
        }
        double sum = right[size_t(j)];
        for (int32_t k = 0; k < j; ++k) {
            sum -= lower[size_t(j * unknowns + k)] * forward[size_t(k)];
        }
        forward[size_t(j)] = sum / lower[size_t(j * unknowns + j)];
        explained += forward[size_t(j)] * forward[size_t(j)];
    }
    return dd - explained;
}

// How much better the fit's word explains the darkness than the next best,
// in units of the noise left.
double Margin(const Fit& fit)
{
    return (fit.second - fit.error) / fit.noise;
}

// Whether the fit names a word against a second with ink as dark as print
// on paper.
bool NamesAWordInPrint(const Fit& fit)
{
    return !(fit.index < 0 || fit.second < 0 || fit.ink < kMinInk || fit.ink > kMaxInk);
}

// The identifier and orientation of the fit's word.
DecodedId DecodedWord(const Fit& fit)
{
    return DecodedId{fit.index / 4, 3 - fit.index % 4, 1.0f, 0};
}

}  // namespace

bool ReadRingByFit(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                   const RingDarknessReading& expected, DecodedId& decoded, int32_t* bestId, float* bestMargin,
                   float decisiveMargin, bool* widelyBlurred)
{
    if (bestId != nullptr) {
        *bestId = -1;
    }
    if (widelyBlurred != nullptr) {
        *widelyBlurred = false;
    }
    if (bestMargin != nullptr) {
        *bestMargin = 0;
    }
    RingPatch patch;
    if (!patch.Make(image, corners, converter, InkBlack(converter, ShorterSide(corners)))) {
        return false;
    }
    const Fit best = MeasuredBlurFit(patch, ids);
    if (bestId != nullptr && best.index >= 0) {
        *bestId = best.index / 4;
    }
    if (widelyBlurred != nullptr) {
        *widelyBlurred = best.index >= 0 && best.sigma > kWidestFixedBlur;
    }
    if (!NamesAWordInPrint(best)) {
        return false;
    }
    const double margin = Margin(best);
    if (bestMargin != nullptr) {
        *bestMargin = float(margin);
    }
    const bool inkNamesIt = best.index == expected.id * 4 + 3 - expected.orientation &&
                            !(expected.stepped && ApartOnlyBesideCorners(best));
    if (margin < (inkNamesIt ? kMinMargin : decisiveMargin)) {
        return false;
    }
    if (ShorterSide(corners) < kShiftedCornersSide &&
        (ResizedOutlineFitsAnotherBetter(image, corners, converter, ids, best) ||
         !ReadsAtShiftedCorners(image, corners, converter, ids, best))) {
        return false;
    }
    decoded = DecodedWord(best);
    return true;
}

bool NameRingByFitAtMeasuredBlur(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                 const FrameIds* ids, MeasuredBlurNaming& naming)
{
    naming = MeasuredBlurNaming{};
    RingPatch patch;
    if (!patch.Make(image, corners, converter, InkBlack(converter, ShorterSide(corners)))) {
        return false;
    }
    const std::vector<uint8_t> counted = patch.Reached(kWidestBlur);
    Fit best;
    const auto tryBlur = [&](float sigma) {
        const Fit fit = FitWords(patch, sigma, ids, &counted);
        if (fit.index >= 0 && (best.index < 0 || fit.error < best.error)) {
            best = fit;
        }
    };
    for (const float sigma : kBlurs) {
        tryBlur(sigma);
    }
    for (float sigma = kWidestFixedBlur * kBlurWidening; sigma < kWidestBlur; sigma *= kBlurWidening) {
        tryBlur(sigma);
    }
    if (!NamesAWordInPrint(best)) {
        return false;
    }
    naming.decoded = DecodedWord(best);
    naming.margin = float(Margin(best));
    return true;
}

bool ReadRingByFitAtMeasuredBlur(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                 const FrameIds* ids, float decisiveMargin, DecodedId& decoded)
{
    MeasuredBlurNaming naming;
    if (!NameRingByFitAtMeasuredBlur(image, corners, converter, ids, naming) || naming.margin < decisiveMargin) {
        return false;
    }
    decoded = naming.decoded;
    return true;
}

bool FitRingOffPaperSteps(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                          const FrameIds* ids, int32_t& bestId, float& bestMargin)
{
    RingPatch patch;
    if (!patch.Make(image, corners, converter, InkBlack(converter, ShorterSide(corners)))) {
        return false;
    }
    const Fit best = MeasuredBlurFit(patch, ids);
    if (best.index < 0) {
        return false;
    }
    // The pixels the fit weighed, but those on the step.
    std::vector<uint8_t> counted = patch.Reached(best.sigma);
    bool stepped = false;
    for (int32_t y = 0; y < patch.height; ++y) {
        for (int32_t x = 0; x < patch.width; ++x) {
            uint8_t& weighed = counted[size_t(y * patch.width + x)];
            if (weighed != 0 && patch.OnPaperStep(x, y)) {
                weighed = 0;
                stepped = true;
            }
        }
    }
    if (!stepped) {
        return false;
    }
    const Fit off = FitWords(patch, best.sigma, ids, &counted);
    if (off.index < 0 || off.second < 0) {
        return false;
    }
    bestId = off.index / 4;
    bestMargin = float(Margin(off));
    return true;
}

bool MeasureRingSmear(const KitImage& image, const PointF corners[4], GreyConverter& converter, int32_t id,
                      RingSmear& smear)
{
    RingPatch patch;
    if (!patch.Make(image, corners, converter, InkBlack(converter, ShorterSide(corners)))) {
        return false;
    }
    // Every layout compared on the same pixels: those the widest blur reaches,
    // which hold the widest smear's reach too.
    const std::vector<uint8_t> counted = patch.Reached(kWidestBlur);
    // Fitted as the ring's other fits are: those leave out each component's
    // faint tails, which blurring the word's layout as a whole would keep.
    FrameIds word;
    word.set(size_t(id));
    const auto fitAt = [&](float sigma) { return FitWords(patch, sigma, &word, &counted); };
    Fit alike;
    for (const float sigma : kBlurs) {
        const Fit fit = fitAt(sigma);
        alike = fit.index >= 0 && (alike.index < 0 || fit.error < alike.error) ? fit : alike;
    }
    if (alike.index < 0) {
        return false;
    }
    // A ring blurred alike in every direction wider than the fixed blurs is
    // explained by that blur, not by a smear.
    if (alike.sigma >= kWidestFixedBlur) {
        const Fit widest = WidenedBlurFit(fitAt);
        alike = widest.index >= 0 && widest.error < alike.error ? widest : alike;
    }
    // The reading's layout blurred once by each blur, for every smear tried over it.
    PixelBox layoutBox;
    const std::vector<float> layout = WordLayout(patch, alike.index, layoutBox);
    std::array<std::vector<float>, std::size(kSmearBlurs)> blurred;
    std::array<PixelBox, std::size(kSmearBlurs)> blurredBoxes;
    std::vector<float> scratch;
    for (size_t b = 0; b < std::size(kSmearBlurs); ++b) {
        blurred[b] = layout;
        blurredBoxes[b] = layoutBox;
        BlurPatch(blurred[b], patch.width, patch.height, kSmearBlurs[b], blurredBoxes[b], scratch);
    }
    double smearedError = std::numeric_limits<double>::infinity();
    const auto trySmear = [&](size_t blur, float angle, float length) {
        const RingSmear tried{kSmearBlurs[blur], angle, length};
        const double error = ModelError(patch, Smeared(patch, blurred[blur], blurredBoxes[blur], tried), counted);
        if (error < smearedError) {
            smearedError = error;
            smear = tried;
        }
    };
    constexpr size_t middleBlur = 1;
    constexpr float middleLength = kSmearLengths[1];
    for (int32_t direction = 0; direction < kSmearDirections; ++direction) {
        trySmear(middleBlur, std::numbers::pi_v<float> * float(direction) / kSmearDirections, middleLength);
    }
    const float angle = smear.angle;
    for (size_t blur = 0; blur < std::size(kSmearBlurs); ++blur) {
        for (const float length : kSmearLengths) {
            if (blur != middleBlur || length != middleLength) {
                trySmear(blur, angle, length);
            }
        }
    }
    // Smeared only where that explains the darkness better than any blur
    // alike in every direction by as much as the fit reads a word by.
    return (alike.error - smearedError) / alike.noise >= kMinMargin;
}

bool FitRingSmeared(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                    const RingSmear& smear, int32_t& bestId, float& bestMargin)
{
    RingPatch patch;
    if (!patch.Make(image, corners, converter, InkBlack(converter, ShorterSide(corners)))) {
        return false;
    }
    const std::vector<uint8_t> counted = patch.Reached(kWidestBlur);
    std::vector<std::vector<float>> layout(kComponents);
    for (int32_t c = 0; c < kComponents; ++c) {
        layout[size_t(c)] = BlurAndSmear(patch, patch.cover[size_t(c)], patch.boxes[size_t(c)], smear);
    }
    const Fit fit = FitLayoutWords(patch, layout, smear.sigma, ids, &counted);
    if (fit.index < 0 || fit.second < 0) {
        return false;
    }
    bestId = fit.index / 4;
    bestMargin = float(Margin(fit));
    return true;
}

bool FitOutlineToRingPixels(const KitImage& image, PointF corners[4], GreyConverter& converter)
{
    const float black = InkBlack(converter, ShorterSide(corners));
    RingPatch start;
    if (!start.Make(image, corners, converter, black)) {
        return false;
    }
    // Every outline is judged on the same pixels: those the widest fixed
    // blur of the layout reaches about the outline started from.
    const std::vector<uint8_t> reached = start.Reached(kWidestFixedBlur);
    std::vector<std::array<int32_t, 2>> pixels;
    for (int32_t y = 0; y < start.height; ++y) {
        for (int32_t x = 0; x < start.width; ++x) {
            if (reached[size_t(y * start.width + x)] != 0) {
                pixels.push_back({start.x0 + x, start.y0 + y});
            }
        }
    }
    float sigma = kBlurs[0];
    double best = std::numeric_limits<double>::infinity();
    for (const float tried : kBlurs) {
        const double error = FreeInkError(start, tried, pixels);
        if (error < best) {
            best = error;
            sigma = tried;
        }
    }
    if (!std::isfinite(best)) {
        return false;
    }
    const auto errorAt = [&](const PointF at[4]) {
        RingPatch patch;
        return patch.Make(image, at, converter, black)
                   ? FreeInkError(patch, sigma, pixels)
                   : std::numeric_limits<double>::infinity();
    };
    PointF at[4];
    std::copy(corners, corners + 4, at);
    for (const float step : kPixelFitSteps) {
        for (int32_t sweep = 0; sweep < kPixelFitSweeps; ++sweep) {
            bool moved = false;
            for (int32_t k = 0; k < 8; ++k) {
                float& coordinate = k % 2 == 0 ? at[k / 2].x : at[k / 2].y;
                const float was = coordinate;
                for (const float sign : {1.0f, -1.0f}) {
                    coordinate = was + sign * step;
                    const double error = errorAt(at);
                    if (error < best) {
                        best = error;
                        moved = true;
                        break;
                    }
                    coordinate = was;
                }
            }
            if (!moved) {
                break;
            }
        }
    }
    for (int32_t k = 0; k < 4; ++k) {
        if (std::hypot(at[k].x - corners[k].x, at[k].y - corners[k].y) > kPixelFitReach) {
            return false;
        }
    }
    std::copy(at, at + 4, corners);
    return true;
}

bool FitBestAndRunnerUp(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                        DecodedId& best, DecodedId& runnerUp, float& margin)
{
    RingPatch patch;
    if (!patch.Make(image, corners, converter, InkBlack(converter, ShorterSide(corners)))) {
        return false;
    }
    const Fit fit = MeasuredBlurFit(patch, ids);
    if (!NamesAWordInPrint(fit)) {
        return false;
    }
    Fit next = fit;
    next.index = fit.secondIndex;
    best = DecodedWord(fit);
    runnerUp = DecodedWord(next);
    margin = float(Margin(fit));
    return true;
}

bool FitHoldsAtEveryShiftedOutline(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                   const FrameIds* ids, int32_t id)
{
    RingPatch patch;
    if (!patch.Make(image, corners, converter, InkBlack(converter, ShorterSide(corners)))) {
        return false;
    }
    const Fit fit = MeasuredBlurFit(patch, ids);
    return fit.index >= 0 && fit.index / 4 == id &&
           ShiftedOutlinesHolding(image, corners, converter, ids, fit) == kCornerMoves;
}

}  // namespace ZEDI::Kit
