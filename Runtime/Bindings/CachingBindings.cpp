#include "Runtime/Bindings/CachingBindings.h"

#include <mono/metadata/appdomain.h>

#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
// The managed CacheIndex, field for field.
struct ManagedCacheIndex
{
    MonoString* name;
    int32_t bytesUsed;
    int32_t expires;
};
} // namespace

MonoBoolean Caching_Get_Enabled()
{
    return GetCachingManager().GetEnabled();
}

void Caching_Set_Enabled(MonoBoolean enabled)
{
    GetCachingManager().SetEnabled(enabled != 0);
}

MonoBoolean Caching_Get_Ready()
{
    return GetCachingManager().IsReady();
}

int Caching_Get_ExpirationDelay()
{
    return static_cast<int>(GetCachingManager().GetExpirationDelay());
}

void Caching_Set_ExpirationDelay(int seconds)
{
    GetCachingManager().SetExpirationDelay(seconds);
}

int64_t Caching_Get_SpaceUsed()
{
    return GetCachingManager().GetSpaceUsed();
}

int64_t Caching_Get_SpaceFree()
{
    return GetCachingManager().GetSpaceFree();
}

int64_t Caching_Get_MaximumAvailableDiskSpace()
{
    return GetCachingManager().GetMaximumDiskSpace();
}

void Caching_Set_MaximumAvailableDiskSpace(int64_t bytes)
{
    GetCachingManager().SetMaximumDiskSpace(bytes);
}

MonoBoolean Caching_CleanCache()
{
    return GetCachingManager().CleanCache();
}

MonoBoolean Caching_CleanNamedCache(MonoString* name)
{
    return GetCachingManager().CleanNamedCache(ScriptingStringToCppReturn(name));
}

MonoArray* Caching_Get_Index()
{
    const auto& records = GetCachingManager().GetCacheIndex();
    MonoClass* indexClass = GetMonoManager().GetCommonClasses().GetClass(kCommonCacheIndex);
    MonoArray* array = mono_array_new(mono_domain_get(), indexClass, records.size());
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < records.size(); ++i)
    {
        ManagedCacheIndex entry{StdStringToScripting(records[i]->GetName()),
                                static_cast<int32_t>(records[i]->GetBytesUsed()),
                                static_cast<int32_t>(records[i]->GetExpirationTime())};
        mono_array_set(array, ManagedCacheIndex, i, entry);
    }
    return array;
}

MonoBoolean Caching_IsVersionCached(MonoString* url, int version)
{
    return GetCachingManager().IsVersionCached(ScriptingStringToCppReturn(url), version);
}

MonoBoolean Caching_MarkAsUsed(MonoString* url, int version)
{
    return GetCachingManager().MarkAsUsed(ScriptingStringToCppReturn(url), version);
}

void Caching_SetNoBackupFlag(MonoString* url, int version)
{
    GetCachingManager().SetNoBackupFlag(ScriptingStringToCppReturn(url), version);
}

void Caching_ResetNoBackupFlag(MonoString* url, int version)
{
    GetCachingManager().ResetNoBackupFlag(ScriptingStringToCppReturn(url), version);
}

MonoBoolean Caching_DeleteFromCache(MonoString*)
{
    return false;
}

int Caching_GetVersionFromCache(MonoString*)
{
    return -1;
}
