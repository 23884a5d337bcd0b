#pragma once

// Native bodies of the ZorvoEngine.SystemInfo internal calls: the device and
// its operating system as this host reports them, and the graphics
// capability record.
//
// On this host: operatingSystem is uname's system name and release,
// deviceModel the device profile's model (Platform/UI), deviceName the host
// name, systemMemorySize the physical memory, processorCount the processors
// available to the process, deviceUniqueIdentifier a random identifier made
// once per installation and kept in the data root's "Library" folder.

#include <mono/metadata/object.h>

MonoString* SystemInfo_Get_OperatingSystem();
MonoString* SystemInfo_Get_ProcessorType();
int SystemInfo_Get_ProcessorCount();
int SystemInfo_Get_SystemMemorySize();
int SystemInfo_Get_GraphicsMemorySize();
MonoString* SystemInfo_Get_GraphicsDeviceName();
MonoString* SystemInfo_Get_GraphicsDeviceVendor();
MonoString* SystemInfo_Get_GraphicsDeviceVersion();
int SystemInfo_Get_GraphicsDeviceID();
int SystemInfo_Get_GraphicsDeviceVendorID();
int SystemInfo_Get_GraphicsShaderLevel();
int SystemInfo_Get_GraphicsPixelFillrate();
MonoBoolean SystemInfo_Get_SupportsShadows();
MonoBoolean SystemInfo_Get_SupportsRenderTextures();
MonoBoolean SystemInfo_Get_SupportsImageEffects();
MonoBoolean SystemInfo_SupportsRenderTextureFormat(int format);
int SystemInfo_Get_SupportedRenderTargetCount();
MonoBoolean SystemInfo_Get_SupportsVertexPrograms();
MonoBoolean SystemInfo_Get_SupportsAccelerometer();
MonoBoolean SystemInfo_Get_SupportsGyroscope();
MonoBoolean SystemInfo_Get_SupportsLocationService();
MonoBoolean SystemInfo_Get_SupportsVibration();
MonoString* SystemInfo_Get_DeviceUniqueIdentifier();
MonoString* SystemInfo_Get_DeviceName();
MonoString* SystemInfo_Get_DeviceModel();
int SystemInfo_Get_DeviceType();

// The file under the data root that keeps the installation's identifier.
constexpr const char* kDeviceIdentifierFile = "Library/DeviceIdentifier";

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_SYSTEMINFO_CALLS(X) \
    X("ZorvoEngine.SystemInfo::get_operatingSystem", SystemInfo_Get_OperatingSystem) \
    X("ZorvoEngine.SystemInfo::get_processorType", SystemInfo_Get_ProcessorType) \
    X("ZorvoEngine.SystemInfo::get_processorCount", SystemInfo_Get_ProcessorCount) \
    X("ZorvoEngine.SystemInfo::get_systemMemorySize", SystemInfo_Get_SystemMemorySize) \
    X("ZorvoEngine.SystemInfo::get_graphicsMemorySize", SystemInfo_Get_GraphicsMemorySize) \
    X("ZorvoEngine.SystemInfo::get_graphicsDeviceName", SystemInfo_Get_GraphicsDeviceName) \
    X("ZorvoEngine.SystemInfo::get_graphicsDeviceVendor", SystemInfo_Get_GraphicsDeviceVendor) \
    X("ZorvoEngine.SystemInfo::get_graphicsDeviceVersion", SystemInfo_Get_GraphicsDeviceVersion) \
    X("ZorvoEngine.SystemInfo::get_graphicsDeviceID", SystemInfo_Get_GraphicsDeviceID) \
    X("ZorvoEngine.SystemInfo::get_graphicsDeviceVendorID", SystemInfo_Get_GraphicsDeviceVendorID) \
    X("ZorvoEngine.SystemInfo::get_graphicsShaderLevel", SystemInfo_Get_GraphicsShaderLevel) \
    X("ZorvoEngine.SystemInfo::get_graphicsPixelFillrate", SystemInfo_Get_GraphicsPixelFillrate) \
    X("ZorvoEngine.SystemInfo::get_supportsShadows", SystemInfo_Get_SupportsShadows) \
    X("ZorvoEngine.SystemInfo::get_supportsRenderTextures", SystemInfo_Get_SupportsRenderTextures) \
    X("ZorvoEngine.SystemInfo::get_supportsImageEffects", SystemInfo_Get_SupportsImageEffects) \
    X("ZorvoEngine.SystemInfo::SupportsRenderTextureFormat", SystemInfo_SupportsRenderTextureFormat) \
    X("ZorvoEngine.SystemInfo::get_supportedRenderTargetCount", SystemInfo_Get_SupportedRenderTargetCount) \
    X("ZorvoEngine.SystemInfo::get_supportsVertexPrograms", SystemInfo_Get_SupportsVertexPrograms) \
    X("ZorvoEngine.SystemInfo::get_supportsAccelerometer", SystemInfo_Get_SupportsAccelerometer) \
    X("ZorvoEngine.SystemInfo::get_supportsGyroscope", SystemInfo_Get_SupportsGyroscope) \
    X("ZorvoEngine.SystemInfo::get_supportsLocationService", SystemInfo_Get_SupportsLocationService) \
    X("ZorvoEngine.SystemInfo::get_supportsVibration", SystemInfo_Get_SupportsVibration) \
    X("ZorvoEngine.SystemInfo::get_deviceUniqueIdentifier", SystemInfo_Get_DeviceUniqueIdentifier) \
    X("ZorvoEngine.SystemInfo::get_deviceName", SystemInfo_Get_DeviceName) \
    X("ZorvoEngine.SystemInfo::get_deviceModel", SystemInfo_Get_DeviceModel) \
    X("ZorvoEngine.SystemInfo::get_deviceType", SystemInfo_Get_DeviceType)
