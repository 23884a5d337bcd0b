#include "Platform/AudioKit/SoundDecoder.h"

#include <mpg123.h>

#include <memory>

namespace AudioKit
{
namespace
{
struct HandleDeleter
{
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
} // namespace

Result DecodeMpeg(const uint8_t* data, size_t size, DecodedSound* sound)
{
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) {
        return kErrInitialization;
    }
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, nullptr));
    if (handle == nullptr) {
        return kErrMemory;
    }
    mpg123_param(handle.get(), MPG123_FLAGS, MPG123_QUIET, 0.0);
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
    if (mpg123_open_feed(handle.get()) != MPG123_OK || mpg123_feed(handle.get(), data, size) != MPG123_OK) {
        return kErrFormat;
    }
    sound->samples.clear();
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    Result result = kOk;
    float block[4608];
    for (;;) {
        size_t bytes = 0;
        const int status = mpg123_read(handle.get(), block, sizeof block, &bytes);
        if (status == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            mpg123_getformat(handle.get(), &newRate, &newChannels, &encoding);
            // A stream whose layout changes half-way keeps its first one.
            if (channels != 0 && (newChannels != channels || newRate != rate)) {
                break;
            }
            rate = newRate;
            channels = newChannels;
            continue;
        }
        if (bytes > 0 && channels > 0) {
            const size_t count = bytes / sizeof(float);
            if (sound->samples.size() + count > kMaxDecodedSamples) {
                result = kErrMemory;
                break;
            }
            sound->samples.insert(sound->samples.end(), block, block + count);
        }
        if (status != MPG123_OK) {
            break;
        }
    }
    if (channels < 1 || channels > kMaxSoundChannels || rate < 1 || encoding != MPG123_ENC_FLOAT_32 ||
        sound->samples.empty()) {
        return kErrFormat;
    }
    sound->channels = channels;
    sound->frequency = int32_t(rate);
    sound->format = kFormatPcm16;
    sound->type = kSoundTypeMpeg;
    return result;
}
} // namespace AudioKit
