#include "Runtime/Graphics/WebCamTexture.h"

#include <algorithm>

#include "Platform/Capture/CaptureDeviceList.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(WebCamTexture, "Runtime/Graphics/WebCamTexture.cpp")

namespace
{
constexpr const char* kNotRunning = "Cannot get pixels when webcam is not running";

// The index of the device the name picks; -1, with the reason, when none.
int FindDevice(const std::vector<WebCamTexture::DeviceRecord>& devices, const std::string& name)
{
    if (name.empty())
    {
        if (!devices.empty())
            return 0;
        ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use "
                    "by other applications (like Skype).");
        return -1;
    }
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == name)
            return int(i);
    ErrorStringMsg("Cannot find webcam device %s.", name.c_str());
    return -1;
}
} // namespace

WebCamTexture::WebCamTexture(MemoryLabel label) : BaseVideoTexture(label) {}

WebCamTexture::~WebCamTexture() = default;

std::vector<WebCamTexture::DeviceRecord> WebCamTexture::GetDevices()
{
    std::vector<DeviceRecord> records;
    for (const std::shared_ptr<Capture::Device>& device : Capture::VideoDevices())
    {
        std::string name = device->GetName();
        const auto listed = [&records](const std::string& candidate) {
            return std::any_of(records.begin(), records.end(),
                               [&candidate](const DeviceRecord& record) { return record.name == candidate; });
        };
        for (int number = 1; listed(name); ++number)
            name += " " + std::to_string(number);
        records.push_back({name, device->GetPosition() == Capture::DevicePosition::kFront});
    }
    return records;
}

std::string WebCamTexture::GetDeviceNameOrFirst() const
{
    if (!m_DeviceName.empty())
        return m_DeviceName;
    const std::vector<DeviceRecord> devices = GetDevices();
    return devices.empty() ? "no camera available." : devices.front().name;
}

void WebCamTexture::Play()
{
    if (m_Capture == nullptr)
    {
        const int index = FindDevice(GetDevices(), m_DeviceName);
        const std::vector<std::shared_ptr<Capture::Device>> devices = Capture::VideoDevices();
        if (index >= 0 && size_t(index) < devices.size())
            m_Capture = std::make_unique<Capture::Controller>(devices[size_t(index)], m_RequestedWidth,
                                                              m_RequestedHeight, int(m_RequestedFPS));
    }
    if (m_Capture != nullptr && !m_Capture->Start())
        ErrorStringMsg("The webcam %s cannot deliver pictures.", GetDeviceNameOrFirst().c_str());
    BaseVideoTexture::Play();
}

void WebCamTexture::Pause()
{
    if (m_Capture != nullptr)
        m_Capture->Pause();
    BaseVideoTexture::Pause();
}

void WebCamTexture::Stop()
{
    if (m_Capture != nullptr)
    {
        m_Capture.reset();
        ReleaseVideoMemory();
    }
    BaseVideoTexture::Stop();
}

void WebCamTexture::Update()
{
    if (m_Capture == nullptr || !m_Capture->TakeNewFrame(m_Frame))
        return;
    const int width = m_Frame.size.width;
    const int height = m_Frame.size.height;
    if (GetImageBuffer() == nullptr || width != GetImageWidth() || height != GetImageHeight())
        InitVideoMemory(width, height);
    uint32_t* buffer = GetImageBuffer();
    if (buffer == nullptr || width != GetImageWidth() || height != GetImageHeight())
        return;
    // The picture comes top row first in BGRA; the buffer is bottom row first in RGBA.
    for (int row = 0; row < height; ++row)
    {
        const uint8_t* from = m_Frame.pixels.data() + size_t(height - 1 - row) * size_t(width) * 4;
        uint8_t* to = reinterpret_cast<uint8_t*>(buffer + size_t(row) * size_t(GetBufferWidth()));
        for (int x = 0; x < width; ++x, from += 4, to += 4)
        {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    UploadFrame();
}

ColorRGBAf WebCamTexture::GetPixel(int x, int y) const
{
    if (m_Capture == nullptr)
    {
        ErrorString(kNotRunning);
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (GetImageBuffer() == nullptr)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    WrapImageCoordinates(x, y, GetImageWidth(), GetImageHeight(), GetWrapMode());
    const uint8_t* pixel =
        reinterpret_cast<const uint8_t*>(GetImageBuffer() + size_t(y) * size_t(GetBufferWidth()) + size_t(x));
    return ColorRGBAf(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f);
}

bool WebCamTexture::GetPixels(int x, int y, int blockWidth, int blockHeight, ColorRGBAf* colours) const
{
    if (m_Capture == nullptr)
    {
        ErrorString(kNotRunning);
        return false;
    }
    if (GetImageBuffer() == nullptr)
        return false;
    // The block reader takes packed rows; the buffer's may hold a spare pixel.
    std::vector<uint32_t> packed(size_t(GetImageWidth()) * size_t(GetImageHeight()));
    for (int row = 0; row < GetImageHeight(); ++row)
        std::copy_n(GetImageBuffer() + size_t(row) * size_t(GetBufferWidth()), GetImageWidth(),
                    packed.begin() + long(row) * GetImageWidth());
    return ImageGetPixels(reinterpret_cast<const uint8_t*>(packed.data()), GetImageWidth(), GetImageHeight(),
                          GetBufferTextureFormat(), x, y, blockWidth, blockHeight, colours);
}
