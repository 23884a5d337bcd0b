#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/StoredNaN.h"

namespace
{
// Field-by-field builder of a stored mesh, so each case states what it breaks.
struct StoredMesh
{
    struct StoredSubMesh
    {
        uint32_t firstByte, indexCount, firstVertex, vertexCount;
    };
    std::vector<StoredSubMesh> submeshes{{0, 3, 0, 3}};
    std::vector<uint16_t> indices{0, 1, 2};
    int skinCount = 0;
    uint32_t vertexCount = 3;
    uint32_t positionStreamOffset = 0;
    uint32_t dataSize = 36;
    int32_t submeshCountOverride = -1;
    // The stored data's first float, the first vertex's x.
    float firstValue = 0.0f;

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> b = {LE32(1), 'm', 0, 0, 0};
        auto word = [&](uint32_t v) { b.insert(b.end(), {LE32(v)}); };
        word(submeshCountOverride >= 0 ? static_cast<uint32_t>(submeshCountOverride) : submeshes.size());
        for (const StoredSubMesh& s : submeshes)
        {
            for (uint32_t v : {s.firstByte, s.indexCount, 0u, s.indexCount / 3, s.firstVertex, s.vertexCount})
                word(v);
            b.resize(b.size() + 24, 0);
        }
        b.insert(b.end(), {0, 0, 0, 0});
        word(static_cast<uint32_t>(indices.size() * 2));
        for (uint16_t index : indices)
            b.insert(b.end(), {uint8_t(index & 0xFF), uint8_t(index >> 8)});
        while (b.size() % 4 != 0)
            b.push_back(0);
        word(static_cast<uint32_t>(skinCount));
        b.resize(b.size() + 32 * static_cast<size_t>(skinCount), 0);
        word(0);
        word(kChannelMaskVertex);
        word(vertexCount);
        for (uint32_t v : {1u, positionStreamOffset, 12u, 16u})
            word(v);
        for (int stream = 1; stream < 4; ++stream)
            for (uint32_t v : {0u, 0u, 0u, 16u})
                word(v);
        word(dataSize);
        for (uint32_t i = 0; i < dataSize / 4; ++i)
        {
            const float value = i == 0 ? firstValue : static_cast<float>(i);
            uint8_t raw[4];
            std::memcpy(raw, &value, 4);
            b.insert(b.end(), raw, raw + 4);
        }
        for (int i = 0; i < 5; ++i)
            b.resize(b.size() + 20, 0);
        for (int i = 0; i < 6; ++i)
            b.resize(b.size() + 12, 0);
        b.resize(b.size() + 24 + 4, 0);
        return b;
    }
};

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t count)
{
    return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + count);
}
} // namespace

TEST_F(MeshTest, NewMeshIsStoredWithEmptyFields)
{
    Mesh& mesh = MakeMesh("m");
    const std::vector<uint8_t> bytes = WriteMesh(mesh);
    StoredMesh empty;
    empty.submeshes = {{0, 0, 0, 0}};
    empty.indices.clear();
    empty.vertexCount = 0;
    empty.dataSize = 0;
    std::vector<uint8_t> expected = empty.Bytes();
    // A new record has no channels: mask 0 and the default layout's stream 0 (all channels, stride 60).
    const size_t vertexData = 8 + 4 + 48 + 4 + 4 + 4 + 4;
    const std::vector<uint8_t> header = {LE32(0), LE32(0), LE32(63), LE32(0), LE32(60), LE32(16)};
    std::copy(header.begin(), header.end(), expected.begin() + vertexData);
    EXPECT_EQ(bytes, expected);
}

TEST_F(MeshTest, ThreeIndicesAreStoredAsSixBytesAndPadding)
{
    Mesh& mesh = MakeMeshWithTriangles(3, {0, 1, 2});
    mesh.SetName("m");
    const std::vector<uint8_t> bytes = WriteMesh(mesh);
    const size_t indexBuffer = 8 + 4 + 48 + 4;
    EXPECT_EQ(Slice(bytes, indexBuffer, 12), (std::vector<uint8_t>{LE32(6), 0, 0, 1, 0, 2, 0, 0, 0}));
}

TEST_F(MeshTest, BindPosesAreStoredRowByRow)
{
    Mesh& mesh = MakeMesh("m");
    Matrix4x4f pose;
    for (int i = 0; i < 16; ++i)
        pose.m_Data[i] = static_cast<float>(i);
    mesh.SetBindposes(&pose, 1);
    const std::vector<uint8_t> bytes = WriteMesh(mesh);
    const size_t bindPoses = 8 + 4 + 48 + 4 + 4 + 4;
    ASSERT_EQ(Slice(bytes, bindPoses, 4), (std::vector<uint8_t>{LE32(1)}));
    float stored[16];
    std::memcpy(stored, bytes.data() + bindPoses + 4, sizeof(stored));
    const float expected[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(stored[i], expected[i]) << i;
}

TEST_F(MeshTest, PlainRoundTripKeepsEveryField)
{
    Mesh& mesh = MakeMeshWithTriangles(4, {0, 1, 2, 2, 1, 3});
    const Vector2f uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh.SetUv(0, uvs, 4);
    mesh.SetSubMeshCount(2);
    const uint32_t second[] = {3, 2, 1};
    ASSERT_TRUE(mesh.SetTriangles(second, 3, 1, 0));
    const BoneInfluence skin[4] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}},
                                   {{1, 0, 0, 0}, {0, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}};
    ASSERT_TRUE(mesh.SetBoneWeights(skin, 4));
    mesh.SetMeshUsageFlags(kMeshBuildTriangleCollision);
    Mesh& back = MakeMesh("other");
    ReadMesh(back, WriteMesh(mesh));
    EXPECT_EQ(back.GetName(), "mesh");
    EXPECT_EQ(back.GetVertexCount(), 4);
    EXPECT_EQ(back.GetAvailableChannels(), mesh.GetAvailableChannels());
    EXPECT_EQ(back.GetIndexBuffer(), mesh.GetIndexBuffer());
    ASSERT_EQ(back.GetSubMeshCount(), 2);
    EXPECT_EQ(back.GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(back.GetBoneWeights()[3].boneIndex[1], 1);
    EXPECT_EQ(back.GetMeshUsageFlags(), kMeshBuildTriangleCollision);
    EXPECT_EQ(back.GetBounds().GetCenter().x, mesh.GetBounds().GetCenter().x);
    std::vector<Vector2f> readUVs;
    back.GetUv(0, readUVs);
    EXPECT_EQ(readUVs[3].y, 1.0f);
}

TEST_F(MeshTest, ReadingMoreSubmeshesReplacesTheTable)
{
    StoredMesh stored;
    stored.submeshes = {{0, 3, 0, 3}, {6, 0, 0, 0}, {6, 0, 0, 0}};
    Mesh& mesh = MakeMesh();
    ReadMesh(mesh, stored.Bytes());
    EXPECT_EQ(mesh.GetSubMeshCount(), 3);
    EXPECT_EQ(mesh.GetVertexCount(), 3);
}

TEST_F(MeshTest, StoredMeshesThatBreakTheInvariantsAreLeftEmpty)
{
    struct Case
    {
        const char* what;
        StoredMesh stored;
        // Stored stream offsets are kept only when the record already has the stored channels.
        bool readIntoMeshWithPositions = false;
    };
    std::vector<Case> cases;
    cases.push_back({"an index past the vertices", StoredMesh()});
    cases.back().stored.indices = {0, 1, 3};
    cases.push_back({"a submesh past the index buffer", StoredMesh()});
    cases.back().stored.submeshes = {{0, 6, 0, 3}};
    cases.push_back({"submeshes that do not follow each other", StoredMesh()});
    cases.back().stored.submeshes = {{0, 3, 0, 3}, {0, 3, 0, 3}};
    cases.push_back({"a skin of the wrong length", StoredMesh()});
    cases.back().stored.skinCount = 2;
    cases.push_back({"vertex data shorter than its streams", StoredMesh()});
    cases.back().stored.dataSize = 24;
    cases.push_back({"a stream that starts past the data", StoredMesh(), true});
    cases.back().stored.positionStreamOffset = 32;
    cases.push_back({"more vertices than a mesh may have", StoredMesh()});
    cases.back().stored.vertexCount = 70000;
    // Batching reads vertices from firstVertex on and shifts indices by it.
    cases.push_back({"a submesh whose first vertex lies past the vertices", StoredMesh()});
    cases.back().stored.submeshes = {{0, 3, 0x08000000, 3}};
    cases.push_back({"a submesh whose vertex range runs past the vertices", StoredMesh()});
    cases.back().stored.submeshes = {{0, 3, 0, 0xFFFFFFFF}};
    cases.push_back({"a submesh whose vertex range misses one of its indices", StoredMesh()});
    cases.back().stored.submeshes = {{0, 3, 1, 2}};
    for (const Case& c : cases)
    {
        Mesh& mesh = c.readIntoMeshWithPositions ? MakeMeshWithTriangles(3, {0, 1, 2}) : MakeMesh();
        LogRecorder log;
        ReadMesh(mesh, c.stored.Bytes());
        EXPECT_EQ(mesh.GetVertexCount(), 0) << c.what;
        EXPECT_EQ(mesh.GetIndexCount(), 0) << c.what;
        EXPECT_TRUE(mesh.GetBoneWeights().empty()) << c.what;
        ASSERT_EQ(log.Messages().size(), 1u) << c.what;
        EXPECT_NE(log.Messages()[0].find("has invalid data"), std::string::npos) << c.what;
    }
    Mesh& good = MakeMesh();
    LogRecorder log;
    ReadMesh(good, StoredMesh().Bytes());
    EXPECT_EQ(good.GetVertexCount(), 3);
    EXPECT_EQ(good.GetIndexCount(), 3);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(MeshTest, StoredPositionsThatAreNotFiniteAreKeptAndSaidByTheMeshName)
{
    for (const float x : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        StoredMesh stored;
        stored.firstValue = x;
        Mesh& mesh = MakeMesh();
        LogRecorder log;
        ReadMesh(mesh, stored.Bytes());
        EXPECT_EQ(mesh.GetVertexCount(), 3) << x;
        EXPECT_EQ(mesh.GetIndexCount(), 3) << x;
        EXPECT_EQ(log.Count("Mesh 'm' holds a vertex position that is infinity or nan (vertex 0); it is used as stored."),
                  1u)
            << x;
    }
}

// Normals, tangents and texture coordinates are read by the same check as the positions.
TEST_F(MeshTest, StoredNormalsAndTextureCoordinatesThatAreNotFiniteAreKeptAndSaidByTheMeshName)
{
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case
    {
        void (*give)(Mesh& mesh);
        const char* message;
    };
    const Case cases[] = {
        {[](Mesh& mesh) {
             const Vector3f normals[] = {{0, 0, 1}, {0, kStoredNaNMarker, 1}, {0, 0, 1}};
             mesh.SetNormals(normals, 3);
         },
         "Mesh 'm' holds a normal that is infinity or nan (vertex 1); it is used as stored."},
        {[](Mesh& mesh) {
             const Vector2f uvs[] = {{0, 0}, {1, 0}, {0, kStoredNaNMarker}};
             mesh.SetUv(0, uvs, 3);
         },
         "Mesh 'm' holds a texture coordinate that is infinity or nan (vertex 2); it is used as stored."},
        {[](Mesh& mesh) {
             const Vector4f tangents[] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, kStoredNaNMarker}};
             mesh.SetTangents(tangents, 3);
         },
         "Mesh 'm' holds a tangent that is infinity or nan (vertex 2); it is used as stored."},
    };
    for (const Case& c : cases)
    {
        Mesh& stored = MakeMesh();
        stored.SetName("m");
        stored.SetVertices(positions, 3);
        c.give(stored);
        LogRecorder log;
        ASSERT_TRUE(ReadBackWithMarkerAsNaN(stored));
        EXPECT_EQ(log.Count(c.message), 1u) << c.message;
    }
}

TEST_F(MeshTest, TypeTreeListsTheStoredFieldsInOrder)
{
    TypeTree tree;
    GenerateTypeTree(MakeMesh(), tree, 0);
    EXPECT_EQ(tree.m_Type, "Mesh");
    EXPECT_EQ(tree.m_Version, Mesh::kVersion);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_Name", "string"},           {"m_SubMeshes", "vector"},    {"m_MeshCompression", "UInt8"},
        {"m_IndexBuffer", "vector"},    {"m_Skin", "vector"},         {"m_BindPose", "vector"},
        {"m_VertexData", "VertexData"}, {"m_CompressedMesh", "CompressedMesh"}, {"m_LocalAABB", "AABB"},
        {"m_MeshUsageFlags", "int"}};
    std::vector<std::pair<std::string, std::string>> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(child.m_Name, child.m_Type);
    EXPECT_EQ(fields, expected);
    for (const TypeTree& child : tree.m_Children)
        EXPECT_TRUE(child.m_Name == "m_Name" || (child.m_MetaFlag & kTransferPPtrSubfield)) << child.m_Name;
    // The index bytes are followed by padding to 4.
    const TypeTree* indexBuffer = TypeTree::FindChild(tree, "m_IndexBuffer");
    ASSERT_NE(indexBuffer, nullptr);
    EXPECT_TRUE(indexBuffer->m_MetaFlag & kAlignBytesFlag);
    struct Node
    {
        const char* path;
        const char* type;
    };
    const Node nodes[] = {
        {"m_SubMeshes.Array.data", "SubMesh"},          {"m_SubMeshes.Array.data.localAABB", "AABB"},
        {"m_Skin.Array.data.weight[3]", "float"},       {"m_Skin.Array.data.boneIndex[0]", "int"},
        {"m_BindPose.Array.data", "Matrix4x4f"},        {"m_BindPose.Array.data.e33", "float"},
        {"m_CompressedMesh.m_Vertices.m_Range", "float"}, {"m_CompressedMesh.m_Colors.m_BitSize", "UInt8"},
    };
    for (const Node& node : nodes)
    {
        const TypeTree* found = TypeTree::FindChild(tree, node.path);
        ASSERT_NE(found, nullptr) << node.path;
        EXPECT_EQ(found->m_Type, node.type) << node.path;
    }
    // Matrices are stored row by row; the bit-size vectors carry no range.
    const TypeTree* matrix = TypeTree::FindChild(tree, "m_BindPose.Array.data");
    EXPECT_EQ(std::next(matrix->m_Children.begin())->m_Name, "e01");
    EXPECT_EQ(TypeTree::FindChild(tree, "m_CompressedMesh.m_Weights.m_Range"), nullptr);
}
