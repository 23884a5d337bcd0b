#pragma once

// Native bodies of the ZorvoEngine.Caching internal calls: the asset-bundle
// cache's limits, contents and clean-up, through the caching manager.

#include <mono/metadata/object.h>

MonoBoolean Caching_Get_Enabled();
void Caching_Set_Enabled(MonoBoolean enabled);
MonoBoolean Caching_Get_Ready();
int Caching_Get_ExpirationDelay();
void Caching_Set_ExpirationDelay(int seconds);
int64_t Caching_Get_SpaceUsed();
int64_t Caching_Get_SpaceFree();
int64_t Caching_Get_MaximumAvailableDiskSpace();
void Caching_Set_MaximumAvailableDiskSpace(int64_t bytes);
MonoBoolean Caching_CleanCache();
MonoBoolean Caching_CleanNamedCache(MonoString* name);
// One CacheIndex per cache folder, in index order.
MonoArray* Caching_Get_Index();
MonoBoolean Caching_IsVersionCached(MonoString* url, int version);
MonoBoolean Caching_MarkAsUsed(MonoString* url, int version);
void Caching_SetNoBackupFlag(MonoString* url, int version);
void Caching_ResetNoBackupFlag(MonoString* url, int version);
// Not offered on this platform: false and -1.
MonoBoolean Caching_DeleteFromCache(MonoString* url);
int Caching_GetVersionFromCache(MonoString* url);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_CACHING_CALLS(X) \
    X("ZorvoEngine.Caching::get_enabled", Caching_Get_Enabled) \
    X("ZorvoEngine.Caching::set_enabled", Caching_Set_Enabled) \
    X("ZorvoEngine.Caching::get_ready", Caching_Get_Ready) \
    X("ZorvoEngine.Caching::get_expirationDelay", Caching_Get_ExpirationDelay) \
    X("ZorvoEngine.Caching::set_expirationDelay", Caching_Set_ExpirationDelay) \
    X("ZorvoEngine.Caching::get_spaceUsed", Caching_Get_SpaceUsed) \
    X("ZorvoEngine.Caching::get_spaceOccupied", Caching_Get_SpaceUsed) \
    X("ZorvoEngine.Caching::get_spaceAvailable", Caching_Get_SpaceFree) \
    X("ZorvoEngine.Caching::get_spaceFree", Caching_Get_SpaceFree) \
    X("ZorvoEngine.Caching::get_maximumAvailableDiskSpace", Caching_Get_MaximumAvailableDiskSpace) \
    X("ZorvoEngine.Caching::set_maximumAvailableDiskSpace", Caching_Set_MaximumAvailableDiskSpace) \
    X("ZorvoEngine.Caching::CleanCache", Caching_CleanCache) \
    X("ZorvoEngine.Caching::CleanNamedCache", Caching_CleanNamedCache) \
    X("ZorvoEngine.Caching::get_index", Caching_Get_Index) \
    X("ZorvoEngine.Caching::IsVersionCached", Caching_IsVersionCached) \
    X("ZorvoEngine.Caching::MarkAsUsed", Caching_MarkAsUsed) \
    X("ZorvoEngine.Caching::SetNoBackupFlag", Caching_SetNoBackupFlag) \
    X("ZorvoEngine.Caching::ResetNoBackupFlag", Caching_ResetNoBackupFlag) \
    X("ZorvoEngine.Caching::DeleteFromCache", Caching_DeleteFromCache) \
    X("ZorvoEngine.Caching::GetVersionFromCache", Caching_GetVersionFromCache)
