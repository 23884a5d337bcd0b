#pragma once
// Device state for test scenes drawn straight in clip space: identity
// matrices, the blend given (none by default), no depth test or write, no
// culling.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"

inline void UseClipSpaceState(GfxDevice& device, const BlendStateDesc& blend = BlendStateDesc())
{
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity.GetPtr());
    device.SetViewMatrix(identity.GetPtr());
    device.SetProjectionMatrix(identity.GetPtr());
    device.SetBlendState(device.CreateBlendState(blend), 0.0f);
    DepthStateDesc depth;
    depth.depthWrite = false;
    depth.depthFunc = kFuncAlways;
    device.SetDepthState(device.CreateDepthState(depth));
    RasterStateDesc raster;
    raster.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(raster));
}
