#include "ZEDI/Kernels/StartupState.h"

#include <cstdlib>

namespace ZEDI::Kit
{

namespace
{

KitMutexHandle* g_initMutex = nullptr;
// Never deleted: exit handlers of other units may still look at them after
// their blocks went back.
KitArray<KitRefCounted*>* g_pendingReleaseList = nullptr;
KitArray<void*>* g_platformObjectList = nullptr;

void DestroyInitMutex()
{
    if (g_initMutex != nullptr)
        KitMutexDestroy(g_initMutex);
    g_initMutex = nullptr;
}

void FreePendingReleaseList()
{
    g_pendingReleaseList->FreeStorage();
}

void FreePlatformObjectList()
{
    g_platformObjectList->FreeStorage();
}

// Runs among the first static initialisers, before main and before any
// thread exists. Exit handlers run in the reverse order of registration.
struct StartupStateCreation
{
    StartupStateCreation()
    {
        g_initMutex = KitMutexCreate();
        std::atexit(DestroyInitMutex);
        g_pendingReleaseList = new KitArray<KitRefCounted*>();
        std::atexit(FreePendingReleaseList);
        g_platformObjectList = new KitArray<void*>();
        std::atexit(FreePlatformObjectList);
    }
};

__attribute__((init_priority(101))) StartupStateCreation g_startupStateCreation;

} // namespace

KitMutexHandle* KitInitMutex()
{
    return g_initMutex;
}

KitArray<KitRefCounted*>& KitPendingReleaseList()
{
    return *g_pendingReleaseList;
}

KitArray<void*>& KitPlatformObjectList()
{
    return *g_platformObjectList;
}

} // namespace ZEDI::Kit
