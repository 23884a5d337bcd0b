// The cost of submitting a draw through the ES 2.0 device (world matrix,
// cached state, per-draw uniforms, vertex-array object, statistics) against
// the same GL calls made bare, measured in one run: each
// iteration times both loops over the same static triangle and reports
// nanoseconds per draw and their ratio. Each loop ends in glFinish, outside
// the timed part, so llvmpipe's queued work does not pile up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Benchmarks/Runtime/GfxDevice/DeviceDrawScene.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

namespace
{
using DrawScene = DeviceDrawScene<GfxDeviceGLES20, GLES::ClientAPI::kES2, &CreateGfxDeviceGLES20>;

void FinishGLES20()
{
    glFinish();
}

// The same draws as bare GL, issuing the calls the device's draw is made of
// (its vertex-array object and index buffer, the program's colour and
// matrix, the draw, the default array object again) with the values at
// hand: what is left is the device's own bookkeeping.
struct RawDraw
{
    GLuint program = 0;
    GLint colorLocation = -1;
    GLint mvpLocation = -1;
    GLuint vertexArray = 0;
    GLuint indexBuffer = 0;
    float color[4] = {};
};

double RawLoopSeconds(DrawScene& scene, const RawDraw& raw)
{
    const GLES20Functions& gl = GetGLES20Functions();
    const auto start = std::chrono::steady_clock::now();
    glUseProgram(raw.program);
    for (int draw = 0; draw < kDrawsPerLoop; ++draw)
    {
        gl.BindVertexArrayOES(raw.vertexArray);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, raw.indexBuffer);
        glUniform4fv(raw.colorLocation, 1, raw.color);
        glUniformMatrix4fv(raw.mvpLocation, 1, GL_FALSE, DrawOffset(draw).GetPtr());
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
        gl.BindVertexArrayOES(0);
    }
    const auto end = std::chrono::steady_clock::now();
    glFinish();
    scene.device->InvalidateState();
    return std::chrono::duration<double>(end - start).count();
}

void BM_DrawSubmissionDeviceVersusRawGL(benchmark::State& state)
{
    DrawScene scene;
    if (!scene.Create())
    {
        state.SkipWithError("no ES 2.0 context");
        return;
    }
    // The raw loop uses the program the device's draw chose (the draw decides
    // the vertex-colour part of the key), which reads one colour and the
    // model-view-projection matrix.
    scene.vbo->DrawVBO(scene.bindings, 0, 3, false, 1, 0, 3, 0);
    FixedFunctionProgramGLES20& program = GetFixedFunctionProgramGLES20(*scene.device, scene.device->BuildFixedFunctionKey());
    RawDraw raw;
    for (const GpuProgramParameters::ValueParameter& value : program.GetParams().GetValueParams())
        if (std::strcmp(value.name.GetName(), "_glesFFColor") == 0)
            raw.colorLocation = value.index;
    if (raw.colorLocation < 0)
    {
        state.SkipWithError("the generated program reads no constant colour");
        return;
    }
    raw.program = program.GetProgram();
    raw.mvpLocation = program.GetParams().GetBuiltinMatrixParams()[kShaderMatMVP].gpuIndex;
    const Vector4f& color = scene.device->GetBuiltinParamValues().vectors[kShaderVecFFColor];
    std::copy(&color.x, &color.x + 4, raw.color);
    const GLES20Functions& gl = GetGLES20Functions();
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    gl.GenVertexArraysOES(1, &raw.vertexArray);
    gl.BindVertexArrayOES(raw.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(scene.positions), scene.positions, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    gl.BindVertexArrayOES(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    raw.indexBuffer = buffers[1];
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(scene.indices), scene.indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    scene.device->InvalidateState();

    double deviceSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state)
    {
        deviceSeconds += DeviceDrawLoopSeconds(scene, &FinishGLES20);
        rawSeconds += RawLoopSeconds(scene, raw);
    }
    gl.DeleteVertexArraysOES(1, &raw.vertexArray);
    glDeleteBuffers(2, buffers);

    ReportDrawLoops(state, deviceSeconds, rawSeconds, scene.device->GetFrameStats().GetStats().drawCalls);
}
BENCHMARK(BM_DrawSubmissionDeviceVersusRawGL)->Unit(benchmark::kMillisecond);
}
