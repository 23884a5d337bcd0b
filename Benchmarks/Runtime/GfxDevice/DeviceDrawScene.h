#pragma once

// What the device-against-bare-GL draw benchmarks of both devices share: a
// context with its device and one static triangle in a VBO, the device's
// timed loop of draws at moving offsets, and the report of the two loops.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"

inline constexpr int kDrawsPerLoop = 500;

template<class Device, GLES::ClientAPI kClientAPI, Device* (*CreateDevice)()>
struct DeviceDrawScene
{
    GLES::Context context;
    std::unique_ptr<Device> device;
    VBO* vbo = nullptr;
    VertexChannelBindings bindings;
    float positions[9] = {-0.1f, -0.1f, 0, 0.1f, -0.1f, 0, 0, 0.1f, 0};
    uint16_t indices[3] = {0, 1, 2};

    bool Create()
    {
        GLES::DrawableDesc desc;
        desc.width = desc.height = 64;
        if (!context.Create(kClientAPI, desc))
            return false;
        device.reset(CreateDevice());
        SetGfxDevice(device.get());
        device->SetViewport(0, 0, 64, 64);
        device->SetTextureCombiners(nullptr, nullptr);
        vbo = device->CreateVBO();
        VertexBufferData vertices;
        vertices.channelData[kShaderChannelVertex] = positions;
        vertices.vertexCount = 3;
        vbo->UpdateVertexData(vertices);
        IndexBufferData indexData;
        indexData.indices = indices;
        indexData.count = 3;
        vbo->UpdateIndexData(indexData);
        bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
        return true;
    }

    ~DeviceDrawScene()
    {
        if (device)
        {
            device->DeleteVBO(vbo);
            SetGfxDevice(nullptr);
        }
    }
};

inline Matrix4x4f DrawOffset(int draw)
{
    Matrix4x4f world;
    world.SetTranslate(Vector3f(static_cast<float>(draw % 10) * 0.1f - 0.5f, 0.0f, 0.0f));
    return world;
}

// The device's loop; finish (the device's glFinish) runs outside the timed part.
template<class Scene>
double DeviceDrawLoopSeconds(Scene& scene, void (*finish)())
{
    const auto start = std::chrono::steady_clock::now();
    for (int draw = 0; draw < kDrawsPerLoop; ++draw)
    {
        scene.device->SetWorldMatrix(DrawOffset(draw).GetPtr());
        scene.vbo->DrawVBO(scene.bindings, 0, 3, false, 1, 0, 3, 0);
    }
    const auto end = std::chrono::steady_clock::now();
    finish();
    return std::chrono::duration<double>(end - start).count();
}

inline void ReportDrawLoops(benchmark::State& state, double deviceSeconds, double rawSeconds, int deviceDrawCalls)
{
    const double draws = static_cast<double>(state.iterations()) * kDrawsPerLoop;
    state.counters["device_ns_per_draw"] = deviceSeconds / draws * 1e9;
    state.counters["raw_gl_ns_per_draw"] = rawSeconds / draws * 1e9;
    state.counters["device_over_raw"] = rawSeconds > 0.0 ? deviceSeconds / rawSeconds : 0.0;
    state.counters["device_draw_calls"] = deviceDrawCalls;
}
