#include "Runtime/Bindings/WebCamTextureBindings.h"

#include <cstdint>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/WebCamTexture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The managed WebCamDevice.
struct ScriptingWebCamDevice
{
    MonoString* name;
    int flags;
};

constexpr int kFrontFacing = 1;

MonoArray* NewArray(MonoClass* elementClass, size_t count)
{
    return elementClass != nullptr ? mono_array_new(mono_domain_get(), elementClass, count) : nullptr;
}

MonoArray* NewCommonArray(CommonScriptingEntry entry, size_t count)
{
    return NewArray(GetMonoManager().GetCommonClasses().GetClass(entry), count);
}
} // namespace

void WebCamTexture_Internal_CreateWebCamTexture(MonoObject* self, MonoString* device, int requestedWidth,
                                                int requestedHeight, int requestedFPS)
{
    auto* texture = static_cast<WebCamTexture*>(
        CreateObjectFromClassID(WebCamTexture::kClassID, 0, kMemTexture, CreateLocked));
    if (texture == nullptr)
        return;
    texture->Reset();
    CreateScriptingObjectForObject(self, texture);
    texture->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    texture->SetRequestedWidth(requestedWidth);
    texture->SetRequestedHeight(requestedHeight);
    texture->SetRequestedFPS(float(requestedFPS));
    texture->SetDeviceName(device != nullptr ? ScriptingStringToCpp(device) : std::string());
}

void WebCamTexture_INTERNAL_CALL_Play(MonoObject* self)
{
    WriteSelf<WebCamTexture>(self, [](WebCamTexture& texture) { texture.Play(); });
}

void WebCamTexture_INTERNAL_CALL_Pause(MonoObject* self)
{
    WriteSelf<WebCamTexture>(self, [](WebCamTexture& texture) { texture.Pause(); });
}

void WebCamTexture_INTERNAL_CALL_Stop(MonoObject* self)
{
    WriteSelf<WebCamTexture>(self, [](WebCamTexture& texture) { texture.Stop(); });
}

MonoBoolean WebCamTexture_Get_IsPlaying(MonoObject* self)
{
    return ReadSelf<WebCamTexture>(self, [](WebCamTexture& texture) { return texture.IsPlaying(); });
}

MonoBoolean WebCamTexture_Get_DidUpdateThisFrame(MonoObject* self)
{
    return ReadSelf<WebCamTexture>(self, [](WebCamTexture& texture) { return texture.WasUploadedThisFrame(); });
}

MonoString* WebCamTexture_Get_DeviceName(MonoObject* self)
{
    WebCamTexture* texture = ResolveSelf<WebCamTexture>(self);
    return texture != nullptr ? StdStringToScripting(texture->GetDeviceNameOrFirst()) : nullptr;
}

void WebCamTexture_Set_DeviceName(MonoObject* self, MonoString* name)
{
    WriteSelf<WebCamTexture>(self, [name](WebCamTexture& texture) { texture.SetDeviceName(ScriptingStringToCpp(name)); });
}

float WebCamTexture_Get_RequestedFPS(MonoObject* self)
{
    return ReadSelf<WebCamTexture>(self, [](WebCamTexture& texture) { return texture.GetRequestedFPS(); });
}

void WebCamTexture_Set_RequestedFPS(MonoObject* self, float fps)
{
    CallOnSelf(self, &WebCamTexture::SetRequestedFPS, fps);
}

int WebCamTexture_Get_RequestedWidth(MonoObject* self)
{
    return ReadSelf<WebCamTexture>(self, [](WebCamTexture& texture) { return texture.GetRequestedWidth(); });
}

void WebCamTexture_Set_RequestedWidth(MonoObject* self, int width)
{
    CallOnSelf(self, &WebCamTexture::SetRequestedWidth, width);
}

int WebCamTexture_Get_RequestedHeight(MonoObject* self)
{
    return ReadSelf<WebCamTexture>(self, [](WebCamTexture& texture) { return texture.GetRequestedHeight(); });
}

void WebCamTexture_Set_RequestedHeight(MonoObject* self, int height)
{
    CallOnSelf(self, &WebCamTexture::SetRequestedHeight, height);
}

MonoArray* WebCamTexture_Get_Devices()
{
    const std::vector<WebCamTexture::DeviceRecord> devices = WebCamTexture::GetDevices();
    MonoArray* result = NewArray(FindScriptingClassInAllAssemblies("ZorvoEngine", "WebCamDevice"), devices.size());
    if (result == nullptr)
        return nullptr;
    // The collector does not move objects: the names are stored as they are.
    for (size_t i = 0; i < devices.size(); ++i)
        mono_array_set(result, ScriptingWebCamDevice, i,
                       (ScriptingWebCamDevice{StdStringToScripting(devices[i].name),
                                              devices[i].frontFacing ? kFrontFacing : 0}));
    return result;
}

ColorRGBAf WebCamTexture_GetPixel(MonoObject* self, int x, int y)
{
    WebCamTexture* texture = ResolveSelf<WebCamTexture>(self);
    return texture != nullptr ? texture->GetPixel(x, y) : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

MonoArray* WebCamTexture_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight)
{
    const int64_t count = int64_t(blockWidth) * blockHeight;
    if (blockWidth < 0 || blockHeight < 0 || count > INT32_MAX)
        return nullptr;
    MonoArray* result = NewCommonArray(kCommonColor, size_t(count));
    WebCamTexture* texture = ResolveSelf<WebCamTexture>(self);
    if (result == nullptr || texture == nullptr || count == 0)
        return result;
    texture->GetPixels(x, y, blockWidth, blockHeight, mono_array_addr(result, ColorRGBAf, 0));
    return result;
}

MonoArray* WebCamTexture_GetPixels32(MonoObject* self, MonoArray* colors)
{
    WebCamTexture* texture = ResolveSelf<WebCamTexture>(self);
    if (texture == nullptr)
        return nullptr;
    const int width = texture->GetImageWidth();
    const int height = texture->GetImageHeight();
    const size_t count = size_t(width) * size_t(height);
    if (colors != nullptr && mono_array_length(colors) != count)
    {
        ErrorStringMsg("Input color array length needs to match width * height, but %d != %d * %d",
                       int(mono_array_length(colors)), width, height);
        return nullptr;
    }
    MonoArray* result = colors != nullptr ? colors : NewCommonArray(kCommonColor32, count);
    if (result == nullptr)
        return nullptr;
    ImageReference image(width, height, width * 4, kTexFormatRGBA32, mono_array_addr(result, uint8_t, 0));
    texture->ReadImageCopy(image, 0);
    return result;
}
