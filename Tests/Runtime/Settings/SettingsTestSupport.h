#pragma once

// A fresh object core with the settings managers registered; managers are
// created through the class factory and entered in their context slots.

#include <cstdint>
#include <vector>

#include "Runtime/Utilities/dynamic_array.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"
#include "Tests/Runtime/BaseClasses/SerializedBytes.h"

class SettingsFixture : public ObjectSystemFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    template<class T>
    T* CreateManager(int slot)
    {
        Object* manager = CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked);
        SetManagerInContext(slot, manager);
        m_Created.push_back(manager);
        return static_cast<T*>(manager);
    }

private:
    std::vector<Object*> m_Created;
};

// All but the last count bytes.
dynamic_array<uint8_t> Truncated(const Bytes& bytes, size_t count);
