#include "Runtime/Math/Simd/SkinningKernels.h"

#include "Runtime/Math/Simd/KernelSet.h"

SkinVerticesKernel GetSkinVerticesKernel(int bonesPerVertex, SkinChannels channels, int copyFloats)
{
    int boneIndex;
    switch (bonesPerVertex)
    {
        case 1: boneIndex = 0; break;
        case 2: boneIndex = 1; break;
        case 4: boneIndex = 2; break;
        default: return nullptr;
    }
    if (copyFloats != 2 && copyFloats != 4)
        return nullptr;
    return GetActiveKernels().skin[boneIndex][static_cast<int>(channels)][copyFloats / 2 - 1];
}
