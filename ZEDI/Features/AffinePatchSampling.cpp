#include "ZEDI/Features/AffinePatchSampling.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

bool SampleAffinePatch8x8(const KitImage8& image, int32_t centreX, int32_t centreY, int32_t a, int32_t b, int32_t e,
                          int32_t f, AffinePatch8x8* patch)
{
    const int64_t maxX = int64_t(image.width - 1) * 65536;
    const int64_t maxY = int64_t(image.height - 1) * 65536;
    for (const int32_t i : {0, 7}) {
        for (const int32_t j : {0, 7}) {
            const int64_t x = centreX + int64_t(j - 4) * a + int64_t(i - 4) * b;
            const int64_t y = centreY + int64_t(j - 4) * e + int64_t(i - 4) * f;
            // Strict at the far edges: the corner's right and lower neighbours are read.
            if (x < 0 || x >= maxX || y < 0 || y >= maxY) {
                return false;
            }
        }
    }
    patch->valid = 0;
    // The table's fixed-point sampler computes the same samples; its bounds
    // are wider, and the check above already holds.
    const int32_t centre[2] = {centreX, centreY};
    const int32_t steps[4] = {a, e, b, f};
    ZEDI::Kit::KernelSlot(ZEDI::Kit::gKernelDispatchTable.SampleAffinePatch8x8Fixed)(image.data, image.width, image.height,
                                                                           centre, steps, patch->samples);
    return true;
}
