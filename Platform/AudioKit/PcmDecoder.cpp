#include "Platform/AudioKit/SoundDecoder.h"
#include "Platform/AudioKit/StreamDecoder.h"

#include <algorithm>
#include <cmath>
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

uint32_t ReadBigEndian(const uint8_t* bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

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
// How the samples of a PCM stream are stored beyond their kit format.
struct PcmLayout
{
    bool unsigned8 = false;
    bool bigEndian = false;
};

// Whole frames of PCM from a source, through a scratch piece fixed at open;
// bytes of a frame cut short by a download wait in the piece for the rest.
class PcmStream final : public StreamDecoder
{
public:
    PcmStream(std::unique_ptr<ByteSource> source, uint32_t dataStart, uint32_t frames, int32_t channels,
              int32_t frequency, SoundFormat format, SoundType type, PcmLayout layout)
        : source_(std::move(source)), dataStart_(dataStart), frameBytes_(uint32_t(channels * BytesPerSample(format))),
          layout_(layout), piece_(size_t(kStreamPieceFrames) * frameBytes_)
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
            if (layout_.bigEndian) {
                const size_t width = size_t(BytesPerSample(format_));
                for (size_t at = 0; at < size_t(whole) * frameBytes_; at += width) {
                    std::reverse(piece_.begin() + ptrdiff_t(at), piece_.begin() + ptrdiff_t(at + width));
                }
            }
            ConvertPcm(piece_.data(), size_t(whole) * size_t(channels_), format_, layout_.unsigned8,
                       out + size_t(done) * size_t(channels_));
            carried_ = bytes - whole * frameBytes_;
            std::memmove(piece_.data(), piece_.data() + size_t(whole) * frameBytes_, carried_);
            done += whole;
            at_ += whole;
            if (got < wanted) {
                starved_ = source_->starved();
                // A source shorter than it said ends the stream where its bytes end.
                ended_ = !starved_;
                cutShort_ = ended_;
                return done;
            }
        }
        ended_ = at_ >= length_;
        return done;
    }

    // The header claimed more than the source holds, found before reading.
    void setCutShort() { cutShort_ = true; }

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
    PcmLayout layout_;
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

namespace
{
// Walks the chunks of a RIFF or IFF file in order: each one's tag and length,
// cut to what the source holds; what a reader leaves of a chunk is skipped by
// reading, so that unseekable sources walk too.
class ChunkWalker
{
public:
    ChunkWalker(ByteSource& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    // Moves to the next chunk; false at the end or when its bytes are not there.
    bool next()
    {
        const uint64_t skip = uint64_t(length_) + (length_ & 1) - consumed_;
        if (skip > UINT32_MAX || !Skip(bytes_, uint32_t(skip))) {
            return false;
        }
        at_ += uint32_t(skip);
        uint8_t header[8];
        if (ReadUpTo(bytes_, header, 8) != 8) {
            return false;
        }
        at_ += 8;
        std::memcpy(tag_, header, 4);
        const uint32_t claimed = bigEndian_ ? ReadBigEndian(header + 4, 4) : ReadLE(header + 4, 4);
        length_ = std::min(claimed, bytes_.size() - std::min(bytes_.size(), at_));
        cutShort_ = claimed > length_;
        consumed_ = 0;
        return true;
    }

    bool is(const char* tag) const { return std::memcmp(tag_, tag, 4) == 0; }
    uint32_t length() const { return length_; }
    // The chunk claimed more bytes than the source holds after it.
    bool cutShort() const { return cutShort_; }
    // Where the walk is in the source.
    uint32_t at() const { return at_; }

    // Reads count bytes of the chunk, count at most its length less what was read.
    bool read(uint8_t* out, uint32_t count)
    {
        if (ReadUpTo(bytes_, out, count) != count) {
            return false;
        }
        consumed_ += count;
        at_ += count;
        return true;
    }

private:
    ByteSource& bytes_;
    bool bigEndian_;
    char tag_[4] = {};
    uint32_t length_ = 0;
    bool cutShort_ = false;
    uint32_t consumed_ = 0;
    // The walk starts after the file's 12-byte header, which the reader has checked.
    uint32_t at_ = 12;
};

// The 80-bit extended sample rate of an AIFF common chunk; 0 when out of range.
int32_t ExtendedRate(const uint8_t* bytes)
{
    const uint32_t exponent = ReadBigEndian(bytes, 2);
    const uint64_t mantissa = (uint64_t(ReadBigEndian(bytes + 2, 4)) << 32) | ReadBigEndian(bytes + 6, 4);
    // Positive and below 2^21: beyond that no rate is valid, and ldexp stays exact.
    if (exponent < 16383 || exponent > 16383 + 20) {
        return 0;
    }
    const double rate = std::ldexp(double(mantissa), int(exponent) - 16383 - 63);
    return rate >= 1.0 && rate <= 768000.0 ? int32_t(std::lround(rate)) : 0;
}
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
    ChunkWalker chunks(bytes, false);
    while (chunks.next()) {
        if (chunks.is("fmt ") && chunks.length() >= 16) {
            const uint32_t length = chunks.length();
            if (!chunks.read(header, std::min<uint32_t>(length, sizeof header))) {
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
        } else if (chunks.is("data")) {
            if (format == kFormatNone) {
                return kErrFormat;
            }
            auto stream = std::make_unique<PcmStream>(std::move(source), chunks.at(),
                                                      FramesWithin(chunks.length(), blockAlign, channels), channels,
                                                      frequency, format, kSoundTypeWav, PcmLayout{true, false});
            if (chunks.cutShort()) {
                stream->setCutShort();
            }
            *decoder = std::move(stream);
            return kOk;
        }
    }
    return bytes.starved() ? kErrNotReady : kErrFileBad;
}

Result OpenAiffStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder)
{
    ByteSource& bytes = *source;
    uint8_t header[22];
    if (ReadUpTo(bytes, header, 12) != 12 || std::memcmp(header, "FORM", 4) != 0) {
        return bytes.starved() ? kErrNotReady : kErrFormat;
    }
    const bool extended = std::memcmp(header + 8, "AIFC", 4) == 0;
    if (!extended && std::memcmp(header + 8, "AIFF", 4) != 0) {
        return kErrFormat;
    }
    SoundFormat format = kFormatNone;
    int32_t channels = 0;
    int32_t frequency = 0;
    uint32_t frames = 0;
    PcmLayout layout{false, true};
    bool haveSound = false;
    bool soundCutShort = false;
    uint32_t soundStart = 0;
    uint32_t soundLength = 0;
    ChunkWalker chunks(bytes, true);
    while (!(haveSound && format != kFormatNone) && chunks.next()) {
        if (chunks.is("COMM")) {
            const uint32_t count = extended ? 22 : 18;
            if (chunks.length() < count || !chunks.read(header, count)) {
                return bytes.starved() ? kErrNotReady : kErrFormat;
            }
            channels = int32_t(ReadBigEndian(header, 2));
            frames = ReadBigEndian(header + 2, 4);
            const uint32_t bits = ReadBigEndian(header + 6, 2);
            frequency = ExtendedRate(header + 8);
            // Uncompressed AIFF-C only: big-endian as AIFF, or byte-swapped.
            if (extended && std::memcmp(header + 18, "sowt", 4) == 0) {
                layout.bigEndian = false;
            } else if (extended && std::memcmp(header + 18, "NONE", 4) != 0 && std::memcmp(header + 18, "twos", 4) != 0) {
                return kErrFormat;
            }
            // Samples narrower than their bytes are stored left-justified, so they read as the wider size.
            format = bits >= 1 && bits <= 32 ? PcmFormat(1, 8 * ((bits + 7) / 8)) : kFormatNone;
            if (format == kFormatNone || !ValidLayout(channels, frequency)) {
                return kErrFormat;
            }
        } else if (chunks.is("SSND") && chunks.length() >= 8) {
            const uint32_t length = chunks.length();
            if (!chunks.read(header, 8)) {
                break;
            }
            const uint32_t offset = std::min(ReadBigEndian(header, 4), length - 8);
            soundStart = chunks.at() + offset;
            soundLength = length - 8 - offset;
            soundCutShort = chunks.cutShort();
            haveSound = true;
        }
    }
    if (!haveSound || format == kFormatNone) {
        return bytes.starved() ? kErrNotReady : kErrFileBad;
    }
    // The sound data may come before the common chunk, or after an offset.
    const uint32_t at = chunks.at();
    const bool placed = at <= soundStart ? Skip(bytes, soundStart - at) : bytes.seek(soundStart) == kOk;
    if (!placed) {
        return bytes.starved() ? kErrNotReady : kErrFileBad;
    }
    const uint32_t frameBytes = uint32_t(channels * BytesPerSample(format));
    const uint32_t framesPresent = FramesWithin(soundLength, frameBytes, channels);
    auto stream = std::make_unique<PcmStream>(std::move(source), soundStart, std::min(frames, framesPresent),
                                              channels, frequency, format, kSoundTypeAiff, layout);
    // Either header may claim more than there is: the sound chunk's length or the common chunk's frame count.
    if (soundCutShort || frames > framesPresent) {
        stream->setCutShort();
    }
    *decoder = std::move(stream);
    return kOk;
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
                                           info.format, kSoundTypeRaw, PcmLayout{});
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
    return DecodeBytes(data, size, sound, OpenWavStream);
}

Result DecodeAiff(const uint8_t* data, size_t size, DecodedSound* sound)
{
    return DecodeBytes(data, size, sound, OpenAiffStream);
}

Result DecodeRaw(const uint8_t* data, size_t size, const CreateSoundExInfo& info, DecodedSound* sound)
{
    return DecodeBytes(data, size, sound, [&info](std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder) {
        return OpenRawStream(std::move(source), info, decoder);
    });
}
} // namespace AudioKit
