#include "Platform/Capture/CaptureImageSequenceSource.h"

#include "Platform/Capture/CapturePixelPacking.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Capture
{
namespace
{
constexpr int32_t kLargestSide = 8192;

// The file's modification time and size, or a size of -1 when it is gone.
void StatFile(const std::string& path, int64_t& writtenNanoseconds, int64_t& fileSize)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
    {
        writtenNanoseconds = 0;
        fileSize = -1;
        return;
    }
    writtenNanoseconds = int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    fileSize = int64_t(status.st_size);
}

// Delivered frames have even sides (NV12 chroma covers 2 x 2 blocks).
FrameSize EvenSize(FrameSize size)
{
    return {size.width & ~1, size.height & ~1};
}
} // namespace

std::unique_ptr<ImageSequenceSource> ImageSequenceSource::Create(const ImageSequenceOptions& options)
{
    std::error_code error;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(options.folder, error))
        if (entry.is_regular_file() && IsImageFileName(entry.path().filename().string()))
            files.push_back(entry.path().string());
    if (error || files.empty())
    {
        std::fprintf(stderr, "Capture: no pictures in %s\n", options.folder.c_str());
        return nullptr;
    }
    std::sort(files.begin(), files.end());
    // The size is the first readable picture's; unreadable ones are skipped, as they are when the frames are read.
    for (const std::string& file : files)
    {
        BgraPicture first;
        const FrameSize native = ReadImageFile(file, first) ? EvenSize(first.size) : FrameSize{};
        if (native.width != 0 && native.height != 0)
            return std::unique_ptr<ImageSequenceSource>(new ImageSequenceSource(options, std::move(files), native));
        std::fprintf(stderr, "Capture: the unreadable picture %s is skipped\n", file.c_str());
    }
    std::fprintf(stderr, "Capture: no readable pictures in %s\n", options.folder.c_str());
    return nullptr;
}

ImageSequenceSource::ImageSequenceSource(ImageSequenceOptions options, std::vector<std::string> files,
                                         FrameSize nativeSize)
    : m_Options(std::move(options)), m_Files(std::move(files)), m_NativeSize(nativeSize), m_Size(nativeSize)
{
}

std::string ImageSequenceSource::GetName() const
{
    return "Image sequence " + m_Options.folder;
}

bool ImageSequenceSource::SupportsFrameSize(FrameSize size) const
{
    return size.width > 0 && size.height > 0 && size.width <= kLargestSide && size.height <= kLargestSide &&
           size == EvenSize(size);
}

bool ImageSequenceSource::Begin(FrameSize size, FrameDuration)
{
    if (!SupportsFrameSize(size))
        return false;
    m_Size = size;
    return true;
}

ReadResult ImageSequenceSource::ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber)
{
    if (pixelFormat != m_KeptFormat || m_Size != m_KeptSize)
    {
        m_Kept.assign(m_Files.size(), PackedPicture());
        m_KeptFormat = pixelFormat;
        m_KeptSize = m_Size;
        m_KeptBytes = 0;
        m_LastFileBytes.clear();
        // Keeping only the first pictures of a longer loop would hold the
        // whole budget to spare a small share of the reads.
        m_Keeping = m_Options.loop && m_Files.size() * PackedFrameBytes(pixelFormat, m_Size.width, m_Size.height) <=
                                          m_Options.keptBytesBudget;
    }
    // An unreadable picture is skipped (the reader said why); only a whole
    // pass without one readable picture means the source broke down.
    for (size_t tried = 0;; ++tried)
    {
        if (m_Next == m_Files.size())
        {
            if (!m_Options.loop)
                return ReadResult::kEnd;
            m_Next = 0;
        }
        if (tried == m_Files.size())
            return ReadResult::kFailed;
        const size_t index = m_Next++;
        if (TakeKeptPicture(index, frame))
            break;
        const std::string& path = m_Files[index];
        const bool bytesRead = ReadWholeFile(path, m_FileBytes);
        if (bytesRead && !m_LastFileBytes.empty() && m_FileBytes == m_LastFileBytes)
        {
            frame = m_LastFrame;
            KeepPicture(index, frame);
            break;
        }
        // NV12 takes a grey picture's levels as they are; BGRA needs them expanded.
        m_PictureIsGrey = false;
        const bool read = bytesRead && (pixelFormat == kPixelFormatNV12
                                            ? DecodeImageFileKeepingGrey(m_FileBytes, path, m_Picture, m_Grey,
                                                                         m_PictureIsGrey)
                                            : DecodeImageFile(m_FileBytes, path, m_Picture));
        if (!read)
        {
            std::fprintf(stderr, "Capture: cannot read the picture %s\n", path.c_str());
            std::fprintf(stderr, "Capture: the unreadable picture %s is skipped\n", path.c_str());
            continue;
        }
        ++m_DecodedPictures;
        if (!ReadPicture(index, pixelFormat, frame))
            return ReadResult::kFailed;
        m_LastFileBytes.swap(m_FileBytes);
        m_LastFrame = frame;
        break;
    }
    sequenceNumber = m_Sequence++;
    return ReadResult::kFrame;
}

bool ImageSequenceSource::ReadPicture(size_t index, uint32_t pixelFormat, std::vector<uint8_t>& frame)
{
    const FrameSize pictureSize = m_PictureIsGrey ? m_Grey.size : m_Picture.size;
    const std::vector<uint8_t>* pixels = m_PictureIsGrey ? &m_Grey.pixels : &m_Picture.pixels;
    if (pictureSize != m_Size)
    {
        ResamplePixels(pixels->data(), pictureSize, m_Size, m_PictureIsGrey ? 1 : 4, m_Resampled);
        pixels = &m_Resampled;
    }
    if (m_PictureIsGrey)
    {
        frame.resize(PackedFrameBytes(kPixelFormatNV12, m_Size.width, m_Size.height));
        GreyToNv12(pixels->data(), m_Size, frame.data());
    }
    else if (!PackBgra(*pixels, m_Size, pixelFormat, frame))
        return false;
    KeepPicture(index, frame);
    return true;
}

bool ImageSequenceSource::TakeKeptPicture(size_t index, std::vector<uint8_t>& frame) const
{
    const PackedPicture& kept = m_Kept[index];
    if (kept.bytes.empty())
        return false;
    int64_t written = 0, size = 0;
    StatFile(m_Files[index], written, size);
    if (written != kept.writtenNanoseconds || size != kept.fileSize)
        return false;
    frame = kept.bytes;
    return true;
}

void ImageSequenceSource::KeepPicture(size_t index, const std::vector<uint8_t>& frame)
{
    if (!m_Keeping)
        return;
    PackedPicture& kept = m_Kept[index];
    m_KeptBytes -= kept.bytes.size();
    // Stat before the bytes are trusted: a file written after this read
    // has a newer time and is read again.
    StatFile(m_Files[index], kept.writtenNanoseconds, kept.fileSize);
    kept.bytes = frame;
    m_KeptBytes += frame.size();
}
} // namespace Capture
