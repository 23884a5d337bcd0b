#include "Platform/AudioKit/StreamDecoder.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cstring>

namespace AudioKit
{
namespace
{
// The largest module read; its patterns are played in any order, so it is read whole.
constexpr size_t kMaxModuleBytes = size_t(64) << 20;

// libopenmpt names a module's format by its usual extension.
SoundType TypeOfModule(const char* name)
{
    if (name == nullptr) {
        return kSoundTypeUnknown;
    }
    const struct
    {
        const char* name;
        SoundType type;
    } types[] = {{"it", kSoundTypeIt}, {"xm", kSoundTypeXm}, {"s3m", kSoundTypeS3m}, {"mod", kSoundTypeMod}};
    for (const auto& known : types) {
        if (std::strcmp(name, known.name) == 0) {
            return known.type;
        }
    }
    return kSoundTypeUnknown;
}

class ModuleStream final : public StreamDecoder
{
public:
    ~ModuleStream() override
    {
        if (module_ != nullptr) {
            openmpt_module_destroy(module_);
        }
    }

    Result open(std::unique_ptr<ByteSource> source, SoundType wanted, int32_t rate)
    {
        // Kept while the sound lives, as every stream keeps its source.
        source_ = std::move(source);
        if (rate < 8000 || rate > 192000) {
            return kErrInvalidParam;
        }
        std::vector<uint8_t> bytes;
        Result read = kOk;
        while (read == kOk) {
            const size_t at = bytes.size();
            if (at >= kMaxModuleBytes) {
                return kErrFormat;
            }
            const uint32_t piece = uint32_t(std::min<size_t>(size_t(1) << 16, kMaxModuleBytes - at));
            bytes.resize(at + piece);
            uint32_t got = 0;
            read = source_->read(bytes.data() + at, piece, &got);
            bytes.resize(at + got);
        }
        if (source_->starved()) {
            return kErrNotReady;
        }
        int error = 0;
        module_ = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                                     openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
        if (module_ == nullptr) {
            return kErrFormat;
        }
        const char* name = openmpt_module_get_metadata(module_, "type");
        type_ = TypeOfModule(name);
        openmpt_free_string(name);
        // Only the four module types clips carry, and the one asked for.
        if (type_ == kSoundTypeUnknown || (wanted != kSoundTypeUnknown && wanted != type_)) {
            return kErrFormat;
        }
        channels_ = 2;
        frequency_ = rate;
        format_ = kFormatPcmFloat;
        const double frames = openmpt_module_get_duration_seconds(module_) * double(rate);
        length_ = uint32_t(std::clamp(frames, 0.0, double(kMaxDecodedSamples / 2)));
        ended_ = length_ == 0;
        return kOk;
    }

    uint32_t read(float* out, uint32_t frames) override
    {
        uint32_t done = 0;
        while (done < frames && !ended_) {
            const size_t wanted = std::min(frames - done, length_ - at_);
            const size_t got = openmpt_module_read_interleaved_float_stereo(module_, frequency_, wanted, out + 2 * size_t(done));
            done += uint32_t(got);
            at_ += uint32_t(got);
            ended_ = got == 0 || at_ >= length_;
        }
        return done;
    }

    bool seek(uint32_t frame) override
    {
        if (frame > length_) {
            return false;
        }
        openmpt_module_set_position_seconds(module_, double(frame) / double(frequency_));
        at_ = frame;
        ended_ = at_ >= length_;
        return true;
    }

private:
    std::unique_ptr<ByteSource> source_;
    openmpt_module* module_ = nullptr;
    uint32_t at_ = 0;
};
} // namespace

Result OpenModuleStream(std::unique_ptr<ByteSource> source, SoundType type, int32_t rate,
                        std::unique_ptr<StreamDecoder>* decoder)
{
    auto stream = std::make_unique<ModuleStream>();
    const Result result = stream->open(std::move(source), type, rate);
    if (result == kOk) {
        *decoder = std::move(stream);
    }
    return result;
}

Result DecodeModule(const uint8_t* data, size_t size, int32_t rate, DecodedSound* sound)
{
    return DecodeBytes(data, size, sound, [rate](std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder) {
        return OpenModuleStream(std::move(source), kSoundTypeUnknown, rate, decoder);
    });
}
} // namespace AudioKit
