#include "Runtime/Shaders/Program.h"

#include <bit>
#include <climits>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "External/vantrel/Library/ShaderErrors.h"

void GpuProgramParameterSlots::Init(bool separate)
{
    m_Sets.assign(separate ? 4 : 1, GpuProgramParameters());
    for (int slot = 0; slot < 4; ++slot)
        m_Slots[slot] = &m_Sets[separate ? slot : 0];
}

namespace Vantrel
{
SubProgram::SubProgram(Program& owner, const char* text, ShaderErrors& errors)
{
    m_GpuProgram = GetGfxDevice().CreateGpuProgram(owner, text, errors);
}

SubProgram::~SubProgram()
{
    ReleaseGpuProgram();
}

void SubProgram::ReleaseGpuProgram()
{
    delete m_GpuProgram;
    m_GpuProgram = nullptr;
}

const VertexChannelBindings& SubProgram::GetChannelBindings() const
{
    const VertexChannelBindings* made = m_GpuProgram != nullptr ? m_GpuProgram->GetChannelBindings() : nullptr;
    return made != nullptr ? *made : m_Bindings;
}

Program::Program(int capacity) : m_Capacity(capacity)
{
    m_Variants.reserve(capacity);
    m_KeywordMasks.reserve(capacity);
}

Program::~Program()
{
    for (SubProgram* variant : m_Variants)
        delete variant;
}

void Program::AddSubProgram(SubProgram* subProgram, ShaderKeywordMask keywords)
{
    if (subProgram == nullptr)
        return;
    m_HasVariants = true;
    const GpuProgram* gpuProgram = subProgram->GetGpuProgram();
    if (gpuProgram == nullptr || !gpuProgram->IsSupported() || GetVariantCount() >= m_Capacity)
    {
        m_FailedVariant = true;
        delete subProgram;
        return;
    }
    m_Variants.push_back(subProgram);
    m_KeywordMasks.push_back(keywords);
    m_CachedVariant = -1;
}

SubProgram* Program::GetActiveVariant()
{
    const ShaderKeywordMask active = GetEnabledShaderKeywords();
    if (m_CachedVariant == -1 || m_CachedMask != active)
    {
        int best = -1;
        int bestScore = INT_MIN;
        for (int i = 0; i < GetVariantCount(); ++i)
        {
            const ShaderKeywordMask mask = m_KeywordMasks[i];
            const int score = std::popcount(active & mask) - 16 * std::popcount(mask & ~active);
            if (score > bestScore)
            {
                best = i;
                bestScore = score;
            }
        }
        m_CachedMask = active;
        m_CachedVariant = best;
    }
    return m_CachedVariant != -1 ? m_Variants[m_CachedVariant] : nullptr;
}

uint32_t Program::GetChannels()
{
    const ShaderKeywordMask shadows = ShaderKeywordBit(GetOrCreateShaderKeyword("SHADOWS_DEPTH")) |
                                      ShaderKeywordBit(GetOrCreateShaderKeyword("SHADOWS_SCREEN")) |
                                      ShaderKeywordBit(GetOrCreateShaderKeyword("SHADOWS_CUBE"));
    uint32_t channels = 0;
    for (int i = 0; i < GetVariantCount(); ++i)
    {
        if (m_KeywordMasks[i] & shadows)
            m_UsesShadowKeywords = true;
        channels |= m_Variants[i]->GetChannelBindings().sourceMask;
    }
    return channels;
}

void Program::ReleaseGpuPrograms()
{
    for (SubProgram* variant : m_Variants)
        variant->ReleaseGpuProgram();
}
}
