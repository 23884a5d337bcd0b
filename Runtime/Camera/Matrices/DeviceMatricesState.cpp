#include "Runtime/Camera/Matrices/DeviceMatricesState.h"

#include "Runtime/GfxDevice/GfxDevice.h"

DeviceMatricesState::DeviceMatricesState()
{
    const GfxDevice& device = GetGfxDevice();
    m_World = Matrix4x4f(device.GetWorldMatrix());
    m_View = Matrix4x4f(device.GetViewMatrix());
    m_Projection = Matrix4x4f(device.GetProjectionMatrix());
}

DeviceMatricesState::~DeviceMatricesState()
{
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(m_View.GetPtr());
    device.SetWorldMatrix(m_World.GetPtr());
    device.SetProjectionMatrix(m_Projection.GetPtr());
}
