// Materials and shaders driven from script over the program test device:
// creation, properties and their defaults, queues, passes, tags, blends,
// copies and shaders by name, each checked on the engine objects.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Shaders/ImmediatePass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"
#include "Tests/Support/LogRecorder.h"

using namespace ScriptingTest;
using Zorvo::Material;

namespace
{
// Before main, so the environment's registration of all classes includes them.
const bool s_ShaderClassesRegistered = [] {
    RegisterClass_TextAsset();
    RegisterClass_Shader();
    Zorvo::RegisterClass_Material();
    RegisterClass_ScriptMapper();
    RegisterClass_Texture();
    RegisterClass_Texture2D();
    return true;
}();

const char kColoredShader[] =
    "Shader \"Colored\" { Properties { _Color (\"Main\", Color) = (1, 0, 0, 1) _Tint (\"Tint\", Vector) = (0, 0, 0, 0) "
    "_Cut (\"Cut\", Range(0, 1)) = 0.5 _MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { } Pass { } } "
    "SubShader { Tags { \"Extra\" = \"second\" } Pass { } } }";
const char kTransparentShader[] =
    "Shader \"Glass\" { Properties { _Color (\"Main\", Color) = (1, 1, 1, 1) } "
    "SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { } } }";
const char kUnsupportedShader[] = "Shader \"NeedsProgram\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles\" { \"nope\" } } } } }";

// The elements of a managed array of T; empty for null.
template<class T>
std::vector<T> ArrayValues(MonoObject* array)
{
    std::vector<T> values;
    auto* managed = reinterpret_cast<MonoArray*>(array);
    for (int i = 0; managed != nullptr && i < static_cast<int>(mono_array_length(managed)); ++i)
        values.push_back(mono_array_get(managed, T, i));
    return values;
}

class MaterialFromScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Mapper = static_cast<ScriptMapper*>(
            CreateObjectFromClassID(ScriptMapper::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        m_Shader = AddShader(kColoredShader);
    }

    void TearDown() override
    {
        for (int classID : {Material::kClassID, Shader::kClassID, Texture2D::kClassID})
        {
            std::vector<Object*> objects;
            Object::FindObjectsOfType(classID, &objects, true);
            for (Object* object : objects)
                if (object->GetHideFlags() == 0)
                    Object::Delete(object);
        }
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        Object::Delete(m_Mapper);
        SetGfxDevice(nullptr);
    }

    Shader* AddShader(const char* text)
    {
        auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
        shader->SetScriptFromText(text);
        m_Mapper->AddShader(*shader);
        return shader;
    }

    // Calls a MaterialScenarios method with managed arguments.
    static MonoObject* Call(const char* method, std::vector<void*> arguments = {})
    {
        return CallStatic("MaterialScenarios", method, arguments.data());
    }

    static std::string CallForString(const char* method, std::vector<void*> arguments = {})
    {
        return ScriptingStringToCpp(reinterpret_cast<MonoString*>(Call(method, std::move(arguments))));
    }

    static Material* NativeOf(MonoObject* material)
    {
        return ScriptingObjectToNative<Material>(material);
    }

    MonoObject* NewMaterial() { return Call("FromShader", {ObjectToScriptingObject(m_Shader)}); }

    ProgramDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_Shader = nullptr;
};

TEST_F(MaterialFromScript, ConstructorsBindNewMaterials)
{
    MonoObject* fromShader = NewMaterial();
    Material* material = NativeOf(fromShader);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), m_Shader);
    EXPECT_EQ(material->GetName(), "Colored") << "named after its shader";
    EXPECT_EQ(ObjectToScriptingObject(material), fromShader) << "the engine hands out the script's object";
    EXPECT_EQ(material->GetHideFlags(), 0);

    MonoObject* fromText = Call("FromText", {CppStringToScripting(kTransparentShader)});
    ASSERT_NE(NativeOf(fromText), nullptr);
    Shader* parsed = NativeOf(fromText)->GetShader();
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->GetName(), "Glass");
    EXPECT_NE(parsed, m_Shader) << "the text makes a shader of its own";

    material->SetFloat(FastPropertyName("_Cut"), 0.75f);
    Material* copy = NativeOf(Call("FromMaterial", {fromShader}));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, material);
    EXPECT_EQ(copy->GetShader(), m_Shader);
    EXPECT_EQ(copy->GetFloat(FastPropertyName("_Cut")), 0.75f) << "the source's saved values";
}

TEST_F(MaterialFromScript, ANullShaderRaisesAndLeavesTheObjectUnbound)
{
    const std::string result = CallForString("FromNullShader");
    EXPECT_EQ(result.rfind("System.NullReferenceException|", 0), 0u) << result;
    EXPECT_EQ(CallForString("PassCountOf", {nullptr}).rfind("System.NullReferenceException|", 0), 0u);
}

TEST_F(MaterialFromScript, ADestroyedMaterialRaisesOnEveryMember)
{
    MonoObject* managed = NewMaterial();
    EXPECT_EQ(CallForString("PassCountOf", {managed}), "passes 2") << "sub-shader 0's passes";
    Object::Delete(NativeOf(managed));
    EXPECT_EQ(CallForString("PassCountOf", {managed}).rfind("System.NullReferenceException|", 0), 0u);
}

TEST_F(MaterialFromScript, PropertiesReadBackAndAbsentNamesGiveTheDefaults)
{
    MonoObject* managed = NewMaterial();
    const std::vector<float> values = ArrayValues<float>(Call("WriteAndRead", {managed}));
    const std::vector<float> expected = {
        0.25f, 0.5f, 0.75f, 1.0f,  // colour
        1, 2, 3, 4,                // a vector read as a colour
        1, 2, 3, 4,                // and as a vector
        0.125f, 9, 0,              // float, matrix row 0 column 3 and row 3 column 0
        0.5f, 0.25f, 2, 3,         // main texture offset and scale
        0, 0, 0, 0,                // absent colour
        0, 1, 0,                   // absent float, absent matrix is the identity
        0, 0, 1, 1,                // absent offset and scale
        1, 0};                     // HasProperty
    EXPECT_EQ(values, expected);

    const ZorvoPropertySheet& saved = NativeOf(managed)->GetSavedProperties();
    const auto color = saved.m_Colors.find(FastPropertyName("_Color"));
    ASSERT_NE(color, saved.m_Colors.end());
    EXPECT_EQ(color->second.g, 0.5f) << "the saved colour follows the script";
    EXPECT_EQ(saved.m_Floats.at(FastPropertyName("_Cut")), 0.125f);
    EXPECT_EQ(saved.m_TexEnvs.at(FastPropertyName("_MainTex")).m_Scale.y, 3.0f);
}

TEST_F(MaterialFromScript, TexturesBindThroughTheSavedEntry)
{
    MonoObject* managed = NewMaterial();
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
    MonoObject* managedTexture = ObjectToScriptingObject(texture);
    ASSERT_NE(managedTexture, nullptr) << "a 2D texture reaches scripts as a Texture";
    EXPECT_EQ(CallForString("SwapTexture", {managed, managedTexture}), "same cleared absent-null");
}

TEST_F(MaterialFromScript, QueuesSetByScriptSurviveShaderChanges)
{
    Shader* glass = AddShader(kTransparentShader);
    MonoObject* managed = NewMaterial();
    int queue = 3100;
    EXPECT_EQ(ArrayValues<int>(Call("Queues", {managed, &queue, ObjectToScriptingObject(glass)})),
              std::vector<int>({2000, 3100, 3100}));

    MonoObject* unset = NewMaterial();
    Material* material = NativeOf(unset);
    material->SetShader(glass);
    EXPECT_EQ(Call("ShaderOf", {unset}), ObjectToScriptingObject(glass));
    EXPECT_EQ(material->GetRenderQueue(), 3000) << "a queue never set follows the shader";

    int allBits = -1;
    Call("Queues", {unset, &allBits, ObjectToScriptingObject(glass)});
    EXPECT_EQ(material->GetRenderQueueWord(), -1) << "every bit stored";
    EXPECT_EQ(material->GetRenderQueue(), 0x7FFFFFFF) << "the getter reports the low 31 bits";
}

TEST_F(MaterialFromScript, PassesOutsideTheShaderAreReportedAndNotApplied)
{
    MonoObject* managed = NewMaterial();
    for (int pass : {-1, 2})
    {
        LogRecorder log;
        MonoBoolean applied = true;
        MonoObject* result = Call("SetPass", {managed, &pass});
        ASSERT_NE(result, nullptr);
        applied = *static_cast<MonoBoolean*>(mono_object_unbox(result));
        EXPECT_FALSE(applied) << "pass " << pass;
        EXPECT_EQ(log.Containing("Trying to access pass " + std::to_string(pass) +
                                        ", but material 'Colored' subshader (0) has only 2 valid passes.")
                      .size(),
                  1u);
    }
    EXPECT_EQ(GetLastSetPassShader().GetInstanceID(), 0) << "nothing was applied yet";

    int pass = 1;
    MonoObject* result = Call("SetPass", {managed, &pass});
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(*static_cast<MonoBoolean*>(mono_object_unbox(result)));
    EXPECT_EQ(GetLastSetPassShader().GetInstanceID(), m_Shader->GetInstanceID());
}

TEST_F(MaterialFromScript, TagsSearchTheCurrentSubShaderOrAll)
{
    MonoObject* managed = NewMaterial();
    EXPECT_EQ(CallForString("Tags", {managed, CppStringToScripting("RenderType")}), "'Opaque' 'Opaque' 'Opaque'");
    EXPECT_EQ(CallForString("Tags", {managed, CppStringToScripting("Extra")}), "'' 'second' 'none'")
        << "the default is the empty string, never null";
}

TEST_F(MaterialFromScript, BlendsClampAndChangeOnlyTheSheet)
{
    MonoObject* start = NewMaterial();
    MonoObject* end = NewMaterial();
    MonoObject* target = NewMaterial();
    NativeOf(start)->SetFloat(FastPropertyName("_Cut"), 0.25f);
    NativeOf(start)->SetColor(FastPropertyName("_Color"), ColorRGBAf(0, 0, 0, 1));
    NativeOf(end)->SetFloat(FastPropertyName("_Cut"), 0.75f);
    NativeOf(end)->SetColor(FastPropertyName("_Color"), ColorRGBAf(1, 0.5f, 0.25f, 1));
    NativeOf(end)->SetFloat(FastPropertyName("_OnlyEnd"), 5.0f);

    struct Case
    {
        float t;
        std::vector<float> expected;
    };
    for (const Case& c : {Case{2.0f, {0.75f, 1, 0.5f, 0.25f, 1, 0}}, Case{-1.0f, {0.25f, 0, 0, 0, 1, 0}},
                          Case{0.5f, {0.5f, 0.5f, 0.25f, 0.125f, 1, 0}}})
    {
        float t = c.t;
        EXPECT_EQ(ArrayValues<float>(Call("Lerp", {target, start, end, &t})), c.expected) << "t = " << c.t;
    }
    EXPECT_EQ(NativeOf(target)->GetSavedProperties().m_Floats.at(FastPropertyName("_Cut")), 0.5f)
        << "the saved value is the shader's default still";

    float t = 0.5f;
    Object::Delete(NativeOf(end));
    NativeOf(target)->SetFloat(FastPropertyName("_Cut"), 0.0f);
    EXPECT_EQ(ArrayValues<float>(Call("Lerp", {target, start, end, &t})), std::vector<float>()) << "a destroyed end raises";
    EXPECT_EQ(NativeOf(target)->GetFloat(FastPropertyName("_Cut")), 0.0f) << "and nothing changed";
}

TEST_F(MaterialFromScript, CopyingFromNullIsReportedWithoutRaising)
{
    MonoObject* source = NewMaterial();
    MonoObject* target = NewMaterial();
    NativeOf(source)->SetFloat(FastPropertyName("_Cut"), 0.875f);
    EXPECT_EQ(CallForString("CopyFrom", {target, source}), "copied");
    EXPECT_EQ(NativeOf(target)->GetFloat(FastPropertyName("_Cut")), 0.875f);

    LogRecorder log;
    EXPECT_EQ(CallForString("CopyFrom", {target, nullptr}), "copied");
    EXPECT_EQ(log.Containing("Trying to copy properties from null material.").size(), 1u);
    EXPECT_EQ(NativeOf(target)->GetFloat(FastPropertyName("_Cut")), 0.875f);
}

TEST_F(MaterialFromScript, ShadersByNameWithSupportQueueAndLevelOfDetail)
{
    Shader* unsupported = AddShader(kUnsupportedShader);
    EXPECT_EQ(Call("Find", {CppStringToScripting("Colored")}), ObjectToScriptingObject(m_Shader));
    EXPECT_EQ(Call("Find", {CppStringToScripting("NoSuchShader")}), nullptr);
    EXPECT_EQ(Call("Find", {nullptr}), nullptr);

    int lod = 150;
    const std::vector<int> facts = ArrayValues<int>(Call("ShaderFacts", {ObjectToScriptingObject(m_Shader), &lod}));
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_EQ(facts[0], 1);
    EXPECT_EQ(facts[1], 2000);
    EXPECT_EQ(facts[3], 150);
    EXPECT_EQ(m_Shader->GetMaximumLOD(), 150);

    const std::vector<int> glassFacts =
        ArrayValues<int>(Call("ShaderFacts", {ObjectToScriptingObject(AddShader(kTransparentShader)), &lod}));
    ASSERT_EQ(glassFacts.size(), 4u);
    EXPECT_EQ(glassFacts[1], 3000);
    const std::vector<int> unsupportedFacts = ArrayValues<int>(Call("ShaderFacts", {ObjectToScriptingObject(unsupported), &lod}));
    ASSERT_EQ(unsupportedFacts.size(), 4u);
    EXPECT_EQ(unsupportedFacts[0], 0) << "it draws with the error shader";

    const int global = Shader::GetGlobalMaximumLOD();
    int lower = 300;
    MonoObject* read = Call("GlobalLOD", {&lower});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(read)), 300);
    Shader::SetGlobalMaximumLOD(global);
}

TEST_F(MaterialFromScript, GlobalTexturesNeedATexture)
{
    const std::string result = CallForString("SetGlobalTexture", {CppStringToScripting("_ScriptGlobalTex"), nullptr});
    EXPECT_EQ(result.rfind("System.NullReferenceException|", 0), 0u) << result;
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
    EXPECT_EQ(CallForString("SetGlobalTexture", {CppStringToScripting("_ScriptGlobalTex"), ObjectToScriptingObject(texture)}),
              "set");
    EXPECT_NE(Vantrel::GetGlobalProperties().GetTexEnv(FastPropertyName("_ScriptGlobalTex")), nullptr);
}
}
