#include "Platform/AudioKit/SoundDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace AudioKit
{
namespace
{
struct MemoryFile
{
    const uint8_t* data;
    size_t size;
    size_t at;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    auto* file = static_cast<MemoryFile*>(source);
    const size_t bytes = std::min(size * count, file->size - file->at);
    std::memcpy(out, file->data + file->at, bytes);
    file->at += bytes;
    return size == 0 ? 0 : bytes / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(file->at) : ogg_int64_t(file->size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(file->size)) {
        return -1;
    }
    file->at = size_t(target);
    return 0;
}

long TellMemory(void* source)
{
    return long(static_cast<MemoryFile*>(source)->at);
}
} // namespace

Result DecodeVorbis(const uint8_t* data, size_t size, DecodedSound* sound)
{
    MemoryFile file{data, size, 0};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) {
        return kErrFormat;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (info == nullptr || info->channels < 1 || info->channels > kMaxSoundChannels || info->rate < 1) {
        ov_clear(&vorbis);
        return kErrFormat;
    }
    const int channels = info->channels;
    sound->samples.clear();
    Result result = kOk;
    int section = 0;
    for (;;) {
        float** planes = nullptr;
        const long frames = ov_read_float(&vorbis, &planes, 4096, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            // A hole in the stream is skipped; anything else ends the sound.
            if (frames == OV_HOLE) {
                continue;
            }
            break;
        }
        // Chained streams may change layout: only the first one's is kept.
        const vorbis_info* current = ov_info(&vorbis, section);
        if (current == nullptr || current->channels != channels) {
            break;
        }
        if (sound->samples.size() + size_t(frames) * size_t(channels) > kMaxDecodedSamples) {
            result = kErrMemory;
            break;
        }
        for (long frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                sound->samples.push_back(planes[channel][frame]);
            }
        }
    }
    sound->channels = channels;
    sound->frequency = int32_t(info->rate);
    sound->format = kFormatPcm16;
    sound->type = kSoundTypeOggVorbis;
    ov_clear(&vorbis);
    return result;
}
} // namespace AudioKit
