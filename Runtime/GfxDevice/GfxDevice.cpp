#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstring>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ProgramErrorSink.h"
#include "Runtime/GfxDevice/ShaderValueResolver.h"
#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
GfxDevice* gGfxDevice = nullptr;
int gTextureIDCounter = 0;
constexpr size_t kMaxReportedProgramChars = 10;
}

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    for (Vector4f& vector : vectors)
        vector = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    for (int light = 0; light < 4; ++light)
        vectors[kShaderVecLight0Position + light].x = 1.0f;
    for (Matrix4x4f& matrix : matrices)
        matrix.SetZero();
}

GfxDevice::GfxDevice() : m_BuiltinMatrixParamBinding(m_DefaultBuiltinMatrixParams)
{
}

GfxDevice::~GfxDevice()
{
    m_LiveVBOs.clear();
}

void GfxDevice::OnCreate()
{
    m_BuiltinMatrixParamBinding = m_DefaultBuiltinMatrixParams;
    m_Stats.ResetFrame();
    m_Stats.Save();
    m_ActiveRenderTexture = nullptr;
}

void GfxDevice::RegisterLiveVBO(VBO& vbo)
{
    m_LiveVBOs.push_back(vbo.GetLiveNode());
}

void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int transformType)
{
    SetWorldMatrix(matrix);
    SetNormalizationBackface(transformType & kTransformNormalizationMask, (transformType & kTransformMirror) != 0);
}

void GfxDevice::SetInverseScale(float value)
{
    m_BuiltinParamValues.vectors[kShaderVecScale] = Vector4f(0.0f, 0.0f, 0.0f, value);
}

void GfxDevice::SetBlendStateResolved(const DeviceBlendState* state, const Vantrel::FloatValue& alphaRef,
                                      const Vantrel::PropertySheet* properties)
{
    SetBlendState(state, ResolveShaderFloat(alphaRef, properties));
}

void GfxDevice::SetMaterialResolved(const Vantrel::VectorValue& ambient, const Vantrel::VectorValue& diffuse,
                                    const Vantrel::VectorValue& specular, const Vantrel::VectorValue& emissive,
                                    const Vantrel::FloatValue& shininess, const Vantrel::PropertySheet* properties)
{
    const Vector4f a = ResolveShaderVector(ambient, properties);
    const Vector4f d = ResolveShaderVector(diffuse, properties);
    const Vector4f s = ResolveShaderVector(specular, properties);
    const Vector4f e = ResolveShaderVector(emissive, properties);
    SetMaterial(&a.x, &d.x, &s.x, &e.x, ResolveShaderFloat(shininess, properties));
}

void GfxDevice::SetColorResolved(const Vantrel::VectorValue& color, const Vantrel::PropertySheet* properties)
{
    const Vector4f c = ResolveShaderVector(color, properties);
    SetColor(&c.x);
}

void GfxDevice::EnableFogResolved(int mode, const Vantrel::FloatValue& start, const Vantrel::FloatValue& end,
                                  const Vantrel::FloatValue& density, const Vantrel::VectorValue& color,
                                  const Vantrel::PropertySheet* properties)
{
    FogParams fog;
    fog.mode = mode;
    fog.start = ResolveShaderFloat(start, properties);
    fog.end = ResolveShaderFloat(end, properties);
    fog.density = ResolveShaderFloat(density, properties);
    const Vector4f c = ResolveShaderVector(color, properties);
    for (int i = 0; i < 4; ++i)
        fog.color[i] = c[i];
    EnableFog(fog);
}

void GfxDevice::BeginSkinning(int count)
{
    m_SkinningJobs.reserve(static_cast<size_t>(count));
    m_SkinningActive = true;
}

bool GfxDevice::SkinMesh(SkinningJob& job, VBO* vertexBuffer)
{
    VertexBufferData mapped;
    if (vertexBuffer != nullptr)
    {
        if (!vertexBuffer->MapVertexStream(mapped))
        {
            SkinningJob::FreeBuffer(job);
            return false;
        }
        job.outVertices = mapped.channelData[kShaderChannelVertex];
    }
    m_SkinningJobs.push_back(&job);
    ::SkinMesh(job);
    if (vertexBuffer != nullptr)
        vertexBuffer->UnmapVertexStream();
    SkinningJob::FreeBuffer(job);
    return true;
}

void GfxDevice::EndSkinning()
{
    m_SkinningJobs.clear();
    m_SkinningActive = false;
}

GpuProgram* GfxDevice::CreateGpuProgram(Vantrel::Program& owner, const char* text, ProgramErrorSink& errors)
{
    switch (ClassifyGpuProgramText(text))
    {
        case GpuProgramTextKind::kOtherPlatform:
            return nullptr;
        case GpuProgramTextKind::kGLES:
            if (m_Renderer != kGfxRendererOpenGLES20)
                return nullptr;
            return CreateGlslEsProgram(owner, text + kGLESProgramPrefixLength);
        case GpuProgramTextKind::kATIFragmentShader:
            PrintConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
            return nullptr;
        case GpuProgramTextKind::kOther:
            break;
    }
    if (text != nullptr && std::strcmp(text, "!!error") == 0)
        PrintConsole("Shader had programs with errors, disabling subshader\n");
    else if (text == nullptr || *text == '\0')
        errors.AddError("Empty program string", -1, false);
    else
    {
        const std::string start(text, strnlen(text, kMaxReportedProgramChars));
        errors.AddError(FormatString("Unrecognized program string: %s ...", start.c_str()), -1, false);
    }
    return nullptr;
}

GpuProgram* GfxDevice::CreateGlslEsProgram(Vantrel::Program&, const char*)
{
    return nullptr;
}

bool GfxDevice::SetRenderTarget(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                int mipLevel, int face)
{
    return SetRenderTargets(count, colorSurfaces, depthSurface, mipLevel, face);
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    return width <= gGraphicsCaps.maxRenderTextureSize && height <= gGraphicsCaps.maxRenderTextureSize;
}

TextureID GfxDevice::CreateTextureID()
{
    return AtomicIncrement(&gTextureIDCounter);
}

void GfxDevice::ReserveIssuedTextureIDs(void (*generate)(unsigned int* name))
{
    if (std::this_thread::get_id() != m_ContextThread || HoldsUnissuedTextureName())
        return;
    unsigned int name = 0;
    do
        generate(&name);
    while (name != 0 && name <= static_cast<unsigned int>(AtomicLoad(&gTextureIDCounter)));
    // Names between the last issued ID and the one just held may be foreign:
    // the next ID issued is the held one.
    m_HeldTextureName = name;
    const int next = static_cast<int>(name) - 1;
    std::atomic_ref<int> counter(gTextureIDCounter);
    int issued = counter.load();
    while (issued < next && !counter.compare_exchange_weak(issued, next))
    {
    }
}

bool GfxDevice::HoldsUnissuedTextureName() const
{
    return m_HeldTextureName != 0 && m_HeldTextureName > static_cast<unsigned int>(AtomicLoad(&gTextureIDCounter));
}

void GfxDevice::ReleaseHeldTextureName(void (*erase)(const unsigned int* name))
{
    if (std::this_thread::get_id() != m_ContextThread || !HoldsUnissuedTextureName())
        return;
    erase(&m_HeldTextureName);
    m_HeldTextureName = 0;
}

void GfxDevice::ReloadResourcesAfterContextLoss()
{
    m_HeldTextureName = 0;
    if (m_ReloadResources)
        m_ReloadResources();
}

GfxDevice& GetGfxDevice()
{
    Assert(gGfxDevice != nullptr);
    return *gGfxDevice;
}

GfxDevice& GetGfxDevice2()
{
    return GetGfxDevice();
}

bool IsGfxDevice()
{
    return gGfxDevice != nullptr;
}

namespace
{
bool gCombinerReuse = false;
}

void SetGlobalCombinerFlag(bool reuse)
{
    gCombinerReuse = reuse;
}

bool GetGlobalCombinerFlag()
{
    return gCombinerReuse;
}

void SetGfxDevice(GfxDevice* device)
{
    gGfxDevice = device;
}

Matrix4x4f GetGPUProjectionMatrix(const Matrix4x4f& projection, bool renderIntoTexture)
{
    if (GetGfxDevice().UsesOpenGLTextureCoords())
        return projection;
    Matrix4x4f result = projection;
    if (renderIntoTexture)
    {
        for (int column = 0; column < 4; ++column)
            result.Get(1, column) = -result.Get(1, column);
    }
    for (int column = 0; column < 4; ++column)
        result.Get(2, column) = 0.5f * result.Get(2, column) + 0.5f * result.Get(3, column);
    return result;
}

int DepthBitsToDepthFormat(int bits)
{
    if (bits <= 0)
        return kDepthFormatNone;
    if (bits <= 16)
        return kDepthFormat16;
    return kDepthFormat24;
}
