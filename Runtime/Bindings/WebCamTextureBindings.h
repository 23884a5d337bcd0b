#pragma once

// Native bodies of the ZorvoEngine.WebCamTexture internal calls: textures of
// a camera's live picture made from scripts, their capture and requested
// settings, the camera list and the pixel reads of the latest picture.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"

void WebCamTexture_Internal_CreateWebCamTexture(MonoObject* self, MonoString* device, int requestedWidth,
                                                int requestedHeight, int requestedFPS);
void WebCamTexture_INTERNAL_CALL_Play(MonoObject* self);
void WebCamTexture_INTERNAL_CALL_Pause(MonoObject* self);
void WebCamTexture_INTERNAL_CALL_Stop(MonoObject* self);
MonoBoolean WebCamTexture_Get_IsPlaying(MonoObject* self);
MonoBoolean WebCamTexture_Get_DidUpdateThisFrame(MonoObject* self);
MonoString* WebCamTexture_Get_DeviceName(MonoObject* self);
void WebCamTexture_Set_DeviceName(MonoObject* self, MonoString* name);
float WebCamTexture_Get_RequestedFPS(MonoObject* self);
void WebCamTexture_Set_RequestedFPS(MonoObject* self, float fps);
int WebCamTexture_Get_RequestedWidth(MonoObject* self);
void WebCamTexture_Set_RequestedWidth(MonoObject* self, int width);
int WebCamTexture_Get_RequestedHeight(MonoObject* self);
void WebCamTexture_Set_RequestedHeight(MonoObject* self, int height);
MonoArray* WebCamTexture_Get_Devices();
ColorRGBAf WebCamTexture_GetPixel(MonoObject* self, int x, int y);
// Null when the block's size overflows 32 bits.
MonoArray* WebCamTexture_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight);
// Null, with the error, for an array whose length is not the picture's.
MonoArray* WebCamTexture_GetPixels32(MonoObject* self, MonoArray* colors);

#define ZORVO_WEBCAMTEXTURE_CALLS(X) \
    X("ZorvoEngine.WebCamTexture::Internal_CreateWebCamTexture", WebCamTexture_Internal_CreateWebCamTexture) \
    X("ZorvoEngine.WebCamTexture::INTERNAL_CALL_Play", WebCamTexture_INTERNAL_CALL_Play) \
    X("ZorvoEngine.WebCamTexture::INTERNAL_CALL_Pause", WebCamTexture_INTERNAL_CALL_Pause) \
    X("ZorvoEngine.WebCamTexture::INTERNAL_CALL_Stop", WebCamTexture_INTERNAL_CALL_Stop) \
    X("ZorvoEngine.WebCamTexture::get_isPlaying", WebCamTexture_Get_IsPlaying) \
    X("ZorvoEngine.WebCamTexture::get_didUpdateThisFrame", WebCamTexture_Get_DidUpdateThisFrame) \
    X("ZorvoEngine.WebCamTexture::get_deviceName", WebCamTexture_Get_DeviceName) \
    X("ZorvoEngine.WebCamTexture::set_deviceName", WebCamTexture_Set_DeviceName) \
    X("ZorvoEngine.WebCamTexture::get_requestedFPS", WebCamTexture_Get_RequestedFPS) \
    X("ZorvoEngine.WebCamTexture::set_requestedFPS", WebCamTexture_Set_RequestedFPS) \
    X("ZorvoEngine.WebCamTexture::get_requestedWidth", WebCamTexture_Get_RequestedWidth) \
    X("ZorvoEngine.WebCamTexture::set_requestedWidth", WebCamTexture_Set_RequestedWidth) \
    X("ZorvoEngine.WebCamTexture::get_requestedHeight", WebCamTexture_Get_RequestedHeight) \
    X("ZorvoEngine.WebCamTexture::set_requestedHeight", WebCamTexture_Set_RequestedHeight) \
    X("ZorvoEngine.WebCamTexture::get_devices", WebCamTexture_Get_Devices) \
    X("ZorvoEngine.WebCamTexture::GetPixel", WebCamTexture_GetPixel) \
    X("ZorvoEngine.WebCamTexture::GetPixels", WebCamTexture_GetPixels) \
    X("ZorvoEngine.WebCamTexture::GetPixels32", WebCamTexture_GetPixels32)
