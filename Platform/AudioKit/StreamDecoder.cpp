#include "Platform/AudioKit/StreamDecoder.h"

#include <algorithm>
#include <cstring>

namespace AudioKit
{
namespace
{
// An ID3 tag or an MPEG audio frame's sync (eleven set bits) at the very start.
bool StartsAsMpeg(const uint8_t* magic, uint32_t got)
{
    if (got >= 3 && std::memcmp(magic, "ID3", 3) == 0) {
        return true;
    }
    return got >= 2 && magic[0] == 0xFF && (magic[1] & 0xE0) == 0xE0;
}
} // namespace

Result OpenStream(std::unique_ptr<ByteSource> source, const CreateSoundExInfo& info, int32_t outputRate,
                  std::unique_ptr<StreamDecoder>* decoder)
{
    switch (info.suggestedSoundType) {
    case kSoundTypeWav: return OpenWavStream(std::move(source), decoder);
    case kSoundTypeAiff: return OpenAiffStream(std::move(source), decoder);
    case kSoundTypeGcAdpcm: return OpenGcAdpcmStream(std::move(source), decoder);
    case kSoundTypeIt:
    case kSoundTypeXm:
    case kSoundTypeS3m:
    case kSoundTypeMod: return OpenModuleStream(std::move(source), info.suggestedSoundType, outputRate, decoder);
    // Nothing here encodes XMA to check a decoder against.
    case kSoundTypeXma: return kErrUnsupported;
    case kSoundTypeRaw: return OpenRawStream(std::move(source), info, decoder);
    case kSoundTypeOggVorbis: return OpenVorbisStream(std::move(source), decoder);
    case kSoundTypeMpeg:
    case kSoundTypeAudioQueue: return OpenMpegStream(std::move(source), decoder);
    default: break;
    }
    uint8_t magic[4] = {};
    uint32_t got = 0;
    source->read(magic, sizeof magic, &got);
    if (source->seek(0) != kOk) {
        return kErrFileCouldNotSeek;
    }
    if (got == 4 && std::memcmp(magic, "RIFF", 4) == 0) {
        return OpenWavStream(std::move(source), decoder);
    }
    if (got == 4 && std::memcmp(magic, "FORM", 4) == 0) {
        return OpenAiffStream(std::move(source), decoder);
    }
    if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) {
        return OpenVorbisStream(std::move(source), decoder);
    }
    // Only data that opens as MPEG does is tried as MPEG: a damaged file whose own mark is gone would
    // otherwise play whatever frames the decoder finds in its samples.
    if (StartsAsMpeg(magic, got)) {
        return OpenMpegStream(std::move(source), decoder);
    }
    return kErrFormat;
}

Result DecodeStream(StreamDecoder& decoder, DecodedSound* sound)
{
    const size_t channels = size_t(decoder.channels());
    sound->samples.clear();
    while (!decoder.ended()) {
        const size_t room = (kMaxDecodedSamples - sound->samples.size()) / channels;
        if (room == 0) {
            return kErrMemory;
        }
        const uint32_t wanted = uint32_t(std::min<size_t>(kStreamPieceFrames, room));
        const size_t at = sound->samples.size();
        sound->samples.resize(at + size_t(wanted) * channels);
        const uint32_t got = decoder.read(sound->samples.data() + at, wanted);
        sound->samples.resize(at + size_t(got) * channels);
        if (decoder.starved()) {
            return kErrNotReady;
        }
    }
    sound->channels = decoder.channels();
    sound->frequency = decoder.frequency();
    sound->format = decoder.format();
    sound->type = decoder.type();
    return kOk;
}
} // namespace AudioKit
