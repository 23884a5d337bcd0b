#include "ZEDI/Markers/RingDarkness.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/FrameRingLayout.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/SheetStart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ZEDI::Kit {

namespace {

using namespace FrameRingLayout;

// Lines across a cell, spread along it, and how far they reach beyond the
// ring on either side: past the blur, but not beyond the margin a printed
// marker keeps around its frame. A sheet cut closer than that shows a darker
// surround at a line's outer end, and the line is taken from the sheet's
// margin in, its paper judged over about a pixel.
constexpr float kLineOffsets[] = {-1.2f, 0.0f, 1.2f};
constexpr float kReachPixels = 2.2f;
constexpr float kMinReachUnits = 3;
constexpr float kMaxOuterReachUnits = 8;
constexpr float kMaxInnerReachUnits = 10;
constexpr float kStepPixels = 0.4f;
constexpr int32_t kSheetRun = 2;
// Shares of a cell's ink that the blur moves into the lines of each neighbour.
constexpr float kLeaks[] = {0.0f, 0.15f, 0.3f};
constexpr int32_t kMaxLineSamples = 64;
// Ends of a line this many times brighter one than the other are split by a
// shadow's edge: a shadow cast across a marker darkens it by a third or
// more, a gradient of light across a marker far less.
constexpr float kMinShadowStep = 1.45f;
// A reading is taken when the dark cells stand this far above the noise, the
// best pattern this far above every other, the cells split at its middle
// agree with their copies as a plain reading would want (clutter that fits
// one pattern by chance leaves copies that disagree), and the bright cells
// keep a share of the dark cells' ink near the frame's 3 of 5 units.
constexpr float kMinSignificance = 4.5f;
constexpr float kMinMargin = 20;
constexpr float kMinSplitConfidence = 0.5f;
constexpr float kMinBrightShare = 0.55f;
constexpr float kMaxBrightShare = 0.88f;
// Ink is counted in units deep times the share of the paper's grey above the
// picture's black it takes away (InkBlack): a bright cell holds the frame's,
// kFrameDepth at the print's contrast. Print under a dim lamp or on grey
// paper keeps down to kLowestPrintContrast of that grey, so the least a ring
// and its bright cells hold is the frame at that contrast, and a cell two
// thirds of it (a corner's blur and the noise take the rest); the significance
// against the ring's own noise, not the ink's depth, tells faint print from
// clutter. The upper bounds hold for black print, which takes all of that
// grey, a unit of ink per unit deep, with a fifth more for the noise (and a
// third more for a single cell, which the blur of its neighbours reaches).
// Taken against the paper's whole grey, as below kBlackMeasuredSide, the
// same print holds less ink in shade than in light, and the bounds hold all
// the more.
constexpr float kLowestPrintContrast = 0.3f;
constexpr float kMinBrightInk = kFrameDepth * kLowestPrintContrast;
constexpr float kMaxBrightInk = 3.6f;
constexpr float kMinMeanInk = kFrameDepth * kLowestPrintContrast;
constexpr float kMaxMeanInk = 4.8f;
constexpr float kMinCellInk = kMinBrightInk * 2 / 3;
// A shadow's edge across a corner of a tiny ring leaves the paper of the
// lines there ill judged by either level: one of the cells beside the
// corners may hold less ink than the frame's.
constexpr int32_t kMaxCornerCellsOutOfRange = 1;
constexpr float kTinyRingSide = 20;
constexpr float kMaxCellInk = 6.5f;
// From this side on the ink is measured above the picture's black; below,
// the tiny readings' limits were set on ink against the paper's whole grey.
constexpr float kBlackMeasuredSide = 14;

uint64_t RotateLeft36(uint64_t word, int32_t bits)
{
    constexpr uint64_t all = (uint64_t(1) << kCells) - 1;
    return bits == 0 ? word : ((word << bits) | (word >> (kCells - bits))) & all;
}

// Cells at the ends of a side also see the frame across them: they are
// taken against their own mean.
bool IsSideEnd(int32_t cell)
{
    return cell % kCellsPerSide == 0 || cell % kCellsPerSide == kCellsPerSide - 1;
}

constexpr double kGroupCounts[2] = {28, 8};

// The bright cells (bit 35 - cell set) of every identifier in every
// orientation, as the plain decoder reads them: orientation 3 - r is the word
// that turned left by 9 r cells carries the identifier under the mask. With
// each, for each leak, the squared length of its dark cells blurred along the
// sides and taken against their group's mean.
struct RingPatterns {
    std::array<uint64_t, 512 * 4> words{};
    std::array<std::array<double, 512 * 4>, std::size(kLeaks)> norms{};
    RingPatterns()
    {
        for (uint64_t id = 0; id < 512; ++id) {
            const uint64_t carried = (id | id << 9 | id << 18 | id << 27) ^ kCodeMask;
            for (int32_t r = 0; r < 4; ++r) {
                words[id * 4 + uint64_t(r)] = RotateLeft36(carried, (kCells - 9 * r) % kCells);
            }
        }
        for (size_t leak = 0; leak < std::size(kLeaks); ++leak) {
            for (size_t index = 0; index < words.size(); ++index) {
                double x[kCells];
                for (int32_t i = 0; i < kCells; ++i) {
                    x[i] = ((words[index] >> (kCells - 1 - i)) & 1) != 0 ? 0.0 : 1.0;
                }
                double blurred[kCells];
                double sums[2] = {0, 0};
                for (int32_t i = 0; i < kCells; ++i) {
                    const int32_t k = i % kCellsPerSide;
                    const double before = k > 0 ? x[i - 1] : 0.0;
                    const double after = k < kCellsPerSide - 1 ? x[i + 1] : 0.0;
                    blurred[i] = (1 - 2 * kLeaks[leak]) * x[i] + kLeaks[leak] * (before + after);
                    sums[IsSideEnd(i)] += blurred[i];
                }
                double norm = 0;
                for (int32_t i = 0; i < kCells; ++i) {
                    const double r = blurred[i] - sums[IsSideEnd(i)] / kGroupCounts[IsSideEnd(i)];
                    norm += r * r;
                }
                norms[leak][index] = norm;
            }
        }
    }
};

const RingPatterns& Patterns()
{
    static const RingPatterns patterns;
    return patterns;
}

// The mean darkness of the bright and of the dark cells away from the side
// ends under a pattern.
void MiddleLevels(const float darkness[36], uint64_t bright, float& brightLevel, float& darkLevel)
{
    double sums[2] = {0, 0};
    int32_t counts[2] = {0, 0};
    for (int32_t i = 0; i < kCells; ++i) {
        if (!IsSideEnd(i)) {
            const int32_t dark = ((bright >> (kCells - 1 - i)) & 1) == 0;
            sums[dark] += darkness[i];
            ++counts[dark];
        }
    }
    brightLevel = counts[0] > 0 ? float(sums[0] / counts[0]) : 0;
    darkLevel = counts[1] > 0 ? float(sums[1] / counts[1]) : 0;
}

// The homogeneous image point of a point in units.
std::array<float, 3> MapUnits(const float m[9], float u, float v)
{
    const float p = u / kUnits - 0.5f;
    const float q = v / kUnits - 0.5f;
    return {m[0] * p + m[1] * q + m[2], m[3] * p + m[4] * q + m[5], m[6] * p + m[7] * q + m[8]};
}

// The homogeneous point at a distance along side s from its first corner
// and at a depth in from its outer edge, in units.
std::array<float, 3> RingPoint(const float m[9], int32_t side, float along, float depth)
{
    switch (side) {
    case 0:
        return MapUnits(m, along, depth);
    case 1:
        return MapUnits(m, kUnits - depth, along);
    case 2:
        return MapUnits(m, kUnits - along, kUnits - depth);
    default:
        return MapUnits(m, depth, kUnits - along);
    }
}

// Bilinear grey at a point; false outside the image. Grey pictures are read
// directly, other formats through the converter.
bool SampleAt(const KitImage& image, PointF at, GreyConverter& converter, float& grey)
{
    if (!(at.x >= 0 && at.y >= 0 && at.x < float(image.Width() - 1) && at.y < float(image.Height() - 1))) {
        return false;
    }
    if (image.Format() != kKitPixelGrey8) {
        grey = float(SampleGreyBilinear(image, PointQ16{FloatToFixed(16, at.x), FloatToFixed(16, at.y)}, converter));
        return true;
    }
    const int32_t ix = int32_t(at.x);
    const int32_t iy = int32_t(at.y);
    const float fx = at.x - float(ix);
    const float fy = at.y - float(iy);
    const uint8_t* p = image.Data() + int64_t(iy) * image.Width() + ix;
    const uint8_t* q = p + image.Width();
    const float top = float(p[0]) + fx * float(int32_t(p[1]) - int32_t(p[0]));
    const float bottom = float(q[0]) + fx * float(int32_t(q[1]) - int32_t(q[0]));
    grey = top + fy * (bottom - top);
    return true;
}

// The ink along one line across the ring, each sample's as a share of the
// paper's grey above black, against the paper level from its two ends: a
// straight line between them under a gradient (straight), and a step as
// across a shadow's edge (stepped): the brighter end's paper runs
// up to the farthest sample brighter than halfway to the other end's level,
// the other's beyond (lit ink just before the step is taken against the
// shadowed paper, a small error for ink as dark as a frame's; with ends
// alike the step is only noise; not taken when stepped is null). True when
// the ends are far enough apart for a shadow's edge.
bool LineInk(const float* grey, int32_t samples, float black, float& straight, float* stepped)
{
    const float outside = (grey[0] + grey[1]) / 2;
    const float inside = (grey[samples - 2] + grey[samples - 1]) / 2;
    straight = 0;
    for (int32_t i = 0; i < samples; ++i) {
        const float paper = outside + (inside - outside) * float(i) / float(samples - 1);
        straight += (paper - grey[i]) / std::max(paper - black, 1.0f);
    }
    const float lit = std::max(outside, inside);
    const float shadowed = std::min(outside, inside);
    const bool apart = lit > kMinShadowStep * std::max(shadowed, 1.0f);
    if (stepped == nullptr) {
        return apart;
    }
    const float half = (lit + shadowed) / 2;
    int32_t step = outside > inside ? 0 : samples;
    for (int32_t i = 0; i < samples; ++i) {
        if (grey[i] > half) {
            step = outside > inside ? i + 1 : std::min(step, i);
        }
    }
    *stepped = 0;
    for (int32_t i = 0; i < samples; ++i) {
        const float paper = (i < step) == (outside > inside) ? lit : shadowed;
        *stepped += (paper - grey[i]) / std::max(paper - black, 1.0f);
    }
    return apart;
}

// The darkness of each cell with every line's paper level straight, and with
// every line's as a step. Bit 0 of the result is
// set when the straight sums hold, bit 1 when the stepped ones hold and some
// line was stepped; clutter is given up at the second cell that leaves both
// with less ink than the frame could hold or more than frame and cell.
// paperSpread, when given, receives the brightest paper at the lines' outer
// ends over the darkest, of the lines measured.
int32_t MeasureLines(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                     float straight[36], float stepped[36], float* paperSpread = nullptr)
{
    float m[9];
    if (!HomographyFromCorners(corners, m)) {
        return 0;
    }
    const float unitPixels = ShorterSide(corners) / kUnits;
    if (!(unitPixels > 0)) {
        return 0;
    }
    const bool tiny = unitPixels * kUnits < kTinyRingSide;
    const float black = InkBlack(converter, unitPixels * kUnits);
    const float reach = kReachPixels / unitPixels;
    const float outer = -std::clamp(reach, kMinReachUnits, kMaxOuterReachUnits);
    const float inner = kCellsInner + std::clamp(reach, kMinReachUnits, kMaxInnerReachUnits);
    const int32_t samples = std::min(int32_t(std::ceil((inner - outer) * unitPixels / kStepPixels)) + 1, kMaxLineSamples);
    const float step = (inner - outer) / float(samples - 1);
    const int32_t outside = int32_t(-outer / step);
    const auto inRange = [](float ink) { return ink >= kMinCellInk && ink <= kMaxCellInk; };
    int32_t holding = 3;
    int32_t outOfRange[2] = {0, 0};
    bool anyStep = false;
    float lowestPaper = std::numeric_limits<float>::infinity();
    float highestPaper = 0;
    float grey[kMaxLineSamples];
    for (int32_t cell = 0; cell < kCells && holding != 0; ++cell) {
        const int32_t side = cell / kCellsPerSide;
        const float centre = kFirstCell + kCellLength * float(cell % kCellsPerSide);
        float sums[2] = {0, 0};
        float line[2] = {0, 0};
        for (const float offset : kLineOffsets) {
            // Homogeneous points along a line across the ring step evenly.
            const std::array<float, 3> first = RingPoint(m, side, centre + offset, outer);
            const std::array<float, 3> next = RingPoint(m, side, centre + offset, outer + step);
            const float dx = next[0] - first[0], dy = next[1] - first[1], dw = next[2] - first[2];
            for (int32_t i = 0; i < samples; ++i) {
                const float w = first[2] + dw * float(i);
                const PointF at{(first[0] + dx * float(i)) / w, (first[1] + dy * float(i)) / w};
                if (!SampleAt(image, at, converter, grey[i])) {
                    return 0;
                }
            }
            const int32_t start = SheetStart(grey, outside, kSheetRun);
            const float paper = (grey[start] + grey[start + 1]) / 2;
            lowestPaper = std::min(lowestPaper, paper);
            highestPaper = std::max(highestPaper, paper);
            float* lineStepped = (holding & 2) != 0 ? &line[1] : nullptr;
            anyStep = LineInk(grey + start, samples - start, black, line[0], lineStepped) || anyStep;
            sums[0] += line[0];
            sums[1] += line[1];
        }
        straight[cell] = sums[0] * step / float(std::size(kLineOffsets));
        stepped[cell] = sums[1] * step / float(std::size(kLineOffsets));
        // Only a corner's cells may hold too little ink, and only one of them.
        const auto holds = [&](float ink, int32_t& outside) {
            return inRange(ink) || (tiny && IsSideEnd(cell) && ink < kMinCellInk &&
                                    ++outside <= kMaxCornerCellsOutOfRange);
        };
        holding &= (holds(straight[cell], outOfRange[0]) ? 1 : 0) | (holds(stepped[cell], outOfRange[1]) ? 2 : 0);
    }
    if (paperSpread != nullptr) {
        *paperSpread = highestPaper / std::max(lowestPaper, 1.0f);
    }
    return anyStep ? holding : holding & 1;
}

}  // namespace

float InkBlack(const GreyConverter& converter, float side)
{
    return side >= kBlackMeasuredSide ? float(converter.PictureBlack()) : 0.0f;
}

bool PaperAroundTheRingSteps(const KitImage& image, const PointF corners[4], GreyConverter& converter)
{
    float straight[kCells];
    float stepped[kCells];
    float paperSpread = 1;
    MeasureLines(image, corners, converter, straight, stepped, &paperSpread);
    return paperSpread > kMinShadowStep;
}

bool MeasureRingDarkness(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                         float darkness[36])
{
    float stepped[kCells];
    return (MeasureLines(image, corners, converter, darkness, stepped) & 1) != 0;
}

uint64_t FrameRingBrightCells(int32_t id, int32_t turn)
{
    return Patterns().words[size_t(id) * 4 + size_t(turn)];
}

RingDarknessReading MatchRingDarkness(const float darkness[36], const FrameIds* ids)
{
    double groupSum[2] = {0, 0};
    for (int32_t i = 0; i < kCells; ++i) {
        groupSum[IsSideEnd(i)] += darkness[i];
    }
    double residual[kCells];
    double spread = 0;
    for (int32_t i = 0; i < kCells; ++i) {
        residual[i] = darkness[i] - groupSum[IsSideEnd(i)] / kGroupCounts[IsSideEnd(i)];
        spread += residual[i] * residual[i];
    }
    const RingPatterns& patterns = Patterns();
    double best = -1;
    double second = -1;
    size_t bestIndex = 0;
    double bestSlope = 0;
    for (size_t leak = 0; leak < std::size(kLeaks); ++leak) {
        // A pattern's residuals sum to nothing within each group, so its
        // product with the blurred pattern is the sum, over its dark
        // cells, of each cell's residual blurred the same way.
        double weight[kCells];
        for (int32_t i = 0; i < kCells; ++i) {
            const int32_t k = i % kCellsPerSide;
            const double before = k > 0 ? residual[i - 1] : 0.0;
            const double after = k < kCellsPerSide - 1 ? residual[i + 1] : 0.0;
            weight[i] = (1 - 2 * kLeaks[leak]) * residual[i] + kLeaks[leak] * (before + after);
        }
        // The sums over the dark cells of each side for every 9 bits of it
        // (bit j is cell 8 - j of the side), from the bright cells' sums.
        double sideSums[4][512];
        for (int32_t side = 0; side < 4; ++side) {
            double brightSums[512];
            brightSums[0] = 0;
            double total = 0;
            for (int32_t k = 0; k < kCellsPerSide; ++k) {
                total += weight[side * kCellsPerSide + k];
            }
            for (int32_t bits = 1; bits < 512; ++bits) {
                const int32_t lowest = __builtin_ctz(uint32_t(bits));
                brightSums[bits] = brightSums[bits & (bits - 1)] + weight[side * kCellsPerSide + 8 - lowest];
            }
            for (int32_t bits = 0; bits < 512; ++bits) {
                sideSums[side][bits] = total - brightSums[bits];
            }
        }
        for (size_t index = 0; index < patterns.words.size(); ++index) {
            if (ids != nullptr && !ids->test(index / 4)) {
                continue;
            }
            const uint64_t bright = patterns.words[index];
            const double cross = sideSums[0][(bright >> 27) & 511] + sideSums[1][(bright >> 18) & 511] +
                                 sideSums[2][(bright >> 9) & 511] + sideSums[3][bright & 511];
            const double norm = patterns.norms[leak][index];
            if (cross <= 0 || norm <= 0) {
                continue;
            }
            const double explained = cross * cross / norm;
            if (explained > best) {
                if (best >= 0 && patterns.words[bestIndex] != bright) {
                    second = best;
                }
                best = explained;
                bestIndex = index;
                bestSlope = cross / norm;
            } else if (explained > second && bright != patterns.words[bestIndex]) {
                second = explained;
            }
        }
    }
    RingDarknessReading reading;
    if (best < 0) {
        return reading;
    }
    constexpr int32_t orientations[4] = {3, 2, 1, 0};
    reading.id = int32_t(bestIndex / 4);
    reading.orientation = orientations[bestIndex % 4];
    const double noise = std::max((spread - best) / (kCells - 3), 1e-9);
    reading.significance = float(bestSlope / std::sqrt(noise));
    reading.margin = float((best - std::max(second, 0.0)) / noise);
    MiddleLevels(darkness, patterns.words[bestIndex], reading.bright, reading.dark);
    reading.brightShare = reading.dark > 0 ? reading.bright / reading.dark : 0;
    const double middle = (reading.bright + reading.dark) / 2;
    uint64_t split = 0;
    for (int32_t i = 0; i < kCells; ++i) {
        if (darkness[i] < middle) {
            split |= uint64_t(1) << (kCells - 1 - i);
        }
    }
    reading.confidence = ReadCodeWord(RotateLeft36(split, 9 * int32_t(bestIndex % 4))).confidence;
    return reading;
}

namespace {

bool ReadMeasuredRing(const float darkness[36], bool stepped, const FrameIds* ids, DecodedId& decoded, bool* inked,
                      RingDarknessReading* nearest)
{
    // Clutter first: a frame marker's cells each hold the frame's ink and
    // at most that of one cell more.
    float sum = 0;
    for (int32_t i = 0; i < kCells; ++i) {
        sum += darkness[i];
    }
    if (sum / kCells < kMinMeanInk || sum / kCells > kMaxMeanInk) {
        return false;
    }
    if (inked != nullptr) {
        *inked = true;
    }
    RingDarknessReading reading = MatchRingDarkness(darkness, ids);
    reading.stepped = stepped;
    if (nearest != nullptr && reading.significance > nearest->significance) {
        *nearest = reading;
    }
    if (reading.significance < kMinSignificance || reading.margin < kMinMargin ||
        reading.confidence < kMinSplitConfidence ||
        reading.brightShare < kMinBrightShare || reading.brightShare > kMaxBrightShare ||
        reading.bright < kMinBrightInk || reading.bright > kMaxBrightInk) {
        return false;
    }
    decoded = DecodedId{reading.id, reading.orientation, reading.confidence, 0};
    return true;
}

}  // namespace

bool ReadRingByDarkness(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                        const FrameIds* ids, DecodedId& decoded, bool* inked, RingDarknessReading* nearest)
{
    // Paper levels in straight lines first; where a line crossed what may be
    // a shadow's edge and that reading fails, with a step there.
    float straight[kCells];
    float stepped[kCells];
    const int32_t holding = MeasureLines(image, corners, converter, straight, stepped);
    return ((holding & 1) != 0 && ReadMeasuredRing(straight, false, ids, decoded, inked, nearest)) ||
           ((holding & 2) != 0 && ReadMeasuredRing(stepped, true, ids, decoded, inked, nearest));
}

namespace {

// The screen's places along each side, in units from its first corner: at
// the code cells' ends and middle, away from the corners, where two sides'
// blur meet.
constexpr float kScreenAlong[] = {10, 23, 36};
// The frame's middle, and the paper this deep beyond the cells: the ink
// reading takes its inner paper level at least as deep.
constexpr float kScreenFrameDepth = kFrameDepth / 2;
constexpr float kScreenPaperDepth = kCellsInner + 3;
// The paper brighter than the frame by this share of its grey, and by more
// than the noise of dark greys, is seen at a place. A marker is seen so at
// nearly all of them: the fewest, at twelve pixels across and read only by
// its ink, was five; most blobs of clutter show none or one.
constexpr float kScreenMinStep = 0.05f;
constexpr float kScreenMinGreyStep = 6;
constexpr int32_t kScreenMinPlaces = 2;

// The grey at a point of the ring; false outside the image.
bool RingGrey(const KitImage& image, const float m[9], int32_t side, float along, float depth,
              GreyConverter& converter, float& grey)
{
    const std::array<float, 3> at = RingPoint(m, side, along, depth);
    return SampleAt(image, PointF{at[0] / at[2], at[1] / at[2]}, converter, grey);
}

// Calls seen(side, paperBrighter) at each place of the screen until it
// returns false; false where the outline gives no mapping or a sample
// leaves the image.
template <typename Seen>
bool ScreenRing(const KitImage& image, const PointF corners[4], GreyConverter& converter, const Seen& seen)
{
    float m[9];
    if (!HomographyFromCorners(corners, m)) {
        return false;
    }
    for (int32_t side = 0; side < 4; ++side) {
        for (const float along : kScreenAlong) {
            float frame = 0;
            float paper = 0;
            if (!RingGrey(image, m, side, along, kScreenFrameDepth, converter, frame) ||
                !RingGrey(image, m, side, along, kScreenPaperDepth, converter, paper)) {
                return false;
            }
            if (!seen(side, paper - frame > std::max(kScreenMinStep * paper, kScreenMinGreyStep))) {
                return true;
            }
        }
    }
    return true;
}

}  // namespace

bool MayHoldFrameRing(const KitImage& image, const PointF corners[4], GreyConverter& converter)
{
    int32_t places = 0;
    return !ScreenRing(image, corners, converter, [&](int32_t, bool brighter) {
        places += brighter;
        return places < kScreenMinPlaces;
    }) || places >= kScreenMinPlaces;
}

bool PaperSeenInsideEverySide(const KitImage& image, const PointF corners[4], GreyConverter& converter)
{
    uint32_t sides = 0;
    return ScreenRing(image, corners, converter, [&](int32_t side, bool brighter) {
               sides |= brighter ? 1u << side : 0u;
               return true;
           }) &&
           sides == 15;
}

}  // namespace ZEDI::Kit
