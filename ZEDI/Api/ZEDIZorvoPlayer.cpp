#include "ZEDI/Api/ZEDIZorvoPlayer.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int32_t kInitSucceeded = 100;

ZEDIZorvoPlayer* s_Player = nullptr;
ZEDI::PlatformiOS* s_Platform = nullptr;
int32_t s_RendererDirty = 0;
ZEDI::LibraryRequests s_Requests;

void DestroyPlatform()
{
    delete s_Platform;
    s_Platform = nullptr;
}
}

namespace ZEDI
{
void PlatformiOS::print(const char* format, va_list arguments)
{
    std::vprintf(format, arguments);
    std::printf("\n");
}

int32_t InitFlagsForOrientationName(const char* orientationName)
{
    struct NamedFlags
    {
        const char* name;
        int32_t rotation;
    };
    static constexpr NamedFlags kNamedFlags[] = {
        {"UIInterfaceOrientationPortrait", 4},
        {"UIInterfaceOrientationLandscapeLeft", 8},
        {"UIInterfaceOrientationPortraitUpsideDown", 16},
    };
    if (orientationName != nullptr)
        for (const NamedFlags& entry : kNamedFlags)
            if (std::strcmp(orientationName, entry.name) == 0)
                return kInitFlagGLES20 | entry.rotation;
    return kInitFlagGLES20;
}

int32_t RotationFlagsForOrientation(int32_t orientation)
{
    static constexpr int32_t kRotations[] = {4, 16, 0, 8};
    return orientation >= 1 && orientation <= 4 ? kRotations[orientation - 1] : -1;
}

const LibraryRequests& GetLibraryRequests()
{
    return s_Requests;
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
    s_Requests = ZEDI::LibraryRequests();
    DestroyPlatform();
}

int32_t ZEDIZorvoPlayer::init(const char* orientationName)
{
    DestroyPlatform();
    s_Platform = new ZEDI::PlatformiOS();
    s_Requests.initFlags = ZEDI::InitFlagsForOrientationName(orientationName);
    PluginLog("ZEDI Extension version %d.%d.%d", 1, 5, 10);
    // The library reads the flags when it starts; handing them over cannot fail.
    return kInitSucceeded;
}

void ZEDIZorvoPlayer::setOrientation(int32_t orientation)
{
    s_RendererDirty = 1;
    if (s_Platform != nullptr)
        s_Platform->setSurfaceOrientation(orientation);
    const int32_t rotation = ZEDI::RotationFlagsForOrientation(orientation);
    if (rotation >= 0)
        s_Requests.rotationFlags = rotation;
}

void ZEDIZorvoPlayer::setSurfaceSize(int32_t width, int32_t height)
{
    s_Requests.surfaceWidth = width;
    s_Requests.surfaceHeight = height;
}

void ZEDIZorvoPlayer::pause(bool paused)
{
    s_Requests.paused = paused;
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

ZEDI::Platform* GetPlatform()
{
    return s_Platform;
}

int32_t isRendererDirty()
{
    const int32_t dirty = s_RendererDirty;
    s_RendererDirty = 0;
    return dirty;
}

int32_t getSurfaceOrientation()
{
    return s_Platform != nullptr ? s_Platform->getSurfaceOrientation() : 0;
}
