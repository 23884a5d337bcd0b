#include "Runtime/Filters/Mesh/MeshSkinning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SimdLevel.h"
#include "Runtime/Math/Simd/SkinningKernels.h"
#include "Runtime/Math/Vector3.h"

namespace
{
Matrix4x4f Translation(float x, float y, float z)
{
    return Matrix4x4f(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
}

// Rotation of 90 degrees about z, then a translation.
Matrix4x4f RotateZ90Then(float x, float y, float z)
{
    return Matrix4x4f(0, -1, 0, x, 1, 0, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
}

// Vertex: position, normal, uv0, tangent: the packed layout the kernels take.
struct PackedVertex
{
    float position[3];
    float normal[3];
    float uv[2];
    float tangent[4];
};

// Vertex with colour and uv0 between normal and tangent: a 12-byte copied block.
struct ColorUvVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
    float tangent[4];
};

class SkinningJobFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinningJob::Clear(m_Job);
        SkinningJob::AllocateBoneMatrices(m_Job, 3);
        m_Job.boneCount = 3;
        m_Job.boneMatrices[0] = Translation(10, 0, 0);
        m_Job.boneMatrices[1] = RotateZ90Then(0, 20, 0);
        m_Job.boneMatrices[2] = Translation(0, 0, 30);
    }
    void TearDown() override
    {
        SkinningJob::FreeBuffer(m_Job);
        SetSimdLevel(GetBestSimdLevel());
    }

    template<class Vertex>
    void SetVertices(const std::vector<Vertex>& in, std::vector<Vertex>& out)
    {
        out.assign(in.size(), Vertex{});
        std::memset(out.data(), 0xCD, out.size() * sizeof(Vertex));
        m_Job.inVertices = in.data();
        m_Job.outVertices = out.data();
        m_Job.inStride = m_Job.outStride = sizeof(Vertex);
        m_Job.vertexCount = static_cast<int>(in.size());
        m_Job.normalOffset = offsetof(Vertex, normal);
        m_Job.tangentOffset = offsetof(Vertex, tangent);
        m_Job.copyDataOffset = offsetof(Vertex, normal) + 12;
        m_Job.copyDataSize = offsetof(Vertex, tangent) - m_Job.copyDataOffset;
        m_Job.skinNormals = 1;
        m_Job.skinTangents = 1;
    }

    SkinningJob m_Job;
};

const PackedVertex kVertex{{1, 2, 3}, {1, 0, 0}, {0.25f, 0.75f}, {0, 1, 0, -1}};

void ExpectVertex(const PackedVertex& v, Vector3f position, Vector3f normal, Vector3f tangent)
{
    EXPECT_EQ(Vector3f(v.position[0], v.position[1], v.position[2]), position);
    EXPECT_EQ(Vector3f(v.normal[0], v.normal[1], v.normal[2]), normal);
    EXPECT_EQ(Vector3f(v.tangent[0], v.tangent[1], v.tangent[2]), tangent);
    EXPECT_EQ(v.tangent[3], -1.0f);
    EXPECT_EQ(v.uv[0], 0.25f);
    EXPECT_EQ(v.uv[1], 0.75f);
}
}

TEST_F(SkinningJobFixture, OneBoneAppliesThatBoneOnly)
{
    const std::vector<PackedVertex> in{kVertex, kVertex};
    std::vector<PackedVertex> out;
    SetVertices(in, out);
    const int32_t bones[] = {0, 1};
    m_Job.bonesPerVertex = 1;
    m_Job.skin = bones;
    ASSERT_TRUE(SkinMesh(m_Job));
    ExpectVertex(out[0], Vector3f(11, 2, 3), Vector3f(1, 0, 0), Vector3f(0, 1, 0));
    // (x, y) -> (-y, x), then +20 in y.
    ExpectVertex(out[1], Vector3f(-2, 21, 3), Vector3f(0, 1, 0), Vector3f(-1, 0, 0));
}

TEST_F(SkinningJobFixture, TwoBonesBlendTheMatricesByWeight)
{
    const std::vector<PackedVertex> in{kVertex};
    std::vector<PackedVertex> out;
    SetVertices(in, out);
    const BoneInfluence2 skin[] = {{{0.5f, 0.5f}, {0, 2}}};
    m_Job.bonesPerVertex = 2;
    m_Job.skin = skin;
    ASSERT_TRUE(SkinMesh(m_Job));
    ExpectVertex(out[0], Vector3f(6, 2, 18), Vector3f(1, 0, 0), Vector3f(0, 1, 0));
}

TEST_F(SkinningJobFixture, FourBonesAddZeroWeightBonesAsZero)
{
    const std::vector<PackedVertex> in{kVertex};
    std::vector<PackedVertex> out;
    SetVertices(in, out);
    const BoneInfluence skin[] = {{{0.5f, 0.5f, 0.0f, 0.0f}, {0, 1, 2, 2}}};
    m_Job.bonesPerVertex = 4;
    m_Job.skin = skin;
    ASSERT_TRUE(SkinMesh(m_Job));
    // Average of bone 0 and bone 1 applied to (1, 2, 3): ((11) + (-2)) / 2, (2 + 21) / 2, 3.
    ExpectVertex(out[0], Vector3f(4.5f, 11.5f, 3), Vector3f(0.5f, 0.5f, 0), Vector3f(-0.5f, 0.5f, 0));
}

TEST_F(SkinningJobFixture, WithoutNormalsOnlyPositionsAndTheCopiedBlockAreWritten)
{
    const std::vector<PackedVertex> in{kVertex};
    std::vector<PackedVertex> out;
    SetVertices(in, out);
    const int32_t bones[] = {1};
    m_Job.bonesPerVertex = 1;
    m_Job.skin = bones;
    m_Job.skinNormals = 0;
    m_Job.copyDataOffset = offsetof(PackedVertex, normal);
    m_Job.copyDataSize = offsetof(PackedVertex, tangent) - m_Job.copyDataOffset;
    ASSERT_TRUE(SkinMesh(m_Job));
    EXPECT_EQ(Vector3f(out[0].position[0], out[0].position[1], out[0].position[2]), Vector3f(-2, 21, 3));
    EXPECT_EQ(out[0].normal[0], 1.0f);  // copied, not rotated
    PackedVertex untouched;
    std::memset(&untouched, 0xCD, sizeof(untouched));
    EXPECT_EQ(std::memcmp(out[0].tangent, untouched.tangent, sizeof(untouched.tangent)), 0);
}

TEST_F(SkinningJobFixture, KernelsAndPortableLoopsAgreeBitForBit)
{
    std::vector<PackedVertex> in;
    std::vector<BoneInfluence> skin;
    for (int i = 0; i < 37; ++i)
    {
        const float f = static_cast<float>(i);
        in.push_back({{f * 0.37f, -f * 1.1f, 2.5f + f}, {0.6f, 0.8f, 0}, {f, -f}, {0, 0.6f, 0.8f, 1}});
        skin.push_back({{0.1f + f * 0.01f, 0.3f, 0.2f, 0.4f - f * 0.01f}, {i % 3, (i + 1) % 3, 2, 0}});
    }
    m_Job.boneMatrices[0] = Matrix4x4f(0.9f, -0.3f, 0.1f, 1.5f, 0.2f, 1.1f, -0.4f, -2.0f, 0.05f, 0.3f, 0.95f, 0.7f, 0, 0, 0, 1);
    std::vector<PackedVertex> portable, optimized;
    for (int bones : {1, 2, 4})
    {
        std::vector<int32_t> one;
        std::vector<BoneInfluence2> two;
        for (const BoneInfluence& b : skin)
        {
            one.push_back(b.boneIndex[0]);
            two.push_back({{b.weight[0], 1.0f - b.weight[0]}, {b.boneIndex[0], b.boneIndex[1]}});
        }
        const void* skinData = bones == 1 ? static_cast<const void*>(one.data())
                               : bones == 2 ? static_cast<const void*>(two.data())
                                            : static_cast<const void*>(skin.data());
        for (SimdLevel level : {SimdLevel::kPlain, GetBestSimdLevel()})
        {
            SCOPED_TRACE(testing::Message() << "bones " << bones << " level " << static_cast<int>(level));
            SetSimdLevel(level);
            SetVertices(in, portable);
            m_Job.bonesPerVertex = bones;
            m_Job.skin = skinData;
            SkinMeshPortable(m_Job);
            SetVertices(in, optimized);
            ASSERT_TRUE(SkinMeshOptimized(m_Job));
            EXPECT_EQ(std::memcmp(portable.data(), optimized.data(), in.size() * sizeof(PackedVertex)), 0);
        }
    }
}

TEST_F(SkinningJobFixture, TwelveByteCopiedBlockTakesPortableLoopsWithTheSameResult)
{
    const std::vector<PackedVertex> packedIn{kVertex};
    std::vector<PackedVertex> packedOut;
    SetVertices(packedIn, packedOut);
    const int32_t bones[] = {1};
    m_Job.bonesPerVertex = 1;
    m_Job.skin = bones;
    ASSERT_TRUE(SkinMeshOptimized(m_Job));

    ColorUvVertex colored{{1, 2, 3}, {1, 0, 0}, {1, 2, 3, 4}, {0.25f, 0.75f}, {0, 1, 0, -1}};
    const std::vector<ColorUvVertex> in{colored};
    std::vector<ColorUvVertex> out;
    SetVertices(in, out);
    EXPECT_FALSE(SkinMeshOptimized(m_Job));
    ASSERT_TRUE(SkinMesh(m_Job));
    EXPECT_EQ(std::memcmp(out[0].position, packedOut[0].position, 24), 0);
    EXPECT_EQ(std::memcmp(out[0].uv, packedOut[0].uv, 8), 0);
    EXPECT_EQ(std::memcmp(out[0].tangent, packedOut[0].tangent, 16), 0);
    EXPECT_EQ(out[0].color[3], 4);
}

TEST_F(SkinningJobFixture, KernelsDeclineLayoutsTheyDoNotPack)
{
    const std::vector<PackedVertex> in{kVertex};
    std::vector<PackedVertex> out;
    SetVertices(in, out);
    const int32_t bones[] = {0};
    m_Job.bonesPerVertex = 1;
    m_Job.skin = bones;
    // The vertex carries a tangent that is not skinned: the stride is not the kernels' one.
    m_Job.skinTangents = 0;
    EXPECT_FALSE(SkinMeshOptimized(m_Job));
    m_Job.skinTangents = 1;
    m_Job.skinNormals = 0;
    EXPECT_FALSE(SkinMeshOptimized(m_Job));
    ASSERT_TRUE(SkinMesh(m_Job));
    EXPECT_EQ(out[0].position[0], 11.0f);
}

TEST_F(SkinningJobFixture, BoneMatricesAreAlignedTo64Bytes)
{
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m_Job.boneMatrices) % 64, 0u);
    SkinningJob::FreeBuffer(m_Job);
    EXPECT_EQ(m_Job.boneMatrices, nullptr);
}

TEST(CalculateNormals, WeighsByAreaAndLeavesUnusedVerticesZero)
{
    const float positions[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {9, 9, 9}};
    const uint32_t triangles[] = {0, 1, 2, 0, 3, 1};
    float normals[5][3];
    CalculateNormals(reinterpret_cast<const uint8_t*>(positions), 12, triangles, 5, 2,
                     reinterpret_cast<uint8_t*>(normals), 12);
    // (0, 0, 1) from the unit triangle plus (0, 2, 0) from the larger one.
    const Vector3f expected = NormalizeFast(Vector3f(0, 2, 1));
    EXPECT_FLOAT_EQ(normals[0][1], expected.y);
    EXPECT_FLOAT_EQ(normals[0][2], expected.z);
    EXPECT_FLOAT_EQ(normals[2][2], 1.0f);
    EXPECT_FLOAT_EQ(normals[3][1], 1.0f);
    EXPECT_EQ(Vector3f(normals[4][0], normals[4][1], normals[4][2]), Vector3f(0, 0, 0));
}
