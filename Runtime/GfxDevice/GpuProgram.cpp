#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstring>

namespace
{
constexpr const char* kOtherPlatformPrefixes[] = {
    "!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL"};
constexpr const char* kForeignProgramPrefixes[] = {
    "vs_1_1", "vs_2_0", "vs_3_0", "ps_2_0", "ps_3_0", "vs_dx11", "ps_dx11", "vs_360", "ps_360",
    "sce_vp_rsx", "sce_fp_rsx", "agal_vs", "agal_ps"};

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

template <size_t Count>
bool StartsWithAny(const char* text, const char* const (&prefixes)[Count])
{
    for (const char* prefix : prefixes)
    {
        if (StartsWith(text, prefix))
            return true;
    }
    return false;
}
}

GpuProgramTextKind ClassifyGpuProgramText(const char* text)
{
    if (text == nullptr)
        return GpuProgramTextKind::kOther;
    if (StartsWithAny(text, kOtherPlatformPrefixes))
        return GpuProgramTextKind::kOtherPlatform;
    if (StartsWith(text, "!!GLES"))
        return GpuProgramTextKind::kGLES;
    if (StartsWith(text, "!!ATIfs1.0"))
        return GpuProgramTextKind::kATIFragmentShader;
    if (StartsWithAny(text, kForeignProgramPrefixes))
        return GpuProgramTextKind::kOtherPlatform;
    return GpuProgramTextKind::kOther;
}

bool IsGpuProgramTextSupported(const char* text)
{
    const GpuProgramTextKind kind = ClassifyGpuProgramText(text);
    return kind == GpuProgramTextKind::kGLES || kind == GpuProgramTextKind::kOther;
}
