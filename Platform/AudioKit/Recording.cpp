#include "Platform/AudioKit/Mixer.h"
#include "Platform/AudioKit/SystemState.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace AudioKit
{
namespace
{
int32_t RecordDriverCount(const System::State& state)
{
    return state.recordFile != nullptr ? 1 : int32_t(CaptureDeviceNames().size());
}

bool ValidDriver(const System::State& state, int32_t driver)
{
    return driver >= 0 && driver < RecordDriverCount(state);
}

Recording* RecordingOf(System::State& state, int32_t driver)
{
    for (Recording& recording : state.recordings) {
        if (recording.driver == driver) {
            return &recording;
        }
    }
    return nullptr;
}

uint32_t CapsOf(SoundFormat format)
{
    switch (format) {
    case kFormatPcm8: return kRecordCapsPcm8;
    case kFormatPcm24: return kRecordCapsPcm24;
    case kFormatPcm32: return kRecordCapsPcm32;
    case kFormatPcmFloat: return kRecordCapsPcmFloat;
    default: return kRecordCapsPcm16;
    }
}
} // namespace

Result System::setRecordFile(const char* path)
{
    std::lock_guard lock(state_->dspMutex);
    state_->recordFile.reset();
    state_->recordFileName.clear();
    if (path == nullptr || *path == '\0') {
        return kOk;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return kErrFileNotFound;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    auto decoded = std::make_shared<DecodedSound>();
    const Result result = DecodeWav(bytes.data(), bytes.size(), decoded.get());
    if (result != kOk) {
        return result;
    }
    state_->recordFile = std::move(decoded);
    state_->recordFileName = std::filesystem::path(path).filename().string();
    return kOk;
}

Result System::getRecordNumDrivers(int32_t* count) const
{
    if (count == nullptr) {
        return kErrInvalidParam;
    }
    *count = RecordDriverCount(*state_);
    return kOk;
}

Result System::getRecordDriverInfo(int32_t driver, char* name, int32_t nameLength) const
{
    if (!ValidDriver(*state_, driver)) {
        return kErrInvalidParam;
    }
    if (name != nullptr && nameLength > 0) {
        const std::string text =
            state_->recordFile != nullptr ? state_->recordFileName : CaptureDeviceNames()[size_t(driver)];
        std::snprintf(name, size_t(nameLength), "%s", text.c_str());
    }
    return kOk;
}

Result System::getRecordDriverCaps(int32_t driver, uint32_t* caps, int32_t* minFrequency, int32_t* maxFrequency) const
{
    if (!ValidDriver(*state_, driver)) {
        return kErrInvalidParam;
    }
    const DecodedSound* file = state_->recordFile.get();
    // A device is read as 16-bit PCM, resampled by OpenAL Soft to any common rate.
    if (caps != nullptr) {
        *caps = file != nullptr ? CapsOf(file->format) : kRecordCapsPcm16;
    }
    if (minFrequency != nullptr) {
        *minFrequency = file != nullptr ? file->frequency : 8000;
    }
    if (maxFrequency != nullptr) {
        *maxFrequency = file != nullptr ? file->frequency : 48000;
    }
    return kOk;
}

Result System::recordStart(int32_t driver, Sound* sound, bool loop)
{
    State& state = *state_;
    if (!state.initialised) {
        return kErrUninitialized;
    }
    if (!ValidDriver(state, driver) || sound == nullptr || sound->stream_ != nullptr || sound->frames_ == 0 ||
        !(sound->frequency_ >= 1.0f)) {
        return kErrInvalidParam;
    }
    const int32_t frequency = int32_t(sound->frequency_);
    // The most frames one mixer block can bring, with room for rounding.
    const uint32_t blockCapture = uint32_t(uint64_t(state.blockFrames) * uint64_t(frequency) / uint64_t(state.sampleRate)) + 2;
    Result result = kOk;
    std::unique_ptr<RecordSource> source;
    if (state.recordFile != nullptr) {
        source = OpenFileRecording(state.recordFile, frequency);
    } else {
        source = OpenDeviceRecording(CaptureDeviceNames()[size_t(driver)], frequency, blockCapture, &result);
    }
    if (source == nullptr) {
        return result;
    }
    std::lock_guard lock(state.dspMutex);
    Recording* recording = RecordingOf(state, driver);
    if (recording == nullptr) {
        recording = &state.recordings.emplace_back();
        recording->driver = driver;
    }
    recording->active = true;
    recording->source = std::move(source);
    recording->sound = sound;
    recording->loop = loop;
    recording->position = 0;
    recording->captured.assign(blockCapture, 0.0f);
    return kOk;
}

Result System::recordStop(int32_t driver)
{
    if (!ValidDriver(*state_, driver)) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(state_->dspMutex);
    if (Recording* recording = RecordingOf(*state_, driver)) {
        Mixer::endRecording(*recording);
    }
    return kOk;
}

Result System::isRecording(int32_t driver, bool* recording) const
{
    if (recording == nullptr || !ValidDriver(*state_, driver)) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(state_->dspMutex);
    const Recording* run = RecordingOf(*state_, driver);
    *recording = run != nullptr && run->active;
    return kOk;
}

Result System::getRecordPosition(int32_t driver, uint32_t* position) const
{
    if (position == nullptr || !ValidDriver(*state_, driver)) {
        return kErrInvalidParam;
    }
    std::lock_guard lock(state_->dspMutex);
    const Recording* run = RecordingOf(*state_, driver);
    *position = run != nullptr ? run->position : 0;
    return kOk;
}
} // namespace AudioKit
