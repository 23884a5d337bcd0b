#pragma once
// Local thresholds from the grey-level histograms of a 16 x 12 grid of tiles,
// spread bilinearly over the image; pixels brighter than their threshold
// become 255, the others 0.

#include "ZEDI/Markers/Thresholder.h"

#include <cstdint>
#include <vector>

class KitImage;

namespace ZEDI::Kit {

struct GridPoint {
    int32_t x;
    int32_t y;
};

class ThresholderNonUniform : public Thresholder {
    KIT_DECLARE_TYPE();

public:
    static constexpr int32_t kColumns = 16;
    static constexpr int32_t kRows = 12;

    static ThresholderNonUniform* Create();
    ~ThresholderNonUniform() override;

    bool Init() override;
    // Half size is refused: nothing would scale the input down to the half-size
    // working image.
    bool Threshold(const KitImage* image, bool halfSize) override;
    KitImage* GetThresholdedImage() const override { return thresholdedImage_; }
    void ReportMarkerPosition(const PatternImage& pattern, float x, float y) override;
    int GetThresholdValue() const override { return meanThreshold_; }
    bool HasThresholdValue() const override { return true; }
    void OnMarkersTracked() override;
    // The per-pixel threshold map of the last frame.
    KitImage* GetThresholdImage() const { return thresholdImage_; }
    // Pixels darker than the mean of the 15 x 15 pixels around them by more
    // than 7 grey levels become 0, the others 255: a shadow's edge inside a
    // tile puts the tile's threshold above the shadowed paper, which then
    // joins a marker's border; a window smaller than the marker keeps them
    // apart. Beside shadows, a dark pixel must also lie 10 below the 60%
    // rank of each block of 16 x 16 pixels around its own. The shadow pass
    // after the window pass of the same image, with no Threshold between,
    // reuses that pass's grey image and window sums. Thin lines: a pixel is
    // dark when it lies a sixth below the grey that a closing over 5 x 5
    // pixels gives it, so only dark lines and spots up to about 4 pixels
    // wide remain, the frame and code of a small marker among them, while a
    // shadow's edge, a step in grey, does not; two pixels side by side,
    // each 8 below the closing and with no such pixel just beyond either
    // end, are dark when they lie that sixth below it together, as a line
    // thinner than a pixel that falls between them leaves them, where a
    // sixth of the closing is more than twice 8 (on darker ground two pixels
    // of noise would reach it) and no pixel beside either is closed more than
    // a sixth brighter (at the foot of a shadow's edge across a frame the
    // marker's paper lies at two levels, which the readings of its code do
    // not allow for). A pixel half that sixth below the closing is dark too
    // where along its row or column it lies a sixth below the paper on one
    // side and 8 below a band a pixel or two wide on the other, beyond which
    // the grey falls a third and 8 below it: at a dark surround the sheet's
    // margin is such a band, blurred into the surround, and holds the
    // closing down to little above a faint frame, while a small marker's
    // other side beyond its paper is no darker than a third below. Their ink
    // that meets only at a corner is joined, so a slanted line a pixel wide
    // stays one outline.
    KitImage* ThresholdLocally(const KitImage* image, LocalPass pass) override;

private:
    static bool EnsureGreyImage(KitImage*& slot, int32_t width, int32_t height);
    // copy, when given, receives the verdicts too.
    bool ComputeWindowVerdicts(const KitImage& image, uint8_t* copy);
    void ComputePaperLevels(int32_t width, int32_t height);
    void KeepThinLines(int32_t width, int32_t height, uint8_t* out);

    KitImage* thresholdedImage_ = nullptr;
    KitImage* thresholdImage_ = nullptr;
    KitImage* locallyThresholded_ = nullptr;
    std::vector<uint8_t> grey_;
    // The frame's grey pixels: a grey frame's own, or their copy in grey_.
    const uint8_t* greyPixels_ = nullptr;
    std::vector<uint16_t> windowSums_;
    std::vector<uint8_t> windowVerdicts_;
    // The image of the last window pass this frame, null when there is none.
    const KitImage* windowPassImage_ = nullptr;
    std::vector<int32_t> paperRanks_;
    std::vector<int32_t> paperLevels_;
    // Scratch rows of the closing and the closed grey of the thin-line pass.
    std::vector<uint8_t> filterRows_;
    std::vector<uint8_t> closed_;
    std::vector<uint8_t> pairBlocks_;
    int32_t meanThreshold_ = 100;
};

// The mean of the two bands of grey values around rank fraction * n from the
// dark end and from the bright end of the tile's histogram; -1 for an empty
// tile or a non-grey image. contrast, when given, receives the difference of
// the two means (left alone for a tile too small for its bands).
int32_t ComputeTileThreshold(const KitImage& image, float fraction, GridPoint topLeft, GridPoint bottomRight,
                             int32_t* contrast = nullptr);
// Binarises one cell of grey into binary (grey itself, or an image of the
// same size) against thresholds interpolated in 16.16 from its four corners,
// writing them to the threshold image; -1 for an empty cell or a non-grey
// image, 1 otherwise.
int32_t BinariseCell(const KitImage& grey, KitImage& binary, GridPoint topLeft, GridPoint bottomRight,
                     const uint8_t corners[4], KitImage& thresholdImage);

}  // namespace ZEDI::Kit
