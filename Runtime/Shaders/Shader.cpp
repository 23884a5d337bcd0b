#include "Runtime/Shaders/Shader.h"

#include <cstring>
#include <vector>

#include "External/vantrel/Library/ShaderParser.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderBuild.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/Language/ShaderTags.h"
#include "Runtime/Shaders/ShaderValues.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Shader, "Runtime/Shaders/Shader")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Shader)

namespace
{
const char kErrorShaderText[] =
    "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off SetTexture[_Dummy] { "
    "constantColor (1,0,1,1) combine constant }}}\t \n}";

Vantrel::IntShader* s_ErrorShader = nullptr;
Shader* s_DefaultShader = nullptr;

int GetRendererType()
{
    return IsGfxDevice() ? GetGfxDevice().GetRenderer() : 0;
}

Vantrel::IntShader* CreateErrorShader()
{
    Vantrel::InitializeShaderGlobals();
    Vantrel::ShaderErrors errors;
    Vantrel::ParsedShader* parsed = nullptr;
    Vantrel::IntShader* shader =
        Vantrel::ParseShaderText(kErrorShaderText, std::strlen(kErrorShaderText), parsed, errors, GetRendererType());
    if (!errors.GetErrors().empty())
        ReportMessageString("Default Shader has errors! Something is wrong.", 0, "Runtime/Shaders/Shader", 535,
                            kLogFlagError, 0, 0);
    Vantrel::DestroyParsedShader(parsed);
    if (shader == nullptr)
        shader = new Vantrel::IntShader();
    shader->PostLoad();
    return shader;
}

std::vector<Shader*> FindLoadedShaders()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Shader::kClassID, &objects, true);
    std::vector<Shader*> shaders;
    shaders.reserve(objects.size());
    for (Object* object : objects)
        shaders.push_back(static_cast<Shader*>(object));
    return shaders;
}

// The first pass of the runtime shader whose light mode tag has the value.
Vantrel::ShaderPass* FindPassWithLightMode(const Vantrel::IntShader& shader, const char* lightMode)
{
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    const int value = GetShaderTagID(lightMode);
    for (int s = 0; s < shader.GetSubShaderCount(); ++s)
    {
        const Vantrel::SubShader& subShader = shader.GetSubShader(s);
        for (int p = 0; p < subShader.GetVisiblePassCount(); ++p)
        {
            Vantrel::ShaderPass* pass = subShader.GetPass(p);
            const auto tag = pass->GetTags().find(lightModeTag);
            if (tag != pass->GetTags().end() && tag->second == value)
                return pass;
        }
    }
    return nullptr;
}
}

Shader::Shader(MemoryLabel label) : TextAsset(label), m_Shader(GetErrorShader())
{
}

Shader::~Shader()
{
    if (this == s_DefaultShader)
        s_DefaultShader = nullptr;
    ReplaceRuntimeShader(nullptr);
    if (!IsPersistent())
    {
        if (ScriptMapper* mapper = GetScriptMapperPtr())
            mapper->RemoveShader(this);
    }
    while (!m_Materials.empty())
        m_Materials.begin()->Unlink();
}

void Shader::InitializeClass()
{
    // The device applies the passes' state values through the sheets.
    Vantrel::InstallShaderValueResolver();
}

void Shader::CleanupClass()
{
    CleanupDefaultShader();
}

Vantrel::IntShader* Shader::GetErrorShader()
{
    // Passes are built on the device, so tools without one (the content
    // tool) make shader objects that have no runtime shader.
    if (s_ErrorShader == nullptr && IsGfxDevice())
        s_ErrorShader = CreateErrorShader();
    return s_ErrorShader;
}

Shader* Shader::GetDefault()
{
    if (s_DefaultShader == nullptr)
    {
        s_DefaultShader = static_cast<Shader*>(CreateObjectFromClassID(kClassID, 0, kMemBaseObject, CreateLocked));
        s_DefaultShader->Reset();
        s_DefaultShader->PostLoadSetup();
        s_DefaultShader->SetHideFlags(HideAndDontSave);
    }
    return s_DefaultShader;
}

void Shader::ReplaceRuntimeShader(Vantrel::IntShader* shader)
{
    if (m_Shader != s_ErrorShader)
        delete m_Shader;
    m_Shader = shader;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

void Shader::Parse(const char* text, size_t length)
{
    // Until the parse ends the shader is neither pending nor has a runtime
    // shader, so a reference cycle back to it finds nothing.
    m_ParsePending = false;
    ReplaceRuntimeShader(nullptr);

    Vantrel::ShaderErrors errors;
    Vantrel::ParsedShader* parsed = nullptr;
    const std::string savedName = Vantrel::GetCurrentShaderName();
    Vantrel::IntShader* shader = Vantrel::ParseShaderText(text, length, parsed, errors, GetRendererType());
    // The name read before any syntax error stopped the parse.
    m_DeclaredName = Vantrel::GetCurrentShaderName();
    Vantrel::SetCurrentShaderName(savedName);
    const bool builtWithoutErrors = parsed != nullptr && !errors.HasErrors();
    Vantrel::DestroyParsedShader(parsed);
    if (shader == nullptr)
        ReportParseErrors(errors);

    if (shader != nullptr)
        m_Shader = shader;
    else if (builtWithoutErrors)
    {
        // The text is sound, but none of its sub-shaders runs on this device.
        ReportMessageString(FormatString("No valid subshaders in '%s'.shader", m_DeclaredName.c_str()), 0,
                            "Runtime/Shaders/Shader", 400, kLogFlagError, GetInstanceID(), 0);
        m_Shader = GetErrorShader();
    }
    else
    {
        PrintConsole("Unsupported: %s\n", m_DeclaredName.c_str());
        m_Shader = GetErrorShader();
    }
}

void Shader::ReportParseErrors(const Vantrel::ShaderErrors& errors) const
{
    // Why the shader draws with the error shader, with the line in the text.
    for (const Vantrel::ShaderError& error : errors.GetErrors())
        ReportMessageString(FormatString("Shader %s in '%s': %s at line %d", error.warning ? "warning" : "error",
                                         m_DeclaredName.c_str(), error.message.c_str(), error.line),
                            0, "", error.line, error.warning ? kLogFlagWarning : kLogFlagError, GetInstanceID(), 0);
}

void Shader::ParseIfPending()
{
    if (!m_ParsePending || !IsGfxDevice())
        return;
    Parse(m_Script.data(), m_Script.size());
    PostLoadSetup();
}

void Shader::PostLoadSetup()
{
    if (m_Shader == nullptr)
        return;
    m_Shader->PostLoad();
    m_ShadowCasterPass = FindPassWithLightMode(*m_Shader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(*m_Shader, "SHADOWCOLLECTOR");
}

bool Shader::SetScriptFromText(const std::string& text)
{
    SetScript(text);
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse(m_Script.data(), m_Script.size());
    PostLoadSetup();
    return IsSupported();
}

void Shader::AfterLoad(int mode)
{
    TextAsset::AfterLoad(mode);
    Parse(m_Script.data(), m_Script.size());
    PostLoadSetup();
}

void Shader::AfterLoadPrepare()
{
    if (m_Shader == s_ErrorShader)
    {
        m_Shader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        m_ParsePending = true;
    }
}

bool Shader::IsSupported() const
{
    return m_Shader != nullptr && m_Shader != s_ErrorShader;
}

int Shader::GetMaximumLOD() const
{
    return m_Shader != nullptr ? m_Shader->GetMaximumLOD() : -1;
}

void Shader::UpdateMaterialQueues()
{
    for (ListNode<Zorvo::Material>& node : m_Materials)
        node->SetQueueFromShader(m_Shader->GetRenderQueue());
}

void Shader::SetMaximumLOD(int lod)
{
    if (m_Shader == nullptr || lod == m_Shader->GetMaximumLOD())
        return;
    m_Shader->SetMaximumLOD(lod);
    UpdateMaterialQueues();
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    if (lod == Vantrel::GetGlobalMaximumShaderLOD())
        return;
    Vantrel::SetGlobalMaximumShaderLOD(lod);
    for (Shader* shader : FindLoadedShaders())
    {
        if (shader->m_Shader == nullptr)
            continue;
        shader->m_Shader->PostLoad();
        shader->UpdateMaterialQueues();
    }
}

int Shader::GetGlobalMaximumLOD()
{
    return Vantrel::GetGlobalMaximumShaderLOD();
}

Vantrel::PropertySheet* Shader::CreatePropertySheet() const
{
    const Vantrel::IntShader* shader = m_Shader != nullptr ? m_Shader : GetErrorShader();
    if (shader == nullptr)
        return new Vantrel::PropertySheet();
    return new Vantrel::PropertySheet(shader->GetDefaultProperties());
}

void Shader::AddMaterialUser(ListNode<Zorvo::Material>& node)
{
    m_Materials.push_back(node);
}

const VertexChannelBindings* Shader::ApplyPass(int subShaderIndex, int passIndex,
                                               const Vantrel::PropertySheet* properties)
{
    if (m_Shader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_Shader->GetSubShaderCount())
        return nullptr;
    Vantrel::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
    if (passIndex < 0 || passIndex >= subShader.GetPassCount())
        return nullptr;
    return subShader.GetPass(passIndex)->ApplyPass(properties);
}

void Shader::ReloadAllShaders()
{
    const std::vector<Shader*> shaders = FindLoadedShaders();
    for (Shader* shader : shaders)
    {
        shader->ReplaceRuntimeShader(nullptr);
        shader->m_ParsePending = true;
    }
    for (Shader* shader : shaders)
    {
        if (shader == s_DefaultShader)
            continue;
        shader->Parse(shader->m_Script.data(), shader->m_Script.size());
        shader->PostLoadSetup();
    }
}

std::vector<PPtr<Object>> Shader::GetUsedShaderReferences() const
{
    std::vector<PPtr<Object>> references;
    if (m_Shader != nullptr)
        for (int instanceID : m_Shader->GetUsedShaders())
            references.emplace_back(instanceID);
    return references;
}

PPtr<Object> Shader::GetFallbackReference() const
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    if (m_Shader == nullptr || m_Shader->GetFallbackName().empty() || mapper == nullptr)
        return PPtr<Object>();
    return PPtr<Object>(mapper->FindShader(m_Shader->GetFallbackName()));
}

void Shader::CleanupDefaultShader()
{
    // Shaders that outlive the error shader must not take it for their own.
    for (Shader* shader : FindLoadedShaders())
        if (shader->m_Shader == s_ErrorShader)
            shader->m_Shader = nullptr;
    delete s_ErrorShader;
    s_ErrorShader = nullptr;
    CleanupShaderTags();
}
