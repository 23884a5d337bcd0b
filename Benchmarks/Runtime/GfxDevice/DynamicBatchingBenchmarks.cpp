// Many small meshes drawn one draw call each against the same meshes merged
// by dynamic batching, through the ES 2.0 device on a headless context; and
// the batcher's vertex transform alone. llvmpipe's GPU time means nothing
// here: each frame ends in glFinish so queued work cannot pile up, and the
// draw and batch counts are reported beside the time.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/Batching.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

namespace
{
constexpr int kVerticesPerMesh = 24;
constexpr int kIndicesPerMesh = 36;

// A unit box: 24 vertices of position, normal and uv0 (32 bytes), 36 indices.
struct BoxMesh
{
    BoxMesh()
    {
        const float axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int face = 0; face < 6; ++face)
        {
            const float* n = axes[face];
            const float u[3] = {n[1], n[2], n[0]};
            const float v[3] = {n[2], n[0], n[1]};
            for (int corner = 0; corner < 4; ++corner)
            {
                const float su = (corner & 1) ? 0.5f : -0.5f;
                const float sv = (corner & 2) ? 0.5f : -0.5f;
                float* out = &vertices[(face * 4 + corner) * 8];
                for (int c = 0; c < 3; ++c)
                {
                    out[c] = n[c] * 0.5f + u[c] * su + v[c] * sv;
                    out[3 + c] = n[c];
                }
                out[6] = su + 0.5f;
                out[7] = sv + 0.5f;
            }
            const uint16_t base = static_cast<uint16_t>(face * 4);
            const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
            for (int i = 0; i < 6; ++i)
                indices[face * 6 + i] = static_cast<uint16_t>(base + quad[i]);
        }
        data.channelData[kShaderChannelVertex] = vertices.data();
        data.channelData[kShaderChannelNormal] = vertices.data() + 3;
        data.channelData[kShaderChannelTexCoord0] = vertices.data() + 6;
        data.stride = 32;
        data.vertexCount = kVerticesPerMesh;
    }

    std::vector<float> vertices = std::vector<float>(kVerticesPerMesh * 8);
    std::vector<uint16_t> indices = std::vector<uint16_t>(kIndicesPerMesh);
    VertexBufferData data;
};

constexpr uint32_t kBoxChannels = kChannelMaskVertex | kChannelMaskNormal | kChannelMaskTexCoord0;

VertexChannelBindings BoxBindings()
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
    bindings.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    return bindings;
}

std::vector<Matrix4x4f> MakeWorlds(int count)
{
    std::vector<Matrix4x4f> worlds(count);
    for (int i = 0; i < count; ++i)
    {
        worlds[i].SetScale(Vector3f(0.05f, 0.05f, 0.05f));
        worlds[i].SetPosition(Vector3f(float(i % 20) * 0.1f - 1.0f, float(i / 20) * 0.1f - 1.0f, 0.0f));
    }
    return worlds;
}

// One headless ES 2.0 context and device for the whole binary.
struct DeviceFixture
{
    DeviceFixture()
    {
        setenv("EGL_PLATFORM", "surfaceless", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
        GLES::DrawableDesc desc;
        desc.width = 256;
        desc.height = 256;
        if (!context.Create(GLES::ClientAPI::kES2, desc))
            return;
        device.reset(CreateGfxDeviceGLES20());
        SetGfxDevice(device.get());
        device->SetViewport(0, 0, desc.width, desc.height);
        vbo = device->CreateVBO();
        vbo->UpdateVertexData(box.data);
        vbo->UpdateIndexData(IndexBufferData{box.indices.data(), kIndicesPerMesh, 2});
    }

    GLES::Context context;
    std::unique_ptr<GfxDeviceGLES20> device;
    BoxMesh box;
    VBO* vbo = nullptr;
};

DeviceFixture& GetFixture()
{
    static DeviceFixture* fixture = new DeviceFixture();
    return *fixture;
}

// Runs drawFrame once per iteration on the shared device, each frame with
// fresh statistics and finished on the GPU.
template <class DrawFrame>
void RunFrames(benchmark::State& state, DrawFrame drawFrame)
{
    DeviceFixture& fixture = GetFixture();
    if (!fixture.device)
    {
        state.SkipWithError("no OpenGL ES 2.0 context");
        return;
    }
    GfxDeviceGLES20& device = *fixture.device;
    const int meshes = static_cast<int>(state.range(0));
    const std::vector<Matrix4x4f> worlds = MakeWorlds(meshes);
    const VertexChannelBindings bindings = BoxBindings();
    for (auto _ : state)
    {
        device.ResetFrameStats();
        drawFrame(fixture, worlds, bindings);
        device.FinishRendering();
    }
    const FrameStats& stats = device.GetFrameStats().GetStats();
    state.counters["draws/frame"] = stats.drawCalls;
    state.counters["batches/frame"] = stats.batches;
    state.counters["meshes/s"] = benchmark::Counter(double(meshes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_UnbatchedDraws(benchmark::State& state)
{
    RunFrames(state, [](DeviceFixture& fixture, const std::vector<Matrix4x4f>& worlds,
                        const VertexChannelBindings& bindings) {
        for (const Matrix4x4f& world : worlds)
        {
            fixture.device->SetWorldMatrixAndType(world.GetPtr(), kNormalizationScale);
            fixture.vbo->DrawVBO(bindings, 0, kIndicesPerMesh, false, kIndicesPerMesh / 3, 0, kVerticesPerMesh, 0);
        }
    });
}

void BM_DynamicBatchedDraws(benchmark::State& state)
{
    RunFrames(state, [](DeviceFixture& fixture, const std::vector<Matrix4x4f>& worlds,
                        const VertexChannelBindings& bindings) {
        GfxDevice& device = *fixture.device;
        const int meshes = static_cast<int>(worlds.size());
        device.BeginDynamicBatching(bindings, kBoxChannels, meshes * kVerticesPerMesh, meshes * kIndicesPerMesh,
                                    false);
        for (const Matrix4x4f& world : worlds)
            device.DynamicBatchMesh(world, fixture.box.data, 0, kVerticesPerMesh, fixture.box.indices.data(), 0,
                                    kIndicesPerMesh);
        device.EndDynamicBatching(kNormalizationScale);
    });
}

// The CPU side alone: vertices transformed into the batch buffer.
void BM_TransformBatchVertices(benchmark::State& state)
{
    BoxMesh box;
    const int meshes = static_cast<int>(state.range(0));
    const std::vector<Matrix4x4f> worlds = MakeWorlds(meshes);
    std::vector<uint8_t> destination(static_cast<size_t>(meshes) * kVerticesPerMesh * 32);
    for (auto _ : state)
    {
        uint8_t* out = destination.data();
        for (const Matrix4x4f& world : worlds)
            out += TransformBatchVertices(out, world, box.data, 0, kVerticesPerMesh) * 32;
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices/s"] =
        benchmark::Counter(double(meshes) * kVerticesPerMesh, benchmark::Counter::kIsIterationInvariantRate);
}
}

BENCHMARK(BM_UnbatchedDraws)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DynamicBatchedDraws)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformBatchVertices)->Arg(300)->Unit(benchmark::kMicrosecond);
