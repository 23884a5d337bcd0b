#include "ZEDI/Host/KitPlatformStartup.h"

#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Kernels/StageTimers.h"
#include "ZEDI/Platform/KitDebugLog.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitFile.h"
#include "ZEDI/Platform/KitGlFramebufferBinding.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Host/KitRendering.h"

int KitPlatformStart()
{
    const int result = KitPlatformInit();
    if (result != 0) {
        KitSetError(kKitErrorFailed);
        return result;
    }
    if (KitRenderingExtCreate() != 0) {
        KitSetError(kKitErrorOutOfRange);
        KitSetError(kKitErrorFailed);
        return -1;
    }
    return 0;
}

int KitPlatformInit()
{
    const KitRenderingApi none = {0, kKitRenderingApiNone};
    KitSetRenderingApi(&none);
    using Step = int (*)();
    const Step steps[] = {
        &KitCameraModuleCreate, &KitErrorInit, &KitCreateCacheFolder, &KitLogInit,
        [] { return static_cast<int>(ZEDI::Kit::StageTimersCreate()); }, &KitGlSetFramebufferBindingQuery,
    };
    for (Step step : steps) {
        if (step() != 0) {
            KitSetError(kKitErrorOutOfRange);
            return -1;
        }
    }
    return 0;
}

int KitPlatformShutdown()
{
    KitRenderingExtDestroy();
    KitCameraModuleDestroy();
    return 0;
}
