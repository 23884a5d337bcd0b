#include "Runtime/Shaders/Material.h"

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Language/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"
#include "Runtime/Utilities/Word.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Material, "Runtime/Shaders/Material")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Material)

namespace
{
Material* s_DefaultMaterial = nullptr;

Material* NewMaterial(int hideFlags)
{
    auto* material = static_cast<Material*>(CreateObjectFromClassID(Material::kClassID, 0, kMemBaseObject, CreateLocked));
    material->Reset();
    material->AfterLoad(0);
    material->SetHideFlags(hideFlags);
    return material;
}

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}
}

Material::Material(MemoryLabel label) : NamedObject(label), m_ShaderUserNode(this)
{
}

Material::~Material()
{
    if (this == s_DefaultMaterial)
        s_DefaultMaterial = nullptr;
    ReleaseProperties();
}

void Material::InitializeClass()
{
    RenderTexture::SetGlobalPropertyBindingFunction(&Vantrel::BindGlobalTexture);
}

void Material::CleanupClass()
{
    s_DefaultMaterial = nullptr;
    RenderTexture::SetGlobalPropertyBindingFunction(nullptr);
}

Material* Material::CreateMaterial(Shader& shader, int hideFlags)
{
    Material* material = NewMaterial(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = &shader;
    if (const Vantrel::IntShader* runtime = shader.GetRuntimeShader())
        AddNewShaderProperties(material->m_SavedProperties, runtime->GetDefaultProperties());
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterial(const Material& source, int hideFlags)
{
    Material* material = NewMaterial(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    MergeSavedProperties(material->m_SavedProperties, source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::CreateWithString(const std::string& shaderText, int hideFlags)
{
    auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    shader->SetScriptFromText(shaderText);
    shader->AfterLoad(0);
    return CreateMaterial(*shader, hideFlags);
}

Material* Material::GetOrCreateForBuiltinShader(PPtr<Material>& cache, const char* shaderName)
{
    if (Material* material = cache)
        return material;
    Shader* shader = GetBuiltinResource<Shader>(shaderName);
    if (shader == nullptr)
        return nullptr;
    Material* material = CreateMaterial(*shader, HideAndDontSave);
    cache = PPtr<Material>(material);
    return material;
}

Material* Material::GetDefault()
{
    if (s_DefaultMaterial == nullptr)
        s_DefaultMaterial = CreateMaterial(*Shader::GetDefault(), HideAndDontSave);
    return s_DefaultMaterial;
}

Material* Material::GetInstantiatedMaterial(Material* material, int rendererInstanceID, bool allowInEditMode)
{
    if (material == nullptr)
        material = GetBuiltinResource<Material>("Default-Diffuse.mat");
    if (material == nullptr)
        return nullptr;
    if (material->m_InstanceOwner == rendererInstanceID)
        return material;
    if (!allowInEditMode && !IsWorldPlaying())
        ReportMessageString("Instantiating material due to calling renderer.material during edit mode. This will leak "
                            "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                            0, "Runtime/Shaders/Material", 475, kLogFlagError, rendererInstanceID, 0);

    Material* copy = material->CreateInstanceCopy();
    if (copy == nullptr)
        return nullptr;
    copy->SetName(material->GetName() + " (Instance)");
    copy->m_Shader = material->m_Shader;
    copy->m_InstanceOwner = rendererInstanceID;
    if (material->m_Properties != nullptr)
    {
        copy->m_Properties = new Vantrel::PropertySheet(*material->m_Properties);
        copy->m_Properties->SetOwner(copy);
    }
    copy->m_RenderQueue = material->m_RenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    if (Shader* shader = copy->m_Shader)
        shader->AddMaterialUser(copy->m_ShaderUserNode);
    return copy;
}

Material* Material::CreateInstanceCopy() const
{
    return static_cast<Material*>(CreateObjectFromClassID(GetClassID(), 0, kMemBaseObject, CreateLocked));
}

// A stored float, colour or texture placement must be finite, as a script's must; one that is not is said and
// takes a new property's value (0, white, scale 1 and offset 0).
void Material::CheckStoredProperties()
{
    const int id = GetInstanceID();
    for (auto& [name, value] : m_SavedProperties.m_Floats)
        CheckStoredSetting(value, SettingMember{name.GetName(), name.GetName(), {}, 0.0f}, "Material", m_Name, id);
    for (auto& [name, color] : m_SavedProperties.m_Colors)
        CheckStoredColor(color, name.GetName(), ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), "Material", m_Name, id);
    for (auto& [name, texture] : m_SavedProperties.m_TexEnvs)
    {
        const std::string scale = std::string(name.GetName()) + " scale";
        const std::string offset = std::string(name.GetName()) + " offset";
        for (int axis = 0; axis < 2; ++axis)
        {
            CheckStoredSetting(texture.m_Scale[axis], SettingMember{scale.c_str(), scale.c_str(), {}, 1.0f}, "Material",
                               m_Name, id);
            CheckStoredSetting(texture.m_Offset[axis], SettingMember{offset.c_str(), offset.c_str(), {}, 0.0f},
                               "Material", m_Name, id);
        }
    }
}

void Material::AfterLoad(int mode)
{
    NamedObject::AfterLoad(mode);
    CheckStoredProperties();
    std::string what;
    if (DescribeUnresolvedReference(m_Shader.GetInstanceID(), Shader::kClassID, what))
        ErrorStringObject(FormatString("Material '%s' refers to %s where its shader belongs; it draws with the "
                                       "default shader instead.",
                                       m_Name.c_str(), what.c_str()),
                          GetInstanceID());
    UnloadProperties();
}

void Material::Reset()
{
    NamedObject::Reset();
    UnloadProperties();
    m_SavedProperties.Clear();
    const Vantrel::IntShader* runtime = GetShaderOrDefault()->GetRuntimeShader();
    if (runtime != nullptr)
        AddNewShaderProperties(m_SavedProperties, runtime->GetDefaultProperties());
    BuildProperties();
}

int Material::GetRuntimeMemorySize() const
{
    return 172 + (m_Properties != nullptr ? m_Properties->GetRuntimeMemorySize() : 0);
}

Shader* Material::GetShader() const
{
    return GetShaderOrDefault();
}

Shader* Material::GetShaderOrDefault() const
{
    if (Shader* shader = m_Shader)
        return shader;
    return Shader::GetDefault();
}

void Material::SetShader(Shader* shader)
{
    m_ShaderUserNode.Unlink();
    m_Shader = shader;
    if (shader != nullptr)
    {
        if (const Vantrel::IntShader* runtime = shader->GetRuntimeShader())
            AddNewShaderProperties(m_SavedProperties, runtime->GetDefaultProperties());
        BuildProperties();
    }
    else if ((m_RenderQueue & kRenderQueueSetByScript) == 0)
    {
        const Vantrel::IntShader* runtime = Shader::GetDefault()->GetRuntimeShader();
        m_RenderQueue = runtime != nullptr ? runtime->GetRenderQueue() : Vantrel::kGeometryQueue;
    }
}

void Material::ReleaseProperties()
{
    if (m_Properties != nullptr)
    {
        m_Properties->Release();
        m_Properties = nullptr;
    }
    m_ShaderUserNode.Unlink();
}

void Material::ReplaceProperties(Vantrel::PropertySheet* sheet)
{
    if (m_Properties != nullptr)
        m_Properties->Release();
    m_Properties = sheet;
    m_Properties->SetOwner(this);
}

void Material::BuildProperties()
{
    ReleaseProperties();
    Shader* shader = GetShaderOrDefault();
    shader->ParseIfPending();
    if ((m_RenderQueue & kRenderQueueSetByScript) == 0 && shader->GetRuntimeShader() != nullptr)
        m_RenderQueue = shader->GetRuntimeShader()->GetRenderQueue();
    ReplaceProperties(shader->CreatePropertySheet());
    AssignSavedPropertiesToSheet(m_SavedProperties, *m_Properties);
    if (Shader* own = m_Shader)
        own->AddMaterialUser(m_ShaderUserNode);
}

void Material::UnloadProperties()
{
    ReleaseProperties();
}

Vantrel::PropertySheet& Material::EnsureProperties()
{
    if (m_Properties == nullptr)
        BuildProperties();
    return *m_Properties;
}

const Vantrel::PropertySheet& Material::GetProperties()
{
    return EnsureProperties();
}

void Material::SetFloat(FastPropertyName name, float value)
{
    const auto saved = m_SavedProperties.m_Floats.find(name);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    EnsureProperties().SetFloat(name, value);
}

void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    const auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    Vantrel::PropertySheet& sheet = EnsureProperties();
    const ColorRGBAf value = sheet.IsColor(name) ? GammaToActiveColorSpace(color) : color;
    sheet.SetVector(name, Vector4f(value.r, value.g, value.b, value.a));
}

void Material::SetColorComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    const auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second.GetPtr()[component] = value;
    Vantrel::PropertySheet& sheet = EnsureProperties();
    const bool convert = sheet.IsColor(name) && IsLinearColorSpace();
    sheet.SetVectorComponent(name, component, convert ? GammaToLinearSpace(value) : value);
}

void Material::SetTexture(FastPropertyName name, Object* texture)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = texture;
    EnsureProperties().SetTexture(name, ResolveTexEnvTexture(PPtr<Object>(texture)));
}

void Material::SetTextureScale(FastPropertyName name, const Vector2f& scale)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    EnsureProperties().SetTextureScale(name, scale.x, scale.y);
}

void Material::SetTextureOffset(FastPropertyName name, const Vector2f& offset)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    EnsureProperties().SetTextureOffset(name, offset.x, offset.y);
}

void Material::SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        Vector2f& pair = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        (component % 2 == 0 ? pair.x : pair.y) = value;
    }
    EnsureProperties().SetTextureScaleOffsetComponent(name, component, value);
}

void Material::SetTextureRotation(FastPropertyName name, float degrees)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Rotation = degrees;
    EnsureProperties().SetTextureRotation(name, degrees);
}

void Material::SetMatrix(FastPropertyName name, const Matrix4x4f& matrix)
{
    EnsureProperties().SetMatrix(name, matrix);
}

float Material::GetFloat(FastPropertyName name)
{
    return EnsureProperties().GetFloat(name);
}

ColorRGBAf Material::GetColor(FastPropertyName name)
{
    const Vantrel::PropertySheet& sheet = EnsureProperties();
    const Vector4f value = sheet.GetVector(name);
    const ColorRGBAf color(value.x, value.y, value.z, value.w);
    return sheet.IsColor(name) ? ActiveToGammaColorSpace(color) : color;
}

Matrix4x4f Material::GetMatrix(FastPropertyName name)
{
    const Matrix4x4f* matrix = EnsureProperties().GetMatrix(name);
    if (matrix != nullptr)
        return *matrix;
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

Object* Material::GetTexture(FastPropertyName name) const
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved == m_SavedProperties.m_TexEnvs.end())
        return nullptr;
    return saved->second.m_Texture;
}

Vector2f Material::GetTextureScale(FastPropertyName name)
{
    const TexEnv* env = EnsureProperties().GetTexEnv(name);
    return env != nullptr ? Vector2f(env->GetScaleX(), env->GetScaleY()) : Vector2f(1.0f, 1.0f);
}

Vector2f Material::GetTextureOffset(FastPropertyName name)
{
    const TexEnv* env = EnsureProperties().GetTexEnv(name);
    return env != nullptr ? Vector2f(env->GetOffsetX(), env->GetOffsetY()) : Vector2f(0.0f, 0.0f);
}

Vector2f Material::GetTexturePivot(FastPropertyName name)
{
    const TexEnv* env = EnsureProperties().GetTexEnv(name);
    return env != nullptr ? Vector2f(env->GetPivotX(), env->GetPivotY()) : Vector2f(0.0f, 0.0f);
}

bool Material::HasProperty(FastPropertyName name)
{
    return EnsureProperties().HasProperty(name);
}

std::string Material::GetTag(const std::string& tag, bool firstSubShaderOnly, const std::string& defaultValue) const
{
    const Vantrel::IntShader* runtime = GetShaderOrDefault()->GetRuntimeShader();
    if (runtime == nullptr)
        return defaultValue;
    const int value = runtime->GetTag(GetShaderTagID(tag.c_str()), firstSubShaderOnly);
    return value == -1 ? defaultValue : std::string(GetShaderTagName(value));
}

std::string Material::GetShaderDependency(const std::string& name) const
{
    const Shader* shader = m_Shader;
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return std::string();
    const char* dependency = shader->GetRuntimeShader()->GetDependency(name);
    return dependency != nullptr ? std::string(dependency) : std::string();
}

int Material::GetRenderQueue()
{
    EnsureProperties();
    return m_RenderQueue & ~kRenderQueueSetByScript;
}

void Material::SetCustomRenderQueue(int queue)
{
    m_RenderQueue = (queue & ~kRenderQueueSetByScript) | kRenderQueueSetByScript;
}

void Material::SetQueueFromShader(int queue)
{
    if ((m_RenderQueue & kRenderQueueSetByScript) == 0)
        m_RenderQueue = queue | kRenderQueueSetByScript;
}

int Material::GetPassCount() const
{
    const Vantrel::IntShader* runtime = GetShaderOrDefault()->GetRuntimeShader();
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return 0;
    return runtime->GetSubShader(0).GetVisiblePassCount();
}

const VertexChannelBindings* Material::SetPass(int passIndex, int subShaderIndex)
{
    Shader* shader = GetShaderOrDefault();
    return shader->ApplyPass(subShaderIndex, passIndex, &EnsureProperties());
}

const VertexChannelBindings* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex)
{
    if (shader == nullptr || shader == GetShaderOrDefault())
        return SetPass(passIndex, subShaderIndex);
    return shader->ApplyPass(subShaderIndex, passIndex, &EnsureProperties());
}

void Material::CopyPropertiesFromMaterial(Material& source)
{
    m_SavedProperties = source.m_SavedProperties;
    Vantrel::PropertySheet* copy = new Vantrel::PropertySheet(source.EnsureProperties());
    ReplaceProperties(copy);
    if ((m_RenderQueue & kRenderQueueSetByScript) == 0)
    {
        const Vantrel::IntShader* runtime = GetShaderOrDefault()->GetRuntimeShader();
        if (runtime != nullptr)
            m_RenderQueue = runtime->GetRenderQueue();
    }
}

void Material::LerpProperties(Material& from, Material& to, float t)
{
    const Vantrel::PropertySheet& fromSheet = from.GetProperties();
    const Vantrel::PropertySheet& toSheet = to.GetProperties();
    GetWritableProperties().Lerp(fromSheet, toSheet, std::clamp(t, 0.0f, 1.0f));
}
}
