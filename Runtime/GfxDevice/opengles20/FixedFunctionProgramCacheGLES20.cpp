#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"

#include <map>
#include <memory>

#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"

namespace
{
struct FixedFunctionCaches
{
    std::map<FixedFunctionKeyGLES20, unsigned, FixedFunctionVertexOrderGLES20> vertexShaders;
    std::map<FixedFunctionKeyGLES20, unsigned, FixedFunctionFragmentOrderGLES20> fragmentShaders;
    std::map<FixedFunctionKeyGLES20, std::unique_ptr<FixedFunctionProgramGLES20>, FixedFunctionProgramOrderGLES20>
        programs;
};

// The GL objects are not deleted at exit: the context is gone by then.
FixedFunctionCaches& GetCaches()
{
    static FixedFunctionCaches* caches = new FixedFunctionCaches();
    return *caches;
}

template<class Cache, class Generator>
unsigned FindOrCompileShader(Cache& cache, const FixedFunctionKeyGLES20& key, GLenum type, Generator generate)
{
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    GLuint shader = 0;
    GLES20_CALL_RESULT(shader, CreateShader, type);
    std::string text = generate(key);
    CompileGLSLShader(shader, text.c_str());
    cache.emplace(key, shader);
    return shader;
}
}

FixedFunctionProgramGLES20& GetFixedFunctionProgramGLES20(GfxDeviceGLES20& device, const FixedFunctionKeyGLES20& key)
{
    FixedFunctionCaches& caches = GetCaches();
    auto found = caches.programs.find(key);
    if (found != caches.programs.end())
        return *found->second;
    unsigned vertexShader =
        FindOrCompileShader(caches.vertexShaders, key, GL_VERTEX_SHADER, GenerateVertexShaderGLES20);
    unsigned fragmentShader =
        FindOrCompileShader(caches.fragmentShaders, key, GL_FRAGMENT_SHADER, GenerateFragmentShaderGLES20);
    auto program = std::make_unique<FixedFunctionProgramGLES20>(device, vertexShader, fragmentShader);
    FixedFunctionProgramGLES20& result = *program;
    caches.programs.emplace(key, std::move(program));
    return result;
}

void FlushFixedFunctionProgramCacheGLES20()
{
    FixedFunctionCaches& caches = GetCaches();
    for (const auto& entry : caches.vertexShaders)
        GLES20_CALL(DeleteShader, entry.second);
    for (const auto& entry : caches.fragmentShaders)
        GLES20_CALL(DeleteShader, entry.second);
    caches.vertexShaders.clear();
    caches.fragmentShaders.clear();
    caches.programs.clear();
}

void ForgetFixedFunctionProgramCacheGLES20()
{
    FixedFunctionCaches& caches = GetCaches();
    for (auto& entry : caches.programs)
        entry.second->ForgetGLProgram();
    caches.vertexShaders.clear();
    caches.fragmentShaders.clear();
    caches.programs.clear();
}

FixedFunctionCacheSizesGLES20 GetFixedFunctionCacheSizesGLES20()
{
    const FixedFunctionCaches& caches = GetCaches();
    return {caches.vertexShaders.size(), caches.fragmentShaders.size(), caches.programs.size()};
}
