#pragma once

// AudioClip: the audio asset. Its encoded bytes (from a stored file) or the
// samples a script gives it become the audio kit's sound, on which audio
// sources get channels to play.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

class WWW;

class AudioClip : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(AudioClip, NamedObject, 83, false)
    ZORVO_DECLARE_SERIALIZE(AudioClip)
public:
    explicit AudioClip(MemoryLabel label);
    ~AudioClip() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;
    int GetRuntimeMemorySize() const override;

    // Load kinds of m_Stream.
    enum LoadKind
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromFile = 2
    };

    uint32_t GetMode() const;
    AudioKit::CreateSoundExInfo FillCreateInfo() const;
    AudioKit::Sound* CreateSound();
    void ReadSoundInfo();
    bool Reload();
    void Cleanup();
    // After the kit restarted: a stored clip whose bytes went once decoded is read from its file again.
    bool ReloadAfterSystemRestart();
    AudioKit::Channel CreateChannel();
    bool InitUserClip(const std::string& name, int lengthFrames, int channels, int frequency, bool is3D, bool stream);
    bool InitFromSound(AudioKit::Sound* sound);
    // A clip over a download (holding a reference on it), playable once the download is
    // done or, when streamWhileDownloading, as its bytes arrive; type 0 takes it from the URL.
    bool InitWWW(WWW* download, bool streamWhileDownloading, int type);
    bool StreamsWhileDownloading() const { return m_StreamWhileDownloading; }
    // A downloaded clip still waiting for its sound tries to make it first; every other clip is ready.
    bool IsReadyToPlay();
    bool IsStreaming() const { return (GetMode() & AudioKit::kModeCreateStream) != 0; }

    void GetData(float* buffer, uint32_t frames, uint32_t offset) const;
    void SetData(const float* buffer, uint32_t frames, uint32_t offset);
    float GetLengthSec() const;
    uint32_t GetSampleCount() const;
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    bool Is3D() const { return m_3D; }
    void Set3D(bool is3D) { m_3D = is3D; }
    int GetType() const { return m_Type; }
    int GetFormat() const { return m_Format; }
    int GetLoadKind() const { return m_Stream; }
    bool GetUseHardware() const { return m_UseHardware; }
    void SetUseHardware(bool useHardware) { m_UseHardware = useHardware; }
    AudioKit::Sound* GetSound() const { return m_Sound; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    // Where a clip streamed from its resource file finds its bytes; an empty path for every other clip.
    const StreamingInfo& GetStreamingInfo() const { return m_Resource; }

    // The encoded bytes a stored clip carries, with their kit type; for the content tools.
    void SetAudioData(std::vector<uint8_t> bytes, int type, int loadKind);
    const dynamic_array<uint8_t>& GetAudioData() const { return m_AudioData; }

    // Script clips get their samples from managed code: the bindings install
    // the calls that reach the clip's delegates; without them a script clip reads silence.
    using ScriptReader = void (*)(AudioClip& clip, float* samples, uint32_t count);
    using ScriptPositionSetter = void (*)(AudioClip& clip, int32_t position);
    static void SetScriptCallbacks(ScriptReader reader, ScriptPositionSetter positionSetter);

private:
    // A stored clip of no bytes has no sound: said by its name once read.
    void ReportEmptyStoredData() const;

    // The bytes of frames from offset in the sound's own sample format, whatever the stored record
    // claimed: one region, or two when the range wraps past the end, each with the number of values of
    // it that fit frames x channels.
    struct LockedRange
    {
        void* first = nullptr;
        void* second = nullptr;
        uint32_t firstBytes = 0;
        uint32_t secondBytes = 0;
        int format = 0;
        uint32_t width = 0;
        uint32_t firstValues = 0;
        uint32_t secondValues = 0;
    };
    // Width 0 when the format has no float conversion (then nothing is locked); a failed lock is
    // reported and gives no regions.
    LockedRange LockFrames(uint32_t frames, uint32_t offset) const;
    // A new kit sound over the clip's resource file or bytes, as a streamed clip opens for each play.
    AudioKit::Sound* CreateStreamedSound();

    static AudioKit::Result ScriptPCMReadCallback(AudioKit::Sound* sound, void* data, uint32_t length);
    static AudioKit::Result ScriptPCMSetPositionCallback(AudioKit::Sound* sound, int32_t subsound, uint32_t position,
                                                         AudioKit::TimeUnit unit);

    int m_Frequency = 0;
    int m_Type = 0;
    int m_Format = 0;
    int m_Channels = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int m_BitsPerSample = 0;
    dynamic_array<uint8_t> m_AudioData;
    int m_Stream = kDecompressOnLoad;
    StreamingInfo m_Resource;
    bool m_IsUserClip = false;
    int m_UserLength = 0;
    bool m_UserStream = true;
    WWW* m_WWW = nullptr;
    bool m_CreatedAtRuntime = false;
    bool m_Pending = true;
    bool m_StreamWhileDownloading = false;
    AudioKit::Sound* m_Sound = nullptr;
    // Extra instances of a streamed sound, one per simultaneous playback.
    std::vector<std::pair<AudioKit::Sound*, AudioKit::Channel>> m_StreamInstances;
};

// Kit sample formats to and from floats in [-1, 1]; false for a format without a conversion.
bool ConvertToFloat(int format, const uint8_t* first, const uint8_t* end, float* out);
bool ConvertFromFloat(int format, const float* first, const float* end, uint8_t* out);
// The kit sound type of a lower-case file extension, 0 when unknown.
int GetAudioTypeFromExtension(const std::string& extension);

template<class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.TransferWithTypeString(m_Format, "m_Format", "SInt32", 16);
    transfer.TransferWithTypeString(m_Type, "m_Type", "SInt32", 16);
    transfer.Transfer(m_3D, "m_3D", 16);
    transfer.Transfer(m_UseHardware, "m_UseHardware", 16);
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", 16);
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        // A clip streamed from its file keeps only where its bytes are in the file's streamed image;
        // without that image its bytes are stored inline.
        m_Resource = StreamingInfo();
        if (m_Stream == kStreamFromFile && transfer.HasResourceImage(kResourceImageStreamed))
        {
            transfer.SetCurrentResourceImage(kResourceImageStreamed);
            transfer.Transfer(m_AudioData, "m_AudioData", kAlignBytesFlag);
            m_Resource = transfer.GetStreamingInfo();
            ReportEmptyStoredData();
            return;
        }
    }
    transfer.Transfer(m_AudioData, "m_AudioData", kAlignBytesFlag);
    if constexpr (TransferFunction::IsReading())
        ReportEmptyStoredData();
}

ZORVO_DECLARE_CLASS_REGISTRATION(AudioClip);
