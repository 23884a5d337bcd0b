// Decoding of AIFF, GameCube ADPCM and tracker modules, whole and streamed,
// and their bad files, which give an error and no sound.

#include "Platform/AudioKit/StreamDecoder.h"
#include "Tests/Platform/AudioKit/KitFixture.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"

#include <random>

namespace AudioKitTest
{
using namespace AudioKit;

namespace
{
// 0.5 and -0.25 of full scale, big-endian, in the given bytes per sample.
std::vector<uint8_t> Levels(int width)
{
    std::vector<uint8_t> bytes;
    PutBigEndian(bytes, 0x40u << (8 * (width - 1)), width);
    PutBigEndian(bytes, 0xE0u << (8 * (width - 1)), width);
    return bytes;
}

std::vector<uint8_t> Swapped(std::vector<uint8_t> bytes, size_t width)
{
    for (size_t at = 0; at + width <= bytes.size(); at += width) {
        std::reverse(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + width));
    }
    return bytes;
}

std::vector<uint8_t> Noise(size_t count, unsigned seed)
{
    std::vector<uint8_t> bytes(count);
    std::mt19937 random(seed);
    for (uint8_t& byte : bytes) {
        byte = uint8_t(random());
    }
    return bytes;
}
} // namespace

TEST(AiffDecodeTest, EveryLayoutReadsTheSameLevels)
{
    struct Case
    {
        const char* name;
        AiffLayout layout;
        std::vector<uint8_t> data;
        SoundFormat format;
    };
    AiffLayout twelveBits;
    twelveBits.bits = 12;
    AiffLayout stereo;
    stereo.channels = 2;
    const Case cases[] = {
        {"8-bit, signed", {"", 1, 8}, Levels(1), kFormatPcm8},
        {"16-bit", {"", 1, 16}, Levels(2), kFormatPcm16},
        {"24-bit", {"", 1, 24}, Levels(3), kFormatPcm24},
        {"32-bit", {"", 1, 32}, Levels(4), kFormatPcm32},
        {"12-bit, left-justified in two bytes", twelveBits, Levels(2), kFormatPcm16},
        {"one stereo frame", stereo, Levels(2), kFormatPcm16},
        {"AIFF-C uncompressed", {"NONE", 1, 16}, Levels(2), kFormatPcm16},
        {"AIFF-C byte-swapped", {"sowt", 1, 16}, Swapped(Levels(2), 2), kFormatPcm16},
        {"AIFF-C byte-swapped 24-bit", {"sowt", 1, 24}, Swapped(Levels(3), 3), kFormatPcm24},
        {"sound chunk before the common chunk", {"", 1, 16, 8000, UINT32_MAX, 0, true}, Levels(2), kFormatPcm16},
        {"samples after an offset", {"", 1, 16, 8000, UINT32_MAX, 6}, Levels(2), kFormatPcm16},
        {"offset, sound chunk first", {"", 1, 16, 8000, UINT32_MAX, 5, true}, Levels(2), kFormatPcm16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        const std::vector<uint8_t> file = AiffBytes(c.layout, c.data);
        ASSERT_EQ(DecodeAiff(file.data(), file.size(), &sound), kOk);
        EXPECT_EQ(sound.type, kSoundTypeAiff);
        EXPECT_EQ(sound.format, c.format);
        EXPECT_EQ(sound.frequency, 8000);
        EXPECT_EQ(sound.channels, int32_t(c.layout.channels));
        ASSERT_EQ(sound.samples.size(), 2u);
        EXPECT_FLOAT_EQ(sound.samples[0], 0.5f);
        EXPECT_FLOAT_EQ(sound.samples[1], -0.25f);
    }
}

TEST(AiffDecodeTest, FrameCountsAreHeldToTheData)
{
    struct Case
    {
        const char* name;
        uint32_t claimedFrames;
        size_t samples;
    };
    // More frames than the sound chunk holds are cut to it; fewer are taken as said.
    const Case cases[] = {{"claims too many", 0xFFFFFFF0u, 4}, {"claims fewer", 3, 3}, {"claims none", 0, 0}};
    std::vector<uint8_t> data = Levels(2);
    data.insert(data.end(), data.begin(), data.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiffLayout layout;
        layout.claimedFrames = c.claimedFrames;
        const std::vector<uint8_t> file = AiffBytes(layout, data);
        DecodedSound sound;
        ASSERT_EQ(DecodeAiff(file.data(), file.size(), &sound), kOk);
        EXPECT_EQ(sound.samples.size(), c.samples);
    }
    // A file cut inside its samples ends where its bytes end.
    std::vector<uint8_t> cut = AiffBytes(AiffLayout{}, data);
    cut.resize(cut.size() - 3);
    DecodedSound sound;
    ASSERT_EQ(DecodeAiff(cut.data(), cut.size(), &sound), kOk);
    EXPECT_EQ(sound.samples.size(), 2u);
}

TEST(AiffDecodeTest, BadHeadersAreRefused)
{
    const std::vector<uint8_t> data = Levels(2);
    const auto with = [&data](auto change) {
        AiffLayout layout;
        change(layout);
        return AiffBytes(layout, data);
    };
    std::vector<uint8_t> cutInCommon = AiffBytes(AiffLayout{}, data);
    cutInCommon.resize(12 + 8 + 10);
    std::vector<uint8_t> noSound = AiffBytes(AiffLayout{}, data);
    noSound.resize(12 + 8 + 18);
    std::vector<uint8_t> noCommon = with([](AiffLayout& l) { l.soundFirst = true; });
    noCommon.resize(12 + 8 + 8 + 4);
    std::vector<uint8_t> otherForm = AiffBytes(AiffLayout{}, data);
    std::memcpy(otherForm.data() + 8, "ILBM", 4);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"cut inside the common chunk", cutInCommon},
        {"no sound chunk", noSound},
        {"no common chunk", noCommon},
        {"another kind of FORM", otherForm},
        {"no channels", with([](AiffLayout& l) { l.channels = 0; })},
        {"nine channels", with([](AiffLayout& l) { l.channels = 9; })},
        {"no bits", with([](AiffLayout& l) { l.bits = 0; })},
        {"33 bits", with([](AiffLayout& l) { l.bits = 33; })},
        {"rate 0", with([](AiffLayout& l) { l.rate = 0; })},
        {"rate beyond any device", with([](AiffLayout& l) { l.rate = 1 << 30; })},
        {"AIFF-C compressed", with([](AiffLayout& l) { l.compression = "ima4"; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        EXPECT_NE(DecodeAiff(c.file.data(), c.file.size(), &sound), kOk);
    }
}

TEST(GcAdpcmDecodeTest, DecodesWhatTheEncoderReconstructed)
{
    const std::vector<int16_t> tone = SineSamples(440.0f, 32000, 1000);
    const GcAdpcmSound encoded = EncodeGcAdpcm(tone, 32000);
    DecodedSound sound;
    ASSERT_EQ(DecodeGcAdpcm(encoded.file.data(), encoded.file.size(), &sound), kOk);
    EXPECT_EQ(sound.type, kSoundTypeGcAdpcm);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.frequency, 32000);
    ASSERT_EQ(sound.samples.size(), tone.size());
    double squares = 0.0;
    for (size_t i = 0; i < tone.size(); ++i) {
        ASSERT_EQ(sound.samples[i], float(encoded.decoded[i]) / 32768.0f) << i;
        squares += std::pow(double(sound.samples[i]) - double(tone[i]) / 32768.0, 2.0);
    }
    // And the encoder kept the tone (of amplitude 0.5) within a few percent.
    EXPECT_LT(std::sqrt(squares / double(tone.size())), 0.01) << std::sqrt(squares / double(tone.size()));
}

TEST(GcAdpcmDecodeTest, SeekDecodesAgainFromTheStart)
{
    const GcAdpcmSound encoded = EncodeGcAdpcm(SineSamples(300.0f, 16000, 700), 16000);
    std::unique_ptr<StreamDecoder> decoder;
    ASSERT_EQ(OpenGcAdpcmStream(OpenMemoryBytes(encoded.file.data(), encoded.file.size(), false), &decoder), kOk);
    for (uint32_t frame : {500u, 13u, 14u, 0u, 695u}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(decoder->seek(frame));
        float out[10] = {};
        const uint32_t got = decoder->read(out, 10);
        ASSERT_EQ(got, std::min(10u, 700 - frame));
        for (uint32_t i = 0; i < got; ++i) {
            EXPECT_EQ(out[i], float(encoded.decoded[frame + i]) / 32768.0f);
        }
    }
    EXPECT_TRUE(decoder->ended());
    EXPECT_FALSE(decoder->seek(701));
}

TEST(GcAdpcmDecodeTest, LyingOrTruncatedHeadersAreRefused)
{
    const GcAdpcmSound encoded = EncodeGcAdpcm(SineSamples(440.0f, 32000, 100), 32000);
    const auto with = [&encoded](size_t at, uint32_t value, int count) {
        std::vector<uint8_t> file = encoded.file;
        for (int i = 0; i < count; ++i) {
            file[at + size_t(i)] = uint8_t(value >> (8 * (count - 1 - i)));
        }
        return file;
    };
    std::vector<uint8_t> shortHeader = encoded.file;
    shortHeader.resize(95);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    // 100 samples take 7 full frames and 2 samples: 7 * 16 + 4 = 116 nibbles.
    const Case cases[] = {
        {"header cut short", shortHeader},
        {"no samples", with(0, 0, 4)},
        {"more samples than the nibbles hold", with(0, 103, 4)},
        {"nibbles of frame headers only", with(4, 7 * 16 + 2, 4)},
        {"another encoding", with(0x0E, 1, 2)},
        {"rate 0", with(8, 0, 4)},
        {"rate beyond any device", with(8, 0x7FFFFFFF, 4)},
        {"samples beyond the kit's limit", with(0, 0xFFFFFFF0u, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        EXPECT_NE(DecodeGcAdpcm(c.file.data(), c.file.size(), &sound), kOk);
    }
    // Data cut short ends where its whole frames end.
    std::vector<uint8_t> cut = encoded.file;
    cut.resize(96 + 3 * 8 + 5);
    DecodedSound sound;
    ASSERT_EQ(DecodeGcAdpcm(cut.data(), cut.size(), &sound), kOk);
    EXPECT_EQ(sound.samples.size(), 3u * 14u);
}

TEST(ModuleDecodeTest, ModulesRenderStereoAtTheAskedRate)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> module;
        SoundType type;
        double frequency;
    };
    const Case cases[] = {
        {"MOD", ModuleTone(), kSoundTypeMod, 518.0},
        {"S3M", S3mTone(), kSoundTypeS3m, 518.0},
        {"XM", XmTone(), kSoundTypeXm, 522.7},
        {"IT", ItTone(), kSoundTypeIt, 518.0},
    };
    for (const Case& c : cases) {
        for (int32_t rate : {48000, 22050}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rate));
            DecodedSound sound;
            ASSERT_EQ(DecodeModule(c.module.data(), c.module.size(), rate, &sound), kOk);
            EXPECT_EQ(sound.type, c.type);
            EXPECT_EQ(sound.channels, 2);
            EXPECT_EQ(sound.frequency, rate);
            // Eight rows of six ticks at 50 Hz.
            EXPECT_NEAR(double(sound.samples.size() / 2), 0.96 * rate, 0.01 * rate);
            std::vector<float> left;
            std::vector<float> right;
            for (size_t i = 0; i + 1 < sound.samples.size(); i += 2) {
                left.push_back(sound.samples[i]);
                right.push_back(sound.samples[i + 1]);
            }
            EXPECT_NEAR(ToneFrequency(left, size_t(rate / 10), size_t(rate / 2), rate), c.frequency, 2.0);
            EXPECT_NEAR(ToneFrequency(right, size_t(rate / 10), size_t(rate / 2), rate), c.frequency, 2.0);
        }
    }
}

TEST(ModuleDecodeTest, OtherBytesAndOtherTypesAreRefused)
{
    const std::vector<uint8_t> noise = Noise(4096, 9);
    const std::vector<uint8_t> module = ModuleTone();
    const std::vector<uint8_t> s3m = S3mTone();
    const std::vector<uint8_t> xm = XmTone();
    struct Case
    {
        const char* name;
        const std::vector<uint8_t>& bytes;
        SoundType type;
        int32_t rate;
    };
    const Case cases[] = {
        {"noise as IT", noise, kSoundTypeIt, 48000},      {"noise as XM", noise, kSoundTypeXm, 48000},
        {"noise as S3M", noise, kSoundTypeS3m, 48000},    {"noise as MOD", noise, kSoundTypeMod, 48000},
        {"a MOD told as XM", module, kSoundTypeXm, 48000}, {"a MOD told as IT", module, kSoundTypeIt, 48000},
        {"an S3M told as MOD", s3m, kSoundTypeMod, 48000}, {"an XM told as S3M", xm, kSoundTypeS3m, 48000},
        {"a rate of 0", module, kSoundTypeMod, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<StreamDecoder> decoder;
        EXPECT_NE(OpenModuleStream(OpenMemoryBytes(c.bytes.data(), c.bytes.size(), false), c.type, c.rate, &decoder), kOk);
        EXPECT_EQ(decoder, nullptr);
    }
}

using FormatSoundTest = KitFixture;

TEST_F(FormatSoundTest, EachFormatPlaysWholeAndStreamed)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        SoundType suggested;
        SoundType type;
        double frequency;
        uint32_t length;
        int32_t channels;
    };
    const Case cases[] = {
        {"AIFF", AiffTone(440.0f, 44100, 1.0f), kSoundTypeAiff, kSoundTypeAiff, 440.0, 44100, 1},
        {"AIFF told by its bytes", AiffTone(440.0f, 44100, 1.0f), kSoundTypeUnknown, kSoundTypeAiff, 440.0, 44100, 1},
        {"GameCube ADPCM", EncodeGcAdpcm(SineSamples(660.0f, 32000, 32000), 32000).file, kSoundTypeGcAdpcm,
         kSoundTypeGcAdpcm, 660.0, 32000, 1},
        {"MOD", ModuleTone(), kSoundTypeMod, kSoundTypeMod, 518.0, 46080, 2},
        {"S3M", S3mTone(), kSoundTypeS3m, kSoundTypeS3m, 518.0, 46080, 2},
        {"XM", XmTone(), kSoundTypeXm, kSoundTypeXm, 522.7, 46080, 2},
        {"IT", ItTone(), kSoundTypeIt, kSoundTypeIt, 518.0, 46080, 2},
    };
    for (const Case& c : cases) {
        for (uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateStream)}) {
            SCOPED_TRACE(std::string(c.name) + (mode == kModeCreateStream ? " streamed" : " whole"));
            rendered.clear();
            CreateSoundExInfo info;
            info.length = uint32_t(c.file.size());
            info.suggestedSoundType = c.suggested;
            Sound* sound = nullptr;
            ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(c.file.data()), kModeOpenMemory | mode, &info, &sound),
                      kOk);
            SoundType type = kSoundTypeUnknown;
            int32_t channels = 0;
            ASSERT_EQ(sound->getFormat(&type, nullptr, &channels, nullptr), kOk);
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(channels, c.channels);
            uint32_t length = 0;
            ASSERT_EQ(sound->getLength(&length, kTimeUnitPcm), kOk);
            EXPECT_NEAR(double(length), double(c.length), 0.01 * c.length);
            Channel channel;
            ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
            render(20);
            for (int side = 0; side < 2; ++side) {
                EXPECT_NEAR(ToneFrequency(this->side(side), kRate / 10, kRate / 4), c.frequency, 2.0) << side;
            }
            sound->release();
        }
    }
}
TEST_F(FormatSoundTest, XmaIsUnsupported)
{
    // Whatever the bytes: an AIFF the kit would play otherwise.
    const std::vector<uint8_t> file = AiffTone(440.0f, 8000, 0.1f);
    CreateSoundExInfo info;
    info.length = uint32_t(file.size());
    info.suggestedSoundType = kSoundTypeXma;
    Sound* sound = nullptr;
    EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(file.data()), kModeOpenMemory, &info, &sound),
              kErrUnsupported);
    EXPECT_EQ(sound, nullptr);
}
} // namespace AudioKitTest
