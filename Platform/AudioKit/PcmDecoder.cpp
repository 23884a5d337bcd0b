#include "Platform/AudioKit/SoundDecoder.h"
#include "Platform/AudioKit/StreamDecoder.h"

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

void ConvertPcm(const uint8_t* data, size_t count, SoundFormat format, bool unsigned8, float* out)
{
    const int32_t width = BytesPerSample(format);
    for (size_t i = 0; i < count; ++i, data += width) {
        switch (format) {
        case kFormatPcm8: out[i] = unsigned8 ? (float(data[0]) - 128.0f) / 128.0f : float(int8_t(data[0])) / 128.0f; break;
        case kFormatPcm16: out[i] = float(int16_t(ReadLE(data, 2))) / 32768.0f; break;
        case kFormatPcm24: out[i] = float(int32_t(ReadLE(data, 3) << 8)) / 2147483648.0f; break;
        case kFormatPcm32: out[i] = float(int32_t(ReadLE(data, 4))) / 2147483648.0f; break;
        default: {
            const uint32_t bits = ReadLE(data, 4);
            std::memcpy(&out[i], &bits, sizeof(float));
        }
        }
    }
}

void AppendPcm(const uint8_t* data, size_t count, SoundFormat format, bool unsigned8, std::vector<float>* out)
{
    const size_t at = out->size();
    out->resize(at + count);
    ConvertPcm(data, count, format, unsigned8, out->data() + at);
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

namespace
{
// Whole frames of PCM from a source, through a scratch piece fixed at open;
// bytes of a frame cut short by a download wait in the piece for the rest.
class PcmStream final : public StreamDecoder
{
public:
    PcmStream(std::unique_ptr<ByteSource> source, uint32_t dataStart, uint32_t frames, int32_t channels,
              int32_t frequency, SoundFormat format, SoundType type, bool unsigned8)
        : source_(std::move(source)), dataStart_(dataStart), frameBytes_(uint32_t(channels * BytesPerSample(format))),
          unsigned8_(unsigned8), piece_(size_t(kStreamPieceFrames) * frameBytes_)
    {
        channels_ = channels;
        frequency_ = frequency;
        format_ = format;
        type_ = type;
        length_ = frames;
        ended_ = frames == 0;
    }

    uint32_t read(float* out, uint32_t frames) override
    {
        starved_ = false;
        uint32_t done = 0;
        while (done < frames && at_ < length_) {
            const uint32_t count = std::min({frames - done, kStreamPieceFrames, length_ - at_});
            const uint32_t wanted = count * frameBytes_ - carried_;
            uint32_t got = 0;
            source_->read(piece_.data() + carried_, wanted, &got);
            const uint32_t bytes = carried_ + got;
            const uint32_t whole = bytes / frameBytes_;
            ConvertPcm(piece_.data(), size_t(whole) * size_t(channels_), format_, unsigned8_,
                       out + size_t(done) * size_t(channels_));
            carried_ = bytes - whole * frameBytes_;
            std::memmove(piece_.data(), piece_.data() + size_t(whole) * frameBytes_, carried_);
            done += whole;
            at_ += whole;
            if (got < wanted) {
                starved_ = source_->starved();
                // A source shorter than it said ends the stream where its bytes end.
                ended_ = !starved_;
                return done;
            }
        }
        ended_ = at_ >= length_;
        return done;
    }

    bool seek(uint32_t frame) override
    {
        if (frame > length_ || source_->seek(dataStart_ + frame * frameBytes_) != kOk) {
            return false;
        }
        at_ = frame;
        carried_ = 0;
        ended_ = at_ >= length_;
        return true;
    }

private:
    std::unique_ptr<ByteSource> source_;
    uint32_t dataStart_;
    uint32_t frameBytes_;
    bool unsigned8_;
    std::vector<uint8_t> piece_;
    uint32_t carried_ = 0;
    uint32_t at_ = 0;
};

// Frames that fit the kit's limit, of those the bytes hold.
uint32_t FramesWithin(uint32_t bytes, uint32_t frameBytes, int32_t channels)
{
    return uint32_t(std::min<size_t>(bytes / frameBytes, kMaxDecodedSamples / size_t(channels)));
}

// Reads exactly size bytes, or fewer at the end of the source.
uint32_t ReadUpTo(ByteSource& source, uint8_t* buffer, uint32_t size)
{
    uint32_t got = 0;
    source.read(buffer, size, &got);
    return got;
}

// Moves on by count bytes by reading them, so that unseekable sources skip too.
bool Skip(ByteSource& source, uint32_t count)
{
    uint8_t scratch[512];
    while (count > 0) {
        const uint32_t piece = std::min<uint32_t>(count, sizeof scratch);
        if (ReadUpTo(source, scratch, piece) != piece) {
            return false;
        }
        count -= piece;
    }
    return true;
}

class UserStream final : public StreamDecoder
{
public:
    UserStream(Sound* sound, const CreateSoundExInfo& info, uint32_t frames)
        : sound_(sound), read_(info.pcmReadCallback), setPosition_(info.pcmSetPosCallback),
          frameBytes_(uint32_t(info.numChannels * BytesPerSample(info.format))),
          piece_(size_t(kStreamPieceFrames) * frameBytes_)
    {
        channels_ = info.numChannels;
        frequency_ = info.defaultFrequency;
        format_ = info.format;
        type_ = kSoundTypeUser;
        length_ = frames;
    }

    uint32_t read(float* out, uint32_t frames) override
    {
        uint32_t done = 0;
        while (done < frames && at_ < length_) {
            const uint32_t count = std::min({frames - done, kStreamPieceFrames, length_ - at_});
            // Silence where the callback writes nothing.
            std::fill(piece_.begin(), piece_.end(), uint8_t(0));
            if (read_ != nullptr) {
                read_(sound_, piece_.data(), count * frameBytes_);
            }
            ConvertPcm(piece_.data(), size_t(count) * size_t(channels_), format_, false, out + size_t(done) * size_t(channels_));
            done += count;
            at_ += count;
        }
        ended_ = at_ >= length_;
        return done;
    }

    bool seek(uint32_t frame) override
    {
        if (frame > length_) {
            return false;
        }
        if (setPosition_ != nullptr) {
            setPosition_(sound_, 0, frame, kTimeUnitPcm);
        }
        at_ = frame;
        ended_ = at_ >= length_;
        return true;
    }

private:
    Sound* sound_;
    PcmReadCallback read_;
    PcmSetPosCallback setPosition_;
    uint32_t frameBytes_;
    std::vector<uint8_t> piece_;
    uint32_t at_ = 0;
};
} // namespace

Result OpenWavStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder)
{
    ByteSource& bytes = *source;
    uint8_t header[40];
    if (ReadUpTo(bytes, header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        return bytes.starved() ? kErrNotReady : kErrFormat;
    }
    SoundFormat format = kFormatNone;
    int32_t channels = 0;
    int32_t frequency = 0;
    uint32_t blockAlign = 0;
    uint32_t at = 12;
    while (ReadUpTo(bytes, header, 8) == 8) {
        at += 8;
        // A chunk that claims more than the source holds is cut to what is there.
        const uint32_t length = std::min(ReadLE(header + 4, 4), bytes.size() - std::min(bytes.size(), at));
        uint32_t consumed = 0;
        if (std::memcmp(header, "fmt ", 4) == 0 && length >= 16) {
            consumed = std::min<uint32_t>(length, sizeof header);
            if (ReadUpTo(bytes, header, consumed) != consumed) {
                break;
            }
            uint32_t formatTag = ReadLE(header, 2);
            channels = int32_t(ReadLE(header + 2, 2));
            frequency = int32_t(ReadLE(header + 4, 4));
            blockAlign = ReadLE(header + 12, 2);
            const uint32_t bits = ReadLE(header + 14, 2);
            // The extensible form keeps the real tag at the start of its sub-format.
            if (formatTag == 0xFFFE && length >= 26) {
                formatTag = ReadLE(header + 24, 2);
            }
            format = PcmFormat(formatTag, bits);
            if (format == kFormatNone || !ValidLayout(channels, frequency) ||
                blockAlign != uint32_t(channels * BytesPerSample(format))) {
                return kErrFormat;
            }
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (format == kFormatNone) {
                return kErrFormat;
            }
            *decoder = std::make_unique<PcmStream>(std::move(source), at, FramesWithin(length, blockAlign, channels),
                                                   channels, frequency, format, kSoundTypeWav, true);
            return kOk;
        }
        const uint64_t skip = uint64_t(length) + (length & 1) - consumed;
        if (skip > UINT32_MAX || !Skip(bytes, uint32_t(skip))) {
            break;
        }
        at += uint32_t(skip) + consumed;
    }
    return bytes.starved() ? kErrNotReady : kErrFileBad;
}

Result OpenRawStream(std::unique_ptr<ByteSource> source, const CreateSoundExInfo& info,
                     std::unique_ptr<StreamDecoder>* decoder)
{
    const int32_t width = BytesPerSample(info.format);
    if (width == 0 || !ValidLayout(info.numChannels, info.defaultFrequency)) {
        return kErrInvalidParam;
    }
    const uint32_t frames = FramesWithin(source->size() - source->tell(), uint32_t(width * info.numChannels), info.numChannels);
    const uint32_t start = source->tell();
    *decoder = std::make_unique<PcmStream>(std::move(source), start, frames, info.numChannels, info.defaultFrequency,
                                           info.format, kSoundTypeRaw, false);
    return kOk;
}

Result OpenUserStream(Sound* sound, const CreateSoundExInfo& info, std::unique_ptr<StreamDecoder>* decoder)
{
    const int32_t width = BytesPerSample(info.format);
    if (width == 0 || !ValidLayout(info.numChannels, info.defaultFrequency)) {
        return kErrInvalidParam;
    }
    const size_t frames = info.length / (size_t(width) * size_t(info.numChannels));
    if (frames == 0 || frames * size_t(info.numChannels) > kMaxDecodedSamples) {
        return kErrInvalidParam;
    }
    *decoder = std::make_unique<UserStream>(sound, info, uint32_t(frames));
    return kOk;
}

Result DecodeWav(const uint8_t* data, size_t size, DecodedSound* sound)
{
    std::unique_ptr<StreamDecoder> decoder;
    const Result result = OpenWavStream(OpenMemoryBytes(data, size, false), &decoder);
    return result == kOk ? DecodeStream(*decoder, sound) : result;
}

Result DecodeRaw(const uint8_t* data, size_t size, const CreateSoundExInfo& info, DecodedSound* sound)
{
    std::unique_ptr<StreamDecoder> decoder;
    const Result result = OpenRawStream(OpenMemoryBytes(data, size, false), info, &decoder);
    return result == kOk ? DecodeStream(*decoder, sound) : result;
}
} // namespace AudioKit
