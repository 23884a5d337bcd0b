// libFuzzer target: the arguments of an arriving remote procedure call,
// unpacked over the running scripting runtime into the declared parameters
// of script methods and invoked. The game object has two scripts: one with
// RPCs of every parameter form (bool, int, float, string, Vector3,
// Quaternion, NetworkViewID, NetworkPlayer, NetworkMessageInfo, byte array)
// and a method of the same name taking other arguments on the second. The
// first input byte picks the method name (among them one not marked as an
// RPC and one nobody has), the rest is the argument stream. Nothing may
// crash, no array may be sized beyond the bytes present, and the unmarked
// method must never run.
//
// With ZORVO_RPC_FUZZ_SEEDS=DIR the target writes its seed corpus there and exits.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Network/BitStreamSerializer.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/PackMonoRPC.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
const char* const kNames[] = {"Values", "Pose", "Bytes", "Nothing", "Unmarked", "Missing"};

Zorvo::GameObject* g_Receiver = nullptr;
NetworkView* g_View = nullptr;
MonoClassField* g_UnmarkedCalls = nullptr;
MonoObject* g_ReceiverScript = nullptr;

// The receivers reach no internal call but their base class's constructor, which does nothing.
void ScriptConstructor(MonoObject*)
{
}

const ScriptingCallEntry kInternalCalls[] = {{"ZorvoEngine.MonoBehaviour::.ctor",
                                              reinterpret_cast<const void*>(&ScriptConstructor)}};

void Fail(const char* what)
{
    std::fprintf(stderr, "RPC fuzz set-up failed: %s\n", what);
    abort();
}

MonoObject* AddScript(MonoManager& manager, Zorvo::GameObject& gameObject, const char* className)
{
    MonoClass* klass = manager.FindScriptingClass(className, "ZorvoTests");
    if (klass == nullptr)
        Fail(className);
    auto* behaviour = static_cast<MonoBehaviour*>(
        CreateObjectFromClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateLocked));
    behaviour->Reset();
    gameObject.AddComponentInternal(behaviour);
    behaviour->SetScript(PPtr<MonoScript>(CreateMonoScriptForScriptingClass(klass)));
    behaviour->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    if (behaviour->GetInstance() == nullptr)
        Fail("script instance");
    return behaviour->GetInstance();
}

void StartScripts()
{
    RegisterGameObjectClasses();
    RegisterClass_Behaviour();
    RegisterClass_MonoBehaviour();
    RegisterClass_Transform();
    RegisterClass_MonoManager();
    RegisterClass_MonoScript();
    RegisterClass_NetworkView();
    StartRegisteredClasses();
    InitializeManagerContext();
    SetBaseFolder(ZORVO_TEST_BUNDLE_DATA);
    const std::string managed = std::string(ZORVO_TEST_BUNDLE_DATA) + "/Managed";
    if (!MonoManager::InitializeMonoRuntime({managed}, managed, kInternalCalls))
        Fail("runtime");
    auto* manager =
        static_cast<MonoManager*>(CreateObjectFromClassID(MonoManager::kClassID, 0, kMemDefault, CreateLocked));
    SetManagerInContext(ManagerContext::kMonoManager, manager);
    // Slot 1 is the first-pass scripts' assembly, which the tests do not have.
    manager->GetAssemblyNames() = {"ZorvoEngine.dll", "ZorvoEngine.dll", "ZorvoTests.dll"};
    if (manager->ReloadAssembly(manager->GetAvailableAssemblyMask()) != MonoManager::kReloadSucceeded)
        Fail("assemblies");

    g_Receiver = CreateGameObjectWithHideFlags("Receiver", true, 0, {});
    g_ReceiverScript = AddScript(*manager, *g_Receiver, "RPCReceiver");
    AddScript(*manager, *g_Receiver, "OtherRPCReceiver");
    g_View = static_cast<NetworkView*>(
        CreateObjectFromClassID(NetworkView::kClassID, 0, kMemBaseObject, CreateLocked));
    g_View->Reset();
    g_Receiver->AddComponentInternal(g_View);

    MonoClass* receiver = manager->FindScriptingClass("RPCReceiver", "ZorvoTests");
    g_UnmarkedCalls = mono_class_get_field_from_name(receiver, "unmarkedCalls");
    if (g_UnmarkedCalls == nullptr)
        Fail("receiver fields");
}

void WriteSeeds(const std::string& folder)
{
    const auto save = [&](const char* name, uint8_t method, NetKit::BitStream& stream) {
        if (FILE* file = std::fopen((folder + "/" + name).c_str(), "wb"))
        {
            std::fputc(method, file);
            std::fwrite(stream.GetData(), 1, stream.GetNumberOfBytesUsed(), file);
            std::fclose(file);
        }
    };
    NetKit::BitStream values;
    BitStreamSerializer valueWriter(values, false);
    bool flag = true;
    int number = 7;
    float real = 1.5f;
    std::string text = "hello";
    valueWriter.Serialize(flag);
    valueWriter.Serialize(number);
    valueWriter.Serialize(real, 0.0f);
    valueWriter.Serialize(text);
    save("values", 0, values);
    NetKit::BitStream pose;
    BitStreamSerializer poseWriter(pose, false);
    Vector3f position(1, 2, 3);
    Quaternionf rotation(0, 0, 0, 1);
    NetworkViewID viewID = NetworkViewID::Scene(3);
    int player = 2;
    poseWriter.Serialize(position, 0.0f);
    poseWriter.Serialize(rotation, 0.0f);
    poseWriter.Serialize(viewID);
    poseWriter.Serialize(player);
    save("pose", 1, pose);
    NetKit::BitStream bytes;
    BitStreamSerializer bytesWriter(bytes, false);
    char data[] = "payload";
    int length = sizeof(data);
    bytesWriter.Serialize(length);
    bytesWriter.Serialize(data, length);
    bytesWriter.Serialize(number);
    save("bytes", 2, bytes);
    NetKit::BitStream one;
    BitStreamSerializer oneWriter(one, false);
    oneWriter.Serialize(number);
    save("other-values", 0, one);
    save("unmarked", 4, one);
    NetKit::BitStream none;
    save("nothing", 3, none);
}
} // namespace

// The scripting runtime keeps what it compiles to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonoboehm-2.0.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = getenv("ZORVO_RPC_FUZZ_SEEDS"))
    {
        WriteSeeds(folder);
        exit(0);
    }
    StartScripts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string name = kNames[data[0] % (sizeof(kNames) / sizeof(kNames[0]))];
    NetKit::BitStream stream;
    stream.WriteBytes(data + 1, size - 1);
    NetKit::SystemAddress sender;
    sender.SetBinaryAddress("127.0.0.1");
    sender.port = 40000;
    UnpackAndInvokeRPC(*g_Receiver, name, stream, sender, NetworkViewID::Scene(1), 1.0, *g_View);
    int unmarked = 0;
    mono_field_get_value(g_ReceiverScript, g_UnmarkedCalls, &unmarked);
    if (unmarked != 0)
        abort();
    return 0;
}
