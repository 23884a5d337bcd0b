#include "Runtime/Bindings/BitStreamBindings.h"

#include "Runtime/Network/BitStreamSerializer.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/object.h>

namespace
{
// The stream's serializer; raises NullReferenceException outside its callback.
BitStreamSerializer* Serializer(MonoObject* self)
{
    BitStreamSerializer* serializer =
        self != nullptr
            ? static_cast<BitStreamSerializer*>(reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer)
            : nullptr;
    if (serializer == nullptr)
        RaiseNullException();
    return serializer;
}
} // namespace

MonoBoolean BitStream_Get_IsReading(MonoObject* self)
{
    BitStreamSerializer* serializer = Serializer(self);
    return serializer != nullptr && serializer->IsReading();
}

MonoBoolean BitStream_Get_IsWriting(MonoObject* self)
{
    BitStreamSerializer* serializer = Serializer(self);
    return serializer != nullptr && serializer->IsWriting();
}

void BitStream_Serializeb(MonoObject* self, int* value)
{
    if (BitStreamSerializer* serializer = Serializer(self))
    {
        bool bit = *value != 0;
        serializer->Serialize(bit);
        *value = bit ? 1 : 0;
    }
}

void BitStream_Serializec(MonoObject* self, mono_unichar2* value)
{
    if (BitStreamSerializer* serializer = Serializer(self))
    {
        // Only the low byte travels; reading replaces only it.
        char low = static_cast<char>(*value & 0xFF);
        serializer->Serialize(low);
        *value = static_cast<mono_unichar2>((*value & 0xFF00) | static_cast<uint8_t>(low));
    }
}

void BitStream_Serializes(MonoObject* self, short* value)
{
    if (BitStreamSerializer* serializer = Serializer(self))
        serializer->Serialize(*value);
}

void BitStream_Serializei(MonoObject* self, int* value)
{
    if (BitStreamSerializer* serializer = Serializer(self))
        serializer->Serialize(*value);
}

void BitStream_Serializef(MonoObject* self, float* value, float maxDelta)
{
    if (BitStreamSerializer* serializer = Serializer(self))
        serializer->Serialize(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializeq(MonoObject* self, Quaternionf* value, float maxDelta)
{
    if (BitStreamSerializer* serializer = Serializer(self))
        serializer->Serialize(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializev(MonoObject* self, Vector3f* value, float maxDelta)
{
    if (BitStreamSerializer* serializer = Serializer(self))
        serializer->Serialize(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializen(MonoObject* self, NetworkViewID* value)
{
    if (BitStreamSerializer* serializer = Serializer(self))
        serializer->Serialize(*value);
}

void BitStream_Serialize(MonoObject* self, MonoString** value)
{
    BitStreamSerializer* serializer = Serializer(self);
    if (serializer == nullptr)
        return;
    std::string text = serializer->IsWriting() ? ScriptingStringToCpp(*value) : std::string();
    serializer->Serialize(text);
    if (serializer->IsReading())
        *value = StdStringToScripting(text);
}
