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

// Writes seed into the seed folder when one is named; true when it did (the target then exits).
inline bool WriteAudioSeed(const char* name, const std::vector<uint8_t>& seed)
{
    const char* folder = std::getenv("ZORVO_AUDIO_FUZZ_SEEDS");
    if (folder == nullptr) {
        return false;
    }
    std::FILE* file = std::fopen((std::string(folder) + "/" + name).c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(seed.data(), 1, seed.size(), file);
        std::fclose(file);
    }
    return true;
}
