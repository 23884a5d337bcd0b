#include "ZEDI/Api/PluginExports.h"

#include "ZEDI/Api/ZEDILibrary.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"

int32_t zediRequiresAlpha()
{
    PluginTrace(__func__);
    return ZEDI::requiresAlpha() ? 1 : 0;
}

int32_t zediSetHint(int32_t hint, int32_t value)
{
    PluginTrace(__func__);
    return ZEDI::setHint(static_cast<uint32_t>(hint), value) ? 1 : 0;
}

int32_t getInitErrorCode()
{
    PluginTrace(__func__);
    return StoredInitErrorCode();
}

int32_t isRendererDirty()
{
    PluginTrace(__func__);
    return TakeRendererDirty();
}

int32_t setZorvoVersionNative(int32_t major, int32_t minor, int32_t change)
{
    PluginTrace(__func__);
    PluginLog("Setting Zorvo version %d.%d.%d", major, minor, change);
    const uint32_t encoded = ZEDI::EncodeVersion(static_cast<uint32_t>(major), static_cast<uint32_t>(minor),
                                                 static_cast<uint32_t>(change));
    return ZEDI::setHint(ZEDI::kHintEngineVersion, static_cast<int32_t>(encoded)) ? 1 : 0;
}

int32_t getSurfaceOrientation()
{
    PluginTrace(__func__);
    return PlatformSurfaceOrientation();
}
