#pragma once

// FFmpeg's libraries, loaded when the first film opens rather than linked:
// linked, they brought some ninety libraries and 16 MB of resident memory
// into every run of the player, most of which play no film.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

// The entry points the decoder calls, each found in the library named first.
#define ZORVO_FFMPEG_FUNCTIONS(X)                                                                                     \
    X(avutil, av_dict_set)                                                                                            \
    X(avutil, av_dict_free)                                                                                           \
    X(avutil, av_strerror)                                                                                            \
    X(avutil, av_frame_alloc)                                                                                         \
    X(avutil, av_frame_free)                                                                                          \
    X(avcodec, av_packet_alloc)                                                                                       \
    X(avcodec, av_packet_free)                                                                                        \
    X(avcodec, av_packet_unref)                                                                                       \
    X(avcodec, avcodec_alloc_context3)                                                                                \
    X(avcodec, avcodec_free_context)                                                                                  \
    X(avcodec, avcodec_parameters_to_context)                                                                         \
    X(avcodec, avcodec_open2)                                                                                         \
    X(avcodec, avcodec_send_packet)                                                                                   \
    X(avcodec, avcodec_receive_frame)                                                                                 \
    X(avformat, avformat_open_input)                                                                                  \
    X(avformat, avformat_find_stream_info)                                                                            \
    X(avformat, av_find_best_stream)                                                                                  \
    X(avformat, av_read_frame)                                                                                        \
    X(avformat, avformat_close_input)                                                                                 \
    X(swscale, sws_getCachedContext)                                                                                  \
    X(swscale, sws_scale)                                                                                             \
    X(swscale, sws_freeContext)

struct FFmpegLibraries
{
#define ZORVO_DECLARE_FFMPEG_FUNCTION(library, name) decltype(&::name) name = nullptr;
    ZORVO_FFMPEG_FUNCTIONS(ZORVO_DECLARE_FFMPEG_FUNCTION)
#undef ZORVO_DECLARE_FFMPEG_FUNCTION

    // Loads the libraries on the first call, which may come from any thread;
    // null, on this and every later call, when one of them or of their entry
    // points is missing (the reason on standard error once).
    static const FFmpegLibraries* Get();
};
