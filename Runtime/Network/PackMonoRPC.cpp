#include "Runtime/Network/PackMonoRPC.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitStreamSerializer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/loader.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kMonoBehaviourClassID = 114;
constexpr size_t kMaxRPCStringBytes = 4095;

struct ValueClasses
{
    MonoClass* player;
    MonoClass* viewID;
    MonoClass* vector3;
    MonoClass* quaternion;
    MonoClass* messageInfo;
};

// From the manager's table, which each assembly load fills afresh.
ValueClasses Classes()
{
    const CommonScriptingClasses& common = GetMonoManager().GetCommonClasses();
    return {common.GetClass(kCommonNetworkPlayer), common.GetClass(kCommonNetworkViewID),
            common.GetClass(kCommonVector3), common.GetClass(kCommonQuaternion),
            common.GetClass(kCommonNetworkMessageInfo)};
}

void Report(const NetworkView& view, const std::string& message)
{
    ErrorStringObject(message, view.GetInstanceID());
}

std::vector<MonoType*> Parameters(MonoMethod* method)
{
    std::vector<MonoType*> types;
    void* iterator = nullptr;
    while (MonoType* type = mono_signature_get_params(mono_method_signature(method), &iterator))
        types.push_back(type);
    return types;
}

std::string TypeName(MonoType* type)
{
    char* name = mono_type_get_name(type);
    std::string text = name != nullptr ? name : "";
    mono_free(name);
    return text;
}

enum class Lookup
{
    kNotThere,
    kFound,
    kFailure,
};

// Reports a failure unless quiet.
Lookup FindRPCMethod(MonoBehaviour& script, const std::string& name, MonoMethod*& method, const NetworkView& view,
                     bool quiet)
{
    method = script.FindMethodByName(name.c_str());
    if (method == nullptr)
    {
        if (script.GetInstance() != nullptr)
            return Lookup::kNotThere;
        if (!quiet)
            Report(view, FormatString("RPC call failed because the script couldn't be loaded. The function was '%s'.",
                                  name.c_str()));
        return Lookup::kFailure;
    }
    MonoClass* attribute = GetMonoManager().GetScriptingClass("RPC", true);
    if (attribute == nullptr || !ScriptingMethodHasAttribute(method, attribute))
    {
        if (!quiet)
            Report(view, FormatString("RPC call failed because the function '%s' in '%s' does not have the RPC "
                                  "attribute. You need to add the RPC attribute in front of the function declaration",
                                  name.c_str(), script.GetScriptClassName().c_str()));
        return Lookup::kFailure;
    }
    return Lookup::kFound;
}

// Checks the arguments against the method; writes them when a serializer is given.
bool CheckArguments(MonoMethod* method, MonoArray* arguments, BitStreamSerializer* writer, const NetworkView& view)
{
    const char* methodName = mono_method_get_name(method);
    const std::vector<MonoType*> parameters = Parameters(method);
    const size_t supplied = arguments != nullptr ? mono_array_length(arguments) : 0;
    const ValueClasses classes = Classes();
    if (parameters.size() != supplied && parameters.size() != supplied + 1)
    {
        Report(view, FormatString("Sending RPC '%s' failed because the number of supplied parameters doesn't match "
                                  "the rpc declaration. Expected %d but got %d parameters.",
                                  methodName, static_cast<int>(parameters.size()), static_cast<int>(supplied)));
        return false;
    }
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        MonoClass* declaredClass = mono_class_from_mono_type(parameters[i]);
        if (i == supplied)
        {
            if (declaredClass == classes.messageInfo)
                return true;
            Report(view, FormatString("Sending RPC '%s' failed because the number of supplied parameters doesn't match "
                                      "the RPC declaration. Expected %d but got %d parameters.",
                                      methodName, static_cast<int>(parameters.size()), static_cast<int>(supplied)));
            return false;
        }
        MonoObject* argument = mono_array_get(arguments, MonoObject*, i);
        if (argument == nullptr)
        {
            Report(view, FormatString("Sending RPC failed because '%s' parameter %d was null", methodName,
                                      static_cast<int>(i)));
            return false;
        }
        MonoClass* argumentClass = mono_object_get_class(argument);
        MonoType* argumentType = mono_class_get_type(argumentClass);
        const int kind = mono_type_get_type(parameters[i]);
        const auto mismatch = [&] {
            Report(view, FormatString("Sending RPC failed because '%s' parameter %d didn't match the RPC declaration. "
                                      "Expected '%s' but got '%s'",
                                      methodName, static_cast<int>(i), TypeName(parameters[i]).c_str(),
                                      TypeName(argumentType).c_str()));
            return false;
        };
        const auto unsupported = [&] {
            Report(view, FormatString("Sending RPC failed because '%s' parameter %d (%s) is not supported.", methodName,
                                      static_cast<int>(i), TypeName(parameters[i]).c_str()));
            return false;
        };
        if (kind != mono_type_get_type(argumentType))
            return mismatch();
        void* value = kind == MONO_TYPE_STRING || kind == MONO_TYPE_SZARRAY ? nullptr : mono_object_unbox(argument);
        switch (kind)
        {
        case MONO_TYPE_BOOLEAN:
            if (writer != nullptr)
            {
                bool flag = *static_cast<MonoBoolean*>(value) != 0;
                writer->Serialize(flag);
            }
            break;
        case MONO_TYPE_I4:
            if (writer != nullptr)
                writer->Serialize(*static_cast<int*>(value));
            break;
        case MONO_TYPE_R4:
            if (writer != nullptr)
                writer->Serialize(*static_cast<float*>(value), 0.0f);
            break;
        case MONO_TYPE_STRING:
        {
            std::string text = ScriptingStringToCpp(reinterpret_cast<MonoString*>(argument));
            // Sent cut short it would arrive as another string.
            if (text.size() > kMaxRPCStringBytes)
            {
                Report(view, "Strings sent via RPC calls may not be larger than 4096 UTF8 characters");
                return false;
            }
            if (writer != nullptr)
                writer->Serialize(text);
            break;
        }
        case MONO_TYPE_VALUETYPE:
            if (declaredClass != argumentClass)
                return mismatch();
            if (declaredClass == classes.player)
            {
                if (writer != nullptr)
                    writer->Serialize(*static_cast<int*>(value));
            }
            else if (declaredClass == classes.viewID)
            {
                NetworkViewID viewID;
                std::memcpy(&viewID, value, sizeof(viewID));
                if (writer != nullptr)
                    writer->Serialize(viewID);
            }
            else if (declaredClass == classes.vector3)
            {
                if (writer != nullptr)
                    writer->Serialize(*static_cast<Vector3f*>(value), 0.0f);
            }
            else if (declaredClass == classes.quaternion)
            {
                if (writer != nullptr)
                    writer->Serialize(*static_cast<Quaternionf*>(value), 0.0f);
            }
            else
                return unsupported();
            break;
        case MONO_TYPE_SZARRAY:
        {
            // Only bytes: any other element type would arrive as bytes in its place.
            MonoArray* array = reinterpret_cast<MonoArray*>(argument);
            if (mono_class_get_element_class(argumentClass) != mono_get_byte_class() ||
                mono_class_get_element_class(declaredClass) != mono_get_byte_class())
                return unsupported();
            if (writer != nullptr)
            {
                int count = static_cast<int>(mono_array_length(array));
                writer->Serialize(count);
                writer->Serialize(mono_array_addr(array, char, 0), count);
            }
            break;
        }
        default:
            return unsupported();
        }
    }
    if (writer != nullptr && !writer->WriteOk())
    {
        Report(view, FormatString("Sending RPC '%s' failed because a view ID argument cannot be encoded.", methodName));
        return false;
    }
    return true;
}

int PlayerIDOf(const NetKit::SystemAddress& sender)
{
    const NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetPlayerIDOf(sender) : kNoPlayerID;
}

// One slot of argument storage per declared parameter.
union ArgumentValue
{
    MonoBoolean flag;
    int32_t integer;
    float real;
    uint32_t viewID[3];
    float vector[4];
    ScriptMessageInfo info;
};

// Managed arguments made for a call, held pinned until it returns: the
// argument list lives on the native heap, where the collector neither sees
// them nor updates them when it moves objects.
class PinnedArguments
{
public:
    PinnedArguments() = default;
    PinnedArguments(const PinnedArguments&) = delete;
    PinnedArguments& operator=(const PinnedArguments&) = delete;
    ~PinnedArguments()
    {
        for (uint32_t handle : m_Handles)
            mono_gchandle_free(handle);
    }

    void* Hold(void* object)
    {
        if (object != nullptr)
            m_Handles.push_back(mono_gchandle_new(static_cast<MonoObject*>(object), true));
        return object;
    }

private:
    std::vector<uint32_t> m_Handles;
};

// Reads the arguments in the method's declared types; with call, reports a
// mismatch or runs the method. False when they do not unpack.
bool Invoke(MonoBehaviour& script, MonoMethod* method, NetKit::BitStream& stream, int sender,
            const NetworkViewID& viewID, double timestamp, const NetworkView& view, bool call)
{
    const std::vector<MonoType*> parameters = Parameters(method);
    const ValueClasses classes = Classes();
    std::vector<ArgumentValue> values(parameters.size());
    std::vector<void*> arguments(parameters.size() + 1, nullptr);
    PinnedArguments pinned;
    BitStreamSerializer reader(stream, true);
    bool supported = true;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        ArgumentValue& value = values[i];
        arguments[i] = &value;
        MonoClass* declaredClass = mono_class_from_mono_type(parameters[i]);
        switch (mono_type_get_type(parameters[i]))
        {
        case MONO_TYPE_BOOLEAN:
        {
            bool flag = false;
            reader.Serialize(flag);
            value.flag = flag ? 1 : 0;
            break;
        }
        case MONO_TYPE_I4:
            reader.Serialize(value.integer);
            break;
        case MONO_TYPE_R4:
            reader.Serialize(value.real, 0.0f);
            break;
        case MONO_TYPE_STRING:
        {
            std::string text;
            reader.Serialize(text);
            arguments[i] = pinned.Hold(StdStringToScripting(text));
            break;
        }
        case MONO_TYPE_VALUETYPE:
            if (declaredClass == classes.player)
                reader.Serialize(value.integer);
            else if (declaredClass == classes.viewID)
            {
                NetworkViewID read;
                reader.Serialize(read);
                std::memcpy(value.viewID, &read, sizeof(read));
            }
            else if (declaredClass == classes.vector3)
            {
                Vector3f read(0, 0, 0);
                reader.Serialize(read, 0.0f);
                std::memcpy(value.vector, &read, sizeof(read));
            }
            else if (declaredClass == classes.quaternion)
            {
                Quaternionf read(0, 0, 0, 1);
                reader.Serialize(read, 0.0f);
                std::memcpy(value.vector, &read, sizeof(read));
            }
            else if (declaredClass == classes.messageInfo)
                value.info = MakeMessageInfo(timestamp, sender, viewID);
            else
                supported = false;
            break;
        case MONO_TYPE_SZARRAY:
        {
            int count = 0;
            reader.Serialize(count);
            // The count is checked against the bytes present before the array is made.
            if (mono_class_get_element_class(declaredClass) != mono_get_byte_class() || count < 0 ||
                static_cast<size_t>(count) > stream.GetNumberOfUnreadBits() / 8 || !reader.ReadOk())
            {
                supported = false;
                break;
            }
            MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), static_cast<uintptr_t>(count));
            pinned.Hold(array);
            reader.Serialize(mono_array_addr(array, char, 0), count);
            arguments[i] = array;
            break;
        }
        default:
            supported = false;
            break;
        }
    }
    // The arguments fill the call's bytes: a whole byte left over is not what the method was sent.
    const bool whole = stream.GetNumberOfUnreadBits() < 8;
    if (!reader.ReadOk() || !supported || !whole)
    {
        if (call)
            Report(view, FormatString("Failed to invoke arriving RPC method because the parameters didn't match the "
                                  "function declaration. '%s' of '%s'.",
                                  mono_method_get_name(method), script.GetScriptClassName().c_str()));
        return false;
    }
    if (!call)
        return true;
    MonoObject* exception = nullptr;
    MonoObject* returned = mono_runtime_invoke(method, script.GetInstance(), arguments.data(), &exception);
    if (exception != nullptr)
    {
        LogException(exception, script.GetInstanceID(), "");
        return false;
    }
    if (returned != nullptr)
        script.HandleCoroutineReturnValue(method, returned);
    return true;
}

// Visits the RPC method of that name on each script of the game object in
// order until visit answers false. Returns false when a lookup failed (and
// was reported), else whether any script had the method.
template<class Visit>
bool ForEachRPCMethod(Zorvo::GameObject& gameObject, const std::string& name, const NetworkView& view, bool& found,
                      Visit visit, bool quiet = false)
{
    found = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != kMonoBehaviourClassID)
            continue;
        MonoBehaviour& script = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i));
        MonoMethod* method = nullptr;
        const Lookup lookup = FindRPCMethod(script, name, method, view, quiet);
        if (lookup == Lookup::kFailure)
            return false;
        if (lookup == Lookup::kNotThere)
            continue;
        const bool first = !found;
        found = true;
        if (!visit(script, method, first))
            return true;
    }
    return true;
}
} // namespace

bool PackRPCArguments(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream,
                      MonoArray* arguments, NetworkView& view)
{
    BitStreamSerializer writer(stream, false);
    bool checked = true;
    bool found = false;
    const auto check = [&](MonoBehaviour&, MonoMethod* method, bool first) {
        checked = CheckArguments(method, arguments, first ? &writer : nullptr, view);
        return checked;
    };
    const bool looked = ForEachRPCMethod(gameObject, name, view, found, check);
    if (!looked || !checked)
        return false;
    if (!found)
        Report(view, FormatString("RPC call failed because the function '%s' does not exist in the any script "
                                  "attached to'%s'",
                                  name.c_str(), gameObject.GetName().c_str()));
    return found;
}

void UnpackAndInvokeRPC(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream,
                        const NetKit::SystemAddress& sender, const NetworkViewID& viewID, double timestamp,
                        NetworkView& view)
{
    UnpackAndInvokeRPC(gameObject, name, stream, PlayerIDOf(sender), viewID, timestamp, view);
}

void UnpackAndInvokeRPC(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream, int sender,
                        const NetworkViewID& viewID, double timestamp, NetworkView& view)
{
    const size_t start = stream.GetReadOffset();
    bool found = false;
    const auto invoke = [&](MonoBehaviour& script, MonoMethod* method, bool) {
        // A script whose method does not take the arguments leaves them to the next one.
        stream.SetReadOffset(start);
        return !Invoke(script, method, stream, sender, viewID, timestamp, view, true);
    };
    const bool looked = ForEachRPCMethod(gameObject, name, view, found, invoke);
    if (looked && !found)
        Report(view,
               FormatString("RPC call failed because the function '%s' does not exist in any script attached to'%s'",
                            name.c_str(), gameObject.GetName().c_str()));
}

bool RPCArgumentsUnpack(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream,
                        NetworkView& view)
{
    const size_t start = stream.GetReadOffset();
    bool found = false;
    bool unpacked = false;
    const auto check = [&](MonoBehaviour& script, MonoMethod* method, bool) {
        stream.SetReadOffset(start);
        unpacked = Invoke(script, method, stream, kNoPlayerID, NetworkViewID(), 0.0, view, false);
        return !unpacked;
    };
    const bool looked = ForEachRPCMethod(gameObject, name, view, found, check, true);
    stream.SetReadOffset(start);
    return unpacked || !looked || !found;
}

ScriptMessageInfo MakeMessageInfo(double timestamp, int sender, const NetworkViewID& viewID)
{
    ScriptMessageInfo info;
    info.timestamp = timestamp;
    info.sender = sender;
    std::memcpy(info.viewID, &viewID, sizeof(info.viewID));
    return info;
}

void InvokeWithMessageInfo(MonoBehaviour& script, const char* name, const NetKit::SystemAddress& sender,
                           const NetworkViewID& viewID, double timestamp)
{
    MonoMethod* method = script.FindMethodByName(name);
    if (method == nullptr)
        return;
    const std::vector<MonoType*> parameters = Parameters(method);
    ScriptMessageInfo info = MakeMessageInfo(timestamp, PlayerIDOf(sender), viewID);
    void* arguments[] = {&info, nullptr};
    if (parameters.size() > 1 || (parameters.size() == 1 && mono_class_from_mono_type(parameters[0]) !=
                                                                  Classes().messageInfo))
    {
        ErrorStringObject(FormatString("Script error: %s can take only an optional NetworkMessageInfo.", name),
                          script.GetInstanceID());
        return;
    }
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, script.GetInstance(), parameters.empty() ? nullptr : arguments, &exception);
    if (exception != nullptr)
        LogException(exception, script.GetInstanceID(), "");
}
