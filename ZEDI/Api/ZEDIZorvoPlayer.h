#pragma once

// The engine plug-in's player object, through which the application shell
// starts, pauses, resumes, re-orients and stops the AR library, and the
// platform object that answers the surface orientation and prints the
// plug-in's log lines. One player per process. Main thread only.
//
// The library's own life cycle is not part of this folder yet: the player
// keeps what it hands the library (start-up flags, rotation, pause, surface
// size) in LibraryRequests, which the library's start-up will read.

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

// Start-up flags: 2 renders with OpenGL ES 2.0; rotation 4 portrait,
// 8 landscape left, 16 portrait upside down, none landscape right.
constexpr int32_t kInitFlagGLES20 = 2;
int32_t InitFlagsForOrientationName(const char* orientationName);
// The library's rotation for an interface orientation 1..4; -1 for other codes.
int32_t RotationFlagsForOrientation(int32_t orientation);

struct LibraryRequests
{
    int32_t initFlags = 0;
    int32_t rotationFlags = -1;
    bool paused = false;
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
};
const LibraryRequests& GetLibraryRequests();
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

    virtual ~ZEDIZorvoPlayer();

    // Makes the platform object and hands the start-up flags for the
    // Info.plist orientation (may be null) to the library; 100 (started).
    int32_t init(const char* orientationName);
    void setOrientation(int32_t orientation);
    void setSurfaceSize(int32_t width, int32_t height);
    void pause(bool paused);

private:
    ZEDIZorvoPlayer() = default;
};

// Plug-in state read by the exported functions.
void PluginLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
ZEDI::Platform* GetPlatform();
// Answers the renderer-dirty flag and lowers it.
int32_t isRendererDirty();
int32_t getSurfaceOrientation();
