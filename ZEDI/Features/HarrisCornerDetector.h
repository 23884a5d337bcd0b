#pragma once
// Corner keypoints of one pyramid level: an integer Harris response per
// pixel, kept where it reaches the threshold and is the strict maximum of
// its 5 x 5 neighbourhood. The image is walked in strips of at most 128
// columns so that the working rows stay a few kilobytes.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Kernels/CornerResponseRows.h"

#include <cstdint>

struct CornerKeypoint
{
    int32_t x;
    int32_t y;
    int32_t score;
};

class HarrisCornerDetector
{
public:
    int32_t threshold = 0;
    KitArray<CornerKeypoint> keypoints;

    // Replaces the keypoints by those of the image. Images with fewer than
    // 11 columns or rows have none. Neighbouring strips overlap so that
    // every column the response reaches is searched once.
    void Detect(const KitImage8& image);

private:
    static constexpr int32_t kStripOverlap = 8;

    void DetectStrip(const KitImage8& image, int32_t firstColumn, int32_t length);
    void LoadGradientRow(const KitImage8& image, int32_t row, int32_t firstColumn, int32_t length);
    void ComputeResponse(int32_t length);
    // The 5 x 5 strict-maximum test for the centre row; `oldest` is the
    // response slot of the row two above it.
    void SuppressRow(int32_t oldest, int32_t firstColumn, int32_t row, int32_t length);

    ZEDI::Kit::GradientProductRow gradients_[ZEDI::Kit::kProductRingRows];
    ZEDI::Kit::StructureSumRow sums_;
    int32_t responses_[ZEDI::Kit::kProductRingRows][ZEDI::Kit::kCornerStripWidth];
    int32_t oldestGradient_ = 0;
    int32_t nextResponse_ = 0;
};
