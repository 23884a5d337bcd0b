// Streamed sounds, which decode as they play, from memory, from a file and
// through the user's file functions; and sounds read through those functions.

#include "Tests/Platform/AudioKit/EncodedTones.h"
#include "Tests/Platform/AudioKit/KitFixture.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace AudioKitTest
{
using namespace AudioKit;

namespace
{
// A file behind the user's file functions: bytes that arrive in steps, a
// seek that can be refused, and a log of what was asked.
struct UserFile
{
    std::vector<uint8_t> bytes;
    size_t arrived = SIZE_MAX;
    bool seekable = true;
    int opens = 0;
    int closes = 0;
    size_t bytesRead = 0;
    uint32_t position = 0;
};

Result OpenUserFile(const char* name, uint32_t* fileSize, void** handle, void** userData)
{
    auto* file = reinterpret_cast<UserFile*>(const_cast<char*>(name));
    ++file->opens;
    file->position = 0;
    *fileSize = uint32_t(file->bytes.size());
    *handle = file;
    *userData = nullptr;
    return kOk;
}

Result CloseUserFile(void* handle, void*)
{
    ++static_cast<UserFile*>(handle)->closes;
    return kOk;
}

Result ReadUserFile(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead, void*)
{
    auto* file = static_cast<UserFile*>(handle);
    const size_t available = std::min(file->arrived, file->bytes.size());
    if (file->position >= available && available < file->bytes.size()) {
        *bytesRead = 0;
        return kErrNotReady;
    }
    const uint32_t count = uint32_t(std::min<size_t>(size, available - file->position));
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    file->bytesRead += count;
    *bytesRead = count;
    // As a download does: a read cut short by bytes still to come is not the end.
    if (count < size) {
        return available < file->bytes.size() ? kErrNotReady : kErrFileEof;
    }
    return kOk;
}

Result SeekUserFile(void* handle, uint32_t position, void*)
{
    auto* file = static_cast<UserFile*>(handle);
    if (!file->seekable || position > file->bytes.size()) {
        return kErrFileCouldNotSeek;
    }
    file->position = position;
    return kOk;
}

CreateSoundExInfo UserFileInfo(UserFile* file)
{
    CreateSoundExInfo info;
    info.fileOpen = OpenUserFile;
    info.fileClose = CloseUserFile;
    info.fileRead = ReadUserFile;
    info.fileSeek = SeekUserFile;
    info.userData = file;
    return info;
}

enum class From
{
    kMemory,
    kFile,
    kCallbacks
};
} // namespace

class StreamTest : public KitFixture
{
protected:
    // Everything a sound plays on its own from the start, up to blocks blocks.
    std::vector<float> playAlone(Sound* sound, uint32_t blocks)
    {
        rendered.clear();
        Channel channel;
        EXPECT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
        render(blocks);
        channel.stop();
        return side(0);
    }

    Sound* open(From from, const std::vector<uint8_t>& bytes, uint32_t mode, UserFile* file,
                SoundType type = kSoundTypeUnknown)
    {
        Sound* sound = nullptr;
        CreateSoundExInfo info;
        const char* name = nullptr;
        std::string path;
        switch (from) {
        case From::kMemory:
            info.length = uint32_t(bytes.size());
            name = reinterpret_cast<const char*>(bytes.data());
            mode |= kModeOpenMemory;
            break;
        case From::kFile: {
            path = (folder / "sound.bin").string();
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            name = path.c_str();
            break;
        }
        case From::kCallbacks:
            file->bytes = bytes;
            info = UserFileInfo(file);
            name = reinterpret_cast<const char*>(file);
            break;
        }
        info.suggestedSoundType = type;
        EXPECT_EQ(system->createSound(name, mode, &info, &sound), kOk);
        return sound;
    }
};

TEST_F(StreamTest, StreamPlaysTheSameSamplesAsTheDecodedSound)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        From from;
        uint32_t loop;
        SoundType type = kSoundTypeUnknown;
    };
    const std::vector<uint8_t> ogg = VorbisTone(440.0f, kRate, 2.0f);
    const std::vector<uint8_t> aiff = AiffTone(440.0f, kRate, 2.0f);
    const std::vector<uint8_t> adpcm = EncodeGcAdpcm(SineSamples(550.0f, 32000, 64000), 32000).file;
    const std::vector<uint8_t> adpcmAtTheOutputRate = EncodeGcAdpcm(SineSamples(550.0f, kRate, 2 * kRate), kRate).file;
    const std::vector<uint8_t> mp3 = MpegTone(660.0f, kRate, 2.0f);
    ASSERT_FALSE(ogg.empty());
    ASSERT_FALSE(mp3.empty());
    const Case cases[] = {
        {"ogg from memory", ogg, From::kMemory, kModeLoopOff},
        {"ogg from a file", ogg, From::kFile, kModeLoopOff},
        {"ogg through callbacks", ogg, From::kCallbacks, kModeLoopOff},
        {"looping ogg", ogg, From::kMemory, kModeLoopNormal},
        {"mp3 from memory", mp3, From::kMemory, kModeLoopOff},
        {"mp3 through callbacks", mp3, From::kCallbacks, kModeLoopOff},
        {"looping mp3", mp3, From::kFile, kModeLoopNormal},
        {"aiff from a file", aiff, From::kFile, kModeLoopOff},
        {"looping aiff through callbacks", aiff, From::kCallbacks, kModeLoopNormal},
        {"gamecube adpcm through callbacks", adpcm, From::kCallbacks, kModeLoopOff, kSoundTypeGcAdpcm},
        {"looping gamecube adpcm", adpcmAtTheOutputRate, From::kMemory, kModeLoopNormal, kSoundTypeGcAdpcm},
        // Resampled: the frames before the end interpolate as a stream's do across its turn.
        {"looping gamecube adpcm at 32 kHz", adpcm, From::kMemory, kModeLoopNormal, kSoundTypeGcAdpcm},
        {"looping ogg at 44.1 kHz", VorbisTone(440.0f, 44100, 2.0f), From::kMemory, kModeLoopNormal},
        {"mod from a file", ModuleTone(), From::kFile, kModeLoopOff, kSoundTypeMod},
        {"looping s3m", S3mTone(), From::kMemory, kModeLoopNormal, kSoundTypeS3m},
        {"looping it through callbacks", ItTone(), From::kCallbacks, kModeLoopNormal, kSoundTypeIt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserFile sampleFile;
        UserFile streamFile;
        Sound* sample = open(c.from, c.bytes, kMode2D | c.loop | kModeCreateSample, &sampleFile, c.type);
        Sound* stream = open(c.from, c.bytes, kMode2D | c.loop | kModeCreateStream, &streamFile, c.type);
        ASSERT_NE(sample, nullptr);
        ASSERT_NE(stream, nullptr);
        uint32_t sampleFrames = 0;
        uint32_t streamFrames = 0;
        ASSERT_EQ(sample->getLength(&sampleFrames, kTimeUnitPcm), kOk);
        ASSERT_EQ(stream->getLength(&streamFrames, kTimeUnitPcm), kOk);
        EXPECT_EQ(streamFrames, sampleFrames);
        // A stream holds a window of what it decodes, not the whole sound.
        uint32_t sampleBytes = 0;
        uint32_t streamBytes = 0;
        ASSERT_EQ(sample->getMemoryInfo(&sampleBytes), kOk);
        ASSERT_EQ(stream->getMemoryInfo(&streamBytes), kOk);
        EXPECT_LT(streamBytes, sampleBytes / 4);
        if (c.from == From::kCallbacks) {
            // A sample's file is read whole and closed; a stream's stays open while the sound lives.
            EXPECT_GE(sampleFile.bytesRead, c.bytes.size());
            EXPECT_EQ(sampleFile.opens, 1);
            EXPECT_EQ(sampleFile.closes, 1);
            EXPECT_EQ(streamFile.opens, 1);
            EXPECT_EQ(streamFile.closes, 0);
        }
        // Past the end, so that a looping sound turns over at least once.
        const uint32_t blocks = sampleFrames * 3 / 2 / kBlock + 1;
        const std::vector<float> decoded = playAlone(sample, blocks);
        const std::vector<float> streamed = playAlone(stream, blocks);
        ASSERT_EQ(streamed.size(), decoded.size());
        size_t differing = 0;
        for (size_t i = 0; i < decoded.size(); ++i) {
            differing += std::fabs(decoded[i] - streamed[i]) > 1e-6f ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(Rms(streamed, sampleFrames / 4, sampleFrames / 2), 0.2);
        if (c.loop == kModeLoopNormal) {
            EXPECT_GT(Rms(streamed, sampleFrames + 1000, 4000), 0.2);
        }
        stream->release();
        sample->release();
        if (c.from == From::kCallbacks) {
            EXPECT_EQ(streamFile.closes, 1);
        }
    }
}

TEST_F(StreamTest, SoundInsideALargerFileReadsOnlyItsOwnBytes)
{
    // A resource file: other data around the sound, found by offset and length.
    const std::vector<uint8_t> ogg = VorbisTone(440.0f, kRate, 1.0f);
    std::vector<uint8_t> resource(3000 + ogg.size() + 5000, 0xA5);
    std::fill(resource.begin(), resource.begin() + 3000, uint8_t(0x5A));
    std::copy(ogg.begin(), ogg.end(), resource.begin() + 3000);
    const std::string path = (folder / "resources.resource").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(resource.data()), std::streamsize(resource.size()));
    Sound* alone = open(From::kMemory, ogg, kMode2D | kModeCreateSample, nullptr);
    ASSERT_NE(alone, nullptr);
    const std::vector<float> expected = playAlone(alone, 50);
    for (uint32_t mode : {uint32_t(kModeCreateSample), uint32_t(kModeCreateStream)}) {
        SCOPED_TRACE(mode);
        CreateSoundExInfo info;
        info.fileOffset = 3000;
        info.length = uint32_t(ogg.size());
        info.suggestedSoundType = kSoundTypeOggVorbis;
        Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(path.c_str(), kMode2D | mode, &info, &sound), kOk);
        const std::vector<float> played = playAlone(sound, 50);
        ASSERT_EQ(played.size(), expected.size());
        for (size_t i = 0; i < played.size(); i += 31) {
            ASSERT_NEAR(played[i], expected[i], 1e-6f) << i;
        }
        sound->release();
        // Without the offset the bytes before the sound are no Ogg stream.
        info.fileOffset = 0;
        EXPECT_EQ(system->createSound(path.c_str(), kMode2D | mode, &info, &sound), kErrFormat);
    }
    alone->release();
}

TEST_F(StreamTest, DownloadStillArrivingMakesTheStreamWaitNotEnd)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        SoundType type;
    };
    const Case cases[] = {
        {"ogg", VorbisTone(440.0f, kRate, 10.0f), kSoundTypeOggVorbis},
        {"mp3", MpegTone(440.0f, kRate, 10.0f), kSoundTypeMpeg},
        {"aiff", AiffTone(440.0f, kRate, 10.0f), kSoundTypeAiff},
        {"gamecube adpcm", EncodeGcAdpcm(SineSamples(440.0f, kRate, 10 * kRate), kRate).file, kSoundTypeGcAdpcm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        UserFile file;
        file.bytes = c.bytes;
        // Three quarters of ten seconds: headers and between six and eight seconds of sound.
        file.arrived = c.bytes.size() * 3 / 4;
        file.seekable = false;
        CreateSoundExInfo info = UserFileInfo(&file);
        info.suggestedSoundType = c.type;
        Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(&file), kMode2D | kModeCreateStream, &info, &sound), kOk);
        rendered.clear();
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
        // Well past what arrived the channel waits in silence.
        render(400);
        bool playing = false;
        ASSERT_EQ(channel.isPlaying(&playing), kOk);
        EXPECT_TRUE(playing);
        const std::vector<float> waiting = side(0);
        EXPECT_GT(Rms(waiting, 2000, 4000), 0.2);
        EXPECT_LT(Rms(waiting, waiting.size() - 4000, 4000), 1e-6);
        // The rest arrives; the tone goes on and then ends with the stream.
        file.arrived = SIZE_MAX;
        render(4);
        const std::vector<float> resumed = side(0, waiting.size());
        EXPECT_GT(Rms(resumed, 0, 4000), 0.2);
        render(300);
        EXPECT_EQ(channel.isPlaying(&playing), kErrInvalidHandle);
        // Without a seek the stream cannot go back.
        EXPECT_EQ(file.bytesRead, c.bytes.size());
        sound->release();
    }
}

TEST_F(StreamTest, StreamSeeksWhereTheChannelIsSet)
{
    const std::vector<uint8_t> ogg = VorbisTone(440.0f, kRate, 1.0f);
    Sound* sample = open(From::kMemory, ogg, kMode2D | kModeCreateSample, nullptr);
    Sound* stream = open(From::kMemory, ogg, kMode2D | kModeCreateStream, nullptr);
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(stream, nullptr);
    std::vector<float> played[2];
    Sound* sounds[2] = {sample, stream};
    for (int k = 0; k < 2; ++k) {
        rendered.clear();
        Channel channel;
        ASSERT_EQ(system->playSound(kChannelFree, sounds[k], true, &channel), kOk);
        ASSERT_EQ(channel.setPosition(30000, kTimeUnitPcm), kOk);
        ASSERT_EQ(channel.setPaused(false), kOk);
        render(4);
        uint32_t position = 0;
        ASSERT_EQ(channel.getPosition(&position, kTimeUnitPcm), kOk);
        EXPECT_EQ(position, 30000u + 4 * kBlock);
        channel.stop();
        played[k] = side(0);
    }
    ASSERT_EQ(played[0].size(), played[1].size());
    for (size_t i = 0; i < played[0].size(); i += 97) {
        ASSERT_NEAR(played[1][i], played[0][i], 1e-6f) << i;
    }
    stream->release();
    sample->release();
}

TEST_F(StreamTest, BadStreamsEndInAnErrorCode)
{
    std::vector<uint8_t> ogg = VorbisTone(440.0f, kRate, 2.0f);
    std::vector<uint8_t> mp3 = MpegTone(440.0f, kRate, 0.5f);
    std::vector<uint8_t> noise(20000);
    for (size_t i = 0; i < noise.size(); ++i) {
        noise[i] = uint8_t((i * 2654435761u) >> 13);
    }
    const std::vector<uint8_t> oggHead(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> oggCut(ogg.begin(), ogg.begin() + ptrdiff_t(ogg.size() / 2));
    // A WAV whose data chunk claims four gigabytes but holds 100 frames.
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                1, 0, 1, 0, 0x80, 0xBB, 0, 0, 0, 0x77, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a',
                                0xFF, 0xFF, 0xFF, 0xFF};
    wav.resize(wav.size() + 200, 0x10);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        SoundType type;
        Result created;
        uint32_t frames;
    };
    const Case cases[] = {
        {"noise as ogg", noise, kSoundTypeOggVorbis, kErrFormat, 0},
        {"noise as mp3", std::vector<uint8_t>(20000, 0), kSoundTypeMpeg, kErrFormat, 0},
        {"ogg headers only", oggHead, kSoundTypeOggVorbis, kErrFormat, 0},
        {"noise as wav", noise, kSoundTypeWav, kErrFormat, 0},
        {"wav claiming more than it holds", wav, kSoundTypeWav, kOk, 100},
        {"ogg cut in half", oggCut, kSoundTypeOggVorbis, kOk, 0},
        {"mp3 as ogg", mp3, kSoundTypeOggVorbis, kErrFormat, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (From from : {From::kMemory, From::kCallbacks}) {
            UserFile file;
            file.bytes = c.bytes;
            CreateSoundExInfo info = from == From::kCallbacks ? UserFileInfo(&file) : CreateSoundExInfo{};
            info.length = uint32_t(c.bytes.size());
            info.suggestedSoundType = c.type;
            const char* name = from == From::kCallbacks ? reinterpret_cast<const char*>(&file)
                                                        : reinterpret_cast<const char*>(c.bytes.data());
            const uint32_t mode = kMode2D | kModeCreateStream | (from == From::kMemory ? uint32_t(kModeOpenMemory) : 0u);
            Sound* sound = nullptr;
            ASSERT_EQ(system->createSound(name, mode, &info, &sound), c.created);
            if (c.created != kOk) {
                EXPECT_EQ(sound, nullptr);
                EXPECT_EQ(file.closes, file.opens);
                continue;
            }
            uint32_t frames = 0;
            sound->getLength(&frames, kTimeUnitPcm);
            if (c.frames != 0) {
                EXPECT_EQ(frames, c.frames);
            }
            // Whatever decodes plays, and the channel ends with the bytes.
            Channel channel;
            ASSERT_EQ(system->playSound(kChannelFree, sound, false, &channel), kOk);
            render(100);
            bool playing = false;
            EXPECT_EQ(channel.isPlaying(&playing), kErrInvalidHandle);
            sound->release();
        }
    }
}
} // namespace AudioKitTest
