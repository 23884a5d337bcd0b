#pragma once

// Native bodies of the ZorvoEngine.Ping internal calls. The managed object's
// first field holds the ping record; after DestroyPing it holds nothing and
// every member answers as for a ping that never finished.

#include <mono/metadata/object.h>

void Ping_CtorString(MonoObject* self, MonoString* address);
void Ping_DestroyPing(MonoObject* self);
MonoBoolean Ping_Get_IsDone(MonoObject* self);
int Ping_Get_Time(MonoObject* self);
MonoString* Ping_Get_Ip(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PING_CALLS(X) \
    X("ZorvoEngine.Ping::.ctor", Ping_CtorString) \
    X("ZorvoEngine.Ping::DestroyPing", Ping_DestroyPing) \
    X("ZorvoEngine.Ping::get_isDone", Ping_Get_IsDone) \
    X("ZorvoEngine.Ping::get_time", Ping_Get_Time) \
    X("ZorvoEngine.Ping::get_ip", Ping_Get_Ip)
