#include "Tests/Runtime/Shaders/GrabPassScene.h"

#include <cstring>

#include "External/vantrel/Library/ShaderParser.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderBuild.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"

using namespace Vantrel;

namespace
{
constexpr const char* kGrabAndShow =
    "Shader \"Grab/Show\" { SubShader { GrabPass { } "
    "Pass { Cull Off ZTest Always ZWrite Off SetTexture [_GrabTexture] { combine texture } } } }";

GrabPassCamera s_Camera;

void DrawRedBelowBlue(GfxDevice& device)
{
    const float blue[4] = {0, 0, 1, 1};
    device.Clear(kGfxClearAll, blue, 1.0f, 0);
    TextureCombinersHandle untextured = device.CreateTextureCombiners(0, nullptr, nullptr);
    device.SetTextureCombiners(untextured, nullptr);
    if (untextured != nullptr)
        device.DeleteTextureCombiners(untextured);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateVertex(-1, -1, 0);
    device.ImmediateVertex(-1, 0, 0);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(1, -1, 0);
    device.ImmediateEnd();
}

// Texture coordinates generated from positions come from vertex buffers.
bool DrawScreenFromBuffer(GfxDevice& device, const VertexChannelBindings& channels)
{
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kChannelMaskVertex, 4, 0, kDrawQuads, &vertices, &indices))
        return false;
    const float corners[4][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    std::memcpy(vertices, corners, sizeof(corners));
    vbo.ReleaseChunk(4, 0);
    vbo.DrawChunk(channels, 2);
    return true;
}

RGB PixelAt(GfxDevice& device, int x, int y)
{
    uint8_t rgba[4] = {};
    device.ReadPixels(x, y, 1, 1, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

GrabbedScreen ReadScreen(GfxDevice& device, int drawableSize)
{
    return {PixelAt(device, drawableSize / 2, drawableSize / 4), PixelAt(device, drawableSize / 2, drawableSize * 3 / 4)};
}
}

void SetUpGrabPassScene(GfxDevice& device, int drawableSize)
{
    RegisterClass_RenderTexture();
    RegisterAllClasses();
    InitializeAllClasses();
    InitRenderBufferManager();
    SetGrabPassHandler(&ApplyGrabPass);
    Zorvo::Material::InitializeClass();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity.GetPtr());
    device.SetViewMatrix(identity.GetPtr());
    device.SetProjectionMatrix(identity.GetPtr());
    device.SetViewport(0, 0, drawableSize, drawableSize);
    const float size = static_cast<float>(drawableSize);
    s_Camera.pixelRect = s_Camera.targetRect = Rectf(0, 0, size, size);
    s_Camera.projection.SetIdentity();
    SetGrabPassCamera(&s_Camera);
}

void TearDownGrabPassScene()
{
    SetGrabPassCamera(nullptr);
    ReleaseGrabPassTextures();
    SetGrabPassHandler(nullptr);
    Zorvo::Material::CleanupClass();
    GetRenderBufferManager()->Cleanup();
    ReleaseRenderBufferManager();
    CleanupShaderGlobals();
    ResetObjectSystemForTests();
}

bool DrawGrabbedScreenBack(GfxDevice& device, int renderer, int drawableSize, GrabbedScreen& before,
                           GrabbedScreen& after, std::string& error)
{
    ShaderErrors errors;
    ParsedShader* parsed = nullptr;
    IntShader* shader = ParseShaderText(kGrabAndShow, std::strlen(kGrabAndShow), parsed, errors, renderer);
    DestroyParsedShader(parsed);
    if (shader == nullptr || shader->GetSubShaderCount() != 1 || shader->GetSubShader(0).GetPassCount() != 2)
    {
        error = "the grab shader did not build";
        delete shader;
        return false;
    }
    shader->PostLoad();
    const SubShader& subShader = shader->GetSubShader(0);
    DrawRedBelowBlue(device);
    before = ReadScreen(device, drawableSize);

    bool drawn = false;
    if (subShader.GetPass(0)->ApplyPass(&shader->GetDefaultProperties()) != nullptr)
        error = "the grab pass gave channels to draw with";
    else
    {
        const float black[4] = {0, 0, 0, 1};
        device.Clear(kGfxClearAll, black, 1.0f, 0);
        const VertexChannelBindings* channels = subShader.GetPass(1)->ApplyPass(&shader->GetDefaultProperties());
        drawn = channels != nullptr && DrawScreenFromBuffer(device, *channels);
        if (!drawn)
            error = "the pass showing the grab drew nothing";
    }
    after = ReadScreen(device, drawableSize);
    delete shader;
    return drawn;
}
