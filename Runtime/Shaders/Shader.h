#pragma once

// The shader asset: shader-language text and the runtime shader parsed from
// it. A text that does not build, or builds nothing that can run here, draws
// with the shared magenta error shader.

#include <string>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"

#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Utilities/LinkedList.h"

namespace Vantrel
{
class IntShader;
class PropertySheet;
class ShaderErrors;
class ShaderPass;
}
namespace Zorvo
{
class Material;
}
struct VertexChannelBindings;

class Shader : public TextAsset
{
    ZORVO_DECLARE_OBJECT_CLASS(Shader, TextAsset, 48, false)
    ZORVO_DECLARE_SERIALIZE(Shader)
public:
    explicit Shader(MemoryLabel label);
    ~Shader() override;

    // Set up after the first shader's construction, torn down at shut-down.
    static void InitializeClass();
    static void CleanupClass();

    // The shader materials without one use; created on first use.
    static Shader* GetDefault();
    // The shared error shader every shader starts with and falls back to.
    static Vantrel::IntShader* GetErrorShader();

    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;
    std::string GetName() const override { return m_DeclaredName; }
    bool SetScriptFromText(const std::string& text) override;
    const std::string& GetDeclaredName() const override { return m_DeclaredName; }

    // Replaces the runtime shader by one built from the text.
    void Parse(const char* text, size_t length);
    // Chooses the sub-shaders and caches the shadow passes.
    void PostLoadSetup();
    bool IsParsePending() const { return m_ParsePending; }
    // Parses a shader whose runtime shader was dropped.
    void ParseIfPending();

    Vantrel::IntShader* GetRuntimeShader() const { return m_Shader; }
    bool IsSupported() const;

    int GetMaximumLOD() const;
    void SetMaximumLOD(int lod);
    static void SetGlobalMaximumLOD(int lod);
    static int GetGlobalMaximumLOD();

    Vantrel::ShaderPass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Vantrel::ShaderPass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }

    // A new copy of the runtime shader's defaults, one reference for the caller.
    Vantrel::PropertySheet* CreatePropertySheet() const;
    void AddMaterialUser(ListNode<Zorvo::Material>& node);
    const List<Zorvo::Material>& GetMaterialUsers() const { return m_Materials; }
    const VertexChannelBindings* ApplyPass(int subShaderIndex, int passIndex,
                                           const Vantrel::PropertySheet* properties);

    // After a device reset: every shader is parsed again from its text.
    static void ReloadAllShaders();
    static void CleanupDefaultShader();

private:
    std::vector<PPtr<Object>> GetUsedShaderReferences() const;
    // The shader the fallback name finds through the name map; null without one.
    PPtr<Object> GetFallbackReference() const;
    void ReplaceRuntimeShader(Vantrel::IntShader* shader);
    void UpdateMaterialQueues();
    // Each error and warning of a parse that gave no runtime shader goes to the log.
    void ReportParseErrors(const Vantrel::ShaderErrors& errors) const;

    Vantrel::IntShader* m_Shader;
    Vantrel::ShaderPass* m_ShadowCasterPass = nullptr;
    Vantrel::ShaderPass* m_ShadowCollectorPass = nullptr;
    List<Zorvo::Material> m_Materials;
    std::string m_DeclaredName;
    bool m_ParsePending = false;
};

// Reference visits also report the shaders this one uses and its fallback,
// without storing anything back.
template<class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (requires { TransferFunction::IsRemapPPtrTransfer(); })
    {
        std::vector<PPtr<Object>> usedShaders = GetUsedShaderReferences();
        transfer.Transfer(usedShaders, "usedScriptsPPtrHack");
        PPtr<Object> fallback = GetFallbackReference();
        if (!fallback.IsNull())
            transfer.Transfer(fallback, "m_Fallback");
    }
}

ZORVO_DECLARE_CLASS_REGISTRATION(Shader);
