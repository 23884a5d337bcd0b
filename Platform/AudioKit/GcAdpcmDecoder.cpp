#include "Platform/AudioKit/StreamDecoder.h"

#include <algorithm>
#include <array>

namespace AudioKit
{
namespace
{
// A mono GameCube ADPCM sound: a 96-byte big-endian header with the sixteen
// predictor coefficients, then frames of one header byte and fourteen nibbles.
constexpr uint32_t kHeaderBytes = 96;
constexpr uint32_t kFrameBytes = 8;
constexpr uint32_t kFrameSamples = 14;

int32_t ReadSigned16(const uint8_t* bytes)
{
    return int16_t(uint16_t(ReadBigEndian(bytes, 2)));
}

class GcAdpcmStream final : public StreamDecoder
{
public:
    GcAdpcmStream(std::unique_ptr<ByteSource> source, const uint8_t* header, uint32_t samples)
        : source_(std::move(source)), startHistory_{ReadSigned16(header + 0x40), ReadSigned16(header + 0x42)}
    {
        for (size_t i = 0; i < coefficients_.size(); ++i) {
            coefficients_[i] = ReadSigned16(header + 0x1C + 2 * i);
        }
        history_ = startHistory_;
        channels_ = 1;
        frequency_ = int32_t(ReadBigEndian(header + 8, 4));
        format_ = kFormatPcm16;
        type_ = kSoundTypeGcAdpcm;
        length_ = samples;
    }

    uint32_t read(float* out, uint32_t frames) override
    {
        starved_ = false;
        uint32_t done = 0;
        while (done < frames && at_ < length_) {
            if (decodedAt_ == kFrameSamples && !decodeFrame()) {
                // A source shorter than the header said ends the stream where its bytes end.
                starved_ = source_->starved();
                ended_ = !starved_;
                return done;
            }
            const uint32_t count = std::min({frames - done, kFrameSamples - decodedAt_, length_ - at_});
            for (uint32_t i = 0; i < count; ++i) {
                out[done + i] = float(decoded_[decodedAt_ + i]) / 32768.0f;
            }
            done += count;
            decodedAt_ += count;
            at_ += count;
        }
        ended_ = at_ >= length_;
        return done;
    }

    // Each sample depends on the ones before it, so a seek decodes again from the start.
    bool seek(uint32_t frame) override
    {
        if (frame > length_ || source_->seek(kHeaderBytes) != kOk) {
            return false;
        }
        history_ = startHistory_;
        carried_ = 0;
        decodedAt_ = kFrameSamples;
        at_ = 0;
        while (frame - at_ >= kFrameSamples) {
            if (!decodeFrame()) {
                return false;
            }
            decodedAt_ = kFrameSamples;
            at_ += kFrameSamples;
        }
        if (frame > at_) {
            if (!decodeFrame()) {
                return false;
            }
            decodedAt_ = frame - at_;
            at_ = frame;
        }
        ended_ = at_ >= length_;
        return true;
    }

private:
    // Decodes the next frame once all its bytes are there; a part of one waits for the rest.
    bool decodeFrame()
    {
        uint32_t got = 0;
        source_->read(frame_.data() + carried_, kFrameBytes - carried_, &got);
        carried_ += got;
        if (carried_ < kFrameBytes) {
            return false;
        }
        carried_ = 0;
        const int32_t predictor = (frame_[0] >> 4) & 7;
        const int32_t scale = frame_[0] & 15;
        const int64_t first = coefficients_[size_t(2 * predictor)];
        const int64_t second = coefficients_[size_t(2 * predictor + 1)];
        for (uint32_t i = 0; i < kFrameSamples; ++i) {
            const uint8_t byte = frame_[1 + i / 2];
            const int32_t nibble = (i & 1) == 0 ? byte >> 4 : byte & 15;
            const int64_t delta = int64_t(nibble >= 8 ? nibble - 16 : nibble) * (int64_t(1) << scale);
            const int64_t predicted = (delta * 2048 + 1024 + first * history_[0] + second * history_[1]) >> 11;
            const int32_t sample = int32_t(std::clamp<int64_t>(predicted, -32768, 32767));
            history_ = {sample, history_[0]};
            decoded_[i] = int16_t(sample);
        }
        decodedAt_ = 0;
        return true;
    }

    std::unique_ptr<ByteSource> source_;
    std::array<int32_t, 16> coefficients_{};
    std::array<int32_t, 2> startHistory_;
    std::array<int32_t, 2> history_{};
    std::array<uint8_t, kFrameBytes> frame_{};
    uint32_t carried_ = 0;
    std::array<int16_t, kFrameSamples> decoded_{};
    uint32_t decodedAt_ = kFrameSamples;
    uint32_t at_ = 0;
};
} // namespace

Result OpenGcAdpcmStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder)
{
    uint8_t header[kHeaderBytes];
    uint32_t got = 0;
    source->read(header, kHeaderBytes, &got);
    if (got != kHeaderBytes) {
        return source->starved() ? kErrNotReady : kErrFormat;
    }
    const uint32_t samples = ReadBigEndian(header, 4);
    const uint32_t nibbles = ReadBigEndian(header + 4, 4);
    const uint32_t frequency = ReadBigEndian(header + 8, 4);
    const uint32_t encoding = ReadBigEndian(header + 0x0E, 2);
    // The nibble count covers every frame's header byte; the samples must fit in what is left.
    const uint64_t rest = nibbles % 16;
    const uint64_t capacity = uint64_t(nibbles / 16) * kFrameSamples + (rest > 2 ? rest - 2 : 0);
    if (encoding != 0 || samples == 0 || samples > capacity || frequency < 1 || frequency > 768000 ||
        samples > kMaxDecodedSamples) {
        return kErrFormat;
    }
    *decoder = std::make_unique<GcAdpcmStream>(std::move(source), header, samples);
    return kOk;
}

Result DecodeGcAdpcm(const uint8_t* data, size_t size, DecodedSound* sound)
{
    return DecodeBytes(data, size, sound, OpenGcAdpcmStream);
}
} // namespace AudioKit
