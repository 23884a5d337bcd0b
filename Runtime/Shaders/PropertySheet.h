#pragma once

// Named property values (floats, vectors and colours, matrices, textures)
// of a shader's defaults, of one material, or the global values scripts set.
// Read by passes and the device through the lookups, which try the device's
// built-in values for built-in names, then the given sheet, then the global
// sheet, then a default.

#include <map>
#include <memory>
#include <set>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TexEnvData.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Threads/ThreadSharedObject.h"

namespace Zorvo
{
class Material;
}

namespace Vantrel
{
// Where a lookup found its value.
enum PropertySource
{
    kPropertySourceSheet = 0,
    kPropertySourceGlobal = 1,
    kPropertySourceBuiltin = 2,
    kPropertySourceNoName = 3,
    kPropertySourceDefault = 4
};

class PropertySheet : public ThreadSharedObject
{
public:
    struct TextureProperty
    {
        std::unique_ptr<TexEnv> texEnv;
        Vector4f* scaleOffset = nullptr;  // the "_ST" companion
        Vector4f* texelSize = nullptr;    // the "_TexelSize" companion
    };

    PropertySheet() = default;
    // A copy with its own texture environments and companions; no owner.
    explicit PropertySheet(const PropertySheet& source);
    PropertySheet& operator=(const PropertySheet&) = delete;

    void SetFloat(FastPropertyName name, float value) { m_Floats[name] = value; }
    void SetVector(FastPropertyName name, const Vector4f& value) { m_Vectors[name] = value; }
    void SetVectorComponents(FastPropertyName name, float x, float y, float z, float w);
    // A missing vector starts as zero.
    void SetVectorComponent(FastPropertyName name, int index, float value);
    void SetMatrix(FastPropertyName name, const Matrix4x4f& value) { m_Matrices[name] = value; }
    void MarkAsColor(FastPropertyName name) { m_Colors.insert(name); }
    bool IsColor(FastPropertyName name) const { return m_Colors.count(name) != 0; }

    float GetFloat(FastPropertyName name) const;
    Vector4f GetVector(FastPropertyName name) const;
    // Null when absent.
    const Matrix4x4f* GetMatrix(FastPropertyName name) const;
    bool HasProperty(FastPropertyName name) const;

    const TextureProperty* FindTextureProperty(FastPropertyName name) const;
    const TexEnv* GetTexEnv(FastPropertyName name) const;
    TexEnv* GetTexEnv(FastPropertyName name);
    TextureProperty& GetOrCreateTextureProperty(FastPropertyName name);

    // Binds a texture (null clears it) and keeps the companions current; a
    // texture of another dimension than the property's is reported and kept.
    TexEnv& SetTexture(FastPropertyName name, Texture* texture);
    TexEnv& SetTextureWithPlacement(FastPropertyName name, Texture* texture, float scaleX, float scaleY,
                                    float offsetX, float offsetY, float pivotX, float pivotY, float rotation);
    void SetTextureScale(FastPropertyName name, float x, float y);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    // 0, 1: scale; 2, 3: offset.
    void SetTextureScaleOffsetComponent(FastPropertyName name, int index, float value);
    void SetTextureRotation(FastPropertyName name, float degrees);

    // Floats and vectors of from, blended towards to (zero where to lacks them).
    void Lerp(const PropertySheet& from, const PropertySheet& to, float t);

    int GetRuntimeMemorySize() const;

    Zorvo::Material* GetOwner() const { return m_Owner; }
    void SetOwner(Zorvo::Material* owner) { m_Owner = owner; }
    const std::map<FastPropertyName, float>& GetFloats() const { return m_Floats; }
    const std::map<FastPropertyName, Vector4f>& GetVectors() const { return m_Vectors; }
    const std::map<FastPropertyName, Matrix4x4f>& GetMatrixMap() const { return m_Matrices; }
    const std::map<FastPropertyName, TextureProperty>& GetTextures() const { return m_Textures; }

    // sheet may be null; source (optional) receives where the value came from.
    static Vector4f LookupVector(const PropertySheet* sheet, FastPropertyName name, int* source = nullptr);
    static float LookupFloat(const PropertySheet* sheet, FastPropertyName name, int* source = nullptr);
    static Matrix4x4f LookupMatrix(const PropertySheet* sheet, FastPropertyName name, int* source = nullptr);
    // The environment of a non-built-in name whose texture has the wanted
    // dimension (kTexDimAny takes all), else the default one of that dimension.
    static const TexEnv& LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension,
                                      int* source = nullptr);
    // The dimension and texgen mode of the name's environment in the sheet,
    // else the global sheet, or the device's for a built-in name; -1, -1 without one.
    static void LookupTexEnvModes(const PropertySheet* sheet, FastPropertyName name, int& outDimension,
                                  int& outTexGen);
    // What a unit draws with for a texture property, built-in names included.
    static TexEnvData PrepareTexEnvData(const PropertySheet* sheet, FastPropertyName name, int dimension);
    // A combiner stage's texture, its matrix replaced by the stage's matrix property when it names one.
    static TexEnvData PrepareStageTexEnvData(const PropertySheet* sheet, FastPropertyName textureName,
                                             FastPropertyName matrixName);

protected:
    ~PropertySheet() override = default;

private:
    void SetupCompanions(FastPropertyName name, TextureProperty& property);
    Vector4f* GetCompanion(FastPropertyName name, const char* suffix, const Vector4f& initial);
    void UpdateScaleOffset(TextureProperty& property);
    TexEnv& BindTexture(FastPropertyName name, Texture* texture, const float* placement, int reportLine);

    std::map<FastPropertyName, float> m_Floats;
    std::map<FastPropertyName, Vector4f> m_Vectors;
    std::map<FastPropertyName, Matrix4x4f> m_Matrices;
    std::map<FastPropertyName, TextureProperty> m_Textures;
    std::set<FastPropertyName> m_Colors;
    Zorvo::Material* m_Owner = nullptr;
};

// The global sheet scripts write into, created on first use.
PropertySheet& GetGlobalProperties();
// Binds the texture to that property of the global sheet with the matrix
// reset: render textures' global shader properties.
void BindGlobalTexture(FastPropertyName name, Texture& texture);
// The environment that stands in when nothing is bound, per dimension 0..5.
const TexEnv& GetDefaultTexEnv(int dimension);
void InitializeShaderGlobals();
void CleanupShaderGlobals();
}
