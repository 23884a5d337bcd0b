// libFuzzer target: a film file as a bundle's Data/Raw folder holds it,
// opened through the decoder's probe (FFmpeg's demuxers pick the format) and
// its first pictures decoded onto a small canvas. The bytes reach the decoder
// as a file, as every film does: an in-memory file written anew per input.
//
// Not the fastest of targets: FFmpeg probes each input against every demuxer
// and reads stream information before the first picture.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Media/MovieDecoder.h"
#include "Platform/Media/MovieLayout.h"

extern "C" {
#include <libavutil/log.h>
}

namespace
{
int s_File = -1;
std::string s_Path;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    av_log_set_level(AV_LOG_QUIET);
    s_File = memfd_create("film", 0);
    s_Path = "/proc/self/fd/" + std::to_string(s_File);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (s_File < 0 || ftruncate(s_File, 0) != 0 || pwrite(s_File, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    MovieDecoder decoder;
    if (!decoder.Open(s_Path, false))
        return 0;
    constexpr int kCanvas = 32;
    std::vector<uint8_t> canvas(kCanvas * kCanvas * 4, 0);
    const MovieRect rect = MovieRectOnScreen(decoder.GetWidth(), decoder.GetHeight(), kCanvas, kCanvas, 1);
    double seconds = 0.0;
    int pictures = 0;
    while (pictures < 4 && decoder.DrawNextFrame(canvas, kCanvas, kCanvas, rect, &seconds))
        ++pictures;
    return 0;
}
