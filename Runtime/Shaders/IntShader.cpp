#include "Runtime/Shaders/IntShader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
struct QueueName
{
    const char* name;
    int value;
};

const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000}};

int gGlobalMaximumLOD = INT_MAX;
}

bool ParseQueueName(const std::string& text, int& outQueue)
{
    const std::string upper = ToUpper(text);
    for (const QueueName& row : kQueueNames)
    {
        const std::string name = row.name;
        if (upper.compare(0, name.size(), name) != 0)
            continue;
        if (upper.size() == name.size())
        {
            outQueue = row.value;
            return true;
        }
        const char* rest = upper.c_str() + name.size();
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        if (end != rest)
        {
            outQueue = row.value + static_cast<int>(offset);
            return true;
        }
    }
    return false;
}

void SetGlobalMaximumShaderLOD(int lod)
{
    gGlobalMaximumLOD = lod;
}

int GetGlobalMaximumShaderLOD()
{
    return gGlobalMaximumLOD;
}

IntShader::IntShader() : m_DefaultProperties(new PropertySheet()) {}

IntShader::~IntShader()
{
    m_DefaultProperties->Release();
}

void IntShader::AddSubShader(SubShader* subShader)
{
    m_SubShaders.emplace_back(subShader);
}

void IntShader::PostLoad()
{
    for (const std::unique_ptr<SubShader>& subShader : m_SubShaders)
        subShader->PostLoad();

    const int limit = m_MaximumLOD == -1 ? gGlobalMaximumLOD : m_MaximumLOD;
    for (int path = 0; path < kRenderPathIndexCount; ++path)
    {
        m_ActiveSubShader[path] = -1;
        for (int index = 0; index < GetSubShaderCount(); ++index)
        {
            const SubShader& subShader = *m_SubShaders[index];
            if (subShader.GetLOD() <= limit && (subShader.GetPathMask() & (1 << path)) != 0)
            {
                m_ActiveSubShader[path] = index;
                break;
            }
        }
    }
    // A forward or deferred sub-shader listed after the vertex-lit choice loses to it.
    for (int path = kRenderPathIndexForward; path < kRenderPathIndexCount; ++path)
        for (int lower = 0; lower < path; ++lower)
            if (m_ActiveSubShader[lower] != -1 && m_ActiveSubShader[lower] < m_ActiveSubShader[path])
                m_ActiveSubShader[path] = -1;

    m_RenderQueue = kGeometryQueue;
    m_IgnoreProjectors = false;
    if (m_SubShaders.empty())
        return;
    const SubShader& first = *m_SubShaders.front();
    const int queue = first.GetTag(GetShaderTagID("QUEUE"));
    if (queue != -1 && !ParseQueueName(GetShaderTagName(queue), m_RenderQueue))
    {
        m_RenderQueue = kGeometryQueue;
        ErrorString("Undefined Queue: '" + std::string(GetShaderTagName(queue)) + "'");
    }
    m_IgnoreProjectors = first.GetTag(GetShaderTagID("IGNOREPROJECTOR")) == GetShaderTagID("true");
}

void IntShader::RemoveUnsupportedSubShaders()
{
    for (size_t index = m_SubShaders.size(); index-- > 0;)
        if (!m_SubShaders[index]->IsSupported(m_DefaultProperties))
            m_SubShaders.erase(m_SubShaders.begin() + static_cast<std::ptrdiff_t>(index));
    for (const std::unique_ptr<SubShader>& subShader : m_SubShaders)
        subShader->ComputeChannels(m_DefaultProperties);
}

void IntShader::SetMaximumLOD(int lod)
{
    if (lod == m_MaximumLOD)
        return;
    m_MaximumLOD = lod;
    PostLoad();
}

int IntShader::GetTag(int tagID, bool firstSubShaderOnly) const
{
    const int count = firstSubShaderOnly ? std::min(1, GetSubShaderCount()) : GetSubShaderCount();
    for (int index = 0; index < count; ++index)
    {
        const int value = m_SubShaders[index]->GetTag(tagID);
        if (value != -1)
            return value;
    }
    return -1;
}

int IntShader::FindSubShaderWithTag(int tagID, int valueID) const
{
    for (int index = 0; index < GetSubShaderCount(); ++index)
        if (m_SubShaders[index]->GetTag(tagID) == valueID)
            return index;
    return -1;
}

const char* IntShader::GetDependency(const std::string& name) const
{
    for (const auto& [dependency, shader] : m_Dependencies)
        if (dependency == name)
            return shader.c_str();
    return nullptr;
}
}
