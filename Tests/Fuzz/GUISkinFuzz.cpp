// libFuzzer target: a whole stored GUI skin as a bundle holds it, read over
// the running scripting runtime the way a loaded file reads a scriptable
// object: the engine fields with the script reference, the font reference,
// the twenty control styles (every look, edge set, font and layout value),
// the custom styles and the text settings. The skin then wakes as a loaded
// asset does (its style cache is built), becomes the current skin and every
// style it holds measures a short text. Nothing may crash.
//
// With ZORVO_GUISKIN_FUZZ_SEEDS=DIR the target writes its seed corpus there and exits.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIStyleMeasure.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
Font* g_Font = nullptr;

void Fail(const char* what)
{
    std::fprintf(stderr, "GUI skin fuzz set-up failed: %s\n", what);
    abort();
}

MonoObject* Invoke(MonoObject* target, const char* methodName, int argumentCount, void** arguments)
{
    MonoMethod* method = mono_class_get_method_from_name(mono_object_get_class(target), methodName, argumentCount);
    if (method == nullptr)
        Fail(methodName);
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, target, arguments, &exception);
    return exception == nullptr ? result : nullptr;
}

void StartScripts()
{
    RegisterGameObjectClasses();
    RegisterClass_Behaviour();
    RegisterClass_MonoBehaviour();
    RegisterClass_MonoManager();
    RegisterClass_MonoScript();
    RegisterClass_Font();
    RegisterClass_Mesh();
    StartRegisteredClasses();
    InitializeManagerContext();
    SetBaseFolder(ZORVO_TEST_BUNDLE_DATA);
    const std::string managed = std::string(ZORVO_TEST_BUNDLE_DATA) + "/Managed";
    if (!MonoManager::InitializeMonoRuntime({managed}, managed, GetAllScriptingCalls()))
        Fail("runtime");
    auto* manager =
        static_cast<MonoManager*>(CreateObjectFromClassID(MonoManager::kClassID, 0, kMemDefault, CreateLocked));
    SetManagerInContext(ManagerContext::kMonoManager, manager);
    // Slot 1 is the first-pass scripts' assembly, which the tests do not have.
    manager->GetAssemblyNames() = {"ZorvoEngine.dll", "ZorvoEngine.dll", "ZorvoTests.dll"};
    if (manager->ReloadAssembly(manager->GetAvailableAssemblyMask()) != MonoManager::kReloadSucceeded)
        Fail("assemblies");
    // The skin's script asset, made once: the stored skins refer to it by its instance ID.
    MonoClass* skin = manager->FindScriptingClass("GUISkin", "ZorvoEngine");
    if (skin == nullptr || CreateMonoScriptForScriptingClass(skin) == nullptr)
        Fail("skin script");
    g_Font = static_cast<Font*>(CreateObjectFromClassID(Font::kClassID, 0, kMemBaseObject, CreateLocked));
    g_Font->Reset();
    g_Font->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
}

// The metadata's flag of a static field: the skin's error style and current skin are no part of a skin.
constexpr uint32_t kFieldStatic = 0x10;

void Measure(MonoObject* style)
{
    if (style == nullptr)
        return;
    const GUIStyle* record = nullptr;
    mono_field_get_value(style, mono_class_get_field_from_name(mono_object_get_class(style), "m_Ptr"), &record);
    if (record == nullptr)
        return;
    static const uint16_t kUnits[] = {'A', 'y', '\n', 'b'};
    const UTF16String text(kUnits, 4);
    GUIStyleMeasure::GetLineHeight(*record);
    GUIStyleMeasure::CalcSize(*record, text, nullptr);
    GUIStyleMeasure::CalcHeight(*record, text, nullptr, 50.0f);
}

// Every style the skin holds, the control styles and the custom ones, measures a text of two lines.
void MeasureEveryStyle(MonoObject* skin)
{
    MonoClass* styleClass = GetMonoManager().GetScriptingClass("GUIStyle");
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(mono_object_get_class(skin), &iterator))
    {
        if ((mono_field_get_flags(field) & kFieldStatic) != 0)
            continue;
        MonoClass* fieldClass = mono_class_from_mono_type(mono_field_get_type(field));
        if (fieldClass == styleClass)
        {
            MonoObject* style = nullptr;
            mono_field_get_value(skin, field, &style);
            Measure(style);
        }
        else if (fieldClass == mono_array_class_get(styleClass, 1))
        {
            MonoArray* styles = nullptr;
            mono_field_get_value(skin, field, &styles);
            for (uintptr_t i = 0; styles != nullptr && i < mono_array_length(styles); ++i)
                Measure(mono_array_get(styles, MonoObject*, i));
        }
    }
}

MonoObject* NewStyle(const char* name)
{
    MonoClass* klass = GetMonoManager().GetScriptingClass("GUIStyle");
    MonoObject* style = mono_object_new(mono_domain_get(), klass);
    mono_runtime_object_init(style);
    void* arguments[] = {CppStringToScripting(name)};
    Invoke(style, "set_name", 1, arguments);
    return style;
}

void WriteSeeds(const std::string& folder)
{
    const auto save = [&](const char* name, MonoObject* skin) {
        dynamic_array<uint8_t> bytes;
        if (!WriteObjectToBytes(*ScriptingObjectToObject(skin), bytes, 0))
            Fail("seed");
        if (FILE* file = std::fopen((folder + "/" + name).c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    };
    save("fresh", CreateScriptableObject("GUISkin"));

    // Every control style made, the font set, and custom styles, one without a name of its own.
    MonoObject* full = CreateScriptableObject("GUISkin");
    void* font[] = {ObjectToScriptingObject(g_Font)};
    Invoke(full, "set_font", 1, font);
    MonoArray* custom = mono_array_new(mono_domain_get(), GetMonoManager().GetScriptingClass("GUIStyle"), 3);
    mono_array_setref(custom, 0, NewStyle("Title"));
    mono_array_setref(custom, 1, NewStyle(""));
    mono_array_setref(custom, 2, NewStyle("title"));
    void* styles[] = {custom};
    Invoke(full, "set_customStyles", 1, styles);
    save("full", full);
}
} // namespace

// The scripting runtime keeps what it compiles to the end of the process, and
// a style's native record is freed by its managed object's finalizer, which
// the leak checker cannot see through the collector's heap.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonoboehm-2.0.so\nleak:GUIStyle_Init\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartScripts();
    if (const char* folder = getenv("ZORVO_GUISKIN_FUZZ_SEEDS"))
    {
        WriteSeeds(folder);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* skin = static_cast<MonoBehaviour*>(
        CreateObjectFromClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateLocked));
    dynamic_array<uint8_t> bytes;
    bytes.assign(data, data + size);
    if (ReadObjectFromBytes(*skin, bytes, 0))
    {
        skin->AfterLoad(Zorvo::kDidLoadFromDisk);
        // The stored script reference may name another script, or none.
        MonoObject* instance = skin->GetInstance();
        if (instance != nullptr && mono_object_get_class(instance) == GetMonoManager().GetScriptingClass("GUISkin"))
        {
            Invoke(instance, "MakeCurrent", 0, nullptr);
            MeasureEveryStyle(instance);
        }
    }
    DestroyObjectImmediate(skin, true);
    TextMeshGenerator2::DeleteAllGenerators();
    return 0;
}
