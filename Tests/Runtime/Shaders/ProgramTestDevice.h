#pragma once

// A device without GL whose program compiler is driven by the text: "ok"
// gives a supported program, "bad" a failed one, anything else none.

#include <cstring>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

class TestGpuProgram : public GpuProgram
{
public:
    explicit TestGpuProgram(bool supported) { m_NotSupported = !supported; }
    void ApplyGpuProgram(GpuProgramParameters&, const Vantrel::PropertySheet*) override {}
};

class ProgramDevice : public RecordingGfxDevice
{
public:
    GpuProgram* CreateGpuProgram(Vantrel::Program&, const char* text, ShaderErrors&) override
    {
        if (std::strcmp(text, "ok") == 0)
            return new TestGpuProgram(true);
        if (std::strcmp(text, "bad") == 0)
            return new TestGpuProgram(false);
        return nullptr;
    }
};
