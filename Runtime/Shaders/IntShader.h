#pragma once

// The runtime shader: ordered sub-shaders plus the shader-wide facts, the
// default property values, the fallback and the named dependencies.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Shaders/PropertySheet.h"

namespace Vantrel
{
class SubShader;

enum RenderPath
{
    kRenderPathIndexVertexLit = 0,
    kRenderPathIndexVertexLitLightmapped = 1,
    kRenderPathIndexForward = 2,
    kRenderPathIndexDeferredLighting = 3,
    kRenderPathIndexCount
};

inline constexpr int kGeometryQueue = 2000;

// A queue tag value: a queue name, optionally followed by a signed offset
// ("Transparent+1"); false when no queue name starts the text.
bool ParseQueueName(const std::string& text, int& outQueue);

// The LOD limit of every shader whose own maximum LOD is -1.
void SetGlobalMaximumShaderLOD(int lod);
int GetGlobalMaximumShaderLOD();

class IntShader
{
public:
    IntShader();
    ~IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;

    // Takes ownership.
    void AddSubShader(SubShader* subShader);
    int GetSubShaderCount() const { return static_cast<int>(m_SubShaders.size()); }
    SubShader& GetSubShader(int index) const { return *m_SubShaders[index]; }

    // Chooses the sub-shader for each render path under the LOD limit and
    // reads the queue and projector tags of the first sub-shader.
    void PostLoad();
    // Removes the sub-shaders the device cannot run and works out the
    // channels the others read.
    void RemoveUnsupportedSubShaders();
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const { return m_MaximumLOD; }
    // Index of the sub-shader serving the path, or -1.
    int GetActiveSubShaderIndex(RenderPath path) const { return m_ActiveSubShader[path]; }
    int GetRenderQueue() const { return m_RenderQueue; }
    bool GetIgnoreProjectors() const { return m_IgnoreProjectors; }
    // The tag's value ID from the first sub-shader having it (only sub-shader 0 when asked), or -1.
    int GetTag(int tagID, bool firstSubShaderOnly) const;
    int FindSubShaderWithTag(int tagID, int valueID) const;
    // The shader name a dependency names, or null.
    const char* GetDependency(const std::string& name) const;

    PropertySheet& GetDefaultProperties() { return *m_DefaultProperties; }
    const PropertySheet& GetDefaultProperties() const { return *m_DefaultProperties; }

    const std::string& GetFallbackName() const { return m_FallbackName; }
    void SetFallbackName(const std::string& name) { m_FallbackName = name; }
    std::vector<std::pair<std::string, std::string>>& GetDependencies() { return m_Dependencies; }
    const std::vector<std::pair<std::string, std::string>>& GetDependencies() const { return m_Dependencies; }
    // Instance IDs of the shaders this one's use-passes, fallback and dependencies found.
    std::vector<int>& GetUsedShaders() { return m_UsedShaders; }
    const std::vector<int>& GetUsedShaders() const { return m_UsedShaders; }

private:
    std::vector<std::unique_ptr<SubShader>> m_SubShaders;
    PropertySheet* m_DefaultProperties;  // one reference held
    std::string m_FallbackName;
    std::vector<std::pair<std::string, std::string>> m_Dependencies;
    std::vector<int> m_UsedShaders;
    int m_ActiveSubShader[kRenderPathIndexCount] = {-1, -1, -1, -1};
    int m_RenderQueue = kGeometryQueue;
    int m_MaximumLOD = -1;
    bool m_IgnoreProjectors = false;
};
}
