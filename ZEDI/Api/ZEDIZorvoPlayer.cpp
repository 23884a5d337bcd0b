#include "ZEDI/Api/ZEDIZorvoPlayer.h"

#include "ZEDI/Api/ZEDILibrary.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int32_t kExtensionVersionMajor = 1;
constexpr int32_t kExtensionVersionMinor = 5;
constexpr int32_t kExtensionVersionChange = 10;

ZEDIZorvoPlayer* s_Player = nullptr;
ZEDI::PlatformiOS* s_Platform = nullptr;
int32_t s_InitErrorCode = 0;
int32_t s_RendererDirty = 0;
}

namespace ZEDI
{
void PlatformiOS::print(const char* format, va_list arguments)
{
    std::vprintf(format, arguments);
    std::printf("\n");
}

int32_t InitFlagsForOrientationName(const char* orientationName, int32_t glesVersion)
{
    const int32_t api = glesVersion == 11 ? kInitFlagGLES11 : kInitFlagGLES20;
    struct NamedFlags
    {
        const char* name;
        int32_t rotation;
    };
    static constexpr NamedFlags kNamedFlags[] = {
        {"UIInterfaceOrientationPortrait", kInitFlagRotatePortrait},
        {"UIInterfaceOrientationLandscapeLeft", kInitFlagRotateLandscapeLeft},
        {"UIInterfaceOrientationPortraitUpsideDown", kInitFlagRotatePortraitUpsideDown},
    };
    if (orientationName != nullptr)
        for (const NamedFlags& entry : kNamedFlags)
            if (std::strcmp(orientationName, entry.name) == 0)
                return api | entry.rotation;
    return api;
}

int32_t RotationFlagsForOrientation(int32_t orientation)
{
    static constexpr int32_t kRotations[] = {kInitFlagRotatePortrait, kInitFlagRotatePortraitUpsideDown, 0,
                                             kInitFlagRotateLandscapeLeft};
    return orientation >= 1 && orientation <= 4 ? kRotations[orientation - 1] : -1;
}
}

ZEDIZorvoPlayer* ZEDIZorvoPlayer::getInstance()
{
    if (s_Player == nullptr)
        s_Player = new ZEDIZorvoPlayer();
    return s_Player;
}

void ZEDIZorvoPlayer::destroyInstance()
{
    delete s_Player;
    s_Player = nullptr;
}

bool ZEDIZorvoPlayer::hasInstance()
{
    return s_Player != nullptr;
}

ZEDIZorvoPlayer::~ZEDIZorvoPlayer()
{
    ZEDI::deinit();
    DestroyPlatform();
}

int32_t ZEDIZorvoPlayer::init(const char* orientationName, int32_t glesVersion)
{
    SetPlatform(new ZEDI::PlatformiOS());
    ZEDI::setInitParameters(ZEDI::InitFlagsForOrientationName(orientationName, glesVersion));
    SetExtensionHints();
    PluginLog("ZEDI Extension version %d.%d.%d", kExtensionVersionMajor, kExtensionVersionMinor,
              kExtensionVersionChange);
    int32_t result = 0;
    do
        result = ZEDI::init();
    while (static_cast<uint32_t>(result) < static_cast<uint32_t>(ZEDI::kInitDone));
    if (result != ZEDI::kInitDone)
        StoreInitErrorCode(result);
    return result;
}

void ZEDIZorvoPlayer::setOrientation(int32_t orientation)
{
    MarkRendererDirty();
    if (s_Platform != nullptr)
        s_Platform->setSurfaceOrientation(orientation);
    const int32_t rotation = ZEDI::RotationFlagsForOrientation(orientation);
    if (rotation >= 0)
        ZEDI::setRotationFlags(rotation);
}

void ZEDIZorvoPlayer::setSurfaceSize(int32_t width, int32_t height)
{
    ZEDI::onSurfaceCreated();
    ZEDI::onSurfaceChanged(width, height);
}

void ZEDIZorvoPlayer::pause(bool paused)
{
    if (paused)
        ZEDI::onPause();
    else
        ZEDI::onResume();
}

void PluginLog(const char* format, ...)
{
    if (s_Platform == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    s_Platform->print(format, arguments);
    va_end(arguments);
}

void PluginTrace(const char*)
{
}

void SetPlatform(ZEDI::PlatformiOS* platform)
{
    // A second start-up replaces the first platform object.
    delete s_Platform;
    s_Platform = platform;
}

ZEDI::Platform* GetPlatform()
{
    return s_Platform;
}

void DestroyPlatform()
{
    delete s_Platform;
    s_Platform = nullptr;
}

void StoreInitErrorCode(int32_t code)
{
    s_InitErrorCode = code;
}

void MarkRendererDirty()
{
    s_RendererDirty = 1;
}

void SetExtensionHints()
{
    ZEDI::setHint(ZEDI::kHintPlayerType, ZEDI::kPlayerTypeGuard);
    ZEDI::setHint(ZEDI::kHintWrapperType, ZEDI::kWrapperTypeGuard);
    ZEDI::setHint(ZEDI::kHintExtensionVersion,
                  static_cast<int32_t>(ZEDI::EncodeVersion(kExtensionVersionMajor, kExtensionVersionMinor,
                                                           kExtensionVersionChange)));
}

int32_t StoredInitErrorCode()
{
    return s_InitErrorCode;
}

int32_t TakeRendererDirty()
{
    const int32_t dirty = s_RendererDirty;
    s_RendererDirty = 0;
    return dirty;
}

int32_t PlatformSurfaceOrientation()
{
    return s_Platform != nullptr ? s_Platform->getSurfaceOrientation() : 0;
}
