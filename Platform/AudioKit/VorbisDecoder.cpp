#include "Platform/AudioKit/StreamDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace AudioKit
{
namespace
{
size_t ReadSource(void* out, size_t size, size_t count, void* source)
{
    auto* bytes = static_cast<ByteSource*>(source);
    const size_t wanted = std::min<size_t>(size * count, UINT32_MAX);
    uint32_t got = 0;
    bytes->read(out, uint32_t(wanted), &got);
    return size == 0 ? 0 : got / size;
}

int SeekSource(void* source, ogg_int64_t offset, int whence)
{
    auto* bytes = static_cast<ByteSource*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(bytes->tell()) : ogg_int64_t(bytes->size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(bytes->size())) {
        return -1;
    }
    return bytes->seek(uint32_t(target)) == kOk ? 0 : -1;
}

long TellSource(void* source)
{
    return long(static_cast<ByteSource*>(source)->tell());
}

// Walks the page headers: true when a page runs past the end of the bytes or
// the last whole page does not end the stream, so the sound after it is lost.
// The source is put back where it was.
bool EndsBeforeItsLastPage(ByteSource& bytes)
{
    const uint32_t resume = bytes.tell();
    const uint64_t size = bytes.size();
    uint64_t at = 0;
    bool ended = false;
    bool cut = false;
    while (at < size && !cut) {
        uint8_t header[27 + 255];
        uint32_t got = 0;
        if (bytes.seek(uint32_t(at)) != kOk || (bytes.read(header, 27, &got), got) != 27 ||
            std::memcmp(header, "OggS", 4) != 0) {
            // Not a page: bytes that are no sound of the stream's.
            cut = got != 0 && got < 27;
            break;
        }
        const uint32_t segments = header[26];
        uint32_t tableGot = 0;
        bytes.read(header + 27, segments, &tableGot);
        uint64_t body = 0;
        for (uint32_t i = 0; i < tableGot; ++i) {
            body += header[27 + i];
        }
        const uint64_t end = at + 27 + segments + body;
        cut = tableGot != segments || end > size;
        ended = (header[5] & 0x04) != 0;
        at = end;
    }
    bytes.seek(resume);
    return cut || !ended;
}

// libvorbisfile over a byte source; a source that cannot seek makes an unseekable stream.
class VorbisStream final : public StreamDecoder
{
public:
    ~VorbisStream() override
    {
        if (open_) {
            ov_clear(&vorbis_);
        }
    }

    Result open(std::unique_ptr<ByteSource> source)
    {
        source_ = std::move(source);
        const ov_callbacks callbacks{ReadSource, SeekSource, nullptr, TellSource};
        if (ov_open_callbacks(source_.get(), &vorbis_, nullptr, 0, callbacks) != 0) {
            return source_->starved() ? kErrNotReady : kErrFormat;
        }
        open_ = true;
        const vorbis_info* info = ov_info(&vorbis_, -1);
        if (info == nullptr || info->channels < 1 || info->channels > kMaxSoundChannels || info->rate < 1) {
            return kErrFormat;
        }
        channels_ = info->channels;
        frequency_ = int32_t(info->rate);
        format_ = kFormatPcm16;
        type_ = kSoundTypeOggVorbis;
        const ogg_int64_t total = ov_seekable(&vorbis_) ? ov_pcm_total(&vorbis_, -1) : 0;
        length_ = total > 0 ? uint32_t(std::min<ogg_int64_t>(total, UINT32_MAX)) : 0;
        cutShort_ = ov_seekable(&vorbis_) && !source_->starved() && EndsBeforeItsLastPage(*source_);
        return kOk;
    }

    uint32_t read(float* out, uint32_t frames) override
    {
        starved_ = false;
        uint32_t done = 0;
        while (done < frames && !ended_) {
            float** planes = nullptr;
            int section = 0;
            const long got = ov_read_float(&vorbis_, &planes, int(frames - done), &section);
            if (got == OV_HOLE) {
                // A hole in the stream is skipped.
                continue;
            }
            if (got <= 0) {
                // The end of what has arrived so far is not the end of a download still coming.
                starved_ = got == 0 && source_->starved();
                ended_ = !starved_;
                break;
            }
            // Chained streams may change layout: only the first one's is kept.
            const vorbis_info* current = ov_info(&vorbis_, section);
            if (current == nullptr || current->channels != channels_) {
                ended_ = true;
                break;
            }
            float* at = out + size_t(done) * size_t(channels_);
            for (long frame = 0; frame < got; ++frame) {
                for (int32_t channel = 0; channel < channels_; ++channel) {
                    *at++ = planes[channel][frame];
                }
            }
            done += uint32_t(got);
        }
        return done;
    }

    bool seek(uint32_t frame) override
    {
        if (!ov_seekable(&vorbis_) || ov_pcm_seek(&vorbis_, ogg_int64_t(frame)) != 0) {
            return false;
        }
        ended_ = false;
        return true;
    }

private:
    std::unique_ptr<ByteSource> source_;
    OggVorbis_File vorbis_{};
    bool open_ = false;
};
} // namespace

Result OpenVorbisStream(std::unique_ptr<ByteSource> source, std::unique_ptr<StreamDecoder>* decoder)
{
    auto stream = std::make_unique<VorbisStream>();
    const Result result = stream->open(std::move(source));
    if (result == kOk) {
        *decoder = std::move(stream);
    }
    return result;
}

Result DecodeVorbis(const uint8_t* data, size_t size, DecodedSound* sound)
{
    return DecodeBytes(data, size, sound, OpenVorbisStream);
}
} // namespace AudioKit
