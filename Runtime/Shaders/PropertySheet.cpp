#include "Runtime/Shaders/PropertySheet.h"

#include <array>
#include <string>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Shaders/Language/ShaderTags.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
const Vector4f kZeroVector(0.0f, 0.0f, 0.0f, 0.0f);
const Vector4f kDefaultScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
const Vector4f kDefaultTexelSize(1.0f, 1.0f, 1.0f, 1.0f);

Matrix4x4f IdentityMatrix()
{
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

unsigned BuiltinTag(FastPropertyName name)
{
    return static_cast<unsigned>(name.index) & kBuiltinPropertyTagMask;
}

unsigned BuiltinIndex(FastPropertyName name)
{
    return static_cast<unsigned>(name.index) & ~kBuiltinPropertyTagMask;
}

// The device's built-in values, when a device exists.
const BuiltinShaderParamValues* BuiltinValues()
{
    return IsGfxDevice() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

template<class Value>
const Value* FindIn(const std::map<FastPropertyName, Value>& map, FastPropertyName name)
{
    auto found = map.find(name);
    return found != map.end() ? &found->second : nullptr;
}

// Built-in name, the sheet, the global sheet, the default.
template<class Value, class Builtin, class Member>
Value Lookup(const PropertySheet* sheet, FastPropertyName name, int* source, unsigned tag, Builtin builtin,
             Member member, const Value& fallback)
{
    int where = kPropertySourceDefault;
    Value result = fallback;
    if (name.index == -1)
        where = kPropertySourceNoName;
    else if (BuiltinTag(name) != 0)
    {
        const BuiltinShaderParamValues* values = BuiltinValues();
        if (BuiltinTag(name) == tag && values != nullptr)
        {
            result = builtin(*values, BuiltinIndex(name));
            where = kPropertySourceBuiltin;
        }
    }
    else if (const auto* local = sheet != nullptr ? FindIn((sheet->*member)(), name) : nullptr)
    {
        result = *local;
        where = kPropertySourceSheet;
    }
    else if (const auto* global = FindIn((GetGlobalProperties().*member)(), name))
    {
        result = *global;
        where = kPropertySourceGlobal;
    }
    if (source != nullptr)
        *source = where;
    return result;
}

bool Matches(const TexEnv& env, int dimension)
{
    return env.GetEffectiveTextureID() != 0 && (dimension == kTexDimAny || env.GetDimension() == dimension);
}

bool Matches(const TexEnvData& env, int dimension)
{
    return env.textureID != 0 && (dimension == kTexDimAny || env.dimension == dimension);
}

const TexEnvData* BuiltinTexEnv(FastPropertyName name)
{
    const BuiltinShaderParamValues* values = BuiltinValues();
    if (values == nullptr || BuiltinTag(name) != kBuiltinPropertyTextureTag || BuiltinIndex(name) >= kShaderTexEnvCount)
        return nullptr;
    return &values->texEnvs[BuiltinIndex(name)];
}

struct ShaderGlobals
{
    PropertySheet* globalSheet = nullptr;
    std::array<std::unique_ptr<TexEnv>, kTexDimAny + 1> defaultTexEnvs;
};

ShaderGlobals gShaderGlobals;
}

PropertySheet::PropertySheet(const PropertySheet& source)
    : ThreadSharedObject(),
      m_Floats(source.m_Floats),
      m_Vectors(source.m_Vectors),
      m_Matrices(source.m_Matrices),
      m_Colors(source.m_Colors)
{
    for (const auto& [name, sourceProperty] : source.m_Textures)
    {
        TextureProperty& property = m_Textures[name];
        property.texEnv = std::make_unique<TexEnv>(*sourceProperty.texEnv);
        property.texEnv->SetOwner(this);
        SetupCompanions(name, property);
        *property.scaleOffset = *sourceProperty.scaleOffset;
        *property.texelSize = *sourceProperty.texelSize;
        property.texEnv->SetScaleOffsetTarget(property.scaleOffset);
    }
}

void PropertySheet::SetVectorComponents(FastPropertyName name, float x, float y, float z, float w)
{
    m_Vectors[name] = Vector4f(x, y, z, w);
}

void PropertySheet::SetVectorComponent(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    auto inserted = m_Vectors.emplace(name, kZeroVector).first;
    inserted->second[index] = value;
}

float PropertySheet::GetFloat(FastPropertyName name) const
{
    const float* value = FindIn(m_Floats, name);
    return value != nullptr ? *value : 0.0f;
}

Vector4f PropertySheet::GetVector(FastPropertyName name) const
{
    const Vector4f* value = FindIn(m_Vectors, name);
    return value != nullptr ? *value : kZeroVector;
}

const Matrix4x4f* PropertySheet::GetMatrix(FastPropertyName name) const
{
    return FindIn(m_Matrices, name);
}

bool PropertySheet::HasProperty(FastPropertyName name) const
{
    return m_Floats.count(name) != 0 || m_Vectors.count(name) != 0 || m_Matrices.count(name) != 0 ||
           m_Textures.count(name) != 0;
}

const PropertySheet::TextureProperty* PropertySheet::FindTextureProperty(FastPropertyName name) const
{
    return FindIn(m_Textures, name);
}

const TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    const TextureProperty* property = FindTextureProperty(name);
    return property != nullptr ? property->texEnv.get() : nullptr;
}

TexEnv* PropertySheet::GetTexEnv(FastPropertyName name)
{
    auto found = m_Textures.find(name);
    return found != m_Textures.end() ? found->second.texEnv.get() : nullptr;
}

Vector4f* PropertySheet::GetCompanion(FastPropertyName name, const char* suffix, const Vector4f& initial)
{
    const FastPropertyName companion((std::string(name.GetName()) + suffix).c_str());
    if (BuiltinTag(companion) == kBuiltinPropertyVectorTag && IsGfxDevice())
        return &GetGfxDevice().GetBuiltinParamValues().vectors[BuiltinIndex(companion)];
    return &m_Vectors.emplace(companion, initial).first->second;
}

void PropertySheet::SetupCompanions(FastPropertyName name, TextureProperty& property)
{
    property.scaleOffset = GetCompanion(name, "_ST", kDefaultScaleOffset);
    property.texelSize = GetCompanion(name, "_TexelSize", kDefaultTexelSize);
}

PropertySheet::TextureProperty& PropertySheet::GetOrCreateTextureProperty(FastPropertyName name)
{
    auto [found, created] = m_Textures.try_emplace(name);
    TextureProperty& property = found->second;
    if (created)
    {
        property.texEnv = std::make_unique<TexEnv>();
        property.texEnv->SetOwner(this);
        SetupCompanions(name, property);
    }
    return property;
}

void PropertySheet::UpdateScaleOffset(TextureProperty& property)
{
    const TexEnv& env = *property.texEnv;
    property.scaleOffset->Set(env.GetScaleX() * env.GetUVScaleX(), env.GetScaleY() * env.GetUVScaleY(),
                              env.GetOffsetX(), env.GetOffsetY());
}

TexEnv& PropertySheet::BindTexture(FastPropertyName name, Texture* texture, const float* placement,
                                   int reportLine)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    TexEnv& env = *property.texEnv;
    if (texture == nullptr)
    {
        env.SetTextureInfo(0, env.GetDeclaredDimension(), nullptr, property.scaleOffset);
        *property.scaleOffset = kDefaultScaleOffset;
        *property.texelSize = kDefaultTexelSize;
        return env;
    }
    if (property.scaleOffset == nullptr || property.texelSize == nullptr)
        SetupCompanions(name, property);
    env.SetTextureInfo(texture->GetTextureID(), texture->GetDimension(), texture, property.scaleOffset);
    if (placement != nullptr)
    {
        env.SetOffset(placement[2], placement[3]);
        env.SetScale(placement[0], placement[1]);
        env.SetPivot(placement[4], placement[5]);
        env.SetRotation(placement[6]);
    }
    UpdateScaleOffset(property);
    property.texelSize->Set(texture->GetTexelSizeX(), texture->GetTexelSizeY(), static_cast<float>(texture->GetGLWidth()),
                            static_cast<float>(texture->GetGLHeight()));
    if (env.GetDeclaredDimension() != kTexDimAny && env.GetDeclaredDimension() != texture->GetDimension())
        ReportMessageString(FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                                         GetTexDimensionName(texture->GetDimension()),
                                         GetTexDimensionName(env.GetDeclaredDimension()), name.GetName()),
                            0, "External/vantrel/Library/properties", reportLine, kLogFlagError);
    return env;
}

TexEnv& PropertySheet::SetTexture(FastPropertyName name, Texture* texture)
{
    return BindTexture(name, texture, nullptr, 107);
}

TexEnv& PropertySheet::SetTextureWithPlacement(FastPropertyName name, Texture* texture, float scaleX,
                                               float scaleY, float offsetX, float offsetY, float pivotX, float pivotY,
                                               float rotation)
{
    const float placement[] = {scaleX, scaleY, offsetX, offsetY, pivotX, pivotY, rotation};
    return BindTexture(name, texture, placement, 157);
}

void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    property.texEnv->SetScale(x, y);
    UpdateScaleOffset(property);
}

void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    property.texEnv->SetOffset(x, y);
    UpdateScaleOffset(property);
}

void PropertySheet::SetTextureScaleOffsetComponent(FastPropertyName name, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    TextureProperty& property = GetOrCreateTextureProperty(name);
    property.texEnv->SetMatrixComponent(index, value);
    UpdateScaleOffset(property);
}

void PropertySheet::SetTextureRotation(FastPropertyName name, float degrees)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    property.texEnv->SetRotation(degrees);
    UpdateScaleOffset(property);
}

void PropertySheet::Lerp(const PropertySheet& from, const PropertySheet& to, float t)
{
    for (const auto& [name, value] : from.m_Floats)
        m_Floats[name] = t * to.GetFloat(name) + (1.0f - t) * value;
    for (const auto& [name, value] : from.m_Vectors)
    {
        const Vector4f target = to.GetVector(name);
        Vector4f& result = m_Vectors[name];
        for (int i = 0; i < 4; ++i)
            result[i] = t * target[i] + (1.0f - t) * value[i];
    }
}

int PropertySheet::GetRuntimeMemorySize() const
{
    return 132 + 8 * static_cast<int>(m_Floats.size()) + 20 * static_cast<int>(m_Vectors.size()) +
           68 * static_cast<int>(m_Matrices.size()) + 16 * static_cast<int>(m_Textures.size()) +
           8 * static_cast<int>(m_Colors.size());
}

Vector4f PropertySheet::LookupVector(const PropertySheet* sheet, FastPropertyName name, int* source)
{
    return Lookup(sheet, name, source, kBuiltinPropertyVectorTag,
                  [](const BuiltinShaderParamValues& values, unsigned index) { return values.vectors[index]; },
                  &PropertySheet::GetVectors, kZeroVector);
}

float PropertySheet::LookupFloat(const PropertySheet* sheet, FastPropertyName name, int* source)
{
    return Lookup(sheet, name, source, kBuiltinPropertyVectorTag,
                  [](const BuiltinShaderParamValues& values, unsigned index) { return values.vectors[index].x; },
                  &PropertySheet::GetFloats, 0.0f);
}

Matrix4x4f PropertySheet::LookupMatrix(const PropertySheet* sheet, FastPropertyName name, int* source)
{
    return Lookup(sheet, name, source, kBuiltinPropertyMatrixTag,
                  [](const BuiltinShaderParamValues& values, unsigned index) { return values.matrices[index]; },
                  &PropertySheet::GetMatrixMap, IdentityMatrix());
}

const TexEnv& PropertySheet::LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension,
                                          int* source)
{
    int where = kPropertySourceDefault;
    const TexEnv* result = nullptr;
    const TexEnv* local = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
    if (local != nullptr && Matches(*local, dimension))
    {
        result = local;
        where = kPropertySourceSheet;
    }
    else if (local != nullptr && BuiltinTag(local->GetDefaultTextureName()) == 0)
    {
        const TexEnv* fallback = GetGlobalProperties().GetTexEnv(local->GetDefaultTextureName());
        if (fallback != nullptr && Matches(*fallback, dimension))
        {
            result = fallback;
            where = kPropertySourceGlobal;
        }
    }
    if (result == nullptr)
    {
        const TexEnv* global = GetGlobalProperties().GetTexEnv(name);
        if (global != nullptr && Matches(*global, dimension))
        {
            result = global;
            where = kPropertySourceGlobal;
        }
    }
    if (name.index == -1)
        where = kPropertySourceNoName;
    if (source != nullptr)
        *source = where;
    return result != nullptr ? *result : GetDefaultTexEnv(dimension);
}

void PropertySheet::LookupTexEnvModes(const PropertySheet* sheet, FastPropertyName name, int& outDimension,
                                      int& outTexGen)
{
    outDimension = -1;
    outTexGen = -1;
    if (const TexEnvData* builtin = BuiltinTexEnv(name))
    {
        outDimension = builtin->dimension;
        outTexGen = builtin->texGen;
        return;
    }
    const TexEnv* env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
    if (env == nullptr)
        env = GetGlobalProperties().GetTexEnv(name);
    if (env == nullptr)
        return;
    outDimension = env->GetDimension();
    outTexGen = env->GetTexGen();
}

TexEnvData PropertySheet::PrepareTexEnvData(const PropertySheet* sheet, FastPropertyName name, int dimension)
{
    if (const TexEnvData* builtin = BuiltinTexEnv(name); builtin != nullptr && Matches(*builtin, dimension))
    {
        TexEnvData data = *builtin;
        data.name = name;
        return data;
    }
    // A material texture that does not match may stand for a built-in default texture.
    const TexEnv* local = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
    if (local != nullptr && !Matches(*local, dimension))
        if (const TexEnvData* builtin = BuiltinTexEnv(local->GetDefaultTextureName());
            builtin != nullptr && Matches(*builtin, dimension))
        {
            TexEnvData data = *builtin;
            data.name = name;
            return data;
        }
    TexEnvData data;
    LookupTexEnv(sheet, name, dimension).PrepareData(name, sheet, data);
    return data;
}

TexEnvData PropertySheet::PrepareStageTexEnvData(const PropertySheet* sheet, FastPropertyName textureName,
                                                 FastPropertyName matrixName)
{
    TexEnvData data = PrepareTexEnvData(sheet, textureName, kTexDimAny);
    if (matrixName.index != -1)
    {
        data.matrix = LookupMatrix(sheet, matrixName);
        data.identityMatrix = false;
    }
    return data;
}

PropertySheet& GetGlobalProperties()
{
    if (gShaderGlobals.globalSheet == nullptr)
        gShaderGlobals.globalSheet = new PropertySheet();
    return *gShaderGlobals.globalSheet;
}

void BindGlobalTexture(FastPropertyName name, Texture& texture)
{
    GetGlobalProperties().SetTexture(name, &texture).ClearMatrix();
}

const TexEnv& GetDefaultTexEnv(int dimension)
{
    if (!gShaderGlobals.defaultTexEnvs[0])
        for (int d = 0; d <= kTexDimAny; ++d)
            gShaderGlobals.defaultTexEnvs[d] = std::make_unique<TexEnv>(d);
    return *gShaderGlobals.defaultTexEnvs[dimension >= kTexDimNone && dimension <= kTexDimAny ? dimension : kTexDimAny];
}

void InitializeShaderGlobals()
{
    GetGlobalProperties();
    GetDefaultTexEnv(kTexDimAny);
}

void CleanupShaderGlobals()
{
    if (gShaderGlobals.globalSheet != nullptr)
        gShaderGlobals.globalSheet->Release();
    gShaderGlobals.globalSheet = nullptr;
    for (std::unique_ptr<TexEnv>& env : gShaderGlobals.defaultTexEnvs)
        env.reset();
    CleanupShaderTags();
    CleanupShaderKeywords();
}
}
