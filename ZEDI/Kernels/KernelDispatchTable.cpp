#include "ZEDI/Kernels/KernelDispatchTable.h"

#include "ZEDI/Kernels/AreaResize.h"
#include "ZEDI/Kernels/BitCounts.h"
#include "ZEDI/Kernels/ColourConversions.h"
#include "ZEDI/Kernels/DescriptorMatching.h"
#include "ZEDI/Kernels/DescriptorTreeDriver.h"
#include "ZEDI/Kernels/DotProducts.h"
#include "ZEDI/Kernels/EdgeDetection.h"
#include "ZEDI/Kernels/ElementwiseKernels.h"
#include "ZEDI/Kernels/Fast9.h"
#include "ZEDI/Kernels/GaussianReduce.h"
#include "ZEDI/Kernels/GradientPyramid.h"
#include "ZEDI/Kernels/Gradients.h"
#include "ZEDI/Kernels/HarrisCorners.h"
#include "ZEDI/Kernels/HomographyEstimation.h"
#include "ZEDI/Kernels/ImageScaling.h"
#include "ZEDI/Kernels/ImageStatistics.h"
#include "ZEDI/Kernels/ImageWarps.h"
#include "ZEDI/Kernels/NeighbourhoodFilters.h"
#include "ZEDI/Kernels/OrientedFast.h"
#include "ZEDI/Kernels/PatchCorrelation.h"
#include "ZEDI/Kernels/PatchSampling.h"
#include "ZEDI/Kernels/PatchSearch.h"
#include "ZEDI/Kernels/PointTracking.h"
#include "ZEDI/Kernels/PoseRefinement.h"
#include "ZEDI/Kernels/SmoothingFilters.h"
#include "ZEDI/Kernels/ThreePointPose.h"
#include "ZEDI/Kernels/VectorClustering.h"
#include "ZEDI/Kernels/WaveletDenoise.h"

namespace ZEDI::Kit
{

namespace
{

// Slots whose operation another slot's kernel already performs exactly.
constexpr SelectTransformInliersFn SelectTransformInliers = SelectHomographyInliers;
constexpr Hamming32BytesFn Hamming32Bytes = Hamming32Words;
constexpr Hamming64BytesFn Hamming64Bytes = Hamming64Words;
constexpr Hamming64QuadBytesFn Hamming64QuadBytes = Hamming64Quad;

#define ZEDI_KERNEL_SLOT_COUNT(slot, kernel, result, params) +1
static_assert(0 ZEDI_KERNEL_SLOTS(ZEDI_KERNEL_SLOT_COUNT) == kKernelSlotCount, "every slot is listed once");
#undef ZEDI_KERNEL_SLOT_COUNT

#define ZEDI_KERNEL_SLOT_ORDER(slot, kernel, result, params) \
    static_assert(offsetof(KernelDispatchTable, kernel) == (slot) * sizeof(void*), "slots lie in slot order");
ZEDI_KERNEL_SLOTS(ZEDI_KERNEL_SLOT_ORDER)
#undef ZEDI_KERNEL_SLOT_ORDER

} // namespace

// Valid from program start: constant initialisation, before any constructor runs.
constinit KernelDispatchTable gKernelDispatchTable{
#define ZEDI_KERNEL_SLOT_INITIAL(slot, kernel, result, params) kernel,
    ZEDI_KERNEL_SLOTS(ZEDI_KERNEL_SLOT_INITIAL)
#undef ZEDI_KERNEL_SLOT_INITIAL
};

void FillKernelTable()
{
#define ZEDI_KERNEL_SLOT_FILL(slot, kernel, result, params) \
    gKernelDispatchTable.kernel.store(kernel, std::memory_order_relaxed);
    ZEDI_KERNEL_SLOTS(ZEDI_KERNEL_SLOT_FILL)
#undef ZEDI_KERNEL_SLOT_FILL
}

int32_t SetKernelMode(int32_t mode)
{
    FillKernelTable();
    if (mode >= 0)
        return 0;
    switch (mode & 0x7FFFFFFF)
    {
    case 1:
        return 0;
    case 2:
        FillKernelTable();
        return 0;
    default:
        return -1;
    }
}

const void* KernelSlotAddress(int32_t slot)
{
    switch (slot)
    {
#define ZEDI_KERNEL_SLOT_ADDRESS(slot, kernel, result, params) \
    case slot:                                                 \
        return reinterpret_cast<const void*>(KernelSlot(gKernelDispatchTable.kernel));
        ZEDI_KERNEL_SLOTS(ZEDI_KERNEL_SLOT_ADDRESS)
#undef ZEDI_KERNEL_SLOT_ADDRESS
    default:
        return nullptr;
    }
}

} // namespace ZEDI::Kit
