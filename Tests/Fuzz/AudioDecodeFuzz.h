#pragma once

// The body shared by the audio kit's decoder targets: decode the input and
// check that what came out is a whole number of frames within the limits.
// With ZORVO_AUDIO_FUZZ_SEEDS set to a folder, a target writes its seed there
// and exits instead.

#include "Platform/AudioKit/SoundDecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline void CheckDecoded(AudioKit::Result result, const AudioKit::DecodedSound& sound)
{
    if (result != AudioKit::kOk) {
        return;
    }
    if (sound.channels < 1 || sound.channels > AudioKit::kMaxSoundChannels || sound.frequency < 1 ||
        sound.samples.size() % size_t(sound.channels) != 0 || sound.samples.size() > AudioKit::kMaxDecodedSamples) {
        std::abort();
    }
}

inline void WriteAudioSeed(const std::string& path, const std::vector<uint8_t>& seed)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(seed.data(), 1, seed.size(), file);
        std::fclose(file);
    }
}

// The two entry points of a decoder's target: writeSeed(folder) makes the
// seed when asked, decode is the reader under test.
#define AUDIO_DECODE_FUZZ_TARGET(writeSeed, decode)                                                     \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                  \
    {                                                                                                   \
        if (const char* folder = std::getenv("ZORVO_AUDIO_FUZZ_SEEDS")) {                               \
            writeSeed(std::string(folder));                                                             \
            std::exit(0);                                                                               \
        }                                                                                               \
        return 0;                                                                                       \
    }                                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                             \
    {                                                                                                   \
        AudioKit::DecodedSound sound;                                                                   \
        CheckDecoded(decode(data, size, &sound), sound);                                                \
        return 0;                                                                                       \
    }
