// Decoding throughput of the kit's Ogg Vorbis and MP3 paths against plain
// libvorbisfile (ov_read) and libmpg123 (mpg123_read) loops over the same
// bytes in memory, both sides decoding the whole sound to interleaved PCM:
// into memory for a sample (the kit's createSound against a loop appending
// to a vector), or piece by piece into one buffer for a stream (the kit's
// stream decoder against a loop reading into a buffer of the same size).
// "ratio" is our time over the reference's.

#include "Benchmarks/Platform/PairedTiming.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/StreamDecoder.h"
#include "Tests/Platform/AudioKit/EncodedTones.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kRate = 44100;
constexpr float kSeconds = 10.0f;

const std::vector<uint8_t>& Encoded(AudioKit::SoundType type)
{
    static const std::vector<uint8_t> ogg = AudioKitTest::VorbisTone(440.0f, kRate, kSeconds);
    static const std::vector<uint8_t> mp3 = AudioKitTest::MpegTone(440.0f, kRate, kSeconds);
    return type == AudioKit::kSoundTypeOggVorbis ? ogg : mp3;
}

struct Memory
{
    const std::vector<uint8_t>* bytes;
    size_t at;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<Memory*>(source);
    const size_t bytes = std::min(size * count, memory->bytes->size() - memory->at);
    std::memcpy(out, memory->bytes->data() + memory->at, bytes);
    memory->at += bytes;
    return bytes / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* memory = static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(memory->at) : ogg_int64_t(memory->bytes->size());
    if (base + offset < 0 || base + offset > ogg_int64_t(memory->bytes->size())) {
        return -1;
    }
    memory->at = size_t(base + offset);
    return 0;
}

long TellMemory(void* source)
{
    return long(static_cast<Memory*>(source)->at);
}

// Plain ov_read over the bytes: 16-bit interleaved PCM into out (appended) or into one piece.
size_t ReferenceVorbis(std::vector<int16_t>* out, bool keep)
{
    Memory memory{&Encoded(AudioKit::kSoundTypeOggVorbis), 0};
    OggVorbis_File vorbis;
    ov_open_callbacks(&memory, &vorbis, nullptr, 0, ov_callbacks{ReadMemory, SeekMemory, nullptr, TellMemory});
    std::vector<int16_t> piece(AudioKit::kStreamPieceFrames * size_t(ov_info(&vorbis, -1)->channels));
    size_t total = 0;
    int section = 0;
    long bytes = 0;
    while ((bytes = ov_read(&vorbis, reinterpret_cast<char*>(piece.data()), int(piece.size() * 2), 0, 2, 1, &section)) > 0) {
        if (keep) {
            out->insert(out->end(), piece.begin(), piece.begin() + bytes / 2);
        }
        total += size_t(bytes / 2);
    }
    ov_clear(&vorbis);
    return total;
}

// Plain mpg123_read over the bytes, fed at once: 16-bit interleaved PCM as above.
size_t ReferenceMpeg(std::vector<int16_t>* out, bool keep)
{
    const std::vector<uint8_t>& bytes = Encoded(AudioKit::kSoundTypeMpeg);
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_FLAGS, MPG123_QUIET, 0.0);
    mpg123_open_feed(handle);
    mpg123_feed(handle, bytes.data(), bytes.size());
    std::vector<int16_t> piece(AudioKit::kStreamPieceFrames * 2);
    size_t total = 0;
    for (;;) {
        size_t done = 0;
        const int status = mpg123_read(handle, piece.data(), piece.size() * 2, &done);
        if (keep) {
            out->insert(out->end(), piece.begin(), piece.begin() + ptrdiff_t(done / 2));
        }
        total += done / 2;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            break;
        }
    }
    mpg123_delete(handle);
    return total;
}

size_t Reference(AudioKit::SoundType type, std::vector<int16_t>* out, bool keep)
{
    return type == AudioKit::kSoundTypeOggVorbis ? ReferenceVorbis(out, keep) : ReferenceMpeg(out, keep);
}

void BM_DecodeSampleVsPlainLoop(benchmark::State& state)
{
    const auto type = AudioKit::SoundType(state.range(0));
    const std::vector<uint8_t>& bytes = Encoded(type);
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    AudioKit::CreateSoundExInfo info;
    info.length = uint32_t(bytes.size());
    info.suggestedSoundType = type;
    std::vector<int16_t> decoded;
    uint32_t frames = 0;
    TimeAgainstReference(
        state,
        [&] {
            AudioKit::Sound* sound = nullptr;
            system->createSound(reinterpret_cast<const char*>(bytes.data()), AudioKit::kModeOpenMemory | AudioKit::kModeCreateSample,
                                &info, &sound);
            sound->getLength(&frames, AudioKit::kTimeUnitPcm);
            sound->release();
        },
        [&] {
            decoded.clear();
            decoded.shrink_to_fit();
            benchmark::DoNotOptimize(Reference(type, &decoded, true));
        });
    state.counters["frames"] = frames;
    system->release();
}
BENCHMARK(BM_DecodeSampleVsPlainLoop)
    ->ArgName("type")
    ->Arg(AudioKit::kSoundTypeOggVorbis)
    ->Arg(AudioKit::kSoundTypeMpeg)
    ->Unit(benchmark::kMillisecond);

void BM_DecodeStreamVsPlainLoop(benchmark::State& state)
{
    const auto type = AudioKit::SoundType(state.range(0));
    const std::vector<uint8_t>& bytes = Encoded(type);
    AudioKit::CreateSoundExInfo info;
    info.suggestedSoundType = type;
    std::vector<float> piece;
    size_t frames = 0;
    TimeAgainstReference(
        state,
        [&] {
            std::unique_ptr<AudioKit::StreamDecoder> decoder;
            AudioKit::OpenStream(AudioKit::OpenMemoryBytes(bytes.data(), bytes.size(), false), info, 48000, &decoder);
            piece.resize(AudioKit::kStreamPieceFrames * size_t(decoder->channels()));
            frames = 0;
            while (!decoder->ended()) {
                frames += decoder->read(piece.data(), AudioKit::kStreamPieceFrames);
            }
        },
        [&] { benchmark::DoNotOptimize(Reference(type, nullptr, false)); });
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_DecodeStreamVsPlainLoop)
    ->ArgName("type")
    ->Arg(AudioKit::kSoundTypeOggVorbis)
    ->Arg(AudioKit::kSoundTypeMpeg)
    ->Unit(benchmark::kMillisecond);
} // namespace
