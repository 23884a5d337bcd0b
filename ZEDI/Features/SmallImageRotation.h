#pragma once

// Direct 2D rigid alignment of two small grey images of the same size (a
// translation and a turn about the centre), the first half of the detection
// verifier's rotation estimate.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/KitAffine2f.h"
#include "ZEDI/Features/PatchAlignment.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

namespace ZEDI::Kit
{

inline constexpr float kAlignmentFailed = 1e9f;

// Working images of the small-image alignment, owned and released here.
struct SmallImageAlignWorkspace
{
    KitImage8 warped;
    KitImage16 gradientX;
    KitImage16 gradientY;
    KitArray<PatchRowSpan> rows;

    SmallImageAlignWorkspace() = default;
    SmallImageAlignWorkspace(const SmallImageAlignWorkspace&) = delete;
    SmallImageAlignWorkspace& operator=(const SmallImageAlignWorkspace&) = delete;
    ~SmallImageAlignWorkspace();
};

// Aligns `templ` to `sampled` starting from `initial` (rotation about the
// image centre); `transform` receives the final map of template pixels into
// the sampled image. Returns the mean absolute error per compared pixel on a
// 0..1 scale, or kAlignmentFailed for different sizes or when no pixel could
// be compared.
float AlignSmallImageSE2(const KitImage8& sampled, const KitImage8& templ, KitAffine2f& transform,
                         SmallImageAlignWorkspace& workspace, const KitAffine2f& initial);

} // namespace ZEDI::Kit
