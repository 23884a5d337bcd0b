// Decoding of WAV, raw PCM and Ogg Vorbis into the mixer, and bad files,
// which give an error and no sound.

#include "Platform/AudioKit/SoundDecoder.h"
#include "Tests/Platform/AudioKit/EncodedTones.h"
#include "Tests/Platform/AudioKit/KitFixture.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <sys/resource.h>

namespace AudioKitTest
{
using namespace AudioKit;

namespace
{
void Put(std::vector<uint8_t>& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(value >> (8 * i)));
    }
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(uint8_t(tag[i]));
    }
}

// A WAV file of one channel holding the given sample bytes, with a data size that may lie.
std::vector<uint8_t> WavBytes(uint32_t formatTag, uint32_t bits, const std::vector<uint8_t>& data,
                              uint32_t claimedDataSize, uint32_t channels = 1)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + data.size());
    PutTag(bytes, "RIFF");
    Put(bytes, uint32_t(36 + data.size()), 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put(bytes, 16, 4);
    Put(bytes, formatTag, 2);
    Put(bytes, channels, 2);
    Put(bytes, 8000, 4);
    Put(bytes, 8000 * channels * bits / 8, 4);
    Put(bytes, channels * bits / 8, 2);
    Put(bytes, bits, 2);
    PutTag(bytes, "data");
    Put(bytes, claimedDataSize, 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

} // namespace

TEST(PcmDecodeTest, EveryWavSampleFormatReadsTheSameLevels)
{
    struct Case
    {
        const char* name;
        uint32_t formatTag;
        uint32_t bits;
        std::vector<uint8_t> samples;
        SoundFormat format;
    };
    // 0.5 and -0.25 of full scale in each encoding; 8-bit WAV is unsigned.
    const float half = 0.5f;
    const float quarter = -0.25f;
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &quarter, 4);
    const Case cases[] = {
        {"8-bit", 1, 8, {192, 96}, kFormatPcm8},
        {"16-bit", 1, 16, {0x00, 0x40, 0x00, 0xE0}, kFormatPcm16},
        {"24-bit", 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xE0}, kFormatPcm24},
        {"32-bit", 1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xE0}, kFormatPcm32},
        {"float", 3, 32, floats, kFormatPcmFloat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        const std::vector<uint8_t> file = WavBytes(c.formatTag, c.bits, c.samples, uint32_t(c.samples.size()));
        ASSERT_EQ(DecodeWav(file.data(), file.size(), &sound), kOk);
        EXPECT_EQ(sound.format, c.format);
        EXPECT_EQ(sound.frequency, 8000);
        ASSERT_EQ(sound.samples.size(), 2u);
        EXPECT_FLOAT_EQ(sound.samples[0], 0.5f);
        EXPECT_FLOAT_EQ(sound.samples[1], -0.25f);
    }
}

TEST(PcmDecodeTest, DataSizeBeyondTheFileIsCutToWhatIsThere)
{
    DecodedSound sound;
    const std::vector<uint8_t> file = WavBytes(1, 16, {0x00, 0x40, 0x00, 0xE0, 0x01}, 0xFFFFFFF0u);
    ASSERT_EQ(DecodeWav(file.data(), file.size(), &sound), kOk);
    EXPECT_EQ(sound.samples.size(), 2u);
}

class SoundTest : public KitFixture
{
protected:
    // The file opened from memory gives that many frames and says whether it was cut short.
    void ExpectFramesAndCut(const std::vector<uint8_t>& file, uint32_t frames, bool cutShortExpected)
    {
        CreateSoundExInfo info;
        info.length = uint32_t(file.size());
        Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(file.data()), kModeOpenMemory, &info, &sound), kOk);
        uint32_t length = 0;
        EXPECT_EQ(sound->getLength(&length, kTimeUnitPcm), kOk);
        EXPECT_EQ(length, frames);
        bool cutShort = !cutShortExpected;
        EXPECT_EQ(sound->getCutShort(&cutShort), kOk);
        EXPECT_EQ(cutShort, cutShortExpected);
        sound->release();
    }
};

// A sound whose data chunk claims more than the file holds keeps the frames
// there are and says it was cut short; one whose claim holds does not.
TEST_F(SoundTest, AWavSoundTellsWhetherItsDataEndedBeforeItsHeaderSaid)
{
    struct Case
    {
        uint32_t claimed;
        uint32_t frames;
        bool cutShort;
    };
    const Case cases[] = {{0xFFFFFFF0u, 2, true}, {5, 2, true}, {4, 2, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimed);
        const std::vector<uint8_t> file = WavBytes(1, 16, {0x00, 0x40, 0x00, 0xE0}, c.claimed);
        ExpectFramesAndCut(file, c.frames, c.cutShort);
    }
}

// The same for AIFF, whose common chunk also claims a frame count: a claim
// beyond the sound there is, or a sound chunk cut by the file's end, is said.
TEST_F(SoundTest, AnAiffSoundTellsWhetherItsSoundEndedBeforeItsHeaderSaid)
{
    struct Case
    {
        const char* what;
        uint32_t claimedFrames;
        size_t bytesCut;
        uint32_t frames;
        bool cutShort;
    };
    const Case cases[] = {
        {"whole", UINT32_MAX, 0, 4, false},
        {"common chunk claiming fewer frames", 2, 0, 2, false},
        {"common chunk claiming more frames", 9, 0, 4, true},
        {"file cut inside its sound", UINT32_MAX, 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AiffLayout layout;
        layout.claimedFrames = c.claimedFrames;
        std::vector<uint8_t> file = AiffBytes(layout, {0x40, 0x00, 0xE0, 0x00, 0x20, 0x00, 0xC0, 0x00});
        file.resize(file.size() - c.bytesCut);
        ExpectFramesAndCut(file, c.frames, c.cutShort);
    }
}

TEST_F(SoundTest, RawPcmTakesItsLayoutFromTheCreateInfo)
{
    const std::vector<uint8_t> data = {0x00, 0x40, 0x00, 0xC0, 0x00, 0x20, 0x00, 0xE0};
    CreateSoundExInfo info;
    info.length = uint32_t(data.size());
    info.numChannels = 2;
    info.defaultFrequency = kRate;
    info.format = kFormatPcm16;
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(data.data()), kModeOpenMemory | kModeOpenRaw, &info, &sound),
              kOk);
    uint32_t length = 0;
    ASSERT_EQ(sound->getLength(&length, kTimeUnitPcm), kOk);
    EXPECT_EQ(length, 2u);
    SoundType type = kSoundTypeUnknown;
    int32_t channels = 0;
    int32_t bits = 0;
    ASSERT_EQ(sound->getFormat(&type, nullptr, &channels, &bits), kOk);
    EXPECT_EQ(type, kSoundTypeRaw);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 16);
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
    render(1);
    ASSERT_GE(rendered.size(), 4u);
    EXPECT_FLOAT_EQ(rendered[0], 0.5f);
    EXPECT_FLOAT_EQ(rendered[1], -0.5f);
    EXPECT_FLOAT_EQ(rendered[2], 0.25f);
    EXPECT_FLOAT_EQ(rendered[3], -0.25f);
}

TEST_F(SoundTest, CompressedTonesKeepTheirPitch)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        SoundType suggested;
        SoundType type;
        // Encoders pad MP3 with silence at both ends.
        uint32_t minimumLength;
        uint32_t maximumLength;
    };
    const Case cases[] = {
        {"Ogg Vorbis", VorbisTone(440.0f, 44100, 1.0f), kSoundTypeUnknown, kSoundTypeOggVorbis, 44100, 44100},
        {"MP3", MpegTone(440.0f, 44100, 1.0f), kSoundTypeUnknown, kSoundTypeMpeg, 44100, 44100 + 4 * 1152},
        {"MP3 through the audio-queue type", MpegTone(440.0f, 44100, 1.0f), kSoundTypeAudioQueue, kSoundTypeMpeg,
         44100, 44100 + 4 * 1152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendered.clear();
        CreateSoundExInfo info;
        info.length = uint32_t(c.file.size());
        info.suggestedSoundType = c.suggested;
        Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(c.file.data()), kModeOpenMemory, &info, &sound), kOk);
        SoundType type = kSoundTypeUnknown;
        ASSERT_EQ(sound->getFormat(&type, nullptr, nullptr, nullptr), kOk);
        EXPECT_EQ(type, c.type);
        uint32_t length = 0;
        ASSERT_EQ(sound->getLength(&length, kTimeUnitPcm), kOk);
        EXPECT_GE(length, c.minimumLength);
        EXPECT_LE(length, c.maximumLength);
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
        render(20);
        EXPECT_NEAR(ToneFrequency(side(0), kRate / 10, kRate / 4), 440.0, 1.0);
        sound->release();
    }
}

TEST_F(SoundTest, WavWriterKeepsEverythingMixed)
{
    const std::string path = (folder / "mix.wav").string();
    WavWriter writer;
    ASSERT_TRUE(writer.open(path, kRate, 2));
    const MixTap keep = [this](const float* frames, uint32_t count, int32_t channels) {
        rendered.insert(rendered.end(), frames, frames + size_t(count) * size_t(channels));
    };
    system->setMixTap([&writer, &keep](const float* frames, uint32_t count, int32_t channels) {
        writer.write(frames, count, channels);
        keep(frames, count, channels);
    });
    Sound* sound = load(toneFile("tone.wav", 700.0f, 0.2f));
    Channel channel;
    ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
    ASSERT_EQ(channel.setPan(-0.5f), kOk);
    render(5);
    system->setMixTap(keep);
    writer.close();
    const std::vector<float> kept = rendered;
    ASSERT_EQ(channel.stop(), kOk);
    Sound* written = load(path);
    ASSERT_NE(written, nullptr);
    uint32_t length = 0;
    ASSERT_EQ(written->getLength(&length, kTimeUnitPcm), kOk);
    EXPECT_EQ(length, 5 * kBlock);
    rendered.clear();
    Channel replay;
    ASSERT_EQ(system->playSound(kChannelFree, written, false, &replay), kOk);
    render(5);
    EXPECT_EQ(rendered, kept);
}

// A write that fails (here past the largest file size allowed, as on a full disk) loses the mix from there on, says
// so with the file and the reason, and leaves a file whose header gives exactly the data it holds.
TEST_F(SoundTest, WavWriterThatCannotWriteSaysWhatIsLostAndKeepsItsHeaderTrue)
{
    const std::string path = (folder / "full.wav").string();
    WavWriter writer;
    ASSERT_TRUE(writer.open(path, kRate, 2));
    const std::vector<float> block(512 * 2, 0.25f);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 44 + 3 * block.size() * 4 + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 6; ++i) {
        writer.write(block.data(), 512, 2);
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, previous);
    writer.close();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The mix recording " + path + " could not be written ("), std::string::npos) << said;
    EXPECT_NE(said.find("lost"), std::string::npos) << said;
    EXPECT_EQ(writer.lostFrames(), 3u * 512u);

    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 44u);
    const auto le32 = [&bytes](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(le32(40), bytes.size() - 44);
    EXPECT_EQ(le32(4), bytes.size() - 8);
    EXPECT_EQ(bytes.size() - 44, 3 * block.size() * 4);
}

TEST_F(SoundTest, BadFilesGiveAnErrorAndNoSound)
{
    std::vector<uint8_t> noise(4096);
    std::mt19937 random(5);
    for (uint8_t& byte : noise) {
        byte = uint8_t(random());
    }
    std::vector<uint8_t> truncatedOgg = VorbisTone(440.0f, 44100, 0.2f);
    truncatedOgg.resize(60);
    // A damaged file whose header mark is gone is no MPEG stream for that, even where its samples happen to hold
    // bytes an MPEG decoder would sync to (here an MP3 as the AIFF's samples).
    const auto headless = [](std::vector<uint8_t> file) {
        std::fill(file.begin(), file.begin() + std::min<size_t>(64, file.size()), uint8_t(0));
        return file;
    };
    AiffLayout layout;
    layout.rate = 44100;
    const std::vector<uint8_t> aiffHoldingFrames = AiffBytes(layout, MpegTone(440.0f, 44100, 0.5f));
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        SoundType suggested;
    };
    const Case cases[] = {
        {"empty", {}, kSoundTypeUnknown},
        {"RIFF without a format chunk", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, kSoundTypeUnknown},
        {"WAV with no channels", WavBytes(1, 16, {0, 0}, 2, 0), kSoundTypeUnknown},
        {"WAV of 12-bit samples", WavBytes(1, 12, {0, 0}, 2), kSoundTypeUnknown},
        {"WAV in a compressed format", WavBytes(2, 16, {0, 0}, 2), kSoundTypeUnknown},
        {"Ogg cut inside its headers", truncatedOgg, kSoundTypeUnknown},
        {"noise as MPEG", noise, kSoundTypeMpeg},
        {"noise as Ogg Vorbis", noise, kSoundTypeOggVorbis},
        {"noise of unknown type", noise, kSoundTypeUnknown},
        {"AIFF with its first 64 bytes zeroed", headless(AiffTone(440.0f, 44100, 1.0f)), kSoundTypeUnknown},
        {"AIFF holding MPEG frames with its first 64 bytes zeroed", headless(aiffHoldingFrames), kSoundTypeUnknown},
        {"Ogg with its first 64 bytes zeroed", headless(VorbisTone(440.0f, 44100, 1.0f)), kSoundTypeUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateSoundExInfo info;
        info.length = uint32_t(c.bytes.size());
        info.suggestedSoundType = c.suggested;
        Sound* sound = reinterpret_cast<Sound*>(&info);
        EXPECT_NE(system->createSound(reinterpret_cast<const char*>(c.bytes.data()), kModeOpenMemory, &info, &sound), kOk);
        EXPECT_EQ(sound, nullptr);
    }
    Sound* missing = nullptr;
    EXPECT_EQ(system->createSound((folder / "missing.wav").c_str(), kMode2D, nullptr, &missing), kErrFileNotFound);
    EXPECT_EQ(missing, nullptr);
}
namespace
{
// Fills 16-bit frames with a count that goes on across calls, kept in the sound's user data.
Result CountingReader(Sound* sound, void* data, uint32_t dataLength)
{
    void* user = nullptr;
    if (sound->getUserData(&user) != kOk || user == nullptr) {
        return kErrInvalidParam;
    }
    auto* next = static_cast<int16_t*>(user);
    auto* samples = static_cast<int16_t*>(data);
    for (uint32_t i = 0; i < dataLength / 2; ++i) {
        samples[i] = (*next)++;
    }
    return kOk;
}
} // namespace

TEST_F(SoundTest, UserSoundIsReadInFullFromItsCallback)
{
    int16_t next = 0;
    CreateSoundExInfo info;
    info.length = 10000 * 2;
    info.numChannels = 1;
    info.defaultFrequency = kRate;
    info.format = kFormatPcm16;
    info.pcmReadCallback = CountingReader;
    info.userData = &next;
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(nullptr, kModeOpenUser | kModeSoftware | kMode2D, &info, &sound), kOk);
    EXPECT_EQ(next, 10000);
    uint32_t length = 0;
    ASSERT_EQ(sound->getLength(&length, kTimeUnitPcm), kOk);
    EXPECT_EQ(length, 10000u);
    // Read back through a lock: the callback's values at their places, across its pieces.
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    ASSERT_EQ(sound->lock(2 * 4090, 2 * 10, &first, &second, &firstBytes, &secondBytes), kOk);
    ASSERT_EQ(firstBytes, 20u);
    EXPECT_EQ(second, nullptr);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(static_cast<int16_t*>(first)[i], 4090 + i);
    }
    ASSERT_EQ(sound->unlock(first, second, firstBytes, secondBytes), kOk);
}

// The counting reader's counter first, so that it finds it at the start of the user data.
struct StreamedState
{
    int16_t next = 0;
    int seekCalls = 0;
    uint32_t lastSeek = 1;
};

Result LogSeek(Sound* sound, int32_t, uint32_t position, TimeUnit unit)
{
    void* user = nullptr;
    sound->getUserData(&user);
    auto* state = static_cast<StreamedState*>(user);
    ++state->seekCalls;
    state->lastSeek = unit == kTimeUnitPcm ? position : 12345u;
    return kOk;
}

TEST_F(SoundTest, UserStreamIsReadAsItPlays)
{
    struct Case
    {
        const char* name;
        uint32_t mode;
        bool playsToTheEnd;
    };
    const Case cases[] = {{"looping", kModeLoopNormal, true}, {"once", kModeLoopOff, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendered.clear();
        static_assert(offsetof(StreamedState, next) == 0);
        StreamedState state;
        CreateSoundExInfo info;
        info.length = 1000 * 2;
        info.numChannels = 1;
        info.defaultFrequency = kRate;
        info.format = kFormatPcm16;
        info.pcmReadCallback = CountingReader;
        info.pcmSetPosCallback = LogSeek;
        info.userData = &state;
        Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(nullptr, kModeOpenUser | kModeCreateStream | c.mode, &info, &sound), kOk);
        // Nothing is read before it plays.
        EXPECT_EQ(state.next, 0);
        void* regions[2] = {};
        uint32_t sizes[2] = {};
        EXPECT_EQ(sound->lock(0, 2, &regions[0], &regions[1], &sizes[0], &sizes[1]), kErrUnsupported);
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
        render(2);
        const std::vector<float> left = side(0);
        ASSERT_EQ(left.size(), 2 * kBlock);
        for (size_t k : {size_t(0), size_t(999), size_t(1000), size_t(2047)}) {
            SCOPED_TRACE(k);
            const float expected = c.playsToTheEnd || k < 1000 ? float(k) / 32768.0f : 0.0f;
            EXPECT_FLOAT_EQ(left[k], expected);
        }
        bool playing = false;
        if (c.playsToTheEnd) {
            // Two turns past the end, each one sought back to the start.
            EXPECT_EQ(state.seekCalls, 2);
            EXPECT_EQ(state.lastSeek, 0u);
            ASSERT_EQ(channel.setPosition(500, kTimeUnitPcm), kOk);
            EXPECT_EQ(state.lastSeek, 500u);
            uint32_t position = 0;
            ASSERT_EQ(channel.getPosition(&position, kTimeUnitPcm), kOk);
            EXPECT_EQ(position, 500u);
            EXPECT_EQ(channel.isPlaying(&playing), kOk);
        } else {
            EXPECT_EQ(state.seekCalls, 0);
            EXPECT_EQ(channel.isPlaying(&playing), kErrInvalidHandle);
        }
        sound->release();
    }
}

TEST_F(SoundTest, LockWrapsPastTheEndAndUnlockWritesBack)
{
    struct Case
    {
        const char* name;
        SoundFormat format;
    };
    const Case cases[] = {{"8-bit", kFormatPcm8}, {"16-bit", kFormatPcm16}, {"24-bit", kFormatPcm24},
                          {"32-bit", kFormatPcm32}, {"float", kFormatPcmFloat}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t width = BytesPerSample(c.format);
        CreateSoundExInfo info;
        info.length = uint32_t(8 * 2 * width);
        info.numChannels = 2;
        info.defaultFrequency = kRate;
        info.format = c.format;
        Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(nullptr, kModeOpenUser, &info, &sound), kOk);
        void* first = nullptr;
        void* second = nullptr;
        uint32_t firstBytes = 0;
        uint32_t secondBytes = 0;
        // Frames 6 and 7, then 0 to 2 from the start.
        ASSERT_EQ(sound->lock(uint32_t(6 * 2 * width), uint32_t(5 * 2 * width), &first, &second, &firstBytes, &secondBytes),
                  kOk);
        ASSERT_EQ(firstBytes, uint32_t(2 * 2 * width));
        ASSERT_EQ(secondBytes, uint32_t(3 * 2 * width));
        void* again[2] = {};
        uint32_t againBytes[2] = {};
        EXPECT_EQ(sound->lock(0, 4, &again[0], &again[1], &againBytes[0], &againBytes[1]), kErrInvalidParam);
        std::vector<float> values(10);
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = float(i + 1) / 16.0f;
        }
        EncodePcm(values.data(), 4, c.format, static_cast<uint8_t*>(first));
        EncodePcm(values.data() + 4, 6, c.format, static_cast<uint8_t*>(second));
        ASSERT_EQ(sound->unlock(first, second, uint32_t(2 * 2 * width), uint32_t(3 * 2 * width)), kOk);
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
        rendered.clear();
        render(1);
        // Frame 0 holds the fifth and sixth values, frame 7 the third and fourth; frame 4 stays silent.
        EXPECT_FLOAT_EQ(rendered[0], values[4]);
        EXPECT_FLOAT_EQ(rendered[1], values[5]);
        EXPECT_FLOAT_EQ(rendered[14], values[2]);
        EXPECT_FLOAT_EQ(rendered[15], values[3]);
        EXPECT_FLOAT_EQ(rendered[8], 0.0f);
        sound->release();
    }
}
// An Ogg file that ends inside a page loses that page's sound, down to none
// when it held all of it: said as a cut, a whole file not.
TEST_F(SoundTest, AnOggSoundEndingInsideAPageSaysItWasCutShort)
{
    const std::vector<uint8_t> file = VorbisTone(440.0f, 44100, 1.0f);
    ExpectFramesAndCut(file, 44100, false);
    std::vector<uint8_t> cut(file.begin(), file.begin() + long(file.size() * 97 / 100));
    ExpectFramesAndCut(cut, 0, true);
}

} // namespace AudioKitTest
