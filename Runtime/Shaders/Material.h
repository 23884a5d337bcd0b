#pragma once

// The asset renderers draw with: a shader plus saved property values. At
// run time the material owns a property sheet made from the shader's
// defaults overlaid with the saved values; every property change goes to
// both, so the sheet is rebuilt only when the shader changes or the
// material loads or resets.

#include <string>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Shaders/MaterialSavedProperties.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LinkedList.h"

struct VertexChannelBindings;

namespace Zorvo
{
// The top bit of the queue word: a script chose the queue, which then no
// longer follows the shader.
inline constexpr int kRenderQueueSetByScript = static_cast<int>(0x80000000u);

class Material : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Material, NamedObject, 21, false)
    ZORVO_DECLARE_SERIALIZE(Material)
public:
    explicit Material(MemoryLabel label);
    ~Material() override;

    // Lets render textures bind themselves to the global property sheet.
    static void InitializeClass();
    static void CleanupClass();

    static Material* CreateMaterial(Shader& shader, int hideFlags);
    static Material* CreateMaterial(const Material& source, int hideFlags);
    static Material* CreateWithString(const std::string& shaderText, int hideFlags);
    // The hidden material of the built-in shader of that name, kept in cache by reference so that a
    // destroyed one is made again; null while the shader is missing, which is looked up again next time.
    static Material* GetOrCreateForBuiltinShader(PPtr<Material>& cache, const char* shaderName);
    // The material of renderers without one; created on first use.
    static Material* GetDefault();
    // The renderer's own copy of material (null: the built-in default
    // material), made on first use; rendererInstanceID 0 without a renderer.
    static Material* GetInstantiatedMaterial(Material* material, int rendererInstanceID, bool allowInEditMode);

    void AfterLoad(int mode) override;
    void Reset() override;
    int GetRuntimeMemorySize() const override;
    // The object instancing starts a renderer's copy from: a blank material of
    // this class; kinds with more data than a material copy it here.
    virtual Material* CreateInstanceCopy() const;

    Shader* GetShader() const;
    PPtr<Shader> GetShaderPPtr() const { return m_Shader; }
    // Only the stored reference, as reading a file sets it; the sheet is left as it is.
    void SetShaderPPtr(PPtr<Shader> shader) { m_Shader = shader; }
    void SetShader(Shader* shader);

    void BuildProperties();
    void UnloadProperties();
    // The sheet passes draw with, built when missing.
    const Vantrel::PropertySheet& GetProperties();
    // The same sheet to change in place, without touching the saved
    // properties (blends between two materials).
    Vantrel::PropertySheet& GetWritableProperties() { return EnsureProperties(); }

    void SetFloat(FastPropertyName name, float value);
    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    void SetColorComponent(FastPropertyName name, int component, float value);
    void SetTexture(FastPropertyName name, Object* texture);
    void SetTextureScale(FastPropertyName name, const Vector2f& scale);
    void SetTextureOffset(FastPropertyName name, const Vector2f& offset);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value);
    void SetTextureRotation(FastPropertyName name, float degrees);
    void SetMatrix(FastPropertyName name, const Matrix4x4f& matrix);

    float GetFloat(FastPropertyName name);
    ColorRGBAf GetColor(FastPropertyName name);
    Matrix4x4f GetMatrix(FastPropertyName name);
    Object* GetTexture(FastPropertyName name) const;
    Vector2f GetTextureScale(FastPropertyName name);
    Vector2f GetTextureOffset(FastPropertyName name);
    Vector2f GetTexturePivot(FastPropertyName name);
    bool HasProperty(FastPropertyName name);

    std::string GetTag(const std::string& tag, bool firstSubShaderOnly, const std::string& defaultValue) const;
    // The shader name of the shader's dependency of that name; empty without one.
    std::string GetShaderDependency(const std::string& name) const;

    int GetRenderQueue();
    // Marks the queue as chosen by script.
    void SetCustomRenderQueue(int queue);
    int GetRenderQueueWord() const { return m_RenderQueue; }
    int GetPassCount() const;
    const VertexChannelBindings* SetPass(int passIndex, int subShaderIndex = 0);
    const VertexChannelBindings* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex = 0);

    void CopyPropertiesFromMaterial(Material& source);
    // Blends the property sheet between two materials' sheets; t is clamped to [0, 1].
    void LerpProperties(Material& from, Material& to, float t);
    int GetInstanceOwner() const { return m_InstanceOwner; }

    const ZorvoPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    ZorvoPropertySheet& GetWritableSavedProperties() { return m_SavedProperties; }
    // The shader queues its materials through this.
    void SetQueueFromShader(int queue);

private:
    Vantrel::PropertySheet& EnsureProperties();
    void ReleaseProperties();
    Shader* GetShaderOrDefault() const;
    void ReplaceProperties(Vantrel::PropertySheet* sheet);
    void CheckStoredProperties();

    PPtr<Shader> m_Shader;
    Vantrel::PropertySheet* m_Properties = nullptr;  // one reference held
    int m_InstanceOwner = 0;
    int m_RenderQueue = 2000;
    ZorvoPropertySheet m_SavedProperties;
    ListNode<Material> m_ShaderUserNode;
};

template<class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Material);
}
