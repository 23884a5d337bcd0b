// Batched and unbatched drawing of the same objects must give the same
// picture: the quads are drawn one by one, as one dynamic batch and as one
// static batch on the ES 2.0 device of a headless context, and the read-back
// pixels compared.

#include <vector>

#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"

namespace
{
constexpr int kSize = kTestDrawableSize;
constexpr int kQuads = 12;
constexpr int kQuadPixels = 6;
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
const float kQuadPositions[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};

// Quad i covers 6 x 6 pixel centres; its edges sit a quarter pixel off the
// pixel grid so no edge runs through a centre.
Matrix4x4f QuadWorld(int i)
{
    const float x = float(i % 4) * 14.0f + 2.25f;
    const float y = float(i / 4) * 14.0f + 3.25f;
    const float pixelsPerUnit = kSize / 2.0f;  // clip space spans 2 units
    Matrix4x4f world;
    world.SetScale(Vector3f(kQuadPixels / pixelsPerUnit, kQuadPixels / pixelsPerUnit, 1.0f));
    world.SetPosition(Vector3f(x / pixelsPerUnit - 1.0f, y / pixelsPerUnit - 1.0f, 0.0f));
    return world;
}

VertexBufferData QuadData(const float* positions, int vertexCount)
{
    VertexBufferData data;
    data.channelData[kShaderChannelVertex] = const_cast<float*>(positions);
    data.vertexCount = vertexCount;
    return data;
}

class BatchingImageTest : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetViewMatrix(identity.GetPtr());
        m_Device->SetProjectionMatrix(identity.GetPtr());
        RasterStateDesc raster;
        raster.cullMode = kCullOff;
        m_Device->SetRasterState(m_Device->CreateRasterState(raster));
        DepthStateDesc depth;
        depth.depthWrite = false;
        depth.depthFunc = kFuncAlways;
        m_Device->SetDepthState(m_Device->CreateDepthState(depth));
        const float white[4] = {1, 1, 1, 1};
        m_Device->SetColor(white);
        m_Bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    }

    void BeginFrame()
    {
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
        m_Device->ResetFrameStats();
    }

    std::vector<uint8_t> ReadFrame()
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        EXPECT_TRUE(m_Device->ReadPixels(0, 0, kSize, kSize, pixels.data()));
        return pixels;
    }

    static int CountLitPixels(const std::vector<uint8_t>& pixels)
    {
        int lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            lit += pixels[i] > 128 ? 1 : 0;
        return lit;
    }

    std::vector<uint8_t> DrawUnbatched()
    {
        VBO* vbo = m_Device->CreateVBO();
        vbo->UpdateVertexData(QuadData(kQuadPositions, 4));
        vbo->UpdateIndexData(IndexBufferData{kQuadIndices, 6, 2});
        BeginFrame();
        for (int i = 0; i < kQuads; ++i)
        {
            const Matrix4x4f world = QuadWorld(i);
            m_Device->SetWorldMatrixAndType(world.GetPtr(), 0);
            vbo->DrawVBO(m_Bindings, 0, 6, false, 2, 0, 4, 0);
        }
        std::vector<uint8_t> pixels = ReadFrame();
        m_Device->DeleteVBO(vbo);
        return pixels;
    }

    VertexChannelBindings m_Bindings;
};
}

TEST_F(BatchingImageTest, DynamicBatchDrawsWhatSeparateDrawsDraw)
{
    const std::vector<uint8_t> expected = DrawUnbatched();
    EXPECT_EQ(kQuads, m_Device->GetFrameStats().GetStats().drawCalls);
    EXPECT_EQ(kQuads * kQuadPixels * kQuadPixels, CountLitPixels(expected));

    BeginFrame();
    m_Device->BeginDynamicBatching(m_Bindings, kChannelMaskVertex, 4 * kQuads, 6 * kQuads, false);
    for (int i = 0; i < kQuads; ++i)
        m_Device->DynamicBatchMesh(QuadWorld(i), QuadData(kQuadPositions, 4), 0, 4, kQuadIndices, 0, 6);
    m_Device->EndDynamicBatching(0);
    const std::vector<uint8_t> batched = ReadFrame();

    const FrameStats& stats = m_Device->GetFrameStats().GetStats();
    EXPECT_EQ(1, stats.drawCalls);
    EXPECT_EQ(1, stats.batches);
    EXPECT_EQ(kQuads, stats.batchedObjects);
    EXPECT_EQ(2 * kQuads, stats.batchedTriangles);
    EXPECT_TRUE(expected == batched) << "lit pixels: " << CountLitPixels(batched);
}

TEST_F(BatchingImageTest, StaticBatchDrawsWhatSeparateDrawsDraw)
{
    const std::vector<uint8_t> expected = DrawUnbatched();

    // The combined mesh: every quad already in place, one after another.
    std::vector<float> combined;
    std::vector<uint16_t> indices;
    for (int i = 0; i < kQuads; ++i)
    {
        const Matrix4x4f world = QuadWorld(i);
        for (int v = 0; v < 4; ++v)
        {
            const Vector3f p = world.MultiplyPoint3(Vector3f(kQuadPositions + v * 3));
            combined.insert(combined.end(), {p.x, p.y, p.z});
        }
        for (uint16_t index : kQuadIndices)
            indices.push_back(static_cast<uint16_t>(index + 4 * i));
    }
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(QuadData(combined.data(), 4 * kQuads));
    vbo->UpdateIndexData(IndexBufferData{indices.data(), static_cast<int>(indices.size()), 2});

    BeginFrame();
    m_Device->BeginStaticBatching(m_Bindings, false);
    for (int i = 0; i < kQuads; ++i)
        m_Device->StaticBatchMesh(4 * i, 4, indices.data(), sizeof(uint16_t) * 6 * i, 6);
    Matrix4x4f identity;
    identity.SetIdentity();
    m_Device->EndStaticBatching(*vbo, identity, 0, 0);
    const std::vector<uint8_t> batched = ReadFrame();
    m_Device->DeleteVBO(vbo);

    EXPECT_EQ(1, m_Device->GetFrameStats().GetStats().drawCalls);
    EXPECT_EQ(kQuads, m_Device->GetFrameStats().GetStats().batchedObjects);
    EXPECT_TRUE(expected == batched) << "lit pixels: " << CountLitPixels(batched);
}
