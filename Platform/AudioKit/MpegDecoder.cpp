#include "Platform/AudioKit/StreamDecoder.h"

#include <mpg123.h>

#include <memory>
#include <vector>

namespace AudioKit
{
namespace
{
struct HandleDeleter
{
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// Bytes fed to the decoder at a time.
constexpr uint32_t kFeedBytes = 16384;
// How far into the bytes a first frame is looked for before the data counts as no MPEG audio.
constexpr uint32_t kMaxSearchBytes = 1u << 20;

Handle NewHandle()
{
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) {
        return nullptr;
    }
    Handle handle(mpg123_new(nullptr, nullptr));
    if (handle != nullptr) {
        mpg123_param(handle.get(), MPG123_FLAGS, MPG123_QUIET, 0.0);
        mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
    }
    return handle;
}

// The source's reader for libmpg123's own file mode, used to measure the length.
mpg123_ssize_t ReadSource(void* source, void* buffer, size_t size)
{
    uint32_t got = 0;
    static_cast<ByteSource*>(source)->read(buffer, uint32_t(std::min<size_t>(size, kFeedBytes)), &got);
    return mpg123_ssize_t(got);
}

off_t SeekSource(void* source, off_t offset, int whence)
{
    auto* bytes = static_cast<ByteSource*>(source);
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(bytes->tell()) : off_t(bytes->size());
    const off_t target = base + offset;
    if (target < 0 || target > off_t(bytes->size()) || bytes->seek(uint32_t(target)) != kOk) {
        return -1;
    }
    return target;
}

// libmpg123 fed from a byte source, so that a download still arriving only
// makes it wait for more.
class MpegStream final : public StreamDecoder
{
public:
    Result open(std::unique_ptr<ByteSource> source)
    {
        source_ = std::move(source);
        handle_ = NewHandle();
        if (handle_ == nullptr) {
            return kErrMemory;
        }
        length_ = measure();
        if (mpg123_open_feed(handle_.get()) != MPG123_OK) {
            return kErrFormat;
        }
        input_.resize(kFeedBytes);
        // Decode up to the first format, keeping what it gave for the first read.
        while (channels_ == 0) {
            size_t bytes = 0;
            const int status = mpg123_read(handle_.get(), nullptr, 0, &bytes);
            if (status == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(handle_.get(), &rate, &channels, &encoding);
                if (channels < 1 || channels > kMaxSoundChannels || rate < 1 || encoding != MPG123_ENC_FLOAT_32) {
                    return kErrFormat;
                }
                channels_ = channels;
                frequency_ = int32_t(rate);
            } else if (status != MPG123_NEED_MORE && status != MPG123_OK) {
                return kErrFormat;
            } else if (source_->tell() >= kMaxSearchBytes || !feed()) {
                return source_->starved() ? kErrNotReady : kErrFormat;
            }
        }
        format_ = kFormatPcm16;
        type_ = kSoundTypeMpeg;
        return kOk;
    }

    uint32_t read(float* out, uint32_t frames) override
    {
        starved_ = false;
        const size_t frameBytes = sizeof(float) * size_t(channels_);
        uint32_t done = 0;
        while (done < frames && !ended_) {
            size_t bytes = 0;
            const int status = mpg123_read(handle_.get(), out + size_t(done) * size_t(channels_),
                                           size_t(frames - done) * frameBytes, &bytes);
            done += uint32_t(bytes / frameBytes);
            if (status == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(handle_.get(), &rate, &channels, &encoding);
                // A stream whose layout changes half-way keeps its first one.
                ended_ = channels != channels_ || rate != frequency_;
            } else if (status == MPG123_NEED_MORE || (status == MPG123_OK && bytes == 0)) {
                if (!feed()) {
                    starved_ = source_->starved();
                    ended_ = !starved_;
                    break;
                }
            } else if (status != MPG123_OK) {
                ended_ = true;
            }
        }
        return done;
    }

    bool seek(uint32_t frame) override
    {
        if (frame == 0) {
            // From the start the decoder begins afresh, so that a loop plays as the first pass did.
            if (source_->seek(0) != kOk || mpg123_open_feed(handle_.get()) != MPG123_OK) {
                return false;
            }
            ended_ = false;
            return true;
        }
        off_t inputOffset = 0;
        if (mpg123_feedseek(handle_.get(), off_t(frame), SEEK_SET, &inputOffset) < 0 || inputOffset < 0 ||
            source_->seek(uint32_t(inputOffset)) != kOk) {
            return false;
        }
        ended_ = false;
        return true;
    }

private:
    // Gives the decoder the next bytes; false when none came.
    bool feed()
    {
        uint32_t got = 0;
        source_->read(input_.data(), kFeedBytes, &got);
        return got > 0 && mpg123_feed(handle_.get(), input_.data(), got) == MPG123_OK;
    }

    // Frames in the whole stream, from a scan of its frame headers when the source can seek; 0 otherwise.
    uint32_t measure()
    {
        // A source that cannot seek back (a download still arriving) is not read ahead.
        if (source_->seek(0) != kOk) {
            return 0;
        }
        Handle scanner = NewHandle();
        if (scanner == nullptr || mpg123_replace_reader_handle(scanner.get(), ReadSource, SeekSource, nullptr) != MPG123_OK ||
            mpg123_open_handle(scanner.get(), source_.get()) != MPG123_OK) {
            source_->seek(0);
            return 0;
        }
        const off_t frames = mpg123_scan(scanner.get()) == MPG123_OK ? mpg123_length(scanner.get()) : 0;
        mpg123_close(scanner.get());
        if (source_->seek(0) != kOk) {
            return 0;
        }
        return frames > 0 ? uint32_t(std::min<off_t>(frames, UINT32_MAX)) : 0;
    }

    std::unique_ptr<ByteSource> source_;
    Handle handle_;
    std::vector<uint8_t> input_;
};
} // namespace

Result OpenMpegStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder)
{
    auto stream = std::make_unique<MpegStream>();
    const Result result = stream->open(std::move(source));
    if (result == kOk) {
        *decoder = std::move(stream);
    }
    return result;
}

Result DecodeMpeg(const uint8_t* data, size_t size, DecodedSound* sound)
{
    // Bytes with a frame header but no frame that decodes are no MPEG audio.
    const Result result = DecodeBytes(data, size, sound, OpenMpegStream);
    return result == kOk && sound->samples.empty() ? kErrFormat : result;
}
} // namespace AudioKit
