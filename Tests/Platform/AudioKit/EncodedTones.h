#pragma once

// Sine tones encoded as Ogg Vorbis (libvorbisenc) and MP3 (libmp3lame), for
// the decoder tests and the fuzz targets' seeds; empty when encoding fails.

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace AudioKitTest
{
inline std::vector<uint8_t> VorbisTone(float frequency, int rate, float seconds)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.5f) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    std::vector<uint8_t> file;
    ogg_page page;
    const auto flush = [&](bool all) {
        while ((all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    flush(true);
    const int frames = int(seconds * float(rate));
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        buffer[0][i] = 0.5f * std::sin(2.0f * float(M_PI) * frequency * float(i) / float(rate));
    }
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            flush(false);
        }
    }
    flush(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}
inline std::vector<uint8_t> MpegTone(float frequency, int rate, float seconds)
{
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    if (lame == nullptr || lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<float> samples(size_t(seconds * float(rate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * float(M_PI) * frequency * float(i) / float(rate));
    }
    std::vector<uint8_t> file(samples.size() * 5 / 4 + 7200 + 7200);
    const int written = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(), int(samples.size()),
                                                      file.data(), int(file.size()));
    const int flushed = written < 0 ? -1 : lame_encode_flush(lame, file.data() + written, int(file.size()) - written);
    file.resize(flushed < 0 ? 0 : size_t(written + flushed));
    lame_close(lame);
    return file;
}
} // namespace AudioKitTest
