// Clips over downloads: the kit's file callbacks over the bytes that have
// arrived, and a clip that waits for its download.

#include <fstream>
#include <iterator>

#include "Runtime/Audio/WebStreamFile.h"
#include "Runtime/Export/WWW.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Runtime/Audio/AudioFixture.h"
#include "Tools/Common/Pcm16Wav.h"

namespace
{
// A download the test feeds by hand.
class HandFedDownload : public WWW
{
public:
    explicit HandFedDownload(std::string url) : WWW(false, 0), m_Url(std::move(url)) {}

    int Retain() override { return ++m_Count; }
    int Release() override
    {
        const int count = --m_Count;
        if (count < 1)
            delete this;
        return count;
    }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    int GetSize() override { return int(m_Bytes.size()); }
    int GetPartialSize() override { return int(m_Bytes.size()); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override { ++m_Locks; }
    void UnlockPartialData() override { --m_Locks; }
    void Cancel() override {}
    bool IsDone() override { return m_Progress == 1.0f; }
    float GetProgress() override { return m_Progress; }
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return m_Url.c_str(); }
    bool HasDownloadFinished() override { return IsDone(); }
    void BlockUntilDone() override {}
    int GetType() override { return kPlainDownload; }

    std::vector<uint8_t> m_Bytes;
    float m_Progress = 0.0f;
    int m_Locks = 0;
    int m_Count = 0;

private:
    std::string m_Url;
};

const char* AsName(WWW& download)
{
    return reinterpret_cast<const char*>(&download);
}

class AudioWebStreamTest : public AudioFixture
{
protected:
    // Half a second of a tone as a mono 16-bit WAV file's bytes.
    std::vector<uint8_t> WavBytes()
    {
        std::vector<int16_t> samples(kRate / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(8000.0 * std::sin(2.0 * M_PI * 440.0 * double(i) / kRate));
        const std::string path = m_Folder.File("tone.wav");
        EXPECT_TRUE(Pcm16Wav::Write(path, samples, kRate));
        std::ifstream file(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(AudioWebStreamTest, TheFileCallbacksReadOnlyWhatHasArrived)
{
    HandFedDownload download("http://127.0.0.1/tone.wav");
    uint32_t size = 0;
    void* handle = nullptr;
    void* record = nullptr;
    EXPECT_EQ(WebStreamFile::Open(nullptr, &size, &handle, &record), AudioKit::kErrInvalidParam);
    EXPECT_EQ(WebStreamFile::Open(AsName(download), &size, &handle, &record), AudioKit::kErrNotReady);

    download.m_Bytes = {1, 2, 3, 4, 5, 6};
    download.m_Progress = 0.5f;
    ASSERT_EQ(WebStreamFile::Open(AsName(download), &size, &handle, &record), AudioKit::kOk);
    EXPECT_EQ(size, 12u) << "six bytes at half way";
    uint8_t buffer[8] = {};
    uint32_t read = 0;
    EXPECT_EQ(WebStreamFile::Read(handle, buffer, 4, &read, record), AudioKit::kOk);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(buffer[3], 4);
    // Short of what was asked: the rest has not arrived yet, or, once the download is done, the end.
    EXPECT_EQ(WebStreamFile::Read(handle, buffer, 4, &read, record), AudioKit::kErrNotReady);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(buffer[1], 6);
    download.m_Progress = 1.0f;
    EXPECT_EQ(WebStreamFile::Read(handle, buffer, 4, &read, record), AudioKit::kErrFileEof);
    EXPECT_EQ(read, 0u);
    download.m_Progress = 0.5f;
    EXPECT_EQ(WebStreamFile::Seek(handle, 13, record), AudioKit::kErrFileCouldNotSeek);
    EXPECT_EQ(WebStreamFile::Seek(handle, 10, record), AudioKit::kOk);
    EXPECT_EQ(WebStreamFile::Read(handle, buffer, 4, &read, record), AudioKit::kErrNotReady);
    EXPECT_EQ(WebStreamFile::Read(nullptr, buffer, 4, &read, record), AudioKit::kErrInvalidParam);
    EXPECT_EQ(download.m_Locks, 0);
    EXPECT_EQ(WebStreamFile::Close(handle, record), AudioKit::kOk);
}

TEST_F(AudioWebStreamTest, ADownloadedClipWaitsForItsDownloadThenPlays)
{
    auto* download = new HandFedDownload("http://127.0.0.1/sounds/tone.wav?version=2");
    download->Retain();
    auto* clip = Make<AudioClip>();
    clip->Set3D(false);
    ASSERT_TRUE(clip->InitWWW(download, false, 0));
    EXPECT_EQ(clip->GetType(), AudioKit::kSoundTypeWav);
    EXPECT_EQ(download->GetAudioClip(), clip);
    EXPECT_FALSE(clip->IsReadyToPlay());

    download->m_Bytes = WavBytes();
    download->m_Progress = 0.5f;
    EXPECT_FALSE(clip->IsReadyToPlay()) << "not before the download is done";
    download->m_Progress = 1.0f;
    ASSERT_TRUE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetSampleCount(), uint32_t(kRate / 2));
    EXPECT_EQ(clip->GetFrequency(), kRate);

    MakeObject("ears", Vector3f::zero, {AudioListener::kClassID});
    AudioSource& source = SourceWith(*clip);
    const size_t from = m_Mixed.size() / 2;
    source.Play();
    Frames(10);
    EXPECT_NEAR(ToneAnalysis::Frequency(Left(), kRate, from + kBlock, 8 * kBlock), 440.0, 2.0);
    DestroySingleObject(clip);
    EXPECT_EQ(download->GetAudioClip(), nullptr);
    download->Release();
}

TEST_F(AudioWebStreamTest, AURLWithoutAnAudioTypeIsRefused)
{
    auto* download = new HandFedDownload("http://127.0.0.1/sounds/tone");
    download->Retain();
    auto* clip = Make<AudioClip>();
    EXPECT_FALSE(clip->InitWWW(download, false, 0));
    EXPECT_EQ(m_Log->Messages(), std::vector<std::string>{"Unable to determine the audio type from the URL "
                                                          "(http://127.0.0.1/sounds/tone) . Please specify the type."});
    EXPECT_EQ(download->GetAudioClip(), nullptr);
    EXPECT_TRUE(clip->InitWWW(download, false, AudioKit::kSoundTypeOggVorbis));
    EXPECT_EQ(clip->GetType(), AudioKit::kSoundTypeOggVorbis);
    DestroySingleObject(clip);
    download->Release();
}

TEST_F(AudioWebStreamTest, TheRefusalOfAURLWithoutAnAudioTypeLeavesOutItsQuery)
{
    auto* download = new HandFedDownload("http://127.0.0.1/sounds/tone?token=SECRET-TOKEN-123");
    download->Retain();
    auto* clip = Make<AudioClip>();
    EXPECT_FALSE(clip->InitWWW(download, false, 0));
    EXPECT_EQ(m_Log->Messages(), std::vector<std::string>{"Unable to determine the audio type from the URL "
                                                          "(http://127.0.0.1/sounds/tone) . Please specify the type."});
    DestroySingleObject(clip);
    download->Release();
}

// A clip that streams while its download arrives plays what has arrived, waits
// in silence at the edge of it without ending, and plays on once the rest is
// there, so every sample of the file is heard once.
TEST_F(AudioWebStreamTest, AClipStreamedWhileDownloadingWaitsAtTheEdgeOfWhatHasArrived)
{
    auto* download = new HandFedDownload("http://127.0.0.1/sounds/tone.wav");
    download->Retain();
    auto* clip = Make<AudioClip>();
    clip->Set3D(false);
    ASSERT_TRUE(clip->InitWWW(download, true, 0));
    EXPECT_FALSE(clip->IsReadyToPlay()) << "nothing has arrived";

    const std::vector<uint8_t> bytes = WavBytes();
    const size_t firstPart = bytes.size() / 4;
    download->m_Bytes.assign(bytes.begin(), bytes.begin() + long(firstPart));
    download->m_Progress = float(firstPart) / float(bytes.size());
    ASSERT_TRUE(clip->IsReadyToPlay());
    AudioSource& source = SourceWith(*clip);
    const size_t from = m_Mixed.size() / 2;
    source.Play();
    Frames(20);
    EXPECT_TRUE(source.IsPlaying()) << "waiting for the rest";
    const size_t waited = m_Mixed.size() / 2;
    EXPECT_LT(ToneAnalysis::Rms(Left(), waited - 4 * kBlock, 4 * kBlock), 1e-6);

    download->m_Bytes = bytes;
    download->m_Progress = 1.0f;
    Frames(30);
    EXPECT_FALSE(source.IsPlaying());
    // The tone's frames, each heard once: half a second of samples above the quiet between them.
    const std::vector<float> left = Left();
    size_t sounding = 0;
    for (size_t i = from; i < left.size(); ++i)
        sounding += std::fabs(left[i]) > 1e-4f ? 1 : 0;
    EXPECT_NEAR(double(sounding), kRate / 2, kRate / 50);
    EXPECT_GT(ToneAnalysis::Rms(Left(), waited + kBlock, 4 * kBlock), 0.1);
    EXPECT_NEAR(ToneAnalysis::Frequency(Left(), kRate, waited + kBlock, 8 * kBlock), 440.0, 2.0);
    source.Stop();
    DestroySingleObject(clip);
    download->Release();
}
