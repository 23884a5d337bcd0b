#include "Tests/Runtime/Audio/AudioFixture.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/File.h"

namespace
{
TEST_F(AudioFixture, ScriptClipReportsItsLayoutAndKeepsWhatSetDataWrote)
{
    auto* clip = Make<AudioClip>();
    ASSERT_TRUE(clip->InitUserClip("made", 4410, 2, 44100, false, false));
    EXPECT_EQ(clip->GetName(), "made");
    EXPECT_EQ(clip->GetChannelCount(), 2);
    EXPECT_EQ(clip->GetFrequency(), 44100);
    EXPECT_EQ(clip->GetSampleCount(), 4410u);
    EXPECT_FLOAT_EQ(clip->GetLengthSec(), 0.1f);
    std::vector<float> written(200);
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = float(i) / 400.0f - 0.25f;
    clip->SetData(written.data(), 100, 50);
    std::vector<float> read(200, 9.0f);
    clip->GetData(read.data(), 100, 50);
    EXPECT_EQ(read, written);
    std::vector<float> before(2, 9.0f);
    clip->GetData(before.data(), 1, 49);
    EXPECT_EQ(before, std::vector<float>(2, 0.0f));
}

// A script clip of a layout no sound can have is not made: the clip stays
// as it was, without a sound, and the refusal names the argument.
TEST_F(AudioFixture, ScriptClipOfANegativeLengthOrTooManyChannelsIsRefused)
{
    struct Case
    {
        int frames;
        int channels;
        int frequency;
        const char* message;
    };
    for (const Case& c : {Case{-1, 1, 8000, "AudioClip.Create: lengthSamples must not be negative (-1)"},
                          Case{INT32_MIN, 2, 8000, "AudioClip.Create: lengthSamples must not be negative (-2147483648)"},
                          Case{100, 1000, 8000, "AudioClip.Create: channels must be at most 8 (1000)"},
                          Case{100, 9, 8000, "AudioClip.Create: channels must be at most 8 (9)"},
                          Case{100, 0, 8000, "AudioClip.Create: channels must be greater than zero (0)"},
                          Case{100, 1, -5, "AudioClip.Create: frequency must be greater than zero (-5)"},
                          Case{INT32_MAX, 2, 44100,
                               "AudioClip.Create: lengthSamples of 2147483647 in 2 channels is more than the 67108864 "
                               "samples a clip holds"}})
    {
        SCOPED_TRACE(c.message);
        auto* clip = Make<AudioClip>();
        EXPECT_FALSE(clip->InitUserClip("refused", c.frames, c.channels, c.frequency, false, false));
        EXPECT_EQ(m_Log->Count(c.message), 1u);
        EXPECT_EQ(clip->GetSound(), nullptr);
        EXPECT_EQ(clip->GetChannelCount(), 0);
        EXPECT_EQ(clip->GetSampleCount(), 0u);
    }
    auto* widest = Make<AudioClip>();
    EXPECT_TRUE(widest->InitUserClip("widest", 10, 8, 8000, false, false));
    EXPECT_NE(widest->GetSound(), nullptr);
    EXPECT_EQ(widest->GetChannelCount(), 8);
    // Four bytes past 4 GB of samples: too long for any sound, not one frame.
    auto* endless = Make<AudioClip>();
    endless->InitUserClip("endless", (1 << 30) + 1, 1, 8000, false, true);
    EXPECT_EQ(endless->GetSound(), nullptr);
}

// Samples that are not numbers have no value to write: they are written as 0
// and counted in one warning; the others are written as given.
TEST_F(AudioFixture, SetDataWritesSamplesThatAreNotNumbersAsZeroAndSaysHowMany)
{
    auto* clip = Make<AudioClip>();
    ASSERT_TRUE(clip->InitUserClip("made", 100, 1, 8000, false, false));
    const float nan = std::nanf("");
    const std::vector<float> written = {0.5f, nan, -0.25f, nan, nan};
    clip->SetData(written.data(), 5, 0);
    std::vector<float> read(5, 9.0f);
    clip->GetData(read.data(), 5, 0);
    EXPECT_EQ(read, (std::vector<float>{0.5f, 0.0f, -0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(m_Log->Count("AudioClip.SetData of 'made': 3 of the samples are not numbers; they are written as 0."), 1u);
}

TEST_F(AudioFixture, GetDataNearTheEndWrapsToTheStart)
{
    auto* clip = Make<AudioClip>();
    clip->InitUserClip("wrap", 10, 1, 8000, false, false);
    const std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    clip->SetData(ramp.data(), 10, 0);
    std::vector<float> read(4);
    clip->GetData(read.data(), 4, 8);
    EXPECT_EQ(read, (std::vector<float>{0.8f, 0.9f, 0.0f, 0.1f}));
}

TEST_F(AudioFixture, StreamedScriptClipRefusesSampleAccess)
{
    auto* clip = Make<AudioClip>();
    clip->InitUserClip("streamed", 1000, 1, 8000, false, true);
    std::vector<float> samples(10);
    clip->GetData(samples.data(), 10, 0);
    clip->SetData(samples.data(), 10, 0);
    EXPECT_EQ(m_Log->WithMessage("Cannot get data from streamed sample").size(), 1u);
    EXPECT_EQ(m_Log->WithMessage("Cannot set data on streamed sample").size(), 1u);
}

TEST(AudioSampleConversion, SixteenBitTruncatesTowardZeroAndReadsBack)
{
    const std::array<float, 4> values = {0.5f, -0.25f, 0.99999f, -1.0f};
    std::array<int16_t, 4> codes{};
    ASSERT_TRUE(ConvertFromFloat(AudioKit::kFormatPcm16, values.data(), values.data() + values.size(),
                                 reinterpret_cast<uint8_t*>(codes.data())));
    EXPECT_EQ(codes, (std::array<int16_t, 4>{16384, -8192, 32767, -32768}));
    std::array<float, 4> back{};
    ASSERT_TRUE(ConvertToFloat(AudioKit::kFormatPcm16, reinterpret_cast<const uint8_t*>(codes.data()),
                               reinterpret_cast<const uint8_t*>(codes.data() + codes.size()), back.data()));
    EXPECT_FLOAT_EQ(back[0], 0.5f);
    EXPECT_FLOAT_EQ(back[1], -0.25f);
    EXPECT_FLOAT_EQ(back[3], -1.0f);
}

TEST(AudioSampleConversion, TwentyFourBitIsLittleEndianAndSignExtended)
{
    const float value = -0.5f;
    uint8_t bytes[3] = {};
    ASSERT_TRUE(ConvertFromFloat(AudioKit::kFormatPcm24, &value, &value + 1, bytes));
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0xC0);
    float back = 0.0f;
    ASSERT_TRUE(ConvertToFloat(AudioKit::kFormatPcm24, bytes, bytes + 3, &back));
    EXPECT_FLOAT_EQ(back, -0.5f);
    EXPECT_FALSE(ConvertToFloat(99, bytes, bytes + 3, &back));
}

TEST(AudioSampleConversion, ExtensionsNameTheirTypes)
{
    const std::pair<const char*, int> table[] = {{"mp3", 13}, {"mp2", 13}, {"wav", 20}, {"it", 10}, {"xm", 21},
                                                 {"s3m", 17}, {"mod", 12}, {"aiff", 0}, {"flac", 0}, {"", 0}};
    for (const auto& [extension, type] : table)
        EXPECT_EQ(GetAudioTypeFromExtension(extension), type) << extension;
}

// 100 frames of 16-bit mono at 8 kHz, every sample 0.25.
std::vector<uint8_t> QuarterLevelWav()
{
    std::vector<uint8_t> wav(44 + 200);
    const auto put32 = [&wav](size_t at, uint32_t v) { std::memcpy(wav.data() + at, &v, 4); };
    const auto put16 = [&wav](size_t at, uint16_t v) { std::memcpy(wav.data() + at, &v, 2); };
    std::memcpy(wav.data(), "RIFF", 4);
    put32(4, uint32_t(wav.size() - 8));
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 8000);
    put32(28, 16000);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(wav.data() + 36, "data", 4);
    put32(40, 200);
    for (size_t i = 0; i < 100; ++i)
        put16(44 + 2 * i, 8192);
    return wav;
}

// The clip as its own transfer stores it.
dynamic_array<uint8_t> StoredBytes(AudioClip& clip)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    transfer.Transfer(clip, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return bytes;
}

// Reads the clip back from its stored bytes, as the loader does.
void ReadStoredBytes(dynamic_array<uint8_t>& bytes, AudioClip& clip)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    transfer.Transfer(clip, "Base");
    transfer.GetCachedReader().End();
}

TEST_F(AudioFixture, StoredWavClipDecodesWhenLoadedAndDropsItsBytes)
{
    auto* clip = Make<AudioClip>();
    clip->SetAudioData(QuarterLevelWav(), AudioKit::kSoundTypeWav, AudioClip::kDecompressOnLoad);
    clip->AfterLoad(0);
    ASSERT_TRUE(clip->IsReadyToPlay());
    EXPECT_TRUE(clip->GetAudioData().empty());
    EXPECT_EQ(clip->GetFrequency(), 8000);
    EXPECT_EQ(clip->GetChannelCount(), 1);
    EXPECT_EQ(clip->GetSampleCount(), 100u);
    std::vector<float> samples(3);
    clip->GetData(samples.data(), 3, 10);
    EXPECT_EQ(samples, std::vector<float>(3, 0.25f));
}

// A stored record whose format field says 8-bit over 16-bit WAV bytes: samples
// are read and written in the sound's own layout, and never past the caller's array.
TEST_F(AudioFixture, StoredFormatThatDisagreesWithTheSoundLeavesSampleAccessInTheSoundsLayout)
{
    auto* written = Make<AudioClip>();
    written->SetAudioData(QuarterLevelWav(), AudioKit::kSoundTypeWav, AudioClip::kDecompressOnLoad);
    dynamic_array<uint8_t> bytes = StoredBytes(*written);
    // The empty name's length, then m_Format.
    ASSERT_GE(bytes.size(), 8u);
    int32_t format = -1;
    std::memcpy(&format, bytes.data() + 4, 4);
    ASSERT_EQ(format, 0);
    format = AudioKit::kFormatPcm8;
    std::memcpy(bytes.data() + 4, &format, 4);
    auto* clip = Make<AudioClip>();
    ReadStoredBytes(bytes, *clip);
    ASSERT_EQ(clip->GetFormat(), AudioKit::kFormatPcm8);
    clip->AfterLoad(0);
    ASSERT_TRUE(clip->IsReadyToPlay());

    constexpr float kUntouched = 7.0f;
    std::vector<float> samples(3 + 8, kUntouched);
    clip->GetData(samples.data(), 3, 10);
    EXPECT_EQ(samples, (std::vector<float>{0.25f, 0.25f, 0.25f, kUntouched, kUntouched, kUntouched, kUntouched,
                                           kUntouched, kUntouched, kUntouched, kUntouched}));
    const std::vector<float> half(3, 0.5f);
    clip->SetData(half.data(), 3, 10);
    std::vector<float> back(5, kUntouched);
    clip->GetData(back.data(), 5, 9);
    EXPECT_EQ(back, (std::vector<float>{0.25f, 0.5f, 0.5f, 0.5f, 0.25f}));
}

// The stored clip reader: an empty clip is refused by its name; a WAV whose
// data chunk claims more than there is plays what is there and says so once.
TEST_F(AudioFixture, StoredClipsOfNoBytesOrOfLessDataThanTheirHeaderSaysAreNamedInOneMessage)
{
    std::vector<uint8_t> lying = QuarterLevelWav();
    const uint32_t claimed = 0xFFFFFFF0u;
    std::memcpy(lying.data() + 40, &claimed, 4);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t samples;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"empty", {}, 0, {"The audio clip 'empty' is empty (its sound data is 0 bytes); it plays nothing."}, {}},
        {"lying", lying, 100, {},
         {"The audio clip 'lying' has less sound data than its header gives; it plays the 12 ms there are."}},
        {"sound", QuarterLevelWav(), 100, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* written = Make<AudioClip>();
        written->SetName(c.name);
        written->SetAudioData(c.bytes, AudioKit::kSoundTypeWav, AudioClip::kDecompressOnLoad);
        dynamic_array<uint8_t> bytes = StoredBytes(*written);
        LogRecorder logs;
        auto* clip = Make<AudioClip>();
        ReadStoredBytes(bytes, *clip);
        clip->AfterLoad(0);
        EXPECT_EQ(clip->GetSampleCount(), c.samples);
        EXPECT_EQ(logs.Messages(LogType_Error), c.errors);
        EXPECT_EQ(logs.Messages(LogType_Warning), c.warnings);
    }
}

TEST_F(AudioFixture, BadStoredBytesLeaveAnUnplayableClipWithAnError)
{
    auto* clip = Make<AudioClip>();
    clip->SetName("noise");
    clip->SetAudioData({'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'W', 'A', 'V', 'E'}, AudioKit::kSoundTypeWav,
                       AudioClip::kDecompressOnLoad);
    clip->AfterLoad(0);
    EXPECT_EQ(clip->GetSound(), nullptr);
    EXPECT_EQ(clip->GetSampleCount(), 0u);
    EXPECT_EQ(m_Log->Messages(LogType_Error).size(), 1u);
    AudioSource& source = SourceWith(*clip);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

// A clip stored to stream from its file, as the loader reads it: with the
// file's streamed image its stored data is the size and offset of its bytes in
// the image; without one, its bytes inline.
class StreamedClipTest : public AudioFixture
{
protected:
    static constexpr uint32_t kImageOffset = 16;

    void SetUp() override
    {
        AudioFixture::SetUp();
        m_ImagePath = ::testing::TempDir() + "streamed-clip.resS";
        std::vector<uint8_t> image(kImageOffset, 0xEE);
        const std::vector<uint8_t> wav = QuarterLevelWav();
        image.insert(image.end(), wav.begin(), wav.end());
        image.insert(image.end(), 8, 0xEE);
        ASSERT_TRUE(WriteBufferToFile(image.data(), int(image.size()), m_ImagePath));
    }
    void TearDown() override
    {
        std::remove(m_ImagePath.c_str());
        AudioFixture::TearDown();
    }

    // The stored clip: its bytes inline, or where they lie in the image.
    static dynamic_array<uint8_t> Stored(bool inImage, bool useHardware)
    {
        auto* written = static_cast<AudioClip*>(CreateObjectFromClassID(AudioClip::kClassID, 0, kMemBaseObject, CreateLocked));
        written->Reset();
        written->SetAudioData(QuarterLevelWav(), AudioKit::kSoundTypeWav, AudioClip::kStreamFromFile);
        written->SetUseHardware(useHardware);
        written->Set3D(false);
        dynamic_array<uint8_t> bytes = StoredBytes(*written);
        const uint32_t size = uint32_t(written->GetAudioData().size());
        Object::Delete(written);
        if (inImage)
        {
            bytes.resize_uninitialized(bytes.size() - 4 - ((size + 3) & ~3u));
            for (uint32_t value : {size, kImageOffset})
                for (int byte = 0; byte < 4; ++byte)
                    bytes.push_back(uint8_t(value >> (8 * byte)));
        }
        return bytes;
    }

    AudioClip& Read(const dynamic_array<uint8_t>& bytes, bool withImage)
    {
        ResourceImage image(m_ImagePath, true);
        ResourceImageGroup images;
        if (withImage)
            images.images[kResourceImageStreamed] = &image;
        auto* clip = Make<AudioClip>();
        MemoryCacheReader reader(bytes);
        BinaryReadTransfer transfer(kReadWriteFromSerializedFile);
        transfer.SetResourceImages(&images);
        transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
        transfer.Transfer(*clip, "Base");
        EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
        clip->AfterLoad(0);
        return *clip;
    }

    // The left level of the next six blocks while source plays clip.
    double LevelPlaying(AudioClip& clip)
    {
        AudioSource& source = SourceWith(clip);
        source.SetLoop(true);
        source.Play();
        const size_t from = m_Mixed.size() / 2;
        Frames(8);
        source.Stop();
        return ToneAnalysis::Rms(Left(), from + 2 * kBlock, 6 * kBlock);
    }

    std::string m_ImagePath;
};

TEST_F(StreamedClipTest, AClipInTheStreamedImageKeepsNoBytesAndStreamsFromTheFileAtItsOffset)
{
    AudioClip& clip = Read(Stored(true, false), true);
    EXPECT_TRUE(clip.GetAudioData().empty());
    EXPECT_EQ(clip.GetStreamingInfo().path, m_ImagePath);
    EXPECT_EQ(clip.GetStreamingInfo().offset, kImageOffset);
    EXPECT_EQ(clip.GetStreamingInfo().size, QuarterLevelWav().size());
    EXPECT_TRUE(clip.IsStreaming());
    EXPECT_EQ(clip.GetSampleCount(), 100u);
    EXPECT_EQ(clip.GetFrequency(), 8000);
    EXPECT_EQ(clip.GetStreamInstanceCount(), 1u);
    // A streamed clip holds the kit's stream buffer.
    EXPECT_EQ(clip.GetRuntimeMemorySize(), 64000);
    std::vector<float> samples(2, 1.0f);
    clip.GetData(samples.data(), 2, 0);
    EXPECT_EQ(m_Log->Count("Cannot get data from streamed sample"), 1u);
    EXPECT_NEAR(LevelPlaying(clip), 0.25, 0.01);
}

TEST_F(StreamedClipTest, WithoutAStreamedImageTheClipsBytesAreInlineAndDecodedOnLoad)
{
    AudioClip& clip = Read(Stored(false, false), false);
    EXPECT_TRUE(clip.GetStreamingInfo().path.empty());
    EXPECT_FALSE(clip.IsStreaming());
    EXPECT_TRUE(clip.GetAudioData().empty());
    EXPECT_EQ(clip.GetSampleCount(), 100u);
    EXPECT_NEAR(LevelPlaying(clip), 0.25, 0.01);
}

// A streamed clip that opens its stream for every play has no sound between plays.
TEST_F(StreamedClipTest, AClipThatOpensPerPlayHasNoSoundBetweenPlaysAndANewOneForEachPlay)
{
    AudioClip& clip = Read(Stored(true, true), true);
    EXPECT_TRUE(clip.GetUseHardware());
    EXPECT_EQ(clip.GetSound(), nullptr);
    EXPECT_EQ(clip.GetSampleCount(), 0u);
    EXPECT_FLOAT_EQ(clip.GetLengthSec(), 0.0f);
    EXPECT_TRUE(clip.IsReadyToPlay());
    EXPECT_NEAR(LevelPlaying(clip), 0.25, 0.01);
    EXPECT_EQ(clip.GetSampleCount(), 100u);
    EXPECT_EQ(clip.GetStreamInstanceCount(), 0u);
    EXPECT_NEAR(LevelPlaying(clip), 0.25, 0.01);
    EXPECT_EQ(clip.GetStreamInstanceCount(), 0u);
}
} // namespace
