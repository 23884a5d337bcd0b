#include "Platform/Media/MovieDecoder.h"

#include <algorithm>
#include <cstring>

#include "Platform/Foundation/RedactedURL.h"
#include "Platform/Media/FFmpegLibraries.h"

struct MovieDecoder::State
{
    explicit State(const FFmpegLibraries& libraries) : av(libraries) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const FFmpegLibraries& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    bool drained = false;
    // The scaled picture before it is clipped onto the canvas.
    std::vector<uint8_t> scaled;

    ~State()
    {
        av.sws_freeContext(scaler);
        av.av_packet_free(&packet);
        av.av_frame_free(&frame);
        av.avcodec_free_context(&codec);
        av.avformat_close_input(&format);
    }
};

namespace
{
constexpr size_t kScaledAlignment = 64;

std::string ErrorText(const FFmpegLibraries& av, int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(error, text, sizeof(text));
    return text;
}
} // namespace

MovieDecoder::MovieDecoder() = default;
MovieDecoder::~MovieDecoder() = default;

bool MovieDecoder::Open(const std::string& location, bool isURL)
{
    m_State.reset();
    m_Error.clear();
    // A URL's query and user part may hold a token; messages name the rest.
    const std::string shown = isURL ? RedactedURL(location) : location;
    const FFmpegLibraries* libraries = FFmpegLibraries::Get();
    if (libraries == nullptr)
    {
        m_Error = "could not open " + shown + ": the film libraries are missing";
        return false;
    }
    m_State = std::make_unique<State>(*libraries);
    State& s = *m_State;
    const FFmpegLibraries& av = s.av;
    AVDictionary* options = nullptr;
    av.av_dict_set(&options, "protocol_whitelist", isURL ? "http,https,tcp,tls" : "file", 0);
    // The main thread waits for the film to open: a silent server must not hold it for ever.
    if (isURL)
        av.av_dict_set(&options, "rw_timeout", "10000000", 0);
    const std::string input = isURL ? location : "file:" + location;
    int result = av.avformat_open_input(&s.format, input.c_str(), nullptr, &options);
    av.av_dict_free(&options);
    if (result < 0)
    {
        m_Error = "could not open " + shown + ": " + ErrorText(s.av, result);
        m_State.reset();
        return false;
    }
    if ((result = av.avformat_find_stream_info(s.format, nullptr)) < 0)
    {
        m_Error = "could not read " + shown + ": " + ErrorText(s.av, result);
        m_State.reset();
        return false;
    }
    const AVCodec* codec = nullptr;
    s.stream = av.av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s.stream < 0 || codec == nullptr)
    {
        m_Error = shown + " has no video stream that can be decoded";
        m_State.reset();
        return false;
    }
    s.codec = av.avcodec_alloc_context3(codec);
    s.frame = av.av_frame_alloc();
    s.packet = av.av_packet_alloc();
    if (s.codec == nullptr || s.frame == nullptr || s.packet == nullptr ||
        av.avcodec_parameters_to_context(s.codec, s.format->streams[s.stream]->codecpar) < 0 ||
        (result = av.avcodec_open2(s.codec, codec, nullptr)) < 0 || s.codec->width <= 0 || s.codec->height <= 0)
    {
        m_Error = "could not start decoding " + shown;
        m_State.reset();
        return false;
    }
    return true;
}

int MovieDecoder::GetWidth() const
{
    return m_State ? m_State->codec->width : 0;
}

int MovieDecoder::GetHeight() const
{
    return m_State ? m_State->codec->height : 0;
}

// Feeds packets until the decoder gives a picture; false at the end or on an error.
bool MovieDecoder::ReceiveFrame()
{
    State& s = *m_State;
    const FFmpegLibraries& av = s.av;
    for (;;)
    {
        const int received = av.avcodec_receive_frame(s.codec, s.frame);
        if (received == 0)
            return true;
        if (received != AVERROR(EAGAIN))
        {
            if (received != AVERROR_EOF)
                m_Error = "decoding failed: " + ErrorText(s.av, received);
            return false;
        }
        if (s.drained)
            return false;
        const int read = av.av_read_frame(s.format, s.packet);
        if (read < 0)
        {
            // The end: the decoder gives back the pictures it still holds.
            s.drained = true;
            av.avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream)
        {
            const int sent = av.avcodec_send_packet(s.codec, s.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
            {
                av.av_packet_unref(s.packet);
                m_Error = "decoding failed: " + ErrorText(s.av, sent);
                return false;
            }
        }
        av.av_packet_unref(s.packet);
    }
}

bool MovieDecoder::DrawNextFrame(std::vector<uint8_t>& canvas, int canvasWidth, int canvasHeight,
                                 const MovieRect& rect, double* outSeconds)
{
    if (!m_State || !ReceiveFrame())
        return false;
    State& s = *m_State;
    const FFmpegLibraries& av = s.av;
    AVFrame& frame = *s.frame;
    if (outSeconds != nullptr)
    {
        const int64_t pts = frame.best_effort_timestamp;
        const AVRational base = s.format->streams[s.stream]->time_base;
        *outSeconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * av_q2d(base);
    }
    if (rect.width <= 0 || rect.height <= 0 || canvas.size() < static_cast<size_t>(canvasWidth) * canvasHeight * 4)
        return true;
    s.scaler = av.sws_getCachedContext(s.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                    rect.width, rect.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                    nullptr);
    if (s.scaler == nullptr)
    {
        m_Error = "the picture cannot be converted";
        return false;
    }
    // swscale's vector paths write whole aligned blocks: rows of a 64-byte
    // multiple and 64 bytes to spare after the last, or a narrow picture's
    // row runs past the buffer.
    const size_t rowBytes = (static_cast<size_t>(rect.width) * 4 + kScaledAlignment - 1) & ~(kScaledAlignment - 1);
    s.scaled.resize(rowBytes * rect.height + kScaledAlignment);
    uint8_t* planes[4] = {s.scaled.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(rowBytes), 0, 0, 0};
    av.sws_scale(s.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);

    const int left = std::max(rect.x, 0);
    const int right = std::min(rect.x + rect.width, canvasWidth);
    const int top = std::max(rect.y, 0);
    const int bottom = std::min(rect.y + rect.height, canvasHeight);
    for (int y = top; y < bottom; ++y)
    {
        const uint8_t* from = s.scaled.data() + static_cast<size_t>(y - rect.y) * rowBytes + (left - rect.x) * 4;
        std::memcpy(canvas.data() + (static_cast<size_t>(y) * canvasWidth + left) * 4, from,
                    static_cast<size_t>(std::max(right - left, 0)) * 4);
    }
    return true;
}
