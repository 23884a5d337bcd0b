#pragma once

// Lights on game objects in a level with render settings, over a device that
// records the fixed-function lights, the ambient colour and where the lights
// were switched off.

#include <map>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Math/Quaternion.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"
#include "Tests/Support/LogRecorder.h"

class LightingRecordingDevice : public RecordingGfxDevice
{
public:
    void SetLight(int index, const GfxLightDesc& desc) override { lights[index] = desc; }
    void DisableLights(int startLight) override { disabledFrom = startLight; }
    void SetAmbient(const float values[4]) override { std::copy(values, values + 4, ambient); }

    std::map<int, GfxLightDesc> lights;
    int disabledFrom = -1;
    float ambient[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
};

class LightingTest : public TransformTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A light of that type on a new active game object, registered.
    Light& MakeLight(int type, const Vector3f& position = Vector3f::zero,
                     const Quaternionf& rotation = Quaternionf::identity);
    Texture2D& MakeTexture(int width, int height);
    Vector4f BuiltinVector(const char* name) const;
    Matrix4x4f BuiltinMatrix(const char* name) const;
    LightManager& Manager() { return m_Settings->GetLightManager(); }

    LightingRecordingDevice m_Device;
    RenderSettings* m_Settings = nullptr;
    LogRecorder m_Log;
};
