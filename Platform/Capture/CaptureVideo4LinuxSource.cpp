#include "Platform/Capture/CaptureVideo4LinuxSource.h"

#include "Platform/Capture/CapturePixelPacking.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Capture
{
namespace
{
constexpr uint32_t kBufferCount = 4;
// A read gives up after this long so a stop request is seen.
constexpr int kPollMilliseconds = 100;

int Ioctl(int descriptor, unsigned long request, void* argument)
{
    int result = 0;
    do
        result = ioctl(descriptor, request, argument);
    while (result == -1 && errno == EINTR);
    return result;
}

std::vector<FrameSize> DiscreteYuyvSizes(int descriptor)
{
    std::vector<FrameSize> sizes;
    v4l2_frmsizeenum size;
    std::memset(&size, 0, sizeof(size));
    size.pixel_format = V4L2_PIX_FMT_YUYV;
    while (Ioctl(descriptor, VIDIOC_ENUM_FRAMESIZES, &size) == 0 && size.type == V4L2_FRMSIZE_TYPE_DISCRETE)
    {
        sizes.push_back({int32_t(size.discrete.width), int32_t(size.discrete.height)});
        ++size.index;
    }
    return sizes;
}

// Every discrete rate of the YUYV sizes, each once, in the order the device
// lists them.
std::vector<float> DiscreteYuyvFrameRates(int descriptor, const std::vector<FrameSize>& sizes)
{
    std::vector<float> rates;
    for (const FrameSize& size : sizes)
    {
        v4l2_frmivalenum interval;
        std::memset(&interval, 0, sizeof(interval));
        interval.pixel_format = V4L2_PIX_FMT_YUYV;
        interval.width = uint32_t(size.width);
        interval.height = uint32_t(size.height);
        while (Ioctl(descriptor, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0 &&
               interval.type == V4L2_FRMIVAL_TYPE_DISCRETE)
        {
            if (interval.discrete.numerator != 0)
            {
                const float rate = float(interval.discrete.denominator) / float(interval.discrete.numerator);
                if (std::find(rates.begin(), rates.end(), rate) == rates.end())
                    rates.push_back(rate);
            }
            ++interval.index;
        }
    }
    return rates;
}

bool OffersYuyv(int descriptor)
{
    v4l2_fmtdesc format;
    std::memset(&format, 0, sizeof(format));
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (; Ioctl(descriptor, VIDIOC_ENUM_FMT, &format) == 0; ++format.index)
        if (format.pixelformat == V4L2_PIX_FMT_YUYV)
            return true;
    return false;
}
} // namespace

std::unique_ptr<Video4LinuxSource> Video4LinuxSource::Open(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    std::unique_ptr<Video4LinuxSource> source(new Video4LinuxSource(descriptor));
    v4l2_capability capability;
    std::memset(&capability, 0, sizeof(capability));
    if (Ioctl(descriptor, VIDIOC_QUERYCAP, &capability) != 0)
        return nullptr;
    const uint32_t caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capability.device_caps : capability.capabilities;
    if ((caps & V4L2_CAP_VIDEO_CAPTURE) == 0 || (caps & V4L2_CAP_STREAMING) == 0 || !OffersYuyv(descriptor))
        return nullptr;
    source->m_Name = std::string(reinterpret_cast<const char*>(capability.card)) + " (" + path + ")";
    source->m_Sizes = DiscreteYuyvSizes(descriptor);
    source->m_FrameRates = DiscreteYuyvFrameRates(descriptor, source->m_Sizes);
    source->ReadControls();
    return source;
}

Video4LinuxSource::~Video4LinuxSource()
{
    End();
    close(m_Descriptor);
}

bool Video4LinuxSource::HasControl(uint32_t id) const
{
    v4l2_queryctrl query;
    std::memset(&query, 0, sizeof(query));
    query.id = id;
    return Ioctl(m_Descriptor, VIDIOC_QUERYCTRL, &query) == 0 && (query.flags & V4L2_CTRL_FLAG_DISABLED) == 0;
}

bool Video4LinuxSource::SetControl(uint32_t id, int32_t value)
{
    v4l2_control control;
    control.id = id;
    control.value = value;
    return Ioctl(m_Descriptor, VIDIOC_S_CTRL, &control) == 0;
}

void Video4LinuxSource::ReadControls()
{
    ControlModes& modes = m_Controls;
    if (HasControl(V4L2_CID_FLASH_LED_MODE))
        modes.supported[int(Control::kTorch)] |= ModeBit(kTorchOn);
    if (HasControl(V4L2_CID_FOCUS_AUTO))
        modes.supported[int(Control::kFocus)] |= ModeBit(kFocusContinuousAutoFocus);
    if (HasControl(V4L2_CID_AUTO_FOCUS_START))
        modes.supported[int(Control::kFocus)] |= ModeBit(kFocusAutoFocus);
    if (HasControl(V4L2_CID_EXPOSURE_AUTO))
        modes.supported[int(Control::kExposure)] |= ModeBit(kExposureContinuousAutoExposure);
    if (HasControl(V4L2_CID_AUTO_WHITE_BALANCE))
        modes.supported[int(Control::kWhiteBalance)] |= ModeBit(kWhiteBalanceContinuous);
}

bool Video4LinuxSource::ApplyControl(Control control, int mode)
{
    switch (control)
    {
    case Control::kTorch:
        return !HasControl(V4L2_CID_FLASH_LED_MODE) ||
               SetControl(V4L2_CID_FLASH_LED_MODE, mode == kTorchOn ? V4L2_FLASH_LED_MODE_TORCH : V4L2_FLASH_LED_MODE_NONE);
    case Control::kFocus:
        if (mode == kFocusAutoFocus)
            return SetControl(V4L2_CID_FOCUS_AUTO, 0) && SetControl(V4L2_CID_AUTO_FOCUS_START, 1);
        return !HasControl(V4L2_CID_FOCUS_AUTO) ||
               SetControl(V4L2_CID_FOCUS_AUTO, mode == kFocusContinuousAutoFocus ? 1 : 0);
    case Control::kExposure:
        return !HasControl(V4L2_CID_EXPOSURE_AUTO) ||
               SetControl(V4L2_CID_EXPOSURE_AUTO,
                          mode == kExposureLocked ? V4L2_EXPOSURE_MANUAL : V4L2_EXPOSURE_APERTURE_PRIORITY);
    case Control::kWhiteBalance:
        return !HasControl(V4L2_CID_AUTO_WHITE_BALANCE) ||
               SetControl(V4L2_CID_AUTO_WHITE_BALANCE, mode == kWhiteBalanceLocked ? 0 : 1);
    }
    return false;
}

bool Video4LinuxSource::SupportsFrameSize(FrameSize size) const
{
    return std::find(m_Sizes.begin(), m_Sizes.end(), size) != m_Sizes.end();
}

FrameSize Video4LinuxSource::GetLargestFrameSize() const
{
    FrameSize largest;
    for (const FrameSize& size : m_Sizes)
        if (int64_t(size.width) * size.height > int64_t(largest.width) * largest.height)
            largest = size;
    return largest;
}

bool Video4LinuxSource::Begin(FrameSize size, FrameDuration duration)
{
    End();
    v4l2_format format;
    std::memset(&format, 0, sizeof(format));
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = uint32_t(size.width);
    format.fmt.pix.height = uint32_t(size.height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    if (Ioctl(m_Descriptor, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV ||
        format.fmt.pix.width != uint32_t(size.width) || format.fmt.pix.height != uint32_t(size.height) ||
        format.fmt.pix.bytesperline != uint32_t(size.width) * 2)
        return false;
    if (duration.value > 0 && duration.timescale > 0)
    {
        v4l2_streamparm parameters;
        std::memset(&parameters, 0, sizeof(parameters));
        parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        parameters.parm.capture.timeperframe.numerator = uint32_t(duration.value);
        parameters.parm.capture.timeperframe.denominator = uint32_t(duration.timescale);
        Ioctl(m_Descriptor, VIDIOC_S_PARM, &parameters); // a device with a fixed rate keeps it
    }
    v4l2_requestbuffers request;
    std::memset(&request, 0, sizeof(request));
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(m_Descriptor, VIDIOC_REQBUFS, &request) != 0 || request.count == 0)
        return false;
    for (uint32_t index = 0; index < request.count; ++index)
    {
        v4l2_buffer buffer;
        std::memset(&buffer, 0, sizeof(buffer));
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (Ioctl(m_Descriptor, VIDIOC_QUERYBUF, &buffer) != 0)
            break;
        void* address = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_Descriptor, buffer.m.offset);
        if (address == MAP_FAILED)
            break;
        m_Buffers.push_back({address, buffer.length});
        if (Ioctl(m_Descriptor, VIDIOC_QBUF, &buffer) != 0)
            break;
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    m_Streaming = m_Buffers.size() == request.count && Ioctl(m_Descriptor, VIDIOC_STREAMON, &type) == 0;
    if (!m_Streaming)
    {
        End();
        return false;
    }
    m_Size = size;
    return true;
}

ReadResult Video4LinuxSource::ReadFrame(uint32_t pixelFormat, std::vector<uint8_t>& frame, int64_t& sequenceNumber)
{
    if (!m_Streaming)
        return ReadResult::kFailed;
    pollfd wait = {m_Descriptor, POLLIN, 0};
    const int ready = poll(&wait, 1, kPollMilliseconds);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return ReadResult::kRetry;
    v4l2_buffer buffer;
    std::memset(&buffer, 0, sizeof(buffer));
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (ready < 0 || Ioctl(m_Descriptor, VIDIOC_DQBUF, &buffer) != 0)
        return errno == EAGAIN ? ReadResult::kRetry : ReadResult::kFailed;
    const size_t needed = size_t(m_Size.width) * size_t(m_Size.height) * 2;
    ReadResult result = ReadResult::kRetry; // a short (damaged) buffer is skipped
    if (buffer.index < m_Buffers.size() && buffer.bytesused >= needed && m_Buffers[buffer.index].length >= needed)
    {
        const uint8_t* yuyv = static_cast<const uint8_t*>(m_Buffers[buffer.index].address);
        frame.resize(PackedFrameBytes(pixelFormat, m_Size.width, m_Size.height));
        if (pixelFormat == kPixelFormatNV12)
            YuyvToNv12(yuyv, m_Size, frame.data());
        else
            YuyvToBgra(yuyv, m_Size, frame.data());
        sequenceNumber = m_Sequence++;
        result = ReadResult::kFrame;
    }
    Ioctl(m_Descriptor, VIDIOC_QBUF, &buffer);
    return result;
}

void Video4LinuxSource::End()
{
    if (m_Streaming)
    {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(m_Descriptor, VIDIOC_STREAMOFF, &type);
        m_Streaming = false;
    }
    for (const MappedBuffer& mapped : m_Buffers)
        munmap(mapped.address, mapped.length);
    if (!m_Buffers.empty())
    {
        v4l2_requestbuffers request;
        std::memset(&request, 0, sizeof(request));
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        Ioctl(m_Descriptor, VIDIOC_REQBUFS, &request);
        m_Buffers.clear();
    }
}
} // namespace Capture
