#include "Runtime/Shaders/ScriptMapper.h"

#include <iterator>

#include "External/vantrel/Library/ShaderParser.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ScriptMapper, "Runtime/Shaders/ScriptMapper")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ScriptMapper)

namespace
{
// Old names of built-in shaders and the names tried instead.
const char* const kShaderRenames[][2] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
};

// Shaders with all of these hide flags only win when nothing else has the name.
constexpr int kHiddenShaderFlags = 0x1 | 0x4 | 0x8;
}

Shader* ScriptMapper::FindShaderByExactName(const std::string& name) const
{
    Shader* first = nullptr;
    Shader* visible = nullptr;
    const auto range = m_NameToObject.equal_range(name);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Shader* shader = entry->second;
        if (shader == nullptr)
            continue;
        if (first == nullptr)
            first = shader;
        if ((shader->GetHideFlags() & kHiddenShaderFlags) != kHiddenShaderFlags)
            visible = shader;
    }
    return visible != nullptr ? visible : first;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = FindShaderByExactName(name))
        return shader;
    for (const auto& rename : kShaderRenames)
        if (name == rename[0])
            return FindShaderByExactName(rename[1]);
    return nullptr;
}

void ScriptMapper::AddShader(Shader& shader)
{
    AddShader(PPtr<Shader>(&shader), shader.GetName());
}

void ScriptMapper::AddShader(const PPtr<Shader>& shader, const std::string& name)
{
    m_ObjectToName.emplace(shader, name);
    m_NameToObject.emplace(name, shader);
}

bool ScriptMapper::RemoveShader(const Shader* shader)
{
    const int instanceID = shader != nullptr ? shader->GetInstanceID() : 0;
    bool removed = false;
    for (auto entry = m_NameToObject.begin(); entry != m_NameToObject.end();)
    {
        if (entry->second.GetInstanceID() == instanceID)
        {
            entry = m_NameToObject.erase(entry);
            removed = true;
        }
        else
            ++entry;
    }
    m_ObjectToName.erase(PPtr<Shader>(instanceID));
    return removed;
}

// Entries of one name stay in ascending instance-ID order, the order lookups walk them in.
void ScriptMapper::RebuildNameMap()
{
    m_NameToObject.clear();
    for (const auto& [shader, name] : m_ObjectToName)
        m_NameToObject.emplace(name, shader);
}

ScriptMapper& GetScriptMapper()
{
    return *static_cast<ScriptMapper*>(GetManagerFromContext(ManagerContext::kScriptMapper));
}

ScriptMapper* GetScriptMapperPtr()
{
    return static_cast<ScriptMapper*>(GetManagerPtrFromContext(ManagerContext::kScriptMapper));
}

Vantrel::IntShader* FindRuntimeShader(const std::string& name, int& outInstanceID)
{
    outInstanceID = 0;
    ScriptMapper* mapper = GetScriptMapperPtr();
    if (mapper == nullptr)
        return nullptr;
    const std::string parsingName = Vantrel::GetCurrentShaderName();
    Shader* shader = mapper->FindShader(name);
    Vantrel::SetCurrentShaderName(parsingName);
    if (shader == nullptr)
        return nullptr;
    shader->ParseIfPending();
    Vantrel::SetCurrentShaderName(parsingName);
    // A shader still being parsed (a use-pass or fallback cycle back to it)
    // has no runtime shader yet.
    if (shader->GetRuntimeShader() == nullptr)
        return nullptr;
    outInstanceID = shader->GetInstanceID();
    return shader->GetRuntimeShader();
}
