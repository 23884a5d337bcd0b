#include "ZEDI/Kernels/StartupState.h"

#include <cstdlib>

namespace ZEDI
{

namespace
{

KitMutexHandle* g_initMutex = nullptr;

void DestroyInitMutex()
{
    if (g_initMutex != nullptr)
        KitMutexDestroy(g_initMutex);
    g_initMutex = nullptr;
}

// Runs among the first static initialisers, before main and before any thread exists.
struct InitMutexCreation
{
    InitMutexCreation()
    {
        g_initMutex = KitMutexCreate();
        std::atexit(DestroyInitMutex);
    }
};

__attribute__((init_priority(101))) InitMutexCreation g_initMutexCreation;

} // namespace

KitMutexHandle* KitInitMutex()
{
    return g_initMutex;
}

} // namespace ZEDI
