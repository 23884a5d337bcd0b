// Immediate-mode drawing on the ES 2.0 device, as the GUI and scripts' GL
// calls use it (a begin, four coloured and textured vertices and an end per
// quad), against the same GL calls made bare in one run: each iteration
// times both loops over the same quads and reports nanoseconds per quad and
// their ratio. The bare loop writes the same vertex records, points the same
// attributes at them, uploads the program's matrix and draws through a quad
// index buffer; what is left is the device's own bookkeeping. Each loop ends
// in glFinish, outside the timed part.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

namespace
{
constexpr int kQuadsPerLoop = 200;

struct Corner
{
    float x, y, u, v;
};
constexpr Corner kCorners[4] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}};

float QuadLeft(int quad)
{
    return static_cast<float>(quad % 20) * 0.05f - 0.5f;
}

double DeviceLoopSeconds(GfxDeviceGLES20& device)
{
    const auto start = std::chrono::steady_clock::now();
    for (int quad = 0; quad < kQuadsPerLoop; ++quad)
    {
        device.ImmediateBegin(kPrimitiveQuads);
        for (const Corner& corner : kCorners)
        {
            device.ImmediateColor(1.0f, 0.5f, 0.25f, 1.0f);
            device.ImmediateTexCoord(0, corner.u, corner.v, 0.0f);
            device.ImmediateVertex(QuadLeft(quad) + corner.x * 0.04f, corner.y * 0.04f, 0.0f);
        }
        device.ImmediateEnd();
    }
    const auto end = std::chrono::steady_clock::now();
    glFinish();
    return std::chrono::duration<double>(end - start).count();
}

struct RawImmediate
{
    GLuint program = 0;
    GLint mvpLocation = -1;
    GLuint quadIndices = 0;
    int texCoordSets = 0;
    float mvp[16] = {};
    std::vector<ImmediateVertexGLES20> vertices;
};

double RawLoopSeconds(GfxDeviceGLES20& device, RawImmediate& raw)
{
    const auto start = std::chrono::steady_clock::now();
    const GLsizei stride = sizeof(ImmediateVertexGLES20);
    for (int quad = 0; quad < kQuadsPerLoop; ++quad)
    {
        raw.vertices.clear();
        for (const Corner& corner : kCorners)
        {
            ImmediateVertexGLES20 vertex = {};
            vertex.position[0] = QuadLeft(quad) + corner.x * 0.04f;
            vertex.position[1] = corner.y * 0.04f;
            vertex.color[0] = 255;
            vertex.color[1] = 127;
            vertex.color[2] = 63;
            vertex.color[3] = 255;
            vertex.texCoords[0][0] = corner.u;
            vertex.texCoords[0][1] = corner.v;
            raw.vertices.push_back(vertex);
        }
        const uint8_t* base = reinterpret_cast<const uint8_t*>(raw.vertices.data());
        glUseProgram(raw.program);
        glUniformMatrix4fv(raw.mvpLocation, 1, GL_FALSE, raw.mvp);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, raw.quadIndices);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, base + 12);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 24);
        glEnableVertexAttribArray(1);
        for (int set = 0; set < raw.texCoordSets; ++set)
        {
            glVertexAttribPointer(3 + set, 3, GL_FLOAT, GL_FALSE, stride, base + 28 + 12 * set);
            glEnableVertexAttribArray(3 + set);
        }
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        for (int attribute = 0; attribute < 3 + raw.texCoordSets; ++attribute)
            glDisableVertexAttribArray(attribute);
    }
    const auto end = std::chrono::steady_clock::now();
    glFinish();
    device.InvalidateState();
    return std::chrono::duration<double>(end - start).count();
}

void BM_ImmediateModeDeviceVersusRawGL(benchmark::State& state)
{
    GLES::Context context;
    GLES::DrawableDesc desc;
    desc.width = desc.height = 64;
    if (!context.Create(GLES::ClientAPI::kES2, desc))
    {
        state.SkipWithError("no ES 2.0 context");
        return;
    }
    std::unique_ptr<GfxDeviceGLES20> device(CreateGfxDeviceGLES20());
    SetGfxDevice(device.get());
    device->SetViewport(0, 0, 64, 64);
    device->SetTextureCombiners(nullptr, nullptr);

    // The raw loop uses the program the device's immediate draw chose.
    DeviceLoopSeconds(*device);
    FixedFunctionProgramGLES20& program = GetFixedFunctionProgramGLES20(*device, device->BuildFixedFunctionKey());
    RawImmediate raw;
    raw.program = program.GetProgram();
    raw.mvpLocation = program.GetParams().GetBuiltinMatrixParams()[kShaderMatMVP].gpuIndex;
    raw.texCoordSets = std::min({gGraphicsCaps.maxTexUnits, 8, gGraphicsCaps.maxVertexAttribs - 3});
    Matrix4x4f identity;
    identity.SetIdentity();
    std::copy(identity.GetPtr(), identity.GetPtr() + 16, raw.mvp);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    glGenBuffers(1, &raw.quadIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, raw.quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    device->InvalidateState();

    double deviceSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state)
    {
        deviceSeconds += DeviceLoopSeconds(*device);
        rawSeconds += RawLoopSeconds(*device, raw);
    }
    glDeleteBuffers(1, &raw.quadIndices);
    SetGfxDevice(nullptr);

    const double quads = static_cast<double>(state.iterations()) * kQuadsPerLoop;
    state.counters["device_ns_per_quad"] = deviceSeconds / quads * 1e9;
    state.counters["raw_gl_ns_per_quad"] = rawSeconds / quads * 1e9;
    state.counters["device_over_raw"] = rawSeconds > 0.0 ? deviceSeconds / rawSeconds : 0.0;
}
BENCHMARK(BM_ImmediateModeDeviceVersusRawGL)->Unit(benchmark::kMillisecond);
} // namespace
