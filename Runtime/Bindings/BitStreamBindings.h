#pragma once

// Native bodies of the ZorvoEngine.BitStream internal calls: the serializer
// an OnSerializeNetworkView call holds. Outside that call the stream has no
// serializer and every member raises NullReferenceException.

#include <mono/metadata/object.h>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

MonoBoolean BitStream_Get_IsReading(MonoObject* self);
MonoBoolean BitStream_Get_IsWriting(MonoObject* self);
void BitStream_Serializeb(MonoObject* self, int* value);
void BitStream_Serializec(MonoObject* self, mono_unichar2* value);
void BitStream_Serializes(MonoObject* self, short* value);
void BitStream_Serializei(MonoObject* self, int* value);
void BitStream_Serializef(MonoObject* self, float* value, float maxDelta);
void BitStream_INTERNAL_CALL_Serializeq(MonoObject* self, Quaternionf* value, float maxDelta);
void BitStream_INTERNAL_CALL_Serializev(MonoObject* self, Vector3f* value, float maxDelta);
void BitStream_INTERNAL_CALL_Serializen(MonoObject* self, NetworkViewID* value);
void BitStream_Serialize(MonoObject* self, MonoString** value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_BITSTREAM_CALLS(X) \
    X("ZorvoEngine.BitStream::get_isReading", BitStream_Get_IsReading) \
    X("ZorvoEngine.BitStream::get_isWriting", BitStream_Get_IsWriting) \
    X("ZorvoEngine.BitStream::Serializeb", BitStream_Serializeb) \
    X("ZorvoEngine.BitStream::Serializec", BitStream_Serializec) \
    X("ZorvoEngine.BitStream::Serializes", BitStream_Serializes) \
    X("ZorvoEngine.BitStream::Serializei", BitStream_Serializei) \
    X("ZorvoEngine.BitStream::Serializef", BitStream_Serializef) \
    X("ZorvoEngine.BitStream::INTERNAL_CALL_Serializeq", BitStream_INTERNAL_CALL_Serializeq) \
    X("ZorvoEngine.BitStream::INTERNAL_CALL_Serializev", BitStream_INTERNAL_CALL_Serializev) \
    X("ZorvoEngine.BitStream::INTERNAL_CALL_Serializen", BitStream_INTERNAL_CALL_Serializen) \
    X("ZorvoEngine.BitStream::Serialize", BitStream_Serialize)
