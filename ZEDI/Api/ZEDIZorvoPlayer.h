#pragma once

// The engine plug-in's player object, through which the application shell
// starts, pauses, resumes, re-orients and stops the AR library, and the
// platform object that answers the surface orientation and prints the
// plug-in's log lines. One player per process. Main thread only.

#include <cstdarg>
#include <cstdint>

namespace ZEDI
{
class Platform
{
public:
    virtual void print(const char* format, va_list arguments) = 0;
    virtual int32_t getSurfaceOrientation() = 0;

protected:
    ~Platform() = default;
};

// Prints each line to standard output followed by a newline.
class PlatformiOS final : public Platform
{
public:
    void print(const char* format, va_list arguments) override;
    int32_t getSurfaceOrientation() override { return m_SurfaceOrientation; }
    void setSurfaceOrientation(int32_t orientation) { m_SurfaceOrientation = orientation; }

private:
    int32_t m_SurfaceOrientation = 0;
};

// The start-up flags for the Info.plist orientation name (may be null) and
// the OpenGL ES version (11 or 20) of the context the shell will make.
int32_t InitFlagsForOrientationName(const char* orientationName, int32_t glesVersion);
// The library's rotation for an interface orientation 1..4; -1 for other codes.
int32_t RotationFlagsForOrientation(int32_t orientation);
}

class ZEDIZorvoPlayer
{
public:
    // The single player, created on first call.
    static ZEDIZorvoPlayer* getInstance();
    // Deletes the player when one exists and clears the singleton.
    static void destroyInstance();
    // True while a player exists (termination destroys only an existing one).
    static bool hasInstance();

    // Shuts the library down and removes the platform object.
    virtual ~ZEDIZorvoPlayer();

    // Makes the platform object, declares the plug-in to the library and
    // starts it for the OpenGL ES version (11 or 20) the shell will use; it
    // runs before the shell makes its context. The start-up's final result
    // (100 when started).
    int32_t init(const char* orientationName, int32_t glesVersion);
    void setOrientation(int32_t orientation);
    void setSurfaceSize(int32_t width, int32_t height);
    void pause(bool paused);

private:
    ZEDIZorvoPlayer() = default;
};

// Plug-in state read by the exported functions.
void PluginLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Every export passes its name here first; prints nothing.
void PluginTrace(const char* name);
void SetPlatform(ZEDI::PlatformiOS* platform);
ZEDI::Platform* GetPlatform();
void DestroyPlatform();
void StoreInitErrorCode(int32_t code);
int32_t StoredInitErrorCode();
void MarkRendererDirty();
// Answers the renderer-dirty flag and lowers it.
int32_t TakeRendererDirty();
// The platform object's orientation; 0 without one.
int32_t PlatformSurfaceOrientation();
// The player-type, wrapper-type and extension-version hints.
void SetExtensionHints();
