#include "Runtime/Bindings/SystemInfoBindings.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <string>

#include "Platform/Foundation/DataFolders.h"
#include "Platform/UI/Device.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
constexpr int kDeviceTypeHandheld = 1;
constexpr int kUnknownFillrate = -1;
constexpr size_t kIdentifierLength = 32;

std::string GetOperatingSystem()
{
    utsname names{};
    if (uname(&names) != 0)
        return std::string();
    return std::string(names.sysname) + " " + names.release;
}

// 0, and asked again next time, when the system does not answer.
int GetPhysicalMemoryMB()
{
    static int cached = 0;
    if (cached == 0)
    {
        struct sysinfo info{};
        if (sysinfo(&info) == 0)
            cached = static_cast<int>((static_cast<unsigned long long>(info.totalram) * info.mem_unit) >> 20);
    }
    return cached;
}

bool IsIdentifier(const std::string& text)
{
    if (text.size() != kIdentifierLength)
        return false;
    for (char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string MakeRandomIdentifier()
{
    std::random_device source;
    std::string identifier;
    while (identifier.size() < kIdentifierLength)
    {
        char digits[9];
        std::snprintf(digits, sizeof(digits), "%08x", static_cast<unsigned>(source()));
        identifier += digits;
    }
    return identifier;
}

// Random, so it says nothing about the hardware; kept so that it stays the same for the installation.
std::string LoadOrCreateDeviceIdentifier()
{
    const std::string root = GetDataRoot();
    if (root.empty())
        return MakeRandomIdentifier();
    const std::string path = JoinPath(root, kDeviceIdentifierFile);
    std::string stored;
    if (ReadStringFromFile(&stored, path) && IsIdentifier(stored))
        return stored;
    const std::string identifier = MakeRandomIdentifier();
    if (!CreateDirectoryRecursive(PathWithoutLastComponent(path)) ||
        !WriteBufferToFile(identifier.data(), static_cast<int>(identifier.size()), path))
        WarningString("Could not store the device identifier in " + path);
    return identifier;
}

std::string GetHostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return name;
}

bool RenderTexturesSupported()
{
    return gGraphicsCaps.hasRenderToTexture;
}

bool IsRenderTextureFormatSupported(int format)
{
    return format >= 0 && format < kRTFormatCount && gGraphicsCaps.supportsRenderTextureFormat[format];
}
} // namespace

MonoString* SystemInfo_Get_OperatingSystem()
{
    return StdStringToScripting(GetOperatingSystem());
}

MonoString* SystemInfo_Get_ProcessorType()
{
    return CppStringToScripting("ARMv7");
}

int SystemInfo_Get_ProcessorCount()
{
    return GetProcessorCount();
}

int SystemInfo_Get_SystemMemorySize()
{
    return GetPhysicalMemoryMB();
}

int SystemInfo_Get_GraphicsMemorySize()
{
    return static_cast<int>(gGraphicsCaps.videoMemoryMB);
}

MonoString* SystemInfo_Get_GraphicsDeviceName()
{
    return StdStringToScripting(gGraphicsCaps.rendererString);
}

MonoString* SystemInfo_Get_GraphicsDeviceVendor()
{
    return StdStringToScripting(gGraphicsCaps.vendorString);
}

MonoString* SystemInfo_Get_GraphicsDeviceVersion()
{
    return StdStringToScripting(gGraphicsCaps.versionString);
}

int SystemInfo_Get_GraphicsDeviceID()
{
    return gGraphicsCaps.rendererID;
}

int SystemInfo_Get_GraphicsDeviceVendorID()
{
    return gGraphicsCaps.vendorID;
}

int SystemInfo_Get_GraphicsShaderLevel()
{
    return gGraphicsCaps.shaderCaps;
}

int SystemInfo_Get_GraphicsPixelFillrate()
{
    return kUnknownFillrate;
}

MonoBoolean SystemInfo_Get_SupportsShadows()
{
    return RenderTexturesSupported() && gGraphicsCaps.supportsShadows && IsRenderTextureFormatSupported(kRTFormatDepth);
}

MonoBoolean SystemInfo_Get_SupportsRenderTextures()
{
    return RenderTexturesSupported();
}

MonoBoolean SystemInfo_Get_SupportsImageEffects()
{
    return RenderTexturesSupported() && gGraphicsCaps.npot > 0;
}

MonoBoolean SystemInfo_SupportsRenderTextureFormat(int format)
{
    return RenderTexturesSupported() && IsRenderTextureFormatSupported(format);
}

int SystemInfo_Get_SupportedRenderTargetCount()
{
    return RenderTexturesSupported() ? gGraphicsCaps.maxMRTs : 0;
}

MonoBoolean SystemInfo_Get_SupportsVertexPrograms()
{
    return gGraphicsCaps.hasVertexPrograms;
}

MonoBoolean SystemInfo_Get_SupportsAccelerometer()
{
    return true;
}

MonoBoolean SystemInfo_Get_SupportsGyroscope()
{
    return IsGyroAvailable();
}

MonoBoolean SystemInfo_Get_SupportsLocationService()
{
    return true;
}

MonoBoolean SystemInfo_Get_SupportsVibration()
{
    return true;
}

MonoString* SystemInfo_Get_DeviceUniqueIdentifier()
{
    static const std::string identifier = LoadOrCreateDeviceIdentifier();
    return StdStringToScripting(identifier);
}

MonoString* SystemInfo_Get_DeviceName()
{
    static const std::string name = GetHostName();
    return StdStringToScripting(name);
}

MonoString* SystemInfo_Get_DeviceModel()
{
    static const std::string model = Device::Current().GetModel();
    return StdStringToScripting(model);
}

int SystemInfo_Get_DeviceType()
{
    return kDeviceTypeHandheld;
}
