#include "Runtime/Bindings/PingBindings.h"

#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void*& RecordField(MonoObject* self)
{
    return reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer;
}

PingTime* Record(MonoObject* self)
{
    return self != nullptr ? static_cast<PingTime*>(RecordField(self)) : nullptr;
}
} // namespace

void Ping_CtorString(MonoObject* self, MonoString* address)
{
    PingTime* ping = new PingTime(ScriptingStringToCpp(address));
    RecordField(self) = ping;
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->StartPing(*ping);
    else
        ErrorString("Ping failed: the project has no network manager.");
}

void Ping_DestroyPing(MonoObject* self)
{
    if (PingTime* ping = Record(self))
    {
        RecordField(self) = nullptr;
        ping->Release();
    }
}

MonoBoolean Ping_Get_IsDone(MonoObject* self)
{
    PingTime* ping = Record(self);
    return ping != nullptr && ping->GetIsDone();
}

int Ping_Get_Time(MonoObject* self)
{
    PingTime* ping = Record(self);
    return ping != nullptr ? ping->GetTime() : -1;
}

MonoString* Ping_Get_Ip(MonoObject* self)
{
    PingTime* ping = Record(self);
    return CppStringToScripting(ping != nullptr ? ping->GetAddress().c_str() : "");
}
