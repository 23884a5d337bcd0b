// libFuzzer target: any text as a shader asset, parsed and built into a
// runtime shader the way loading does it (passes, state blocks, programs,
// use-passes and fallbacks), then listed, and drawn through a material
// pass by pass on a device without GL. The text is found by name as
// "Fuzz/Input" while it is built, so it may use or fall back to itself;
// "Fuzz/Base" (two named passes) is there to be used too.

#include <cstddef>
#include <cstdint>
#include <cstdarg>
#include <string>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShaderDump.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

namespace
{
constexpr const char* kBaseShader =
    "Shader \"Fuzz/Base\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) _MainTex (\"Base\", 2D) = \"white\" {} }"
    " SubShader { Pass { Name \"FIRST\" Color [_Color] } Pass { Name \"SECOND\" SetTexture [_MainTex] { combine texture } } } }";

ScriptMapper* g_Mapper = nullptr;

Shader* NewShader()
{
    return static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetGfxDevice(new ProgramDevice());
    RegisterClass_TextAsset();
    RegisterClass_Shader();
    Zorvo::RegisterClass_Material();
    RegisterClass_ScriptMapper();
    RegisterAllClasses();
    InitializeAllClasses();
    Object::CallClassInitFunctions();
    RecordObjectMainThread();
    InitializeManagerContext();
    SetConsoleHook([](int, const char*, va_list) {});
    g_Mapper = static_cast<ScriptMapper*>(CreateObjectFromClassID(ScriptMapper::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kScriptMapper, g_Mapper);
    Shader* base = NewShader();
    base->SetScriptFromText(kBaseShader);
    g_Mapper->AddShader(*base);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Shader* shader = NewShader();
    // Pending as loading leaves it, so the build runs while the name finds it.
    shader->SetScript(std::string(reinterpret_cast<const char*>(data), size));
    shader->AfterLoadPrepare();
    g_Mapper->AddShader(PPtr<Shader>(shader), "Fuzz/Input");
    shader->ParseIfPending();
    if (const Vantrel::IntShader* runtime = shader->GetRuntimeShader())
        Vantrel::DumpRuntimeShader(shader->GetName(), *runtime);
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*shader, 0);
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes && pass < 64; ++pass)
        material->SetPass(pass);
    g_Mapper->RemoveShader(shader);
    Object::Delete(material);
    Object::Delete(shader);
    return 0;
}
