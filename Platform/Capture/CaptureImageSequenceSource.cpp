#include "Platform/Capture/CaptureImageSequenceSource.h"

#include "Platform/Capture/CapturePixelPacking.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Capture
{
namespace
{
constexpr int32_t kLargestSide = 8192;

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
    BgraPicture first;
    if (!ReadImageFile(files.front(), first))
        return nullptr;
    const FrameSize native = EvenSize(first.size);
    if (native.width == 0 || native.height == 0)
        return nullptr;
    return std::unique_ptr<ImageSequenceSource>(new ImageSequenceSource(options, std::move(files), native));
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
        if (ReadImageFile(m_Files[m_Next++], m_Picture))
            break;
        std::fprintf(stderr, "Capture: the unreadable picture %s is skipped\n", m_Files[m_Next - 1].c_str());
    }
    const std::vector<uint8_t>* bgra = &m_Picture.pixels;
    if (m_Picture.size != m_Size)
    {
        ResampleBgra(m_Picture.pixels.data(), m_Picture.size, m_Size, m_Resampled);
        bgra = &m_Resampled;
    }
    if (!PackBgra(*bgra, m_Size, pixelFormat, frame))
        return ReadResult::kFailed;
    sequenceNumber = m_Sequence++;
    return ReadResult::kFrame;
}
} // namespace Capture
