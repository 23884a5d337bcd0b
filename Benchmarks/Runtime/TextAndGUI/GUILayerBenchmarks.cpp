// One frame of the GUI layer through the recording device: sorting the
// registered elements by depth and drawing each, for 10 to 1k elements
// (half GUI textures, half two-character GUI texts), against sorting the
// same number of pointers alone, timed in the same iterations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/TextAndGUI/SecondsOf.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/CameraOverlays.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/OverlayScene.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

namespace
{
// Forgets what it recorded once a frame is drawn, so every frame costs the same.
class ForgetfulDevice : public ProgramDevice
{
public:
    void Forget()
    {
        appliedCombiners.clear();
        dynamicVBO.chunks.clear();
    }
};

// Each iteration draws one GUI layer frame, then sorts as many pointers by depth.
void BM_GUILayerFrame(benchmark::State& state)
{
    ForgetfulDevice device;
    SetGfxDevice(&device);
    {
        OverlayScene overlay(480);
        const uint8_t white[4] = {255, 255, 255, 255};
        Texture2D& texture = overlay.MakeTexture(8, 8, white);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(0.0f, 1.0f);
        const int count = static_cast<int>(state.range(0));
        std::vector<float> depths;
        for (int i = 0; i < count; ++i)
        {
            const std::string name = "Element" + std::to_string(i);
            const Vector3f position(place(random), place(random), place(random) * 10.0f);
            depths.push_back(position.z);
            if (i % 2 == 0)
            {
                GUITexture& element = overlay.Add<GUITexture>(name.c_str(), position);
                element.GetGameObject().FindComponentExact<Transform>()->SetLocalScale(Vector3f(0.0f, 0.0f, 1.0f));
                element.SetPixelInset(Rectf(-8.0f, -8.0f, 16.0f, 16.0f));
                element.SetTexture(&texture);
            }
            else
            {
                GUIText& element = overlay.Add<GUIText>(name.c_str(), position);
                element.SetFont(PPtr<Font>(&overlay.GetFont()));
                element.SetText("ab");
            }
        }
        Camera& camera = overlay.GetScene().GetCamera();
        GetRenderManager().SetCurrentCamera(&camera);
        std::vector<const float*> pointers;
        double frameSeconds = 0.0;
        double sortSeconds = 0.0;
        for (auto _ : state)
        {
            frameSeconds += SecondsOf([&] { RenderCameraGUILayer(camera); });
            device.Forget();
            sortSeconds += SecondsOf([&] {
                pointers.clear();
                for (const float& depth : depths)
                    pointers.push_back(&depth);
                std::sort(pointers.begin(), pointers.end(), [](const float* a, const float* b) { return *a < *b; });
            });
        }
        const double elements = static_cast<double>(state.iterations()) * count;
        state.counters["frame_ns_per_element"] = frameSeconds / elements * 1e9;
        state.counters["sort_ns_per_element"] = sortSeconds / elements * 1e9;
        state.counters["frame_over_sort"] = sortSeconds > 0.0 ? frameSeconds / sortSeconds : 0.0;
        GetRenderManager().SetCurrentCamera(nullptr);
    }
    SetGfxDevice(nullptr);
}
} // namespace

BENCHMARK(BM_GUILayerFrame)->Arg(10)->Arg(100)->Arg(1000);
