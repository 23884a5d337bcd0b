// libFuzzer target: the audio kit's streamed path (the decoders a playing
// stream reads piece by piece) over arbitrary bytes that arrive in steps.
// The first byte picks the type (WAV, Ogg, MP3, told by the bytes, AIFF,
// GameCube ADPCM, or one of the four module types), the second how the bytes
// arrive and whether the source can seek.

#include "Platform/AudioKit/StreamDecoder.h"
#include "Platform/AudioKit/WavWriter.h"
#include "Tests/Fuzz/AudioDecodeFuzz.h"
#include "Tests/Platform/AudioKit/EncodedTones.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// Bytes that arrive a step at a time, as a download does: a read that finds
// none arrived is not ready, and the next step arrives for the next read.
class ArrivingBytes final : public AudioKit::ByteSource
{
public:
    ArrivingBytes(const uint8_t* data, size_t size, uint32_t step, bool seekable, uint32_t* arrived)
        : data_(data), size_(uint32_t(size)), step_(step), seekable_(seekable), arrived_(*arrived)
    {
    }

    AudioKit::Result read(void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        const uint32_t available = std::min(arrived_, size_);
        const uint32_t count = std::min(size, available - std::min(available, at_));
        std::memcpy(buffer, data_ + at_, count);
        at_ += count;
        *bytesRead = count;
        starved_ = count == 0 && available < size_;
        if (starved_) {
            arrived_ = std::min(size_, arrived_ + step_);
            return AudioKit::kErrNotReady;
        }
        return count < size ? AudioKit::kErrFileEof : AudioKit::kOk;
    }

    AudioKit::Result seek(uint32_t position) override
    {
        if (!seekable_ || position > size_) {
            return AudioKit::kErrFileCouldNotSeek;
        }
        at_ = position;
        return AudioKit::kOk;
    }

    uint32_t tell() const override { return at_; }
    uint32_t size() const override { return size_; }

private:
    const uint8_t* data_;
    uint32_t size_;
    uint32_t step_;
    bool seekable_;
    uint32_t& arrived_;
    uint32_t at_ = 0;
};

const AudioKit::SoundType kTypes[] = {AudioKit::kSoundTypeWav,     AudioKit::kSoundTypeOggVorbis,
                                      AudioKit::kSoundTypeMpeg,    AudioKit::kSoundTypeUnknown,
                                      AudioKit::kSoundTypeAiff,    AudioKit::kSoundTypeGcAdpcm,
                                      AudioKit::kSoundTypeMod,     AudioKit::kSoundTypeXm,
                                      AudioKit::kSoundTypeS3m,     AudioKit::kSoundTypeIt};

void WriteStreamSeed(const std::string& path, uint8_t type, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> seed = {type, 0x47};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    WriteAudioSeed(path, seed);
}

void WriteSeeds(const std::string& folder)
{
    const std::string wavPath = folder + "/tone.wav.tmp";
    AudioKit::WavWriter writer;
    if (writer.open(wavPath, 8000, 1)) {
        float frames[256];
        for (int i = 0; i < 256; ++i) {
            frames[i] = std::sin(float(i) * 0.3f);
        }
        writer.write(frames, 256, 1);
        writer.close();
    }
    std::ifstream wav(wavPath, std::ios::binary);
    WriteStreamSeed(folder + "/wav", 0, std::vector<uint8_t>(std::istreambuf_iterator<char>(wav), {}));
    std::remove(wavPath.c_str());
    WriteStreamSeed(folder + "/ogg", 1, AudioKitTest::VorbisTone(440.0f, 8000, 0.1f));
    WriteStreamSeed(folder + "/mp3", 2, AudioKitTest::MpegTone(440.0f, 8000, 0.1f));
    WriteStreamSeed(folder + "/aiff", 4, AudioKitTest::AiffTone(440.0f, 8000, 0.05f));
    WriteStreamSeed(folder + "/dsp", 5, AudioKitTest::EncodeGcAdpcm(AudioKitTest::SineSamples(440.0f, 8000, 400), 8000).file);
    WriteStreamSeed(folder + "/mod", 6, AudioKitTest::ModuleTone());
    WriteStreamSeed(folder + "/xm", 7, AudioKitTest::XmTone());
    WriteStreamSeed(folder + "/s3m", 8, AudioKitTest::S3mTone());
    WriteStreamSeed(folder + "/it", 9, AudioKitTest::ItTone());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("ZORVO_AUDIO_FUZZ_SEEDS")) {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const AudioKit::SoundType type = kTypes[data[0] % std::size(kTypes)];
    const uint32_t step = 64u << (data[1] & 7);
    const bool seekable = (data[1] & 8) != 0;
    AudioKit::CreateSoundExInfo info;
    info.suggestedSoundType = type;
    std::unique_ptr<AudioKit::StreamDecoder> decoder;
    AudioKit::Result result = AudioKit::kErrNotReady;
    uint32_t arrived = step;
    // Opening waits for its bytes as a downloaded clip's retries do.
    for (size_t tries = 0; result == AudioKit::kErrNotReady && tries < size / step + 2; ++tries) {
        result = AudioKit::OpenStream(std::make_unique<ArrivingBytes>(data + 2, size - 2, step, seekable, &arrived),
                                      info, 48000, &decoder);
    }
    if (result != AudioKit::kOk) {
        return 0;
    }
    if (decoder->channels() < 1 || decoder->channels() > AudioKit::kMaxSoundChannels || decoder->frequency() < 1) {
        std::abort();
    }
    std::vector<float> piece(size_t(AudioKit::kStreamPieceFrames) * size_t(decoder->channels()));
    size_t total = 0;
    bool sought = false;
    for (uint32_t round = 0; !decoder->ended() && total < AudioKit::kMaxDecodedSamples; ++round) {
        const uint32_t wanted = 1 + (round * 977u) % AudioKit::kStreamPieceFrames;
        const uint32_t got = decoder->read(piece.data(), wanted);
        // The mixer relies on this: a short read means the stream ended or waits for bytes.
        if (got > wanted || (got < wanted && !decoder->ended() && !decoder->starved())) {
            std::abort();
        }
        total += size_t(got) * size_t(decoder->channels());
        if (!sought && total > 0 && round % 5 == 4) {
            sought = true;
            decoder->seek(0);
        }
    }
    return 0;
}
