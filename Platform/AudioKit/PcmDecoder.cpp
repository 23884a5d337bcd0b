#include "Platform/AudioKit/SoundDecoder.h"

#include <algorithm>
#include <cstring>

namespace AudioKit
{
namespace
{
uint32_t ReadLE(const uint8_t* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

bool ValidLayout(int32_t channels, int32_t frequency)
{
    return channels >= 1 && channels <= kMaxSoundChannels && frequency >= 1 && frequency <= 768000;
}

SoundFormat PcmFormat(uint32_t formatTag, uint32_t bits)
{
    if (formatTag == 3) {
        return bits == 32 ? kFormatPcmFloat : kFormatNone;
    }
    if (formatTag != 1) {
        return kFormatNone;
    }
    switch (bits) {
    case 8: return kFormatPcm8;
    case 16: return kFormatPcm16;
    case 24: return kFormatPcm24;
    case 32: return kFormatPcm32;
    default: return kFormatNone;
    }
}
} // namespace

int32_t BytesPerSample(SoundFormat format)
{
    switch (format) {
    case kFormatPcm8: return 1;
    case kFormatPcm16: return 2;
    case kFormatPcm24: return 3;
    case kFormatPcm32:
    case kFormatPcmFloat: return 4;
    default: return 0;
    }
}

void AppendPcm(const uint8_t* data, size_t count, SoundFormat format, bool unsigned8, std::vector<float>* out)
{
    const int32_t width = BytesPerSample(format);
    out->reserve(out->size() + count);
    for (size_t i = 0; i < count; ++i, data += width) {
        switch (format) {
        case kFormatPcm8:
            out->push_back(unsigned8 ? (float(data[0]) - 128.0f) / 128.0f : float(int8_t(data[0])) / 128.0f);
            break;
        case kFormatPcm16: out->push_back(float(int16_t(ReadLE(data, 2))) / 32768.0f); break;
        case kFormatPcm24: out->push_back(float(int32_t(ReadLE(data, 3) << 8)) / 2147483648.0f); break;
        case kFormatPcm32: out->push_back(float(int32_t(ReadLE(data, 4))) / 2147483648.0f); break;
        default: {
            const uint32_t bits = ReadLE(data, 4);
            float value = 0.0f;
            std::memcpy(&value, &bits, sizeof value);
            out->push_back(value);
        }
        }
    }
}

void EncodePcm(const float* samples, size_t count, SoundFormat format, uint8_t* out)
{
    const int32_t width = BytesPerSample(format);
    for (size_t i = 0; i < count; ++i, out += width) {
        if (format == kFormatPcmFloat) {
            std::memcpy(out, &samples[i], 4);
            continue;
        }
        const double scale = double(uint64_t(1) << (8 * width - 1));
        const double value = std::clamp(double(samples[i]) * scale, -scale, scale - 1.0);
        const uint32_t bits = uint32_t(int32_t(value));
        for (int32_t b = 0; b < width; ++b) {
            out[b] = uint8_t(bits >> (8 * b));
        }
    }
}

Result MakeUserSound(Sound* sound, const CreateSoundExInfo& info, bool stream, DecodedSound* decoded)
{
    const int32_t width = BytesPerSample(info.format);
    if (width == 0 || !ValidLayout(info.numChannels, info.defaultFrequency)) {
        return kErrInvalidParam;
    }
    const size_t frameBytes = size_t(width) * size_t(info.numChannels);
    const size_t frames = info.length / frameBytes;
    if (frames == 0 || frames * size_t(info.numChannels) > kMaxDecodedSamples) {
        return kErrInvalidParam;
    }
    decoded->channels = info.numChannels;
    decoded->frequency = info.defaultFrequency;
    decoded->format = info.format;
    decoded->type = kSoundTypeUser;
    decoded->samples.clear();
    if (stream) {
        decoded->streamFrames = uint32_t(frames);
        return kOk;
    }
    decoded->samples.reserve(frames * size_t(info.numChannels));
    // Read in pieces of a few thousand frames, as the callback would be called while streaming.
    std::vector<uint8_t> piece(4096 * frameBytes);
    for (size_t done = 0; done < frames;) {
        const size_t count = std::min<size_t>(4096, frames - done);
        std::fill(piece.begin(), piece.end(), uint8_t(0));
        if (info.pcmReadCallback != nullptr) {
            info.pcmReadCallback(sound, piece.data(), uint32_t(count * frameBytes));
        }
        AppendPcm(piece.data(), count * size_t(info.numChannels), info.format, false, &decoded->samples);
        done += count;
    }
    return kOk;
}

Result DecodeWav(const uint8_t* data, size_t size, DecodedSound* sound)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return kErrFormat;
    }
    SoundFormat format = kFormatNone;
    int32_t channels = 0;
    int32_t frequency = 0;
    uint32_t blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        // A chunk that claims more than the file holds is cut to what is there.
        const size_t length = std::min<size_t>(ReadLE(chunk + 4, 4), size - at - 8);
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
            uint32_t formatTag = ReadLE(body, 2);
            channels = int32_t(ReadLE(body + 2, 2));
            frequency = int32_t(ReadLE(body + 4, 4));
            blockAlign = ReadLE(body + 12, 2);
            const uint32_t bits = ReadLE(body + 14, 2);
            // The extensible form keeps the real tag at the start of its sub-format.
            if (formatTag == 0xFFFE && length >= 26) {
                formatTag = ReadLE(body + 24, 2);
            }
            format = PcmFormat(formatTag, bits);
            if (format == kFormatNone || !ValidLayout(channels, frequency) ||
                blockAlign != uint32_t(channels * BytesPerSample(format))) {
                return kErrFormat;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (format == kFormatNone) {
                return kErrFormat;
            }
            const size_t frames = std::min(length / blockAlign, kMaxDecodedSamples / size_t(channels));
            sound->samples.clear();
            AppendPcm(body, frames * size_t(channels), format, true, &sound->samples);
            sound->channels = channels;
            sound->frequency = frequency;
            sound->format = format;
            sound->type = kSoundTypeWav;
            return kOk;
        }
        at += 8 + length + (length & 1);
    }
    return kErrFileBad;
}

Result DecodeRaw(const uint8_t* data, size_t size, const CreateSoundExInfo& info, DecodedSound* sound)
{
    const int32_t width = BytesPerSample(info.format);
    if (width == 0 || !ValidLayout(info.numChannels, info.defaultFrequency)) {
        return kErrInvalidParam;
    }
    const size_t frames = std::min(size / size_t(width * info.numChannels),
                                   kMaxDecodedSamples / size_t(info.numChannels));
    sound->samples.clear();
    AppendPcm(data, frames * size_t(info.numChannels), info.format, false, &sound->samples);
    sound->channels = info.numChannels;
    sound->frequency = info.defaultFrequency;
    sound->format = info.format;
    sound->type = kSoundTypeRaw;
    return kOk;
}

Result DecodeSound(const uint8_t* data, size_t size, const CreateSoundExInfo& info, DecodedSound* sound)
{
    switch (info.suggestedSoundType) {
    case kSoundTypeWav: return DecodeWav(data, size, sound);
    case kSoundTypeRaw: return DecodeRaw(data, size, info, sound);
    case kSoundTypeOggVorbis: return DecodeVorbis(data, size, sound);
    case kSoundTypeMpeg:
    case kSoundTypeAudioQueue: return DecodeMpeg(data, size, sound);
    default: break;
    }
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) {
        return DecodeWav(data, size, sound);
    }
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
        return DecodeVorbis(data, size, sound);
    }
    return DecodeMpeg(data, size, sound);
}
} // namespace AudioKit
