#pragma once

// The process-wide caches of generated vertex shaders, fragment shaders and
// linked programs, keyed by the fixed-function state. Each distinct state is
// generated and compiled once; a failed program stays cached so the state is
// not compiled again.

#include "Runtime/GfxDevice/opengles20/FixedFunctionKeyGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslProgramGLES20.h"

FixedFunctionProgramGLES20& GetFixedFunctionProgramGLES20(GfxDeviceGLES20& device, const FixedFunctionKeyGLES20& key);
// After a lost context: deletes every cached shader and program.
void FlushFixedFunctionProgramCacheGLES20();
// A new device means a new context: the cached names belong to the old one
// and are dropped without GL calls.
void ForgetFixedFunctionProgramCacheGLES20();

struct FixedFunctionCacheSizesGLES20
{
    size_t vertexShaders;
    size_t fragmentShaders;
    size_t programs;
};
FixedFunctionCacheSizesGLES20 GetFixedFunctionCacheSizesGLES20();
