#pragma once
// Device state for test scenes drawn straight in clip space: identity
// matrices, no blending, no depth test or write, no culling.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"

inline void UseOpaqueClipSpaceState(GfxDevice& device)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity.GetPtr());
    device.SetViewMatrix(identity.GetPtr());
    device.SetProjectionMatrix(identity.GetPtr());
    device.SetBlendState(device.CreateBlendState(BlendStateDesc()), 0.0f);
    DepthStateDesc depth;
    depth.depthWrite = false;
    depth.depthFunc = kFuncAlways;
    device.SetDepthState(device.CreateDepthState(depth));
    RasterStateDesc raster;
    raster.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(raster));
}
