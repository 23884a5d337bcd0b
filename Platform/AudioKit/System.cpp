#include "Platform/AudioKit/BuiltinDSP.h"
#include "Platform/AudioKit/Mixer.h"
#include "Platform/AudioKit/SoundDecoder.h"
#include "Platform/AudioKit/StreamDecoder.h"
#include "Platform/AudioKit/SystemState.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace AudioKit
{
Result System_Create(System** system)
{
    if (system == nullptr) {
        return kErrInvalidParam;
    }
    *system = new System();
    return kOk;
}

System::System() : state_(std::make_unique<State>())
{
    state_->master.reset(new ChannelGroup(this));
    state_->master->tap_.assign(size_t(kTapFrames) * 2, 0.0f);
}

System::~System()
{
    close();
}

Result System::release()
{
    delete this;
    return kOk;
}

Result System::setOutput(OutputType output)
{
    if (state_->initialised) {
        return kErrInitialized;
    }
    if (output != kOutputAutodetect && output != kOutputNoSound && output != kOutputNoSoundNRT &&
        output != kOutputLoopbackNRT) {
        return kErrUnsupported;
    }
    state_->outputType = output;
    return kOk;
}

Result System::getOutput(OutputType* output) const
{
    if (output == nullptr) {
        return kErrInvalidParam;
    }
    *output = state_->outputType;
    return kOk;
}

Result System::getNumDrivers(int32_t* count) const
{
    if (count == nullptr) {
        return kErrInvalidParam;
    }
    *count = state_->outputType == kOutputAutodetect ? CountOutputDevices() : 1;
    return kOk;
}

Result System::getDriver(int32_t driver, char* name, int32_t nameLength) const
{
    int32_t count = 0;
    getNumDrivers(&count);
    if (driver < 0 || driver >= count) {
        return kErrInvalidParam;
    }
    if (name != nullptr && nameLength > 0) {
        const std::string text = state_->outputType == kOutputAutodetect ? OutputDeviceName(driver) : "No sound";
        std::snprintf(name, size_t(nameLength), "%s", text.c_str());
    }
    return kOk;
}

Result System::getDriverCaps(int32_t driver, uint32_t* caps, int32_t* outputRate, SpeakerMode* speakerMode) const
{
    int32_t count = 0;
    getNumDrivers(&count);
    if (driver < 0 || driver >= count) {
        return kErrInvalidParam;
    }
    // Every device is driven through the mixer's stereo float output.
    if (caps != nullptr) {
        *caps = 0;
    }
    if (outputRate != nullptr) {
        *outputRate = state_->sampleRate;
    }
    if (speakerMode != nullptr) {
        *speakerMode = kSpeakerModeStereo;
    }
    return kOk;
}

Result System::setDriver(int32_t driver)
{
    int32_t count = 0;
    getNumDrivers(&count);
    // The mixer always opens the default device: only its index is accepted.
    if (driver != 0 || count == 0) {
        return kErrInvalidParam;
    }
    State& state = *state_;
    if (!state.initialised || state.outputType != kOutputAutodetect) {
        return kOk;
    }
    // Running: the device is opened afresh and the mixer moves onto it with its next block.
    auto device = OpenDefaultDevice(OutputFormat{state.sampleRate, state.outputChannels, state.blockFrames,
                                                 state.numBuffers});
    if (device == nullptr) {
        return kErrOutputInit;
    }
    std::lock_guard lock(state.runMutex);
    state.nextOutput = std::move(device);
    return kOk;
}

Result System::setSpeakerMode(SpeakerMode mode)
{
    if (state_->initialised) {
        return kErrInitialized;
    }
    if (mode != kSpeakerModeMono && mode != kSpeakerModeStereo) {
        return kErrUnsupported;
    }
    state_->speakerMode = mode;
    state_->outputChannels = mode == kSpeakerModeMono ? 1 : 2;
    return kOk;
}

Result System::setSoftwareFormat(int32_t sampleRate, SoundFormat format, int32_t outputChannels,
                                 int32_t maxInputChannels)
{
    if (state_->initialised) {
        return kErrInitialized;
    }
    if (sampleRate < 8000 || sampleRate > 192000 || format != kFormatPcm16 ||
        (outputChannels != 0 && outputChannels != 1 && outputChannels != 2) || maxInputChannels < 0 ||
        maxInputChannels > kMaxSoundChannels) {
        return kErrInvalidParam;
    }
    state_->sampleRate = sampleRate;
    if (maxInputChannels != 0) {
        state_->maxInputChannels = maxInputChannels;
    }
    if (outputChannels != 0) {
        state_->outputChannels = outputChannels;
    }
    return kOk;
}

Result System::getSoftwareFormat(int32_t* sampleRate, SoundFormat* format, int32_t* outputChannels,
                                 int32_t* maxInputChannels) const
{
    if (maxInputChannels != nullptr) {
        *maxInputChannels = state_->maxInputChannels;
    }
    if (sampleRate != nullptr) {
        *sampleRate = state_->sampleRate;
    }
    if (format != nullptr) {
        *format = kFormatPcm16;
    }
    if (outputChannels != nullptr) {
        *outputChannels = state_->outputChannels;
    }
    return kOk;
}

Result System::setDSPBufferSize(uint32_t length, int32_t numBuffers)
{
    if (state_->initialised) {
        return kErrInitialized;
    }
    if (length < 64 || length > 16384 || numBuffers < 2 || numBuffers > 16) {
        return kErrInvalidParam;
    }
    state_->blockFrames = length;
    state_->numBuffers = numBuffers;
    return kOk;
}

Result System::getDSPBufferSize(uint32_t* length, int32_t* numBuffers) const
{
    if (length != nullptr) {
        *length = state_->blockFrames;
    }
    if (numBuffers != nullptr) {
        *numBuffers = state_->numBuffers;
    }
    return kOk;
}

Result System::setStreamBufferSize(uint32_t size, TimeUnit unit)
{
    if (size == 0) {
        return kErrInvalidParam;
    }
    state_->streamBufferSize = size;
    state_->streamBufferUnit = unit;
    return kOk;
}

Result System::getStreamBufferSize(uint32_t* size, TimeUnit* unit) const
{
    if (size != nullptr) {
        *size = state_->streamBufferSize;
    }
    if (unit != nullptr) {
        *unit = state_->streamBufferUnit;
    }
    return kOk;
}

Result System::setCallback(SystemCallback callback)
{
    state_->systemCallback = callback;
    return kOk;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    std::lock_guard lock(state_->dspMutex);
    state_->rolloffCallback = callback;
    return kOk;
}

Result System::init(int32_t maxChannels, uint32_t, void*)
{
    State& state = *state_;
    if (state.initialised) {
        return kErrInitialized;
    }
    if (maxChannels < 1 || maxChannels > 4093) {
        return kErrInvalidParam;
    }
    const OutputFormat format{state.sampleRate, state.outputChannels, state.blockFrames, state.numBuffers};
    state.output = OpenOutput(state.outputType, format);
    if (state.output == nullptr) {
        return kErrOutputInit;
    }
    state.nonRealTimeOutput = state.output->nonRealTime();
    // A device that could not be opened is told at the first update, not a block later.
    state.deviceLost = state.output->takeDeviceLost();
    {
        std::lock_guard lock(state.dspMutex);
        state.voices.assign(size_t(maxChannels), Voice{});
        Mixer::prepare(state);
    }
    state.stopping = false;
    state.framesRequested = 0;
    state.initialised = true;
    state.mixer = std::thread([&state] { Mixer::run(state); });
    return kOk;
}

Result System::close()
{
    State& state = *state_;
    if (!state.initialised) {
        return kOk;
    }
    {
        std::lock_guard lock(state.runMutex);
        state.stopping = true;
    }
    state.runSignal.notify_all();
    state.mixer.join();
    state.output.reset();
    state.nextOutput.reset();
    std::lock_guard lock(state.dspMutex);
    for (Voice& voice : state.voices) {
        if (voice.active) {
            voice.active = false;
            ++voice.generation;
        }
    }
    for (Recording& recording : state.recordings) {
        Mixer::endRecording(recording);
    }
    state.initialised = false;
    return kOk;
}

Result System::update()
{
    return update(state_->blockFrames);
}

Result System::update(uint32_t nonRealTimeFrames)
{
    State& state = *state_;
    if (!state.initialised) {
        return kErrUninitialized;
    }
    // The host hears of a lost device here, on its own thread, and may choose another.
    if (state.deviceLost.exchange(false) && state.systemCallback != nullptr) {
        state.systemCallback(this, kSystemCallbackDeviceListChanged, nullptr, nullptr);
    }
    if (!state.nonRealTimeOutput) {
        return kOk;
    }
    std::unique_lock lock(state.runMutex);
    state.framesRequested += nonRealTimeFrames;
    state.runSignal.notify_all();
    state.runSignal.wait(lock, [&state] { return state.framesRequested == 0; });
    return kOk;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f)) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(state_->dspMutex);
    state_->dopplerScale = dopplerScale;
    state_->distanceFactor = distanceFactor;
    state_->rolloffScale = rolloffScale;
    return kOk;
}

Result System::set3DListenerAttributes(int32_t listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up)
{
    if (listener != 0) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(state_->dspMutex);
    if (position != nullptr) {
        state_->listenerPosition = *position;
    }
    if (velocity != nullptr) {
        state_->listenerVelocity = *velocity;
    }
    if (forward != nullptr) {
        state_->listenerForward = *forward;
    }
    if (up != nullptr) {
        state_->listenerUp = *up;
    }
    return kOk;
}

namespace
{
// The decoder of a sound given by name, in memory or through the user's file functions.
Result OpenSoundStream(Sound* sound, const char* nameOrData, uint32_t mode, const CreateSoundExInfo& info,
                       int32_t outputRate, std::unique_ptr<StreamDecoder>* decoder)
{
    if ((mode & kModeOpenUser) != 0) {
        return OpenUserStream(sound, info, decoder);
    }
    if (nameOrData == nullptr) {
        return kErrInvalidParam;
    }
    Result result = kOk;
    std::unique_ptr<ByteSource> source;
    if (info.fileOpen != nullptr) {
        source = OpenUserFileBytes(nameOrData, info, &result);
    } else if ((mode & kModeOpenMemory) != 0) {
        if (info.fileOffset > info.length) {
            return kErrFileEof;
        }
        // A stream keeps its own copy: the caller's bytes may go once the sound is made.
        source = OpenMemoryBytes(reinterpret_cast<const uint8_t*>(nameOrData) + info.fileOffset,
                                 info.length - info.fileOffset, (mode & kModeCreateStream) != 0);
    } else {
        source = OpenFileBytes(nameOrData, info.fileOffset, info.length, &result);
    }
    if (source == nullptr) {
        return result;
    }
    CreateSoundExInfo streamInfo = info;
    if ((mode & kModeOpenRaw) != 0) {
        streamInfo.suggestedSoundType = kSoundTypeRaw;
    }
    return OpenStream(std::move(source), streamInfo, outputRate, decoder);
}
} // namespace

Result System::createSound(const char* nameOrData, uint32_t mode, const CreateSoundExInfo* info, Sound** sound)
{
    if (sound == nullptr) {
        return kErrInvalidParam;
    }
    *sound = nullptr;
    const CreateSoundExInfo none;
    const CreateSoundExInfo& exInfo = info != nullptr ? *info : none;
    auto made = std::unique_ptr<Sound>(new Sound());
    made->system_ = this;
    made->mode_ = mode;
    made->userData_ = exInfo.userData;
    std::unique_ptr<StreamDecoder> decoder;
    Result result = OpenSoundStream(made.get(), nameOrData, mode, exInfo, state_->sampleRate, &decoder);
    if (result != kOk) {
        return result;
    }
    made->channels_ = decoder->channels();
    made->frequency_ = float(decoder->frequency());
    made->type_ = decoder->type();
    made->format_ = decoder->format();
    if ((mode & kModeCreateStream) != 0) {
        made->frames_ = decoder->length();
        made->stream_ = std::move(decoder);
        // Sized once here, so that the mixer thread decodes without allocating.
        made->window_.reserve(size_t(2 * kStreamPieceFrames + 2) * size_t(made->channels_));
    } else {
        DecodedSound decoded;
        result = DecodeStream(*decoder, &decoded);
        if (result != kOk) {
            return result;
        }
        made->frames_ = uint32_t(decoded.samples.size() / size_t(decoded.channels));
        made->cutShort_ = decoder->cutShort();
        made->samples_ = std::make_unique<float[]>(decoded.samples.size());
        std::copy(decoded.samples.begin(), decoded.samples.end(), made->samples_.get());
    }
    *sound = made.get();
    std::lock_guard lock(state_->dspMutex);
    state_->sounds.push_back(std::move(made));
    return kOk;
}

Result System::createDSP(const DSPDescription* description, DSP** dsp)
{
    if (description == nullptr || dsp == nullptr || description->read == nullptr) {
        return kErrInvalidParam;
    }
    auto made = std::unique_ptr<DSP>(new DSP(this, *description));
    *dsp = made.get();
    std::lock_guard lock(state_->dspMutex);
    state_->dsps.push_back(std::move(made));
    return kOk;
}

Result System::createDSPByType(DSPType type, DSP** dsp)
{
    if (dsp == nullptr) {
        return kErrInvalidParam;
    }
    *dsp = nullptr;
    DSPDescription description;
    if (!BuiltinDSP::describe(type, &description)) {
        return kErrUnsupported;
    }
    const Result result = createDSP(&description, dsp);
    if (result == kOk) {
        BuiltinDSP::setDefaults(type, **dsp, float(state_->sampleRate));
    }
    return result;
}

Result System::createChannelGroup(const char*, ChannelGroup** group)
{
    if (group == nullptr) {
        return kErrInvalidParam;
    }
    auto made = std::unique_ptr<ChannelGroup>(new ChannelGroup(this));
    made->parent_ = state_->master.get();
    *group = made.get();
    std::lock_guard lock(state_->dspMutex);
    state_->master->children_.push_back(made.get());
    state_->groups.push_back(std::move(made));
    Mixer::prepare(*state_);
    return kOk;
}

Result System::playSound(int32_t channelIndex, Sound* sound, bool paused, Channel* channel)
{
    if (sound == nullptr || channel == nullptr) {
        return kErrInvalidParam;
    }
    return Mixer::start(*this, channelIndex, sound, nullptr, paused, channel);
}

Result System::playDSP(int32_t channelIndex, DSP* dsp, bool paused, Channel* channel)
{
    if (dsp == nullptr || channel == nullptr) {
        return kErrInvalidParam;
    }
    return Mixer::start(*this, channelIndex, nullptr, dsp, paused, channel);
}

Result System::getMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr) {
        return kErrInvalidParam;
    }
    *group = state_->master.get();
    return kOk;
}

Result System::lockDSP()
{
    state_->dspMutex.lock();
    return kOk;
}

Result System::unlockDSP()
{
    state_->dspMutex.unlock();
    return kOk;
}

Result System::getDSPClock(uint32_t* hi, uint32_t* lo) const
{
    if (hi == nullptr || lo == nullptr) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(state_->dspMutex);
    *hi = uint32_t(state_->clock >> 32);
    *lo = uint32_t(state_->clock);
    return kOk;
}

Result System::setMixTap(MixTap tap)
{
    std::lock_guard lock(state_->dspMutex);
    state_->tap = std::move(tap);
    return kOk;
}
} // namespace AudioKit
