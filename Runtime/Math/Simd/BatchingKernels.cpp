#include "Runtime/Math/Simd/BatchingKernels.h"

#include "Runtime/Math/Simd/KernelSet.h"

TransformVerticesKernel GetTransformVerticesKernel(BatchChannels channels, int extraWords)
{
    if (extraWords < 0 || extraWords >= kBatchExtraVariants)
        return nullptr;
    return GetActiveKernels().transformVertices[static_cast<int>(channels)][extraWords];
}
