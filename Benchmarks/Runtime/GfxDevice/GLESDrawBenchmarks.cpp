// The cost of submitting a draw through the ES 1.1 device (world-view
// matrix, its vertex-array object or vertex pointer, the draw from the kept indices,
// statistics) against the same GL calls made bare, measured in one run:
// each iteration times both loops over the same static triangle and reports
// nanoseconds per draw and their ratio. Each loop ends in glFinish, outside
// the timed part, so llvmpipe's queued work does not pile up. Bare calls
// go through the device's loaded table, the ES 1.1 library's entry points.

#include <benchmark/benchmark.h>

#include <chrono>

#include "Benchmarks/Runtime/GfxDevice/DeviceDrawScene.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace
{
using DrawSceneGLES = DeviceDrawScene<GfxDeviceGLES, GLES::ClientAPI::kES1, &CreateGfxDeviceGLES>;

void FinishGLES()
{
    GetGLESFunctions().Finish();
}

// The calls the device's draw is made of, with the values at hand: the
// matrix, then its vertex-array object where the context's works, else the
// buffer and the vertex pointer, the draw from client indices. What is left
// is the device's own bookkeeping.
struct RawDrawGLES
{
    GLuint buffer = 0;
    GLuint vertexArray = 0;
};

double RawLoopSeconds(DrawSceneGLES& scene, const RawDrawGLES& raw)
{
    const GLESFunctions& gl = GetGLESFunctions();
    const auto start = std::chrono::steady_clock::now();
    for (int draw = 0; draw < kDrawsPerLoop; ++draw)
    {
        gl.LoadMatrixf(DrawOffset(draw).GetPtr());
        if (raw.vertexArray != 0)
            gl.BindVertexArrayOES(raw.vertexArray);
        else
        {
            gl.BindBuffer(GL_ARRAY_BUFFER, raw.buffer);
            gl.VertexPointer(3, GL_FLOAT, 12, nullptr);
        }
        gl.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, scene.indices);
        if (raw.vertexArray != 0)
            gl.BindVertexArrayOES(0);
    }
    const auto end = std::chrono::steady_clock::now();
    gl.Finish();
    scene.device->InvalidateState();
    return std::chrono::duration<double>(end - start).count();
}

void BM_GLESDrawSubmissionDeviceVersusRawGL(benchmark::State& state)
{
    DrawSceneGLES scene;
    if (!scene.Create())
    {
        state.SkipWithError("no ES 1.1 context");
        return;
    }
    const GLESFunctions& gl = GetGLESFunctions();
    const bool vertexArrays = gGraphicsCaps.gles.hasVertexArrayObject && gl.GenVertexArraysOES != nullptr;
    RawDrawGLES raw;
    gl.GenBuffers(1, &raw.buffer);
    if (vertexArrays)
    {
        gl.GenVertexArraysOES(1, &raw.vertexArray);
        gl.BindVertexArrayOES(raw.vertexArray);
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, raw.buffer);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(scene.positions), scene.positions, GL_STATIC_DRAW);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.VertexPointer(3, GL_FLOAT, 12, nullptr);
    if (vertexArrays)
        gl.BindVertexArrayOES(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    scene.device->InvalidateState();

    double deviceSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state)
    {
        deviceSeconds += DeviceDrawLoopSeconds(scene, &FinishGLES);
        // The device leaves the vertex array enabled: the bare loop needs it too.
        gl.EnableClientState(GL_VERTEX_ARRAY);
        rawSeconds += RawLoopSeconds(scene, raw);
    }
    if (vertexArrays)
        gl.DeleteVertexArraysOES(1, &raw.vertexArray);
    gl.DeleteBuffers(1, &raw.buffer);

    ReportDrawLoops(state, deviceSeconds, rawSeconds, scene.device->GetFrameStats().GetStats().drawCalls);
    state.counters["vertex_array_objects"] = vertexArrays ? 1 : 0;
}
BENCHMARK(BM_GLESDrawSubmissionDeviceVersusRawGL)->Unit(benchmark::kMillisecond);
} // namespace
