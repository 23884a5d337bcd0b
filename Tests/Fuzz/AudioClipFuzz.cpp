// libFuzzer target: any bytes as a stored audio clip, read with the clip's
// own transfer, then made into a kit sound as a loaded clip is (decoded or
// kept compressed, as the stored load kind says), its samples read at the
// start and across the end, and a channel started and stopped. A clip whose
// data is not a sound stays unplayable; none of this may crash, hang or
// allocate as much as a header claims.
//
// With ZORVO_AUDIO_CLIP_FUZZ_SEEDS=DIR the target writes its seed corpus
// there (a WAV clip of each load kind, an Ogg clip and one opened anew for
// every play) and exits.

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/AudioKit/WavWriter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Platform/AudioKit/EncodedTones.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
AudioClip* NewClip()
{
    auto* clip = static_cast<AudioClip*>(CreateObjectFromClassID(AudioClip::kClassID, 0, kMemAudio, CreateLocked));
    clip->Reset();
    return clip;
}

std::vector<uint8_t> WavTone(const std::string& folder)
{
    const std::string path = folder + "/tone-source.wav";
    {
        AudioKit::WavWriter writer;
        if (!writer.open(path, 8000, 1))
            return {};
        float samples[400];
        for (int i = 0; i < 400; ++i)
            samples[i] = 0.5f * std::sin(float(i) * 0.2f);
        writer.write(samples, 400, 1);
    }
    std::string bytes;
    ReadStringFromFile(&bytes, path);
    std::filesystem::remove(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteSeeds(const std::string& folder)
{
    const std::vector<uint8_t> wav = WavTone(folder);
    for (int kind : {AudioClip::kDecompressOnLoad, AudioClip::kCompressedInMemory})
    {
        AudioClip* clip = NewClip();
        clip->SetAudioData(wav, AudioKit::kSoundTypeWav, kind);
        WriteSeedFile(folder + "/wav-" + std::to_string(kind), *clip);
        Object::Delete(clip);
    }
    // A streamed clip, and one that opens its stream anew for every play.
    for (bool perPlay : {false, true})
    {
        AudioClip* clip = NewClip();
        clip->SetAudioData(AudioKitTest::VorbisTone(440.0f, 8000, 0.1f), AudioKit::kSoundTypeOggVorbis,
                           AudioClip::kCompressedInMemory);
        clip->SetUseHardware(perPlay);
        WriteSeedFile(folder + (perPlay ? "/ogg-per-play" : "/ogg"), *clip);
        Object::Delete(clip);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterClass_AudioManager();
    RegisterClass_AudioClip();
    StartRegisteredClasses();
    InitializeManagerContext();
    if (const char* seeds = getenv("ZORVO_AUDIO_CLIP_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    auto* manager = static_cast<AudioManager*>(
        CreateObjectFromClassID(AudioManager::kClassID, 0, kMemBaseObject, CreateLocked));
    manager->Reset();
    SetManagerInContext(ManagerContext::kAudioManager, manager);
    manager->AfterLoad(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioClip* clip = NewClip();
    ReadStoredObject(data, size, *clip);
    clip->AfterLoad(0);
    if (clip->IsReadyToPlay() && !clip->IsStreaming())
    {
        const uint32_t frames = clip->GetSampleCount();
        std::vector<float> samples(size_t(8) * size_t(std::max(clip->GetChannelCount(), 1)));
        clip->GetData(samples.data(), 8, 0);
        if (frames > 4)
            clip->GetData(samples.data(), 8, frames - 4);
    }
    clip->GetLengthSec();
    if (AudioKit::Channel channel = clip->CreateChannel())
        channel.stop();
    Object::Delete(clip);
    return 0;
}
