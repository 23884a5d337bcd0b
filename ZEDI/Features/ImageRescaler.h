#pragma once
// Separable resampling of 8-bit grey images with one of six kernels: the
// fixed-point tap tables are built once per axis for a pair of sizes, then
// any number of images of those sizes are resampled row by row and column
// by column through a one-line buffer.

#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>
#include <vector>

enum RescaleFilter : int32_t {
    kRescaleBox = 0,
    kRescaleTriangle = 1,
    kRescaleQuadraticBSpline = 2,
    kRescaleCubicBSpline = 3,
    kRescaleLanczos3 = 4,
    kRescaleMitchell = 5,
};

struct RescaleTap
{
    int32_t source;
    // 16 fraction bits.
    int32_t weight;
};

// The taps of every destination index of one axis: list i holds counts[i]
// taps from taps[i * width].
struct RescaleContributions
{
    int32_t width = 0;
    std::vector<int32_t> counts;
    std::vector<RescaleTap> taps;
};

// The same taps as `slots` planes of one entry per destination index: plane
// k holds every index's k-th tap, weight 0 past its count, so a pass runs
// as loops over whole rows.
struct RescalePlanes
{
    int32_t slots = 0;
    std::vector<int32_t> sources;
    std::vector<int32_t> weights;
};

// The same taps as one window of `span` consecutive source pixels per
// destination index (repeated sources merged into one weight, which changes
// no integer sum), for the vector body: eight indices per group, the window
// read four pixels at a time. Each weight is split as 256 * high + low (low
// 0..255) so both halves fit 16 bits; per group and quad of taps `weights`
// holds four vectors of eight 16-bit pairs: the high weights of taps (0, 2),
// of taps (1, 3), then the low ones in the same order.
struct RescaleWindows
{
    int32_t span = 0;
    int32_t groups = 0;
    std::vector<int32_t> starts;
    std::vector<int16_t> weights;
};

RescaleWindows BuildRescaleWindows(const RescaleContributions& axis, int32_t sourceSize);

using RescaleKernel = float (*)(float);

// Source indices outside the image are mirrored into it (-j, 2n - 1 - j) and
// then clamped, so a support wider than the image still reads inside it.
void BuildContributions(int32_t n, int32_t m, float offset, RescaleKernel kernel, float support,
                        RescaleContributions* out);

class ImageRescaler
{
public:
    ImageRescaler() = default;
    ImageRescaler(const ImageRescaler&) = delete;
    ImageRescaler& operator=(const ImageRescaler&) = delete;
    ~ImageRescaler();

    // A filter type above 5 keeps the sizes but prepares no tables.
    void Prepare(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, int32_t filter);
    // False for sizes other than the prepared ones and when nothing was prepared.
    bool Apply(const KitImage8& source, KitImage8* destination);
    void Clear();

private:
    KitImage8 intermediate_;
    std::vector<uint8_t> line_;
    std::vector<int32_t> sums_;
    int32_t srcWidth_ = 0;
    int32_t srcHeight_ = 0;
    int32_t dstWidth_ = 0;
    int32_t dstHeight_ = 0;
    bool prepared_ = false;
    RescaleContributions horizontal_;
    RescaleContributions vertical_;
    RescalePlanes horizontalPlanes_;
    RescaleWindows horizontalWindows_;
};
