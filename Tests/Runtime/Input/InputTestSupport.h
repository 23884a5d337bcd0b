#pragma once

// A fresh object core with the input classes registered, and a start-up
// clock that only moves when a test moves it.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Utilities/dynamic_array.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"
#include "Tests/Runtime/BaseClasses/SerializedBytes.h"

class ScriptedClock
{
public:
    ScriptedClock();
    ~ScriptedClock();
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    static void Set(double seconds);
    static void Advance(double seconds);
    static double Now();
    static int Readings();
};

class InputObjectSystemFixture : public ObjectSystemFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Created through the class factory and entered in its context slot.
    Object* CreateManager(int classID, int slot);

    ScriptedClock m_Clock;

private:
    std::vector<Object*> m_Created;
};

