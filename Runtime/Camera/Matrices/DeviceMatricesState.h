#pragma once

#include "Runtime/Math/Matrix4x4.h"

// Saves the device's world, view and projection matrices and puts them back
// when it goes out of scope, so helpers that load their own matrices leave
// the caller's untouched.
class DeviceMatricesState
{
public:
    DeviceMatricesState();
    ~DeviceMatricesState();
    DeviceMatricesState(const DeviceMatricesState&) = delete;
    DeviceMatricesState& operator=(const DeviceMatricesState&) = delete;

private:
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};
