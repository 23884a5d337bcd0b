#pragma once

// Decoders that turn a sound's bytes into interleaved float frames piece by
// piece: a streamed sound reads them on the mixer thread as it plays, a
// sample reads them all at creation. Their memory is fixed when they open,
// never sized by what a header claims.

#include "Platform/AudioKit/ByteSource.h"
#include "Platform/AudioKit/SoundDecoder.h"

#include <memory>

namespace AudioKit
{
// The most frames a stream decodes at a time.
constexpr uint32_t kStreamPieceFrames = 4096;

class StreamDecoder
{
public:
    virtual ~StreamDecoder() = default;
    // Writes up to frames frames to out; fewer only when the stream has ended or starved.
    virtual uint32_t read(float* out, uint32_t frames) = 0;
    // Decoding goes on from this frame; false when the stream cannot seek.
    virtual bool seek(uint32_t frame) = 0;

    bool ended() const { return ended_; }
    // Waiting for bytes that have not arrived yet: read again later.
    bool starved() const { return starved_; }
    int32_t channels() const { return channels_; }
    int32_t frequency() const { return frequency_; }
    SoundFormat format() const { return format_; }
    SoundType type() const { return type_; }
    // Frames in the whole stream, 0 when that is not known.
    uint32_t length() const { return length_; }
    // The bytes ended before the frames the header gave: the stream ended early.
    bool cutShort() const { return cutShort_; }

protected:
    bool cutShort_ = false;
    bool ended_ = false;
    bool starved_ = false;
    int32_t channels_ = 0;
    int32_t frequency_ = 0;
    SoundFormat format_ = kFormatNone;
    SoundType type_ = kSoundTypeUnknown;
    uint32_t length_ = 0;
};

Result OpenWavStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder);
Result OpenRawStream(std::unique_ptr<ByteSource> source, const CreateSoundExInfo& info,
                     std::unique_ptr<StreamDecoder>* decoder);
Result OpenVorbisStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder);
Result OpenMpegStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder);
Result OpenAiffStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder);
Result OpenGcAdpcmStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder);
// A tracker module of the given type (IT, XM, S3M, MOD; unknown takes any of
// them), rendered as stereo at rate.
Result OpenModuleStream(std::unique_ptr<ByteSource> source, SoundType type, int32_t rate,
                        std::unique_ptr<StreamDecoder>* decoder);
// Picks the decoder by the suggested type, else by the first bytes; modules
// render at outputRate.
Result OpenStream(std::unique_ptr<ByteSource> source, const CreateSoundExInfo& info, int32_t outputRate,
                  std::unique_ptr<StreamDecoder>* decoder);
// A user sound: frames of info's layout and length from its read callback
// (silence without one), told of seeks through its set-position callback.
Result OpenUserStream(Sound* sound, const CreateSoundExInfo& info, std::unique_ptr<StreamDecoder>* decoder);
// Reads a stream to its end into a decoded sound, within kMaxDecodedSamples.
Result DecodeStream(StreamDecoder& decoder, DecodedSound* sound);

// Decodes bytes in memory whole through open(source, decoder), one of the openers above.
template <typename Open>
Result DecodeBytes(const uint8_t* data, size_t size, DecodedSound* sound, Open open)
{
    std::unique_ptr<StreamDecoder> decoder;
    const Result result = open(OpenMemoryBytes(data, size, false), &decoder);
    return result == kOk ? DecodeStream(*decoder, sound) : result;
}
} // namespace AudioKit
