#include "Runtime/GfxDevice/GfxDevice.h"

#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
Matrix4x4f MakeSampleProjection()
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    return projection;
}

void ExpectMatrixEq(const Matrix4x4f& expected, const Matrix4x4f& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected[i], actual[i]) << "element " << i;
}
}

TEST(GfxDevice, BuiltinValuesStartZeroExceptLightPositionX)
{
    RecordingGfxDevice device;
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        const bool lightPosition = i >= kShaderVecLight0Position && i < kShaderVecLight0Position + 4;
        EXPECT_EQ(lightPosition ? 1.0f : 0.0f, values.vectors[i].x) << i;
        EXPECT_EQ(0.0f, values.vectors[i].y) << i;
        EXPECT_EQ(0.0f, values.vectors[i].w) << i;
    }
    for (int i = 0; i < kShaderMatPropCount; ++i)
    {
        for (int element = 0; element < 16; ++element)
            EXPECT_EQ(0.0f, values.matrices[i][element]);
    }
    EXPECT_EQ(0, values.texEnvs[0].textureID);
}

TEST(GfxDevice, CreationSetsTheDefaultBindingAndFlags)
{
    RecordingGfxDevice device(kGfxRendererOpenGLES);
    EXPECT_EQ(kGfxRendererOpenGLES, device.GetRenderer());
    EXPECT_TRUE(device.UsesOpenGLTextureCoords());
    EXPECT_FALSE(device.UsesHalfTexelOffset());
    EXPECT_EQ(nullptr, device.GetActiveRenderTexture());
    for (int i = 0; i < kShaderMatCount; ++i)
        EXPECT_EQ(-1, device.GetBuiltinMatrixParamBinding()[i].gpuIndex);

    BuiltinMatrixParam programTable[kShaderMatCount];
    programTable[kShaderMatMVP].gpuIndex = 3;
    device.SetBuiltinMatrixParamBinding(programTable);
    EXPECT_EQ(3, device.GetBuiltinMatrixParamBinding()[kShaderMatMVP].gpuIndex);
    device.SetBuiltinMatrixParamBinding(nullptr);
    EXPECT_EQ(-1, device.GetBuiltinMatrixParamBinding()[kShaderMatMVP].gpuIndex);
}

TEST(GfxDevice, TextureIDsStartAtOneAndAreUniqueAcrossThreads)
{
    RecordingGfxDevice device;
    const TextureID first = device.CreateTextureID();
    EXPECT_GE(first, 1);
    device.FreeTextureID(first);

    constexpr int kPerThread = 2000;
    std::vector<TextureID> a, b;
    std::thread other([&] {
        for (int i = 0; i < kPerThread; ++i)
            a.push_back(device.CreateTextureID());
    });
    for (int i = 0; i < kPerThread; ++i)
        b.push_back(device.CreateTextureID());
    other.join();
    std::set<TextureID> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    all.insert(first);
    EXPECT_EQ(2u * kPerThread + 1, all.size());
    EXPECT_EQ(first, *all.begin());
    EXPECT_EQ(first + 2 * kPerThread, *all.rbegin());
}

TEST(GfxDevice, WorldMatrixTypeSelectsNormalizationAndMirror)
{
    struct Case
    {
        int type;
        int mode;
        bool mirror;
    };
    const Case cases[] = {{0, 0, false}, {2, 2, false}, {4, 4, false}, {12, 4, true}, {8, 0, true}, {15, 6, true}};
    RecordingGfxDevice device;
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    for (const Case& c : cases)
    {
        device.SetWorldMatrixAndType(world.GetPtr(), c.type);
        EXPECT_EQ(c.mode, device.normalizationMode) << c.type;
        EXPECT_EQ(c.mirror, device.backfaceMirrored) << c.type;
        EXPECT_EQ(3.0f, device.GetWorldMatrix()[14]);
    }
}

TEST(GfxDevice, InverseScaleSetsTheScaleVector)
{
    RecordingGfxDevice device;
    device.SetInverseScale(1.0f);
    const Vector4f& scale = device.GetBuiltinParamValues().vectors[kShaderVecScale];
    EXPECT_EQ(0.0f, scale.x);
    EXPECT_EQ(0.0f, scale.y);
    EXPECT_EQ(0.0f, scale.z);
    EXPECT_EQ(1.0f, scale.w);
    device.SetInverseScale(0.25f);
    EXPECT_EQ(0.25f, device.GetBuiltinParamValues().vectors[kShaderVecScale].w);
}

TEST(GfxDevice, RenderTargetSizeLimitIsInclusive)
{
    const int savedLimit = gGraphicsCaps.maxRenderTextureSize;
    gGraphicsCaps.maxRenderTextureSize = 2048;
    RecordingGfxDevice device;
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(2048, 2048));
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(1, 2048));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(2049, 2048));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(2048, 2049));
    gGraphicsCaps.maxRenderTextureSize = savedLimit;
}

TEST(GfxDevice, GPUProjectionIsUnchangedOnOpenGLDevices)
{
    ScopedRecordingDevice scoped;
    const Matrix4x4f projection = MakeSampleProjection();
    ExpectMatrixEq(projection, GetGPUProjectionMatrix(projection, false));
    ExpectMatrixEq(projection, GetGPUProjectionMatrix(projection, true));
}

namespace
{
// A device with the other clip-space convention: depth in [0, 1].
class Direct3DConventionDevice : public RecordingGfxDevice
{
public:
    Direct3DConventionDevice() { m_UsesOpenGLTextureCoords = false; }
};
}

TEST(GfxDevice, GPUProjectionRemapsDepthAndFlipsTexturesOnOtherDevices)
{
    Direct3DConventionDevice device;
    SetGfxDevice(&device);
    const Matrix4x4f projection = MakeSampleProjection();
    for (bool intoTexture : {false, true})
    {
        const Matrix4x4f gpu = GetGPUProjectionMatrix(projection, intoTexture);
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_EQ(projection.Get(0, column), gpu.Get(0, column));
            EXPECT_EQ(intoTexture ? -projection.Get(1, column) : projection.Get(1, column), gpu.Get(1, column));
            EXPECT_FLOAT_EQ(0.5f * projection.Get(2, column) + 0.5f * projection.Get(3, column), gpu.Get(2, column));
            EXPECT_EQ(projection.Get(3, column), gpu.Get(3, column));
        }
        // The near plane (z = -near in view space) lands at depth 0.
        const float nearZ = -0.3f;
        const float clipZ = gpu.Get(2, 2) * nearZ + gpu.Get(2, 3);
        const float clipW = gpu.Get(3, 2) * nearZ + gpu.Get(3, 3);
        EXPECT_NEAR(0.0f, clipZ / clipW, 1e-5f);
    }
    SetGfxDevice(nullptr);
}

TEST(GfxDevice, DepthBitsToDepthFormat)
{
    const std::pair<int, int> cases[] = {{-1, kDepthFormatNone}, {0, kDepthFormatNone}, {1, kDepthFormat16},
                                         {16, kDepthFormat16}, {17, kDepthFormat24}, {24, kDepthFormat24}};
    for (const auto& [bits, format] : cases)
        EXPECT_EQ(format, DepthBitsToDepthFormat(bits)) << bits;
}

TEST(GfxDevice, BaseDefaultsOfTheOptionalOperations)
{
    RecordingGfxDevice device;
    EXPECT_EQ(kRTFormatARGB32, device.GetDefaultRTFormat());
    EXPECT_EQ(kRTFormatARGBHalf, device.GetDefaultHDRRTFormat());
    EXPECT_TRUE(device.HandleInvalidState());
    EXPECT_EQ(0, device.InsertFence());
    EXPECT_EQ(0, device.GetNextFence());
    device.SetMaxQueuedFrames(3);
    EXPECT_EQ(3, device.GetMaxBufferedFrames());
    EXPECT_EQ(49152, GetBatchSizeLimit());
}

TEST(GfxDevice, LiveBuffersLeaveTheListWhenDeleted)
{
    RecordingGfxDevice device;
    VBO* first = device.CreateVBO();
    VBO* second = device.CreateVBO();
    EXPECT_EQ(2u, device.CountLiveVBOs());
    device.DeleteVBO(first);
    EXPECT_EQ(1u, device.CountLiveVBOs());
    device.DeleteVBO(second);
    EXPECT_EQ(0u, device.CountLiveVBOs());
}

TEST(GfxDevice, DestroyingTheDeviceUnlinksBuffersItDidNotDelete)
{
    VBO* survivor = nullptr;
    {
        RecordingGfxDevice device;
        survivor = device.CreateVBO();
        EXPECT_TRUE(survivor->GetLiveNode().IsInList());
    }
    EXPECT_FALSE(survivor->GetLiveNode().IsInList());
    delete survivor;
}

TEST(GfxDevice, CurrentDeviceAccessors)
{
    EXPECT_FALSE(IsGfxDevice());
    {
        ScopedRecordingDevice scoped;
        EXPECT_TRUE(IsGfxDevice());
        EXPECT_EQ(&scoped.device, &GetGfxDevice());
        EXPECT_EQ(&scoped.device, &GetGfxDevice2());
    }
    EXPECT_FALSE(IsGfxDevice());
}
