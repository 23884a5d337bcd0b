#include "Runtime/GfxDevice/ShaderValueResolver.h"

#include <gtest/gtest.h>

#include "Runtime/Shaders/Language/ShaderValueTypes.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
const Vantrel::PropertySheet* gSeenSheet = nullptr;

// Stands for the shader runtime: a value resolves to its literal plus ten,
// a vector to its first component's in every lane.
float PlusTen(const Vantrel::FloatValue& value, const Vantrel::PropertySheet* sheet)
{
    gSeenSheet = sheet;
    return value.value + 10.0f;
}

Vector4f FirstPlusTen(const Vantrel::VectorValue& value, const Vantrel::PropertySheet* sheet)
{
    const float x = PlusTen(value.components[0], sheet);
    return Vector4f(x, x, x, x);
}

class FogAndBlendDevice : public RecordingGfxDevice
{
public:
    void SetBlendState(const DeviceBlendState*, float alphaRef) override { this->alphaRef = alphaRef; }
    void EnableFog(const FogParams& fog) override { this->fog = fog; }

    float alphaRef = -1.0f;
    FogParams fog;
};
}

TEST(ShaderValueResolver, TheDeviceResolvesThroughTheInstalledFunctionsAndZeroWithout)
{
    FogAndBlendDevice device;
    // Any address stands for a sheet: the device only hands it on.
    const auto* sheet = reinterpret_cast<const Vantrel::PropertySheet*>(&device);

    SetShaderValueResolver({&PlusTen, &FirstPlusTen});
    device.SetBlendStateResolved(nullptr, Vantrel::FloatValue(0.5f), sheet);
    EXPECT_EQ(device.alphaRef, 10.5f);
    EXPECT_EQ(gSeenSheet, sheet);
    device.EnableFogResolved(kFogExp, 1.0f, 2.0f, 3.0f, Vantrel::VectorValue(4, 0, 0, 0), nullptr);
    EXPECT_EQ(device.fog.mode, kFogExp);
    EXPECT_EQ(device.fog.start, 11.0f);
    EXPECT_EQ(device.fog.end, 12.0f);
    EXPECT_EQ(device.fog.density, 13.0f);
    EXPECT_EQ(device.fog.color[3], 14.0f);
    EXPECT_EQ(gSeenSheet, nullptr);

    SetShaderValueResolver({});
    device.SetBlendStateResolved(nullptr, Vantrel::FloatValue(0.5f), sheet);
    EXPECT_EQ(device.alphaRef, 0.0f);
}
