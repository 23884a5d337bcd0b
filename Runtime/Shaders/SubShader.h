#pragma once

// A runtime sub-shader: its passes (each holding a reference), tags, LOD and
// the property IDs the passes refer to.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Language/ShaderTags.h"

namespace Vantrel
{
class PropertySheet;
class ShaderPass;

// Bits of a sub-shader's path mask, one per render path.
enum RenderPathBit
{
    kRenderPathVertexLit = 1 << 0,
    kRenderPathVertexLitLightmapped = 1 << 1,
    kRenderPathForward = 1 << 2,
    kRenderPathDeferredLighting = 1 << 3
};

class SubShader
{
public:
    explicit SubShader(int passCapacity) { m_Passes.reserve(passCapacity); }
    ~SubShader();
    // Shares the passes (a reference each) and keeps tags, channels and LOD;
    // the used properties, path mask and forward-add flags start empty.
    SubShader* Clone() const;
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;

    // Takes over the caller's reference.
    void AddPass(ShaderPass* pass)
    {
        m_Passes.push_back(pass);
        ++m_VisiblePassCount;
    }
    int GetPassCount() const { return static_cast<int>(m_Passes.size()); }
    // The passes materials and scripts see: unsupported shadow passes stay
    // in the list but are not counted.
    int GetVisiblePassCount() const { return m_VisiblePassCount; }
    // Drops unsupported lightmap-RGBM passes; false when any other pass
    // but a shadow pass cannot run.
    bool IsSupported(const PropertySheet* properties);
    // The union of the passes' source channels.
    void ComputeChannels(const PropertySheet* properties);
    uint32_t GetChannelsUsed() const { return m_ChannelsUsed; }
    ShaderPass* GetPass(int index) const { return m_Passes[index]; }
    // Passes named exactly so, in order.
    std::vector<ShaderPass*> FindPassesByName(const std::string& name) const;

    // Reads the passes' light modes into the path mask and forward-add flags.
    void PostLoad();
    int GetPathMask() const { return m_PathMask; }
    bool HasForwardAddPass() const { return m_HasForwardAdd; }
    bool ForwardAddUsesShadowKeywords() const { return m_ForwardAddShadows; }
    // The tag's value ID, or -1.
    int GetTag(int tagID) const;

    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    std::set<FastPropertyName>& GetUsedProperties() { return m_UsedProperties; }
    const std::set<FastPropertyName>& GetUsedProperties() const { return m_UsedProperties; }

private:
    std::vector<ShaderPass*> m_Passes;
    ShaderTagMap m_Tags;
    int m_LOD = 0;
    int m_VisiblePassCount = 0;
    uint32_t m_ChannelsUsed = 0;
    int m_PathMask = 0;
    bool m_HasForwardAdd = false;
    bool m_ForwardAddShadows = false;
    std::set<FastPropertyName> m_UsedProperties;
};
}
