#include "ZEDI/Markers/FiducialDetectorRect.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/ByteSearch.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/PointExtremes.h"
#include "ZEDI/Markers/ContourCorners.h"
#include "ZEDI/Markers/PgmFile.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(FiducialDetectorRect, FiducialDetector)

namespace {

constexpr uint8_t kWhite = 255;
constexpr int32_t kMinSide = 10;
constexpr int32_t kMaxSide = 10000;
constexpr int32_t kAxisMethodMinExtent = 8;
// Outlines up to this side that give no quadrilateral are walked again with
// their one-pixel gaps closed.
constexpr int32_t kMaxGapBridgedSide = 64;
// A walk stopped on a line a pixel wide, spanning this much, may be a small
// frame's side broken where the line ends.
constexpr int32_t kMinBrokenLineSide = 8;
constexpr int32_t kMaxBrokenLineSide = 32;
// Spanning more, up to this, it may be all of a small frame seen steeply but
// its break, which then lies within the walk's box.
constexpr int32_t kMaxBrokenFrameSide = 64;
// Of the pixels about such a line, every fourth of every fourth row, fewer
// than this many in 256 are ink: a frame's line lies on the sheet's white,
// clutter's lines lie among more of them.
constexpr int32_t kInkAboutBrokenLineBelow = 16;
// Every side of the outline mended about such a line is at least this long:
// the rings of smaller frames, broken so, carry their code too faintly to
// name.
constexpr int32_t kMinMendedFrameSide = 14;
// How far from the middle of its box a broken frame's outline stays.
constexpr int32_t kRingedMiddle = 2;
// How far beyond the outline's box a gap is closed.
constexpr int32_t kGapReach = 2;
// Twice the area an outline encloses per point walked, at most: a line a few
// pixels wide walked on both faces; a blob encloses far more.
constexpr int64_t kThinLineWidth = 4;
// The corner search takes its products of pixel positions in 32 bits.
constexpr int32_t kMaxImageSide = 32768;

// A 16.16 direction scaled to unit length.
void UnitDirection(int64_t dx, int64_t dy, int64_t& ux, int64_t& uy)
{
    while ((std::llabs(dx) > (1 << 20)) || (std::llabs(dy) > (1 << 20))) {
        dx /= 16;
        dy /= 16;
    }
    const int32_t inverse = FixedInvSqrt(int32_t(((dx * dx) >> 16) + ((dy * dy) >> 16)));
    ux = (dx * inverse) >> 16;
    uy = (dy * inverse) >> 16;
}

// Where the diagonals 0-2 and 1-3 cross, in 16.16; (0, 0) when parallel.
void DiagonalCrossing(const KitPointInt* c[4], int32_t& x, int32_t& y)
{
    int64_t ux, uy, vx, vy;
    UnitDirection(int64_t(c[2]->x - c[0]->x) << 16, int64_t(c[2]->y - c[0]->y) << 16, ux, uy);
    UnitDirection(int64_t(c[3]->x - c[1]->x) << 16, int64_t(c[3]->y - c[1]->y) << 16, vx, vy);
    const int64_t denominator = (ux * vy - uy * vx) >> 16;
    x = 0;
    y = 0;
    if (denominator == 0) {
        return;
    }
    const int64_t wx = int64_t(c[1]->x - c[0]->x) << 16;
    const int64_t wy = int64_t(c[1]->y - c[0]->y) << 16;
    const int64_t numerator = (wx * vy - wy * vx) >> 16;
    const int64_t s = (numerator * FixedReciprocal(int32_t(denominator))) >> 16;
    x = int32_t((int64_t(c[0]->x) << 16) + ((s * ux) >> 16));
    y = int32_t((int64_t(c[0]->y) << 16) + ((s * uy) >> 16));
}

// A white pixel between two inks across it, straight or diagonally: the gap
// a thin side leaves where it breaks.
bool SpansInk(const uint8_t* p, int32_t width)
{
    const auto ink = [](uint8_t v) { return v != kWhite; };
    return (ink(p[-1]) && ink(p[1])) || (ink(p[-width]) && ink(p[width])) ||
           (ink(p[-width - 1]) && ink(p[width + 1])) || (ink(p[-width + 1]) && ink(p[width - 1]));
}

// The box grown by reach on every side, kept a pixel inside the image.
PointBounds Around(const PointBounds& box, int32_t reach, int32_t width, int32_t height)
{
    PointBounds around;
    around.minX = std::max(box.minX - reach, 1);
    around.maxX = std::min(box.maxX + reach, width - 2);
    around.minY = std::max(box.minY - reach, 1);
    around.maxY = std::min(box.maxY + reach, height - 2);
    return around;
}

// Whether fewer than in256 of 256 of the box's pixels are ink, read from
// every fourth pixel of every fourth row; stops once as many are found.
bool InkBelow(const uint8_t* pixels, int32_t width, const PointBounds& box, int32_t in256)
{
    const int32_t samples = ((box.maxX - box.minX) / 4 + 1) * ((box.maxY - box.minY) / 4 + 1);
    const int32_t allowed = samples * in256 - 1;
    int32_t ink = 0;
    for (int32_t y = box.minY; y <= box.maxY; y += 4) {
        const uint8_t* row = pixels + int64_t(y) * width;
        for (int32_t x = box.minX; x <= box.maxX; x += 4) {
            ink += row[x] != kWhite ? 256 : 0;
        }
        if (ink > allowed) {
            return false;
        }
    }
    return true;
}

// Whether every side between the contour's corners is at least length long.
bool SidesReach(const Contour& contour, int32_t length)
{
    for (int32_t k = 0; k < 4; ++k) {
        const KitPointInt& a = contour.points[contour.corners[k]];
        const KitPointInt& b = contour.points[contour.corners[(k + 1) % 4]];
        const int64_t dx = b.x - a.x;
        const int64_t dy = b.y - a.y;
        if (dx * dx + dy * dy < int64_t(length) * length) {
            return false;
        }
    }
    return true;
}

// Whether the outline walks both faces of a line a few pixels wide: the
// area it encloses is then about its length times that width.
bool TracesAThinLine(const Contour& contour)
{
    const uint32_t n = contour.count;
    int64_t twiceArea = 0;
    for (uint32_t k = 0, j = n - 1; k < n; j = k++) {
        const KitPointInt& a = contour.points[j];
        const KitPointInt& b = contour.points[k];
        twiceArea += int64_t(a.x) * b.y - int64_t(b.x) * a.y;
    }
    return std::llabs(twiceArea) <= kThinLineWidth * int64_t(n);
}

}  // namespace

FiducialDetectorRect* FiducialDetectorRect::Create()
{
    return new FiducialDetectorRect();
}

bool FiducialDetectorRect::Init()
{
    return InitWhenReady();
}

bool FiducialDetectorRect::Detect(KitImage* thresholded, bool halfSize, void*)
{
    if (thresholded == nullptr) {
        if (owner_ != nullptr) {
            owner_->Log(1, "FiducialDetectorRect: can not work with NULL image");
        }
        return false;
    }
    const int32_t width = thresholded->Width();
    const int32_t height = thresholded->Height();
    if (width > kMaxImageSide || height > kMaxImageSide) {
        if (owner_ != nullptr) {
            owner_->Log(1, "FiducialDetectorRect: images are at most 32768 pixels wide and high");
        }
        return false;
    }
    uint8_t* contourImage = nullptr;
    if (owner_ != nullptr && owner_->GetDebugImages()) {
        contourImage = new uint8_t[size_t(width) * size_t(height)]();
    }
    halfSize_ = halfSize;
    ClearLists();
    ScanForFiducials(thresholded->Data(), width, height, contourImage);
    if (contourImage != nullptr) {
        WritePgm("contour.pgm", contourImage, width, height);
        delete[] contourImage;
    }
    return true;
}

void FiducialDetectorRect::ScanForFiducials(uint8_t* pixels, int32_t width, int32_t height, uint8_t* contourImage)
{
    const int32_t minSide = halfSize_ ? kMinSide / 2 : kMinSide;
    const int32_t minArea = halfSize_ ? minArea_ / 4 : minArea_;
    for (int32_t y = 0; y < height; y += 4) {
        // A walk starts at unmarked ink right after white. The row is read
        // afresh after each walk: a walk marks the pixels it passes.
        const uint8_t* row = pixels + int64_t(y) * width;
        for (int32_t x = FindByteAfter(row, width, kWhite, 0); x < width;
             x += FindByteAfter(row + x, width - x, kWhite, 0)) {
            if (!TraceContour(pixels, width, height, x, y, contour_)) {
                // A walk stops where a line a pixel wide ends, as a frame's
                // side does where the frame breaks.
                if ((methods_ & kMethodSideSplitting) != 0) {
                    RecordBrokenLine(pixels, width, height, x, y, minSide, minArea);
                }
                continue;
            }
            if (contourImage != nullptr) {
                for (uint32_t k = 0; k < contour_.count; ++k) {
                    contourImage[contour_.points[k].x + int64_t(contour_.points[k].y) * width] = kWhite;
                }
            }
            if ((methods_ & kMethodSideSplitting) != 0 && ContourSizeInRange(contour_, minSide, kMaxSide)) {
                if (!keepTraceOrder_) {
                    ReverseContour(contour_);
                }
                if (FindQuadCorners(contour_) && RecordIfLargeEnough(minArea)) {
                    continue;
                }
                if (RecordThinLine(pixels, width, height, x, y, minSide, minArea)) {
                    continue;
                }
            }
            if ((methods_ & kMethodAxis) != 0 && ContourExtentAbove(contour_, kAxisMethodMinExtent) &&
                FindQuadCornersByAxis(contour_, keepTraceOrder_) && RecordIfLargeEnough(minArea)) {
                continue;
            }
            if ((methods_ & kMethodKeepUnfiltered) != 0) {
                RecordFiducial(false);
            }
        }
    }
}

bool FiducialDetectorRect::RecordThinLine(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0,
                                          int32_t minSide, int32_t minArea)
{
    if (!TracesAThinLine(contour_)) {
        return false;
    }
    const PointBounds box = BoundsOfPoints(&contour_.points[0].x, int32_t(contour_.count));
    if (box.maxX - box.minX > kMaxGapBridgedSide || box.maxY - box.minY > kMaxGapBridgedSide) {
        return false;
    }
    // A frame broken at a gap still rings the middle of its box; a line
    // across its box passes by it.
    const int32_t middleX = (box.minX + box.maxX) / 2;
    const int32_t middleY = (box.minY + box.maxY) / 2;
    for (uint32_t k = 0; k < contour_.count; ++k) {
        const int32_t dx = contour_.points[k].x - middleX;
        const int32_t dy = contour_.points[k].y - middleY;
        if (dx * dx + dy * dy < kRingedMiddle * kRingedMiddle) {
            return false;
        }
    }
    return RecordAcrossGaps(pixels, width, height, x0, y0, Around(box, kGapReach, width, height), minSide, 0, minArea);
}

bool FiducialDetectorRect::RecordBrokenLine(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0,
                                            int32_t minSide, int32_t minArea)
{
    if (contour_.count < 4) {
        return false;
    }
    const PointBounds box = BoundsOfPoints(&contour_.points[0].x, int32_t(contour_.count));
    const int32_t longer = std::max(box.maxX - box.minX, box.maxY - box.minY) + 1;
    if (longer < kMinBrokenLineSide || longer > kMaxBrokenFrameSide) {
        return false;
    }
    // The rest of the frame lies within the line's length of it, to a side
    // the line does not tell.
    const PointBounds around = Around(box, longer, width, height);
    if (!InkBelow(pixels, width, around, kInkAboutBrokenLineBelow)) {
        return false;
    }
    const int32_t minQuadSide = halfSize_ ? kMinMendedFrameSide / 2 : kMinMendedFrameSide;
    const PointBounds mended = longer > kMaxBrokenLineSide ? Around(box, kGapReach, width, height) : around;
    return RecordAcrossGaps(pixels, width, height, x0, y0, mended, minSide, minQuadSide, minArea);
}

bool FiducialDetectorRect::RecordAcrossGaps(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0,
                                            const PointBounds& around, int32_t minSide, int32_t minQuadSide,
                                            int32_t minArea)
{
    const int32_t left = around.minX;
    const int32_t right = around.maxX;
    const int32_t top = around.minY;
    const int32_t bottom = around.maxY;
    bridged_.clear();
    for (int32_t y = top; y <= bottom; ++y) {
        uint8_t* row = pixels + int64_t(y) * width;
        for (int32_t x = left; x <= right; ++x) {
            if (row[x] == kWhite && SpansInk(row + x, width)) {
                bridged_.push_back(row + x);
            }
        }
    }
    if (bridged_.empty()) {
        return false;
    }
    const auto mark = [&](const Contour& contour, int32_t by) {
        for (uint32_t k = 0; k < contour.count; ++k) {
            pixels[contour.points[k].x + int64_t(contour.points[k].y) * width] += uint8_t(by);
        }
    };
    first_.count = contour_.count;
    std::copy(contour_.points, contour_.points + contour_.count, first_.points);
    mark(first_, -1);
    for (uint8_t* pixel : bridged_) {
        *pixel = 0;
    }
    if (TraceContour(pixels, width, height, x0, y0, contour_) && ContourSizeInRange(contour_, minSide, kMaxSide)) {
        if (!keepTraceOrder_) {
            ReverseContour(contour_);
        }
        if (FindQuadCorners(contour_) && SidesReach(contour_, minQuadSide) && RecordIfLargeEnough(minArea)) {
            return true;
        }
    }
    // Nothing else may meet this walk's marks or the closed gaps.
    mark(contour_, -1);
    for (uint8_t* pixel : bridged_) {
        *pixel = kWhite;
    }
    mark(first_, 1);
    return false;
}

bool FiducialDetectorRect::RecordIfLargeEnough(int32_t minArea)
{
    const KitPointInt* p = contour_.points;
    const int32_t* c = contour_.corners;
    contour_.area = QuadAreaOf(p[c[0]], p[c[1]], p[c[2]], p[c[3]]);
    if (contour_.area < minArea) {
        return false;
    }
    RecordFiducial(true);
    return true;
}

void FiducialDetectorRect::RecordFiducial(bool filtered)
{
    Fiducial* fiducial = TakeFiducial();
    const int32_t n = int32_t(contour_.count);
    if (fiducial->pointCapacity < n) {
        delete[] fiducial->points;
        fiducial->points = new KitPointInt[size_t(n)];
        fiducial->pointCapacity = n;
    }
    // A kept fiducial still holds the last frame's values.
    fiducial->area = 0;
    std::fill(fiducial->corners, fiducial->corners + 4, 0);
    for (int32_t j = 0; j < n; ++j) {
        fiducial->points[j] = contour_.points[keepTraceOrder_ ? n - 1 - j : j];
    }
    if (filtered) {
        for (int32_t k = 0; k < 4; ++k) {
            fiducial->corners[k] = keepTraceOrder_ ? n - 1 - contour_.corners[k] : contour_.corners[k];
        }
        const KitPointInt* corners[4] = {&contour_.points[contour_.corners[0]], &contour_.points[contour_.corners[1]],
                                         &contour_.points[contour_.corners[2]], &contour_.points[contour_.corners[3]]};
        DiagonalCrossing(corners, fiducial->centreX, fiducial->centreY);
    } else {
        int64_t sx = 0;
        int64_t sy = 0;
        for (int32_t j = 0; j < n; ++j) {
            sx += contour_.points[j].x;
            sy += contour_.points[j].y;
        }
        const float inverse = 1.0f / float(n);
        fiducial->centreX = FloatToFixed(16, inverse * float(sx));
        fiducial->centreY = FloatToFixed(16, inverse * float(sy));
    }
    fiducial->pointCount = n;
    fiducial->lastIndex = n - 1;
    if (halfSize_) {
        for (int32_t j = 0; j < n; ++j) {
            fiducial->points[j].x *= 2;
            fiducial->points[j].y *= 2;
        }
    }
    if (filtered) {
        fiducial->area = fiducial->ComputeArea();
    }
    if (owner_ != nullptr && owner_->GetLogLevel() == 3) {
        if (filtered) {
            owner_->Log(3, "MarkerTracker: Filtered fiducial found. center at (%d,%d). area of ~%d pixels",
                        fiducial->centreX >> 16, fiducial->centreY >> 16, fiducial->area);
            owner_->Log(3, "MarkerTracker: Fiducial corners: (%d,%d) (%d,%d) (%d,%d) (%d,%d)", fiducial->Corner(0).x,
                        fiducial->Corner(0).y, fiducial->Corner(1).x, fiducial->Corner(1).y, fiducial->Corner(2).x,
                        fiducial->Corner(2).y, fiducial->Corner(3).x, fiducial->Corner(3).y);
        } else {
            owner_->Log(3, "MarkerTracker: Unfiltered fiducial found. center at (%d,%d). area of ~%d pixels",
                        fiducial->centreX >> 16, fiducial->centreY >> 16, fiducial->area);
        }
    }
    (filtered ? fiducials_ : unfilteredFiducials_).Append(fiducial);
}

namespace {

// Where the tracer stands: the pixel, its row, the pixel as the step that
// moved there read it (each step then waits on one read fewer; a step that
// stays in place leaves it stale, but the point is then the last one taken
// and the pixel is not read), and which way it goes.
struct TracerPlace {
    int32_t x;
    int32_t y;
    uint8_t* row;
    uint8_t here;
    bool down;
};

// A step moves on to the next row, keeping the direction, or turns back on
// the current one. Each scan keeps the pixels of the column it left, where it
// may turn back to. A step returns false when its scan meets the image's edge.
// A scan reads eight pixels of both rows a word while the word lies inside
// the rows and takes the pixel that ends it from the words' bits, in place
// of a test and a branch a pixel whose count the processor guesses wrong on
// jagged outlines; the last pixels of a row go one by one, so a scan meets
// the edge where it did.

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr int32_t kWordPixels = 8;

uint64_t LoadWord(const uint8_t* p)
{
    static_assert(std::endian::native == std::endian::little, "the first pixel is the word's lowest byte");
    uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

// The top bit of each byte of the word that is white.
uint64_t WhiteBytes(uint64_t word)
{
    const uint64_t inverse = ~word;
    return ~(((inverse & kLow7) + kLow7) | inverse | kLow7);
}

// The top bit of each byte of the word that is ink.
uint64_t InkBytes(uint64_t word)
{
    return ~(WhiteBytes(word) | kLow7);
}

// The nearest pixel of a word that ends a scan, from the bits of the pixels
// that end it, and whether it ends it by the test the scan makes first (at
// a pixel both tests pass, that one wins).
struct ScanEnd {
    int32_t offset;
    bool byFirstTest;
};

ScanEnd LowestEnd(uint64_t stops, uint64_t firstTest)
{
    const int32_t bit = std::countr_zero(stops);
    return ScanEnd{bit / 8, ((firstTest >> bit) & 1) != 0};
}

ScanEnd HighestEnd(uint64_t stops, uint64_t firstTest)
{
    const int32_t bit = 63 - std::countl_zero(stops);
    return ScanEnd{bit / 8, ((firstTest >> bit) & 1) != 0};
}

// Going down over white: right along both rows to the first ink below (moving
// onto it) or the first white beside (turning at the pixel before it).
[[gnu::always_inline]] inline bool StepDownOverWhite(TracerPlace& at, int32_t width) {
    uint8_t* const next = at.row + width;
    int32_t k = at.x + 1;
    for (; k + kWordPixels <= width; k += kWordPixels) {
        const uint64_t ahead = InkBytes(LoadWord(next + k));
        const uint64_t stops = ahead | WhiteBytes(LoadWord(at.row + k));
        if (stops != 0) {
            const ScanEnd end = LowestEnd(stops, ahead);
            k += end.offset;
            at.x = end.byFirstTest ? k : k - 1;
            at.y += end.byFirstTest ? 1 : 0;
            at.row = end.byFirstTest ? next : at.row;
            at.down = end.byFirstTest;
            at.here = at.row[at.x];
            return true;
        }
    }
    uint8_t left = at.row[k - 1];
    for (;; ++k) {
        if (k == width) {
            return false;
        }
        const uint8_t ahead = next[k];
        if (ahead != kWhite) {
            at.x = k;
            ++at.y;
            at.row = next;
            at.here = ahead;
            return true;
        }
        const uint8_t beside = at.row[k];
        if (beside == kWhite) {
            at.x = k - 1;
            at.down = false;
            at.here = left;
            return true;
        }
        left = beside;
    }
}

// Going down over ink: left along both rows to the first white below (moving
// onto the pixel after it) or the first ink beside (turning onto it).
[[gnu::always_inline]] inline bool StepDownOverInk(TracerPlace& at, int32_t width) {
    uint8_t* const next = at.row + width;
    int32_t k = at.x - 1;
    for (; k - kWordPixels >= 0; k -= kWordPixels) {
        const int32_t first = k - kWordPixels + 1;
        const uint64_t ahead = WhiteBytes(LoadWord(next + first));
        const uint64_t stops = ahead | InkBytes(LoadWord(at.row + first));
        if (stops != 0) {
            const ScanEnd end = HighestEnd(stops, ahead);
            k = first + end.offset;
            at.x = end.byFirstTest ? k + 1 : k;
            at.y += end.byFirstTest ? 1 : 0;
            at.row = end.byFirstTest ? next : at.row;
            at.down = end.byFirstTest;
            at.here = at.row[at.x];
            return true;
        }
    }
    uint8_t right = next[k + 1];
    for (;; --k) {
        if (k <= 0) {
            return false;
        }
        const uint8_t ahead = next[k];
        if (ahead == kWhite) {
            at.x = k + 1;
            ++at.y;
            at.row = next;
            at.here = right;
            return true;
        }
        const uint8_t beside = at.row[k];
        if (beside != kWhite) {
            at.x = k;
            at.down = false;
            at.here = beside;
            return true;
        }
        right = ahead;
    }
}

// Going up under ink: right along both rows to the first ink beside (turning
// onto it) or the first white above (moving onto the pixel before it).
[[gnu::always_inline]] inline bool StepUpUnderInk(TracerPlace& at, int32_t width) {
    uint8_t* const next = at.row - width;
    int32_t k = at.x + 1;
    for (; k + kWordPixels <= width; k += kWordPixels) {
        const uint64_t beside = InkBytes(LoadWord(at.row + k));
        const uint64_t stops = beside | WhiteBytes(LoadWord(next + k));
        if (stops != 0) {
            const ScanEnd end = LowestEnd(stops, beside);
            k += end.offset;
            at.x = end.byFirstTest ? k : k - 1;
            at.y -= end.byFirstTest ? 0 : 1;
            at.row = end.byFirstTest ? at.row : next;
            at.down = end.byFirstTest;
            at.here = at.row[at.x];
            return true;
        }
    }
    uint8_t left = next[k - 1];
    for (;; ++k) {
        if (k == width) {
            return false;
        }
        const uint8_t beside = at.row[k];
        if (beside != kWhite) {
            at.x = k;
            at.down = true;
            at.here = beside;
            return true;
        }
        const uint8_t ahead = next[k];
        if (ahead == kWhite) {
            at.x = k - 1;
            --at.y;
            at.row = next;
            at.here = left;
            return true;
        }
        left = ahead;
    }
}

// Going up under white: left along both rows to the first white beside
// (turning at the pixel after it) or the first ink above (moving onto it).
[[gnu::always_inline]] inline bool StepUpUnderWhite(TracerPlace& at, int32_t width) {
    uint8_t* const next = at.row - width;
    int32_t k = at.x - 1;
    for (; k - kWordPixels >= 0; k -= kWordPixels) {
        const int32_t first = k - kWordPixels + 1;
        const uint64_t beside = WhiteBytes(LoadWord(at.row + first));
        const uint64_t stops = beside | InkBytes(LoadWord(next + first));
        if (stops != 0) {
            const ScanEnd end = HighestEnd(stops, beside);
            k = first + end.offset;
            at.x = end.byFirstTest ? k + 1 : k;
            at.y -= end.byFirstTest ? 0 : 1;
            at.row = end.byFirstTest ? at.row : next;
            at.down = end.byFirstTest;
            at.here = at.row[at.x];
            return true;
        }
    }
    uint8_t right = at.row[k + 1];
    for (;; --k) {
        if (k <= 0) {
            return false;
        }
        const uint8_t beside = at.row[k];
        if (beside == kWhite) {
            at.x = k + 1;
            at.down = true;
            at.here = right;
            return true;
        }
        const uint8_t ahead = next[k];
        if (ahead != kWhite) {
            at.x = k;
            --at.y;
            at.row = next;
            at.here = ahead;
            return true;
        }
        right = beside;
    }
}

}  // namespace

bool TraceContour(uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0, Contour& contour)
{
    // The count stays in a register: the pixel marks, bytes, could alias it.
    uint32_t count = 0;
    KitPointInt* const points = contour.points;
    const auto stop = [&](bool closed) {
        contour.count = count;
        return closed;
    };
    uint8_t* row = pixels + int64_t(y0) * width;
    TracerPlace at{x0, y0, row, row[x0], true};
    int32_t repeats = 0;
    // The last point taken, kept apart from the list so that each step
    // compares registers; none is at (-1, -1).
    int32_t lastX = -1;
    int32_t lastY = -1;
    for (;;) {
        if (count >= Contour::kMaxTraced) {
            return stop(true);
        }
        if (at.x == lastX && at.y == lastY) {
            if (++repeats > 1) {
                return stop(false);
            }
        } else if (at.here != 0) {
            const int64_t dx = at.x - x0;
            const int64_t dy = at.y - y0;
            return stop(dx * dx + dy * dy <= 4);
        } else {
            points[count++] = KitPointInt{at.x, at.y};
            lastX = at.x;
            lastY = at.y;
            ++at.row[at.x];
            repeats = 0;
        }
        bool stepped;
        if (at.down) {
            if (at.y + 1 == height) {
                return stop(false);
            }
            const uint8_t below = at.row[width + at.x];
            stepped = below == kWhite ? StepDownOverWhite(at, width) : StepDownOverInk(at, width);
        } else {
            if (at.y - 1 <= 0) {
                return stop(false);
            }
            const uint8_t above = (at.row - width)[at.x];
            stepped = above != kWhite ? StepUpUnderInk(at, width) : StepUpUnderWhite(at, width);
        }
        if (!stepped) {
            return stop(false);
        }
    }
}

}  // namespace ZEDI::Kit
