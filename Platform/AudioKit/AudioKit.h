#pragma once

// The audio kit: a software mixer with systems, channels, channel groups, DSP
// units and sounds, numbered as the engine's audio code expects. Mixing runs
// on the system's own thread; every call returns a result code, 0 on success.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace AudioKit
{
using Result = int32_t;

enum ResultCode : Result
{
    kOk = 0,
    kErrChannelAlloc = 10,
    kErrFileBad = 19,
    kErrFileCouldNotSeek = 20,
    kErrFileEof = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialization = 31,
    kErrInitialized = 32,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrInvalidPosition = 38,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrOutputInit = 60,
    kErrRecord = 62,
    kErrUninitialized = 79,
    kErrUnsupported = 80
};

// The kit's text for a result code, "Unknown error." for codes it does not list.
const char* ResultText(Result result);

enum Mode : uint32_t
{
    kModeDefault = 0x0,
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenRaw = 0x1000,
    kModeMpegSearch = 0x8000,
    kMode3DCustomRolloff = 0x4000000
};

enum OutputType : int32_t
{
    kOutputAutodetect = 0,
    kOutputNoSound = 2,
    kOutputNoSoundNRT = 4,
    // OpenAL Soft's loopback device, rendered as each update asks.
    kOutputLoopbackNRT = 100
};

enum SpeakerMode : int32_t
{
    kSpeakerModeRaw = 0,
    kSpeakerModeMono = 1,
    kSpeakerModeStereo = 2
};

enum SoundFormat : int32_t
{
    kFormatNone = 0,
    kFormatPcm8 = 1,
    kFormatPcm16 = 2,
    kFormatPcm24 = 3,
    kFormatPcm32 = 4,
    kFormatPcmFloat = 5
};

enum SoundType : int32_t
{
    kSoundTypeUnknown = 0,
    kSoundTypeAiff = 2,
    kSoundTypeGcAdpcm = 9,
    kSoundTypeIt = 10,
    kSoundTypeMod = 12,
    kSoundTypeMpeg = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3m = 17,
    kSoundTypeUser = 19,
    kSoundTypeWav = 20,
    kSoundTypeXm = 21,
    kSoundTypeXma = 22,
    kSoundTypeAudioQueue = 24
};

enum TimeUnit : uint32_t
{
    kTimeUnitMs = 1,
    kTimeUnitPcm = 2,
    kTimeUnitPcmBytes = 4,
    kTimeUnitRawBytes = 8
};

enum DelayType : int32_t
{
    kDelayEndMs = 0,
    kDelayDspClockStart = 1
};

enum DSPWindow : int32_t
{
    kWindowRect = 0,
    kWindowTriangle = 1,
    kWindowHamming = 2,
    kWindowHanning = 3,
    kWindowBlackman = 4,
    kWindowBlackmanHarris = 5
};

enum : int32_t
{
    kChannelFree = -1
};

// The sample formats a recording driver offers.
enum RecordCaps : uint32_t
{
    kRecordCapsPcm8 = 0x08,
    kRecordCapsPcm16 = 0x10,
    kRecordCapsPcm24 = 0x20,
    kRecordCapsPcm32 = 0x40,
    kRecordCapsPcmFloat = 0x80
};

struct Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class System;
class Sound;

// Fills data (dataLength bytes in the sound's format) for a sound opened as user data.
using PcmReadCallback = Result (*)(Sound* sound, void* data, uint32_t dataLength);
using PcmSetPosCallback = Result (*)(Sound* sound, int32_t subsound, uint32_t position, TimeUnit unit);

// A sound's file read through the user's own functions: open gives the
// file's size, a handle and user data, which the others are handed back.
using FileOpenCallback = Result (*)(const char* name, uint32_t* fileSize, void** handle, void** userData);
using FileCloseCallback = Result (*)(void* handle, void* userData);
// Reads up to size bytes; kErrFileEof after a short read at the end, kErrNotReady while they have not arrived.
using FileReadCallback = Result (*)(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead, void* userData);
using FileSeekCallback = Result (*)(void* handle, uint32_t position, void* userData);

// The most channels a sound may have.
constexpr int32_t kMaxSoundChannels = 8;
// The most samples a sound may decode to (about eleven minutes of 48 kHz stereo).
constexpr size_t kMaxDecodedSamples = size_t(1) << 26;

// What createSound needs beyond the data: the layout of raw PCM and user
// sounds, a type hint, the user sound's callbacks and the user's file functions.
struct CreateSoundExInfo
{
    uint32_t length = 0;
    uint32_t fileOffset = 0;
    int32_t numChannels = 0;
    int32_t defaultFrequency = 0;
    SoundFormat format = kFormatNone;
    PcmReadCallback pcmReadCallback = nullptr;
    PcmSetPosCallback pcmSetPosCallback = nullptr;
    // The new sound's user data, already set when the read callback first runs.
    void* userData = nullptr;
    SoundType suggestedSoundType = kSoundTypeUnknown;
    // With open and read set, the name is handed to them and the bytes come through them.
    FileOpenCallback fileOpen = nullptr;
    FileCloseCallback fileClose = nullptr;
    FileReadCallback fileRead = nullptr;
    FileSeekCallback fileSeek = nullptr;
};
class ChannelGroup;
class DSP;
class StreamDecoder;

// A channel handle: it stays safe to call after the channel has ended, when
// every call answers kErrInvalidHandle.
class Channel
{
public:
    Channel() = default;
    explicit operator bool() const { return system_ != nullptr; }
    bool operator==(const Channel& other) const = default;

    Result stop();
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    Result isPlaying(bool* playing) const;
    Result setVolume(float volume);
    Result getVolume(float* volume) const;
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency) const;
    Result setPan(float pan);
    Result setMute(bool mute);
    Result setPriority(int32_t priority);
    Result setDelay(DelayType type, uint32_t hi, uint32_t lo);
    Result setPosition(uint32_t position, TimeUnit unit);
    Result getPosition(uint32_t* position, TimeUnit unit) const;
    Result setMode(uint32_t mode);
    Result setChannelGroup(ChannelGroup* group);
    Result getChannelGroup(ChannelGroup** group) const;
    Result setUserData(void* data);
    Result getUserData(void** data) const;
    Result getSpectrum(float* values, int32_t count, int32_t channelOffset, DSPWindow window) const;
    Result getWaveData(float* values, int32_t count, int32_t channelOffset) const;

    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result set3DConeOrientation(const Vector* orientation);
    Result set3DSpread(float angle);
    Result set3DPanLevel(float level);
    Result set3DDopplerLevel(float level);

private:
    friend class System;
    friend class Mixer;
    Channel(System* system, uint32_t slot, uint32_t generation) : system_(system), slot_(slot), generation_(generation) {}

    System* system_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Called on the mixer thread with the block's interleaved input; writes the output.
struct DSPState
{
    DSP* instance = nullptr;
    void* userData = nullptr;
};
using DSPReadCallback = Result (*)(DSPState* state, float* inBuffer, float* outBuffer, uint32_t length,
                                   int32_t inChannels, int32_t outChannels);

// The kit's built-in unit types; parameter indices are listed with each in BuiltinDSP.cpp.
enum DSPType : int32_t
{
    kDSPTypeLowPass = 3,
    kDSPTypeHighPass = 5,
    kDSPTypeEcho = 6,
    kDSPTypeDistortion = 8,
    kDSPTypeChorus = 12,
    kDSPTypeSfxReverb = 17
};

struct DSPDescription
{
    char name[32] = {};
    int32_t channels = 0;
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
};

class DSP
{
public:
    Result setParameter(int32_t index, float value);
    Result getParameter(int32_t index, float* value) const;
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass) const;
    Result remove();
    Result release();
    Result getUserData(void** data) const;

private:
    friend class System;
    friend class ChannelGroup;
    friend class Mixer;
    friend struct BuiltinDSP;
    DSP(System* system, const DSPDescription& description) : system_(system), description_(description) {}

    System* system_;
    DSPDescription description_;
    ChannelGroup* group_ = nullptr;
    bool bypass_ = false;
    float parameters_[16] = {};
    // A built-in unit's own state: filter history or delay line.
    std::vector<float> memory_;
    uint32_t memoryAt_ = 0;
};

class ChannelGroup
{
public:
    Result release();
    Result setVolume(float volume);
    Result getVolume(float* volume) const;
    Result addGroup(ChannelGroup* group);
    Result getParentGroup(ChannelGroup** group) const;
    Result addDSP(DSP* dsp);
    Result getSpectrum(float* values, int32_t count, int32_t channelOffset, DSPWindow window) const;
    Result getWaveData(float* values, int32_t count, int32_t channelOffset) const;

private:
    friend class System;
    friend class Channel;
    friend class DSP;
    friend class Mixer;
    explicit ChannelGroup(System* system) : system_(system) {}
    // Under the mix lock.
    void startTap() const;

    System* system_;
    ChannelGroup* parent_ = nullptr;
    std::vector<ChannelGroup*> children_;
    // From the tail (fed by the group's input) to the head (its output): addDSP appends.
    std::vector<DSP*> dsps_;
    float volume_ = 1.0f;
    // The master's tap keeps the whole run; a made group's starts with the first
    // request, as a channel's does, since most groups are never asked.
    mutable std::vector<float> tap_;
    uint32_t tapWrite_ = 0;
    // The mixer's: the voices this group mixes in the block being mixed, in slot
    // order, gathered once per block instead of every group asking every voice.
    std::vector<uint32_t> mixSlots_;
    uint64_t mixBlock_ = 0;
};

// A reverb's properties as the engine's preset table lays them out; levels in millibels.
// The defaults are the reverb that is off.
struct ReverbProperties
{
    int32_t instance = 0;
    int32_t environment = -1;
    float environmentDiffusion = 1.0f;
    int32_t room = -10000;
    int32_t roomHF = -10000;
    int32_t roomLF = 0;
    float decayTime = 1.0f;
    float decayHFRatio = 1.0f;
    float decayLFRatio = 1.0f;
    int32_t reflections = -2602;
    float reflectionsDelay = 0.007f;
    int32_t reverb = 200;
    float reverbDelay = 0.011f;
    float modulationTime = 0.25f;
    float modulationDepth = 0.0f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 0.0f;
    float density = 0.0f;
    uint32_t flags = 0x33F;
};

// A reverb placed in the world: the listener hears it fully within its
// minimum distance, fading out towards its maximum; overlapping reverbs blend
// by those weights into the one reverb run on the whole mix.
class Reverb
{
public:
    Result release();
    Result set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    Result get3DAttributes(Vector* position, float* minDistance, float* maxDistance) const;
    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties) const;
    Result setActive(bool active);
    Result getActive(bool* active) const;

private:
    friend class System;
    friend class Mixer;
    explicit Reverb(System* system) : system_(system) {}

    System* system_;
    ReverbProperties properties_;
    Vector position_;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
    bool active_ = true;
};

class Sound
{
public:
    Result release();
    // The bytes from offset (in the sound's format) as one region, or two when the range wraps past the end.
    Result lock(uint32_t offset, uint32_t length, void** ptr1, void** ptr2, uint32_t* len1, uint32_t* len2);
    // Takes back what lock gave, with whatever was written into it.
    Result unlock(void* ptr1, void* ptr2, uint32_t len1, uint32_t len2);
    Result getDefaults(float* frequency, float* volume, float* pan, int32_t* priority) const;
    Result getLength(uint32_t* length, TimeUnit unit) const;
    Result getFormat(SoundType* type, SoundFormat* format, int32_t* channels, int32_t* bits) const;
    Result setMode(uint32_t mode);
    Result getMode(uint32_t* mode) const;
    Result setUserData(void* data);
    Result getUserData(void** data) const;
    Result getMemoryInfo(uint32_t* bytes) const;
    // Whether a decoded sound's data ended before the length its header gave; it holds what there was.
    Result getCutShort(bool* cutShort) const;

private:
    friend class System;
    friend class Channel;
    friend class Mixer;
    Sound();
    // Out of line, where the stream's decoder is a complete type.
    ~Sound();
    friend struct std::default_delete<Sound>;

    System* system_ = nullptr;
    // Decoded frames, interleaved, as the mixer reads them.
    std::unique_ptr<float[]> samples_;
    uint32_t frames_ = 0;
    bool cutShort_ = false;
    int32_t channels_ = 0;
    float frequency_ = 0.0f;
    SoundType type_ = kSoundTypeUnknown;
    SoundFormat format_ = kFormatNone;
    uint32_t mode_ = 0;
    void* userData_ = nullptr;
    // The locked range's bytes while a lock is out.
    std::vector<uint8_t> locked_;
    uint32_t lockedOffset_ = 0;
    bool isLocked_ = false;
    // A stream decodes on the mixer thread as it plays, into a window of
    // frames in the order played that starts at windowStart_.
    std::unique_ptr<StreamDecoder> stream_;
    std::vector<float> window_;
    uint64_t windowStart_ = 0;
    // The frame of the sound that the stream decodes next.
    uint32_t readPosition_ = 0;
    bool streamEnded_ = false;
};

using RolloffCallback = float (*)(Channel channel, float distance);
// Called from System::update when the output device went away (or could not be opened at init):
// the list of devices the host may choose from has changed.
using SystemCallback = Result (*)(System* system, int32_t type, void* data1, void* data2);
enum SystemCallbackType : int32_t
{
    kSystemCallbackDeviceListChanged = 0
};
// The host's view of everything mixed: interleaved frames after the output device.
using MixTap = std::function<void(const float* frames, uint32_t count, int32_t channels)>;

Result System_Create(System** system);

class System
{
public:
    ~System();
    Result release();

    Result setOutput(OutputType output);
    Result getOutput(OutputType* output) const;
    Result getNumDrivers(int32_t* count) const;
    Result getDriver(int32_t driver, char* name, int32_t nameLength) const;
    // What a driver offers: no capability bits here, its mixing rate and speaker mode.
    Result getDriverCaps(int32_t driver, uint32_t* caps, int32_t* outputRate, SpeakerMode* speakerMode) const;
    Result setDriver(int32_t driver);
    Result setSpeakerMode(SpeakerMode mode);
    Result setSoftwareFormat(int32_t sampleRate, SoundFormat format, int32_t outputChannels, int32_t maxInputChannels);
    Result getSoftwareFormat(int32_t* sampleRate, SoundFormat* format, int32_t* outputChannels,
                             int32_t* maxInputChannels) const;
    Result setDSPBufferSize(uint32_t length, int32_t numBuffers);
    Result getDSPBufferSize(uint32_t* length, int32_t* numBuffers) const;
    Result setStreamBufferSize(uint32_t size, TimeUnit unit);
    Result getStreamBufferSize(uint32_t* size, TimeUnit* unit) const;
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);

    Result init(int32_t maxChannels, uint32_t flags, void* driverData);
    Result close();
    // On a non-real-time output, mixes one block and returns once it is out;
    // it must not be called while this thread holds lockDSP.
    Result update();
    // The same, mixing the frames given instead, in blocks of at most the DSP
    // buffer length (none for 0): a host whose frames stand for more or less
    // time than a block mixes what each of them needs.
    Result update(uint32_t nonRealTimeFrames);

    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result set3DListenerAttributes(int32_t listener, const Vector* position, const Vector* velocity,
                                   const Vector* forward, const Vector* up);

    // A sample is decoded whole here; with kModeCreateStream the sound decodes as it plays,
    // on the mixer thread, and plays on one channel at a time.
    Result createSound(const char* nameOrData, uint32_t mode, const CreateSoundExInfo* info, Sound** sound);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    Result createDSPByType(DSPType type, DSP** dsp);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    Result createReverb(Reverb** reverb);
    Result playSound(int32_t channelIndex, Sound* sound, bool paused, Channel* channel);
    Result playDSP(int32_t channelIndex, DSP* dsp, bool paused, Channel* channel);
    Result getMasterChannelGroup(ChannelGroup** group);

    Result lockDSP();
    Result unlockDSP();
    Result getDSPClock(uint32_t* hi, uint32_t* lo) const;

    // Recording into a sound's samples as the mixer runs, from OpenAL Soft's
    // capture devices or, when the host named one, from a WAV file alone.
    Result getRecordNumDrivers(int32_t* count) const;
    Result getRecordDriverInfo(int32_t driver, char* name, int32_t nameLength) const;
    // The formats offered (RecordCaps bits) and the frequencies recorded at.
    Result getRecordDriverCaps(int32_t driver, uint32_t* caps, int32_t* minFrequency, int32_t* maxFrequency) const;
    // Fills the sound from its start, over again when looping, else until it is full.
    Result recordStart(int32_t driver, Sound* sound, bool loop);
    Result recordStop(int32_t driver);
    Result isRecording(int32_t driver, bool* recording) const;
    // The frame of the sound written next.
    Result getRecordPosition(int32_t driver, uint32_t* position) const;

    // Host side: a tap on every mixed block (the WAV writer is one).
    Result setMixTap(MixTap tap);
    // Host side: the microphone is this WAV file, heard from its start when a recording starts.
    Result setRecordFile(const char* path);

    // What the system shares with its mixer thread; defined inside the kit.
    struct State;

private:
    friend Result System_Create(System** system);
    friend class Channel;
    friend class ChannelGroup;
    friend class DSP;
    friend class Sound;
    friend class Reverb;
    friend class Mixer;
    System();

    std::unique_ptr<State> state_;
};
} // namespace AudioKit
