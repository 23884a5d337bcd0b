#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// A vertex buffer whose stream maps to memory of the test, or refuses to.
class MappableVBO : public VBO
{
public:
    explicit MappableVBO(void* memory) : m_Memory(memory) {}
    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const VertexChannelBindings&, size_t, int, bool, int, int, int, uint32_t) override {}
    void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t*, int, bool, int, int, int, uint32_t) override {}
    bool MapVertexStream(VertexBufferData& outData) override
    {
        if (m_Memory == nullptr)
            return false;
        outData.channelData[kShaderChannelVertex] = m_Memory;
        m_IsMapped = true;
        return true;
    }
    void UnmapVertexStream() override
    {
        m_IsMapped = false;
        ++unmapCount;
    }
    bool IsUsingSourceMemory() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadSourceData() override {}

    int unmapCount = 0;

private:
    void* m_Memory;
};

struct SkinnedPoint
{
    float position[3];
    float uv[2];
};

class SkinningSlotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinningJob::Clear(m_Job);
        SkinningJob::AllocateBoneMatrices(m_Job, 1);
        m_Job.boneMatrices[0] = Matrix4x4f(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        m_Job.boneCount = 1;
        m_Job.bonesPerVertex = 1;
        m_Job.skin = m_Bones;
        m_Job.inVertices = &m_In;
        m_Job.inStride = m_Job.outStride = sizeof(SkinnedPoint);
        m_Job.copyDataOffset = 12;
        m_Job.copyDataSize = 8;
        m_Job.vertexCount = 1;
    }
    void TearDown() override { SkinningJob::FreeBuffer(m_Job); }

    RecordingGfxDevice m_Device;
    SkinningJob m_Job;
    const int32_t m_Bones[1] = {0};
    const SkinnedPoint m_In{{1, 2, 3}, {0.5f, 0.25f}};
};
}

TEST_F(SkinningSlotsTest, SkinsIntoTheMappedBufferAndReleasesTheBones)
{
    SkinnedPoint out{};
    MappableVBO buffer(&out);
    m_Device.BeginSkinning(1);
    EXPECT_TRUE(m_Device.IsSkinningActive());
    EXPECT_TRUE(m_Device.SkinMesh(m_Job, &buffer));
    EXPECT_EQ(out.position[0], 6.0f);
    EXPECT_EQ(out.uv[1], 0.25f);
    EXPECT_EQ(buffer.unmapCount, 1);
    EXPECT_FALSE(buffer.IsMapped());
    EXPECT_EQ(m_Job.boneMatrices, nullptr);
    EXPECT_EQ(m_Device.GetSkinningJobCount(), 1);
    m_Device.EndSkinning();
    EXPECT_FALSE(m_Device.IsSkinningActive());
    EXPECT_EQ(m_Device.GetSkinningJobCount(), 0);
}

TEST_F(SkinningSlotsTest, WithoutABufferTheJobWritesItsOwnOutput)
{
    SkinnedPoint out{};
    m_Job.outVertices = &out;
    m_Device.BeginSkinning(1);
    EXPECT_TRUE(m_Device.SkinMesh(m_Job, nullptr));
    EXPECT_EQ(out.position[0], 6.0f);
    EXPECT_EQ(m_Job.boneMatrices, nullptr);
    m_Device.EndSkinning();
}

TEST_F(SkinningSlotsTest, ABufferThatCannotMapSkinsNothing)
{
    MappableVBO refusing(nullptr);
    m_Device.BeginSkinning(1);
    EXPECT_FALSE(m_Device.SkinMesh(m_Job, &refusing));
    EXPECT_EQ(m_Job.boneMatrices, nullptr);
    EXPECT_EQ(refusing.unmapCount, 0);
    EXPECT_EQ(m_Device.GetSkinningJobCount(), 0);
    m_Device.EndSkinning();
}
