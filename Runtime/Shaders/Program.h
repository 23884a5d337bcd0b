#pragma once

// One GPU program slot of a pass (vertex or fragment): its compiled
// variants, one per shader-keyword combination, and the choice of the
// variant that fits the keywords active now.

#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Threads/ThreadSharedObject.h"

class GpuProgram;

// The four parameter slots of a compiled variant: one set shared by all, or one each.
class GpuProgramParameterSlots
{
public:
    GpuProgramParameterSlots() { Init(false); }
    void Init(bool separate);
    GpuProgramParameters& GetSlot(int slot) { return *m_Slots[slot]; }
    int GetSetCount() const { return static_cast<int>(m_Sets.size()); }

private:
    std::vector<GpuProgramParameters> m_Sets;
    GpuProgramParameters* m_Slots[4] = {};
};

namespace Vantrel
{
class Program;
class ShaderErrors;

class SubProgram
{
public:
    // The device compiles the text for the owner; errors go to the list.
    SubProgram(Program& owner, const char* text, ShaderErrors& errors);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    void ReleaseGpuProgram();
    GpuProgramParameterSlots& GetParameters() { return m_Parameters; }
    // The "Bind" lines' bindings, or those the device's program made.
    const VertexChannelBindings& GetChannelBindings() const;
    VertexChannelBindings& GetOwnChannelBindings() { return m_Bindings; }

private:
    GpuProgramParameterSlots m_Parameters;
    VertexChannelBindings m_Bindings;
    GpuProgram* m_GpuProgram = nullptr;
};

class Program : public ThreadSharedObject
{
public:
    explicit Program(int capacity);

    // Takes ownership; a variant without a usable GPU program is destroyed and marks the program.
    void AddSubProgram(SubProgram* subProgram, ShaderKeywordMask keywords);
    // A variant the device cannot run was left out.
    void MarkVariantFailed() { m_FailedVariant = true; }
    bool IsSupported() const { return m_HasVariants && !m_FailedVariant; }
    // The variant that best fits the enabled keywords; null without variants.
    SubProgram* GetActiveVariant();
    // Union of the variants' source channels; notes whether shadow keywords are used.
    uint32_t GetChannels();
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }
    // Deletes every variant's GPU program; the variants stay.
    void ReleaseGpuPrograms();

    int GetVariantCount() const { return static_cast<int>(m_Variants.size()); }
    // The keywords each variant was compiled for, in variant order.
    const std::vector<ShaderKeywordMask>& GetKeywordMasks() const { return m_KeywordMasks; }
    SubProgram* GetVariant(int index) const { return m_Variants[index]; }

protected:
    ~Program() override;

private:
    std::vector<SubProgram*> m_Variants;
    std::vector<ShaderKeywordMask> m_KeywordMasks;
    int m_Capacity;
    ShaderKeywordMask m_CachedMask = 0;
    int m_CachedVariant = -1;
    bool m_HasVariants = false;
    bool m_FailedVariant = false;
    bool m_UsesShadowKeywords = false;
};
}
