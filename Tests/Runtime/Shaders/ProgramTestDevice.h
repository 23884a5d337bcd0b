#pragma once

// A device without GL whose program compiler is driven by the text: "ok"
// gives a supported program, "bad" a failed one, anything else none (or a
// supported one when it stands for a device compiling every program). Its
// combiners take up to a set number of stages, and it keeps the combiners
// applied.

#include <cstring>
#include <vector>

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
    GpuProgram* CreateGpuProgram(Vantrel::Program&, const char* text, ProgramErrorSink&) override
    {
        if (std::strcmp(text, "ok") == 0)
            return new TestGpuProgram(true);
        if (std::strcmp(text, "bad") == 0)
            return new TestGpuProgram(false);
        return compilesEveryProgram ? new TestGpuProgram(true) : nullptr;
    }

    // Combiners for up to combinerLimit stages.
    TextureCombinersHandle CreateTextureCombiners(int count, const TextureCombinerDesc*,
                                                  const Vantrel::PropertySheet*) override
    {
        return count <= combinerLimit ? new TextureCombiners() : nullptr;
    }
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override
    {
        delete combiners;
        combiners = nullptr;
    }

    void SetTextureCombiners(TextureCombinersHandle combiners, const Vantrel::PropertySheet*) override
    {
        appliedCombiners.push_back(combiners);
    }
    bool IsShaderActive() const override { return shaderActive; }

    int combinerLimit = 8;
    bool compilesEveryProgram = false;
    bool shaderActive = false;
    std::vector<TextureCombinersHandle> appliedCombiners;
};
