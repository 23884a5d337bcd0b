#include "Platform/Media/FFmpegLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace
{
// The names the build's headers were made for, as the linker would have chosen them.
#define ZORVO_FFMPEG_SONAME(name, major) "lib" #name ".so." AV_STRINGIFY(major)
const char* const kAvutil = ZORVO_FFMPEG_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR);
const char* const kAvcodec = ZORVO_FFMPEG_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR);
const char* const kAvformat = ZORVO_FFMPEG_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR);
const char* const kSwscale = ZORVO_FFMPEG_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR);
#undef ZORVO_FFMPEG_SONAME

bool Load(FFmpegLibraries& libraries)
{
    // Kept open for the rest of the run: films may play again.
    void* const handles[] = {dlopen(kAvutil, RTLD_NOW | RTLD_LOCAL), dlopen(kAvcodec, RTLD_NOW | RTLD_LOCAL),
                             dlopen(kAvformat, RTLD_NOW | RTLD_LOCAL), dlopen(kSwscale, RTLD_NOW | RTLD_LOCAL)};
    const char* const names[] = {kAvutil, kAvcodec, kAvformat, kSwscale};
    for (size_t i = 0; i < 4; ++i)
        if (handles[i] == nullptr)
        {
            std::fprintf(stderr, "Movies: cannot load %s: %s\n", names[i], dlerror());
            return false;
        }
    void* const avutil = handles[0];
    void* const avcodec = handles[1];
    void* const avformat = handles[2];
    void* const swscale = handles[3];
    bool found = true;
#define ZORVO_LOAD_FFMPEG_FUNCTION(library, name)                                                                     \
    libraries.name = reinterpret_cast<decltype(libraries.name)>(dlsym(library, #name));                               \
    if (libraries.name == nullptr)                                                                                    \
    {                                                                                                                 \
        std::fprintf(stderr, "Movies: FFmpeg has no %s\n", #name);                                                    \
        found = false;                                                                                                \
    }
    ZORVO_FFMPEG_FUNCTIONS(ZORVO_LOAD_FFMPEG_FUNCTION)
#undef ZORVO_LOAD_FFMPEG_FUNCTION
    return found;
}
} // namespace

const FFmpegLibraries* FFmpegLibraries::Get()
{
    static FFmpegLibraries libraries;
    static const bool loaded = Load(libraries);
    return loaded ? &libraries : nullptr;
}
