#include "ZEDI/Features/HarrisCornerDetector.h"

using namespace ZEDI;

using namespace ZEDI::Kit;

void HarrisCornerDetector::Detect(const KitImage8& image)
{
    keypoints.Clear();
    // Rows 0 to 9 are read before the first test, and a strip shorter than
    // 9 columns has no column the 5 x 5 test can reach.
    if (image.width < 11 || image.height < 11)
        return;
    const int32_t end = image.width - 1;
    int32_t first = 1;
    for (;;)
    {
        const int32_t length = end - first >= kCornerStripWidth ? kCornerStripWidth : end - first;
        DetectStrip(image, first, length);
        if (first + length >= end)
            break;
        // A strip's keypoints lie in its columns 4 .. length - 5; starting
        // the next one 8 columns early makes its first such column follow
        // this strip's last.
        first += length - kStripOverlap;
    }
}

void HarrisCornerDetector::LoadGradientRow(const KitImage8& image, int32_t row, int32_t firstColumn,
                                           int32_t length)
{
    const uint8_t* strip = image.data + size_t(row) * size_t(image.width) + size_t(firstColumn);
    ComputeGradientProducts(strip, image.width, &gradients_[oldestGradient_], length);
    oldestGradient_ = (oldestGradient_ + 1) % kProductRingRows;
}

void HarrisCornerDetector::ComputeResponse(int32_t length)
{
    SmoothProductsVertical(gradients_, oldestGradient_, &sums_, length);
    SmoothProductsHorizontal(&sums_, length);
    CornerResponseRow(&sums_, responses_[nextResponse_], length);
    nextResponse_ = (nextResponse_ + 1) % kProductRingRows;
}

void HarrisCornerDetector::DetectStrip(const KitImage8& image, int32_t firstColumn, int32_t length)
{
    oldestGradient_ = 0;
    nextResponse_ = 0;
    for (int32_t row = 1; row <= 5; ++row)
        LoadGradientRow(image, row, firstColumn, length);
    // Responses of rows 3, 4, 5 and 6 (windows of gradient rows 1-5 .. 4-8).
    for (int32_t row = 6; row <= 8; ++row)
    {
        ComputeResponse(length);
        LoadGradientRow(image, row, firstColumn, length);
    }
    ComputeResponse(length);
    for (int32_t centre = 5; centre < image.height - 5; ++centre)
    {
        LoadGradientRow(image, centre + 4, firstColumn, length);
        // The slot written now holds row centre + 2, so the next one to be
        // written holds the oldest, centre - 2.
        ComputeResponse(length);
        SuppressRow(nextResponse_, firstColumn, centre, length);
    }
}

void HarrisCornerDetector::SuppressRow(int32_t oldest, int32_t firstColumn, int32_t row, int32_t length)
{
    const int32_t* rows[kProductRingRows];
    for (int32_t dy = 0; dy < kProductRingRows; ++dy)
        rows[dy] = responses_[(oldest + dy) % kProductRingRows];
    int32_t columns[kCornerStripWidth];
    const int32_t count = StrictMaximaRow(rows, 2, length - 6, threshold, columns);
    for (int32_t k = 0; k < count; ++k)
        keypoints.Append({firstColumn + 2 + columns[k], row, rows[2][columns[k]]});
}
