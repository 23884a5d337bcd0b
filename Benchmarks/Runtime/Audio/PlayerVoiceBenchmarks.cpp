// The per-voice cost of audio on the path the headless player takes: the
// audio manager's Update with 16 and 64 looping 3D sources on the kit's
// loopback output, where each update mixes one block and the main thread
// waits for it, against the kit alone playing as many voices of the same
// kind at the same places on the same output, timed in the same iterations.
// "ratio" is the player's path over the kit's; the per-voice costs are the
// difference of the two sizes' times over 48 voices.

#include "Benchmarks/Platform/PairedTiming.h"
#include "Benchmarks/Runtime/Audio/AudioWorld.h"
#include "Platform/AudioKit/AudioKit.h"

#include <cmath>
#include <vector>

namespace
{
// The kit with voices added one by one, each as an audio source asks for its own.
class KitVoices
{
public:
    KitVoices()
    {
        AudioKit::System_Create(&m_System);
        m_System->setOutput(AudioKit::kOutputLoopbackNRT);
        m_System->init(256, 0, nullptr);
        std::vector<int16_t> samples(kAudioWorldRate);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(6553.0f * std::sin(float(i) * 0.05f));
        AudioKit::CreateSoundExInfo info;
        info.length = uint32_t(samples.size() * sizeof(int16_t));
        info.numChannels = 1;
        info.defaultFrequency = kAudioWorldRate;
        info.format = AudioKit::kFormatPcm16;
        m_System->createSound(reinterpret_cast<const char*>(samples.data()),
                              AudioKit::kModeOpenMemory | AudioKit::kModeOpenRaw | AudioKit::kMode3D |
                                  AudioKit::kModeLoopNormal,
                              &info, &m_Sound);
    }
    ~KitVoices() { m_System->release(); }
    KitVoices(const KitVoices&) = delete;
    KitVoices& operator=(const KitVoices&) = delete;

    void Add(size_t count)
    {
        while (m_Channels.size() < count)
        {
            AudioKit::Channel channel;
            m_System->playSound(AudioKit::kChannelFree, m_Sound, true, &channel);
            channel.set3DMinMaxDistance(1.0f, 500.0f);
            channel.setPaused(false);
            m_Channels.push_back(channel);
        }
    }
    // The same moves as the audio world's frame, then one block.
    void Frame(int frame)
    {
        const float phase = float(frame) * 0.01f;
        const AudioKit::Vector listener{std::sin(phase), 0.0f, 0.0f};
        m_System->set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
        for (size_t i = 0; i < m_Channels.size(); ++i)
        {
            const AudioKit::Vector position{float(i), std::cos(phase + float(i)), 5.0f};
            m_Channels[i].set3DAttributes(&position, nullptr);
        }
        m_System->update();
    }

private:
    AudioKit::System* m_System = nullptr;
    AudioKit::Sound* m_Sound = nullptr;
    std::vector<AudioKit::Channel> m_Channels;
};

void BM_PlayerVoicesVsKitVoices(benchmark::State& state)
{
    AudioWorld& world = StartAudioWorld(AudioOutputOptions{false, "", "", false});
    static KitVoices kit;
    const size_t count = size_t(state.range(0));
    AddAudioSources(world, count, false);
    kit.Add(count);
    int frame = 0;
    TimeAgainstReference(
        state, [&] { AudioWorldFrame(world, frame); }, [&] { kit.Frame(frame++); });
}
} // namespace

BENCHMARK(BM_PlayerVoicesVsKitVoices)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
