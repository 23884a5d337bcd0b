#include "ZEDI/Markers/ThresholderNonUniform.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/Binarisation.h"
#include "ZEDI/Kernels/BlockRanks.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/ImageStatistics.h"
#include "ZEDI/Kernels/NeighbourhoodFilters.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/PgmFile.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Thresholder, Feature)
KIT_DEFINE_TYPE(ThresholderNonUniform, Thresholder)

namespace {

constexpr float kTileFraction = 0.075f;
constexpr int32_t kMinCountedThreshold = 51;
constexpr int32_t kMaxCountedThreshold = 199;
constexpr int32_t kThresholdWithoutTiles = 127;
// Below this spread between a tile's dark and bright bands the tile holds no
// edge, only noise and shading: its own threshold would cut its noise in two
// halves of black and white.
constexpr int32_t kMinTileContrast = 24;
constexpr int32_t kLocalRadius = 7;
constexpr int32_t kLocalOffset = 7;
// A shadow's edge leaves the shadowed paper beside it darker than the mean of
// any window across the edge, and that band joins a marker's outline. The
// shadowed side fills most of at least one of the blocks around each pixel of
// the band, while a marker's thin frame fills less than this share of a block.
constexpr int32_t kPaperBlock = 16;
constexpr int32_t kPaperRankPercent = 60;
constexpr int32_t kPaperOffset = 10;
// Thin lines stand out of a closing over a square this many pixels from its
// centre, by this share of its grey and at least this many levels.
constexpr int32_t kThinRadius = 2;
constexpr int32_t kThinShareSixths = 1;
constexpr int32_t kThinOffset = 8;
// Cell sides are shifted to 16.16.
constexpr int32_t kMaxCellSide = 32767;

int32_t Clamp255(int32_t v)
{
    return std::clamp(v, 0, 255);
}

// Spreads n tile values over n + 1 grid corners: means between tiles,
// extrapolated half a tile beyond the two ends.
void TilesToCorners(const int32_t* tiles, int32_t n, int32_t stride, int32_t* corners, int32_t cornerStride)
{
    corners[0] = Clamp255(tiles[0] + (tiles[0] - tiles[stride]) / 2);
    for (int32_t k = 1; k < n; ++k) {
        corners[k * cornerStride] = (tiles[(k - 1) * stride] + tiles[k * stride]) >> 1;
    }
    const int32_t last = tiles[(n - 1) * stride];
    corners[n * cornerStride] = Clamp255(last + (last - tiles[(n - 2) * stride]) / 2);
}

// Histograms of rectangles of a grey image of the given row length. A
// rectangle of few levels, most tiles on paper, is counted by comparisons
// straight into the cleared histogram; others in four counter sets taken in
// turn: a run of equal pixels would otherwise wait on each increment of one
// counter. The sets are never cleared: a rectangle's histogram is how far
// their sum rose since the last rectangle counted in them, as clearing them
// for each tile cost a tenth of the count, and summing them for a narrow
// rectangle cost more than its comparisons.
class GreyLevelCounts {
public:
    // Returns a level no bin below which holds a pixel: the darkest where
    // the comparisons counted the rectangle, 0 otherwise.
    int32_t Count(const uint8_t* grey, int32_t width, GridPoint topLeft, GridPoint bottomRight,
                  uint32_t (&histogram)[256])
    {
        std::fill(std::begin(histogram), std::end(histogram), 0u);
        const int32_t darkest = AddNarrowRegionHistogram(grey + int64_t(topLeft.y) * width + topLeft.x,
                                                         size_t(width), bottomRight.x - topLeft.x,
                                                         bottomRight.y - topLeft.y, histogram);
        if (darkest >= 0) {
            return darkest;
        }
        CountEach(grey, width, topLeft, bottomRight);
        for (int32_t k = 0; k < 256; ++k) {
            const uint32_t total = partial_[0][k] + partial_[1][k] + partial_[2][k] + partial_[3][k];
            histogram[k] = total - before_[k];
            before_[k] = total;
        }
        return 0;
    }

private:
    void CountEach(const uint8_t* grey, int32_t width, GridPoint topLeft, GridPoint bottomRight)
    {
        for (int32_t y = topLeft.y; y < bottomRight.y; ++y) {
            const uint8_t* row = grey + int64_t(y) * width;
            int32_t x = topLeft.x;
            for (; x + 4 <= bottomRight.x; x += 4) {
                ++partial_[0][row[x]];
                ++partial_[1][row[x + 1]];
                ++partial_[2][row[x + 2]];
                ++partial_[3][row[x + 3]];
            }
            for (; x < bottomRight.x; ++x) {
                ++partial_[0][row[x]];
            }
        }
    }

    uint32_t partial_[4][256] = {};
    uint32_t before_[256] = {};
};

struct BandScan {
    int32_t mean;  // -1 when the band holds no pixel
    int32_t endBin;
    int64_t endRun;
};

// Mean grey value of the pixels of rank lo to hi, scanning the histogram from
// startBin with cumBefore pixels in the bins before it.
// Both walks first take whole blocks of bins while the block cannot end
// them, then bin by bin: the same bins, with fewer tests on the way.
constexpr int32_t kBinBlock = 8;

int64_t BinsAfter(const uint32_t* histogram, int32_t k)
{
    int64_t total = 0;
    for (int32_t j = k + 1; j <= k + kBinBlock; ++j) {
        total += histogram[j];
    }
    return total;
}

BandScan BandMean(const uint32_t* histogram, int64_t lo, int64_t hi, int32_t startBin, int64_t cumBefore)
{
    int32_t k = startBin;
    int64_t cum = cumBefore + histogram[k];
    while (cum <= lo && k + kBinBlock < 255) {
        const int64_t block = BinsAfter(histogram, k);
        if (cum + block > lo) {
            break;
        }
        cum += block;
        k += kBinBlock;
    }
    while (cum <= lo && k < 255) {
        ++k;
        cum += histogram[k];
    }
    int64_t sum = int64_t(k) * (cum - lo) + int64_t(k) * histogram[k];
    int64_t count = (cum - lo) + histogram[k];
    int64_t run = cum + histogram[k];
    while (run <= hi && k + kBinBlock < 255) {
        int64_t block = 0;
        int64_t weighted = 0;
        for (int32_t j = k + 1; j <= k + kBinBlock; ++j) {
            block += histogram[j];
            weighted += int64_t(j) * histogram[j];
        }
        if (run + block > hi) {
            break;
        }
        sum += weighted;
        count += block;
        run += block;
        k += kBinBlock;
    }
    while (run <= hi && k < 255) {
        ++k;
        sum += int64_t(k) * histogram[k];
        count += histogram[k];
        run += histogram[k];
    }
    sum -= int64_t(k) * (run - hi);
    count -= run - hi;
    return BandScan{count > 0 ? int32_t(sum / count) : -1, k, run};
}

// Tiles without an edge take the mean threshold of their neighbours that
// have one, spreading outwards from the edges; with no edge anywhere every
// tile keeps its own.
void FillFlatTiles(int32_t (&tiles)[ThresholderNonUniform::kRows][ThresholderNonUniform::kColumns],
                   bool (&known)[ThresholderNonUniform::kRows][ThresholderNonUniform::kColumns])
{
    constexpr int32_t rows = ThresholderNonUniform::kRows;
    constexpr int32_t columns = ThresholderNonUniform::kColumns;
    bool filled = true;
    while (filled) {
        filled = false;
        bool next[rows][columns];
        int32_t values[rows][columns];
        for (int32_t j = 0; j < rows; ++j) {
            for (int32_t i = 0; i < columns; ++i) {
                next[j][i] = known[j][i];
                values[j][i] = tiles[j][i];
                if (known[j][i]) {
                    continue;
                }
                int32_t sum = 0;
                int32_t count = 0;
                for (int32_t dj = -1; dj <= 1; ++dj) {
                    for (int32_t di = -1; di <= 1; ++di) {
                        const int32_t y = j + dj;
                        const int32_t x = i + di;
                        if (y >= 0 && y < rows && x >= 0 && x < columns && known[y][x]) {
                            sum += tiles[y][x];
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    values[j][i] = sum / count;
                    next[j][i] = true;
                    filled = true;
                }
            }
        }
        std::copy(&values[0][0], &values[0][0] + rows * columns, &tiles[0][0]);
        std::copy(&next[0][0], &next[0][0] + rows * columns, &known[0][0]);
    }
}

// ComputeTileThreshold with the tile's histogram taken by counts.
int32_t TileThreshold(GreyLevelCounts& counts, const KitImage& image, float fraction, GridPoint topLeft,
                      GridPoint bottomRight, int32_t* contrast)
{
    const int32_t tileWidth = bottomRight.x - topLeft.x;
    const int32_t tileHeight = bottomRight.y - topLeft.y;
    if (image.Format() != kKitPixelGrey8 || tileWidth <= 0 || tileHeight <= 0) {
        return -1;
    }
    uint32_t histogram[256];
    // The walks begin at the darkest level: the bins below are empty.
    const int32_t darkest = counts.Count(image.Data(), image.Width(), topLeft, bottomRight, histogram);
    const int64_t n = int64_t(tileWidth) * tileHeight;
    const int64_t p = int64_t(float(n) * fraction);
    const int64_t band = int64_t(double(n) * 0.07);
    const int64_t darkLo = std::max<int64_t>(p - band, 0);
    const int64_t darkHi = darkLo + 2 * band;
    int64_t brightHi = n + band - p;
    if (brightHi >= n) {
        brightHi = n - 1;
    }
    const int64_t brightLo = brightHi - 2 * band;
    const BandScan dark = BandMean(histogram, darkLo, darkHi, darkest, 0);
    const bool resume = dark.endRun < brightLo && dark.endBin < 255;
    const BandScan bright = BandMean(histogram, brightLo, brightHi, resume ? dark.endBin + 1 : darkest,
                                     resume ? dark.endRun : 0);
    // A tile too small for its bands (under 15 pixels) takes its plain mean.
    if (dark.mean < 0 || bright.mean < 0) {
        int64_t total = 0;
        for (int32_t k = 0; k < 256; ++k) {
            total += int64_t(k) * histogram[k];
        }
        return int32_t(total / n);
    }
    if (contrast != nullptr) {
        *contrast = bright.mean - dark.mean;
    }
    return (dark.mean + bright.mean) / 2;
}

// A cell's rows against thresholds interpolated in 16.16 from its four
// corners, as BinariseCell takes them; false for an empty cell, one too large
// for 16.16 or a non-grey image.
bool CellRamps(const KitImage& grey, KitImage& binary, GridPoint topLeft, GridPoint bottomRight,
               const uint8_t corners[4], KitImage& thresholdImage, RampRows& cell)
{
    const int32_t w = bottomRight.x - topLeft.x;
    const int32_t h = bottomRight.y - topLeft.y;
    if (grey.Format() != kKitPixelGrey8 || binary.Format() != kKitPixelGrey8 || w <= 0 || h <= 0 ||
        w > kMaxCellSide || h > kMaxCellSide) {
        return false;
    }
    const int32_t tl = corners[0];
    const int32_t tr = corners[1];
    const int32_t bl = corners[2];
    const int32_t br = corners[3];
    const int64_t rw = FixedReciprocal(w << 16);
    const int64_t rh = FixedReciprocal(h << 16);
    const int32_t dLeft = int32_t((int64_t((bl - tl) * 65536) * rh) >> 16);
    const int32_t dRight = int32_t((int64_t((br - tr) * 65536) * rh) >> 16);
    const int64_t start = int64_t(topLeft.y) * grey.Width() + topLeft.x;
    cell = RampRows{grey.Data() + start, binary.Data() + start, thresholdImage.Data() + start,
                    size_t(grey.Width()), w, h, tl << 16, dLeft, tr << 16, dRight, rw};
    return true;
}

}  // namespace

ThresholderNonUniform* ThresholderNonUniform::Create()
{
    return new ThresholderNonUniform();
}

ThresholderNonUniform::~ThresholderNonUniform()
{
    KitReleaseSlot(thresholdedImage_);
    KitReleaseSlot(thresholdImage_);
    KitReleaseSlot(locallyThresholded_);
}

bool ThresholderNonUniform::Init()
{
    return InitWhenReady();
}

void ThresholderNonUniform::ReportMarkerPosition(const PatternImage&, float, float) {}

void ThresholderNonUniform::OnMarkersTracked() {}

// The slot holds a grey image of that size afterwards, unless it cannot be made.
bool ThresholderNonUniform::EnsureGreyImage(KitImage*& slot, int32_t width, int32_t height)
{
    if (slot != nullptr && slot->Width() == width && slot->Height() == height) {
        return true;
    }
    KitImage* created = KitImage::Create(KitImageSize{width, height}, kKitPixelGrey8, 16);
    if (created == nullptr) {
        return false;
    }
    created->AddRef();
    KitReleaseSlot(slot);
    slot = created;
    return true;
}

bool ThresholderNonUniform::Threshold(const KitImage* image, bool halfSize)
{
    windowPassImage_ = nullptr;
    if (image == nullptr || halfSize || !EnsureGreyImage(thresholdedImage_, image->Width(), image->Height())) {
        return false;
    }
    // A grey frame is read where it lies, as the converter would copy it: the
    // cells binarise it into the thresholded image. Other frames are
    // converted there and binarised in place.
    const KitImage* grey = thresholdedImage_;
    if (owner_ != nullptr && owner_->GetGreyConverter() != nullptr) {
        if (image->Format() == kKitPixelGrey8) {
            grey = image;
        } else {
            owner_->GetGreyConverter()->ConvertToGrey(*image, thresholdedImage_->Data());
        }
    }
    const int32_t width = image->Width();
    const int32_t height = image->Height();
    int32_t xs[kColumns + 1];
    int32_t ys[kRows + 1];
    for (int32_t i = 0; i < kColumns; ++i) {
        xs[i] = i * (width / kColumns);
    }
    xs[kColumns] = width;
    for (int32_t j = 0; j < kRows; ++j) {
        ys[j] = j * (height / kRows);
    }
    ys[kRows] = height;

    if (!EnsureGreyImage(thresholdImage_, width, height)) {
        return false;
    }

    GreyLevelCounts counts;
    int32_t tiles[kRows][kColumns];
    bool edged[kRows][kColumns];
    int32_t sum = 0;
    int32_t counted = 0;
    meanThreshold_ = 0;
    for (int32_t j = 0; j < kRows; ++j) {
        for (int32_t i = 0; i < kColumns; ++i) {
            int32_t contrast = 0;
            const int32_t t = TileThreshold(counts, *grey, kTileFraction, GridPoint{xs[i], ys[j]},
                                            GridPoint{xs[i + 1], ys[j + 1]}, &contrast);
            if (t < 0) {
                meanThreshold_ = sum;
                return false;
            }
            tiles[j][i] = t;
            edged[j][i] = contrast >= kMinTileContrast;
            if (t >= kMinCountedThreshold && t <= kMaxCountedThreshold) {
                sum += t;
                ++counted;
            }
        }
    }
    meanThreshold_ = counted == 0 ? kThresholdWithoutTiles : sum / counted;
    FillFlatTiles(tiles, edged);

    int32_t rowCorners[kRows][kColumns + 1];
    for (int32_t j = 0; j < kRows; ++j) {
        TilesToCorners(tiles[j], kColumns, 1, rowCorners[j], 1);
    }
    int32_t corners[kRows + 1][kColumns + 1];
    for (int32_t i = 0; i <= kColumns; ++i) {
        TilesToCorners(&rowCorners[0][i], kRows, kColumns + 1, &corners[0][i], kColumns + 1);
    }
    // A band of cells at a time, each row across all of its cells.
    for (int32_t j = 0; j < kRows; ++j) {
        RampRows band[kColumns];
        for (int32_t i = 0; i < kColumns; ++i) {
            const uint8_t cell[4] = {uint8_t(corners[j][i]), uint8_t(corners[j][i + 1]), uint8_t(corners[j + 1][i]),
                                     uint8_t(corners[j + 1][i + 1])};
            // A cell too wide for 16.16 is left as it is, a row of no pixels.
            if (!CellRamps(*grey, *thresholdedImage_, GridPoint{xs[i], ys[j]}, GridPoint{xs[i + 1], ys[j + 1]}, cell,
                           *thresholdImage_, band[i])) {
                band[i] = RampRows{};
                band[i].rows = ys[j + 1] - ys[j];
            }
        }
        BinariseBandAgainstRamps(band, kColumns);
    }
    if (owner_ != nullptr && owner_->GetDebugImages()) {
        WritePgmImage("thresholds.pgm", *thresholdImage_);
        if (owner_->GetDebugImages()) {
            WritePgmImage("thresholded.pgm", *thresholdedImage_);
        }
    }
    return true;
}

// Each block's level is the paper rank of the darkest block among it and its
// eight neighbours, less the offset.
void ThresholderNonUniform::ComputePaperLevels(int32_t width, int32_t height)
{
    const int32_t columns = (width + kPaperBlock - 1) / kPaperBlock;
    const int32_t rows = (height + kPaperBlock - 1) / kPaperBlock;
    std::vector<int32_t>& ranks = paperRanks_;
    ranks.resize(size_t(columns) * size_t(rows));
    const int32_t wholeColumns = width / kPaperBlock;
    for (int32_t by = 0; by < rows; ++by) {
        const int32_t y = by * kPaperBlock;
        const int32_t blockHeight = std::min(height - y, kPaperBlock);
        const uint8_t* band = greyPixels_ + size_t(y) * size_t(width);
        int32_t* bandRanks = ranks.data() + size_t(by * columns);
        BlockRankValues(band, width, blockHeight, wholeColumns, kPaperBlock * blockHeight * kPaperRankPercent / 100,
                        bandRanks);
        if (wholeColumns < columns) {
            const int32_t x = wholeColumns * kPaperBlock;
            const int32_t blockWidth = width - x;
            bandRanks[wholeColumns] = BlockRankValue(band + x, width, blockWidth, blockHeight,
                                                     blockWidth * blockHeight * kPaperRankPercent / 100);
        }
    }
    // The darkest of each block and its neighbours along the row, then of
    // those along the column, written back over the ranks, which are done.
    std::vector<int32_t>& along = paperLevels_;
    along.resize(ranks.size());
    for (int32_t by = 0; by < rows; ++by) {
        const int32_t* row = ranks.data() + size_t(by * columns);
        for (int32_t bx = 0; bx < columns; ++bx) {
            along[size_t(by * columns + bx)] =
                *std::min_element(row + std::max(bx - 1, 0), row + std::min(bx + 2, columns));
        }
    }
    for (int32_t by = 0; by < rows; ++by) {
        for (int32_t bx = 0; bx < columns; ++bx) {
            int32_t level = 255;
            for (int32_t y = std::max(by - 1, 0); y <= std::min(by + 1, rows - 1); ++y) {
                level = std::min(level, along[size_t(y * columns + bx)]);
            }
            ranks[size_t(by * columns + bx)] = level;
        }
    }
    for (size_t k = 0; k < ranks.size(); ++k) {
        paperLevels_[k] = ranks[k] - kPaperOffset;
    }
}

// The grey image and the window pass's verdicts, kept for the shadow pass of
// the same frame.
bool ThresholderNonUniform::ComputeWindowVerdicts(const KitImage& image, uint8_t* copy)
{
    windowPassImage_ = nullptr;
    const size_t pixels = size_t(image.Width()) * size_t(image.Height());
    // A grey image is read where it lies, as the converter would copy it.
    if (image.Format() == kKitPixelGrey8) {
        greyPixels_ = image.Data();
    } else {
        grey_.resize(pixels);
        owner_->GetGreyConverter()->ConvertToGrey(image, grey_.data());
        greyPixels_ = grey_.data();
    }
    windowVerdicts_.resize(pixels);
    windowSums_.resize(WindowMeanScratchSize(image.Width()));
    if (!BinariseBelowWindowMean(greyPixels_, image.Width(), image.Height(), kLocalRadius, kLocalOffset,
                                 windowSums_.data(), windowVerdicts_.data(), copy)) {
        return false;
    }
    windowPassImage_ = &image;
    return true;
}

KitImage* ThresholderNonUniform::ThresholdLocally(const KitImage* image, LocalPass pass)
{
    if (image == nullptr || owner_ == nullptr || owner_->GetGreyConverter() == nullptr) {
        return nullptr;
    }
    const int32_t width = image->Width();
    const int32_t height = image->Height();
    if (!EnsureGreyImage(locallyThresholded_, width, height)) {
        return nullptr;
    }
    uint8_t* out = locallyThresholded_->Data();
    if (pass == LocalPass::kWindowMean) {
        return ComputeWindowVerdicts(*image, out) ? locallyThresholded_ : nullptr;
    }
    if (windowPassImage_ != image && !ComputeWindowVerdicts(*image, nullptr)) {
        return nullptr;
    }
    if (pass == LocalPass::kThinLines) {
        KeepThinLines(width, height, out);
        return locallyThresholded_;
    }
    ComputePaperLevels(width, height);
    const int32_t blockColumns = (width + kPaperBlock - 1) / kPaperBlock;
    for (int32_t y = 0; y < height; y += kPaperBlock) {
        const size_t rowStart = size_t(y) * size_t(width);
        KeepDarkBelowLevels(greyPixels_ + rowStart, windowVerdicts_.data() + rowStart, width,
                            std::min(kPaperBlock, height - y), size_t(width),
                            paperLevels_.data() + size_t((y / kPaperBlock) * blockColumns), kPaperBlock,
                            out + rowStart);
    }
    return locallyThresholded_;
}

void ThresholderNonUniform::KeepThinLines(int32_t width, int32_t height, uint8_t* out)
{
    const size_t pixels = size_t(width) * size_t(height);
    filterRows_.resize(CloseSquareScratchSize(width, kThinRadius));
    closed_.resize(pixels);
    CloseSquareU8(greyPixels_, width, height, kThinRadius, filterRows_.data(), closed_.data());
    // A line thinner than a pixel that falls between two leaves each only
    // some of its darkness, and a side would break into dashes: such pairs
    // are kept too.
    pairBlocks_.resize(DarkPairsScratchSize(pixels));
    MarkDarkerThanReferenceWithPairs(greyPixels_, closed_.data(), width, height, kThinOffset, kThinShareSixths,
                                     pairBlocks_.data(), out);
    // At a dark surround the sheet's margin, a band a pixel or two wide
    // blurred into the surround, holds the closing down to little above a
    // faint frame beside it.
    MarkLinesBesideNarrowBands(greyPixels_, closed_.data(), width, height, kThinOffset, kThinShareSixths,
                               pairBlocks_.data(), out);
    // A line about a pixel wide at a slant is a staircase of pixels meeting
    // at their corners, which the outline walk, following ink that shares an
    // edge, cannot pass.
    JoinDiagonalSteps(out, width, height);
}

int32_t ComputeTileThreshold(const KitImage& image, float fraction, GridPoint topLeft, GridPoint bottomRight,
                             int32_t* contrast)
{
    GreyLevelCounts counts;
    return TileThreshold(counts, image, fraction, topLeft, bottomRight, contrast);
}

int32_t BinariseCell(const KitImage& grey, KitImage& binary, GridPoint topLeft, GridPoint bottomRight,
                     const uint8_t corners[4], KitImage& thresholdImage)
{
    RampRows cell;
    if (!CellRamps(grey, binary, topLeft, bottomRight, corners, thresholdImage, cell)) {
        return -1;
    }
    BinariseRowsAgainstRamps(cell);
    return 1;
}

}  // namespace ZEDI::Kit
