#pragma once

// HaloRegistration: an owner's entry in the current level's halo manager.
// Every manager starts its handles afresh, so a handle is kept with the
// generation of the manager that gave it: an owner that outlived its level
// neither writes nor removes another owner's entry in the new manager, and
// takes an entry of its own there at its next update.

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class HaloRegistration
{
public:
    bool IsRegistered() const { return m_Handle != 0; }
    // Takes an entry when there is none in the current manager, then writes it.
    void Update(const Vector3f& position, ColorRGBA32 color, float size, uint32_t layerMask);
    void Remove();

private:
    int m_Handle = 0;
    int m_Generation = 0;
};
