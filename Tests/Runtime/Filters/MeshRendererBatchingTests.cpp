#include "Runtime/Filters/Mesh/MeshRenderer.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Camera/RenderLoopCommon.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Filters/StaticBatchScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// The scene's two cubes share one 24-vertex, 36-index mesh.
class MeshRendererBatchingTest : public ::testing::Test
{
protected:
    MeshRendererBatchingTest() { m_Channels.sourceMask = kChannelMaskVertex; }

    std::vector<BatchInstance> Instances(const std::vector<MeshRenderer*>& renderers) const
    {
        std::vector<BatchInstance> instances;
        for (MeshRenderer* renderer : renderers)
        {
            BatchInstance instance;
            instance.xform = renderer->GetLocalToWorldMatrix();
            instance.renderer = renderer;
            renderer->GetBatchGeometry(m_Geometries.emplace_back());
            instance.geometry = &m_Geometries.back();
            instance.xformType = kTransformNoScale;
            instances.push_back(instance);
        }
        return instances;
    }
    void Render(const std::vector<BatchInstance>& instances) const
    {
        MeshRenderer::RenderMultiple(instances.data(), instances.size(), m_Channels);
    }
    // The draws of whole index lists the cube mesh's buffer received.
    const std::vector<RecordedDraw>& CubeBufferDraws() const
    {
        uint32_t missing = 0;
        return static_cast<RecordingVBO*>(m_Scene.GetRedCube().GetMeshUsedForRendering()->GetSharedVBO(
                                              kChannelMaskVertex, missing))
            ->draws;
    }
    const std::vector<RecordingDynamicVBO::Chunk>& DynamicChunks() const { return m_Device.device.dynamicVBO.chunks; }
    // A renderer of a fan of triangles over every vertex of a new mesh with normals and uvs.
    MeshRenderer& MakeFanRenderer(int vertexCount)
    {
        std::vector<Vector3f> positions(static_cast<size_t>(vertexCount), Vector3f(0, 0, 0));
        std::vector<Vector2f> uvs(positions.size(), Vector2f(0, 0));
        std::vector<uint32_t> fan;
        for (int i = 0; i < vertexCount; ++i)
            positions[static_cast<size_t>(i)] = Vector3f(static_cast<float>(i), static_cast<float>(i % 2), 0);
        for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(vertexCount); ++i)
            fan.insert(fan.end(), {0, i, i + 1});
        auto* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
        mesh->Reset();
        mesh->SetVertices(positions.data(), vertexCount);
        mesh->SetNormals(positions.data(), vertexCount);
        mesh->SetUv(0, uvs.data(), vertexCount);
        mesh->SetTriangles(fan.data(), static_cast<int>(fan.size()), 0, 0);
        mesh->AfterLoad(0);
        auto* renderer =
            static_cast<MeshRenderer*>(CreateObjectFromClassID(MeshRenderer::kClassID, 0, kMemBaseObject, CreateLocked));
        renderer->Reset();
        m_Scene.AddObject("Fan").GetGameObject().AddComponentInternal(renderer);
        renderer->SetSharedMesh(mesh);
        return *renderer;
    }
    MeshRenderer& Red() const { return m_Scene.GetRedCube(); }
    MeshRenderer& Green() const { return m_Scene.GetGreenCube(); }

    ScopedRecordingDevice m_Device;  // before the scene, whose mesh uploads at once
    CameraRenderScene m_Scene{16};
    VertexChannelBindings m_Channels;
    // What the instances point at; a deque keeps the addresses as it grows.
    mutable std::deque<BatchGeometry> m_Geometries;
};
} // namespace

TEST_F(MeshRendererBatchingTest, TwoInstancesOfOneStaticBatchDrawAsOneAndASingleOneDrawsAlone)
{
    Red().SetSubsetIndex(0, 0);
    Green().SetSubsetIndex(0, 0);
    ASSERT_NE(Red().GetStaticBatchID(), 0);
    ASSERT_EQ(Red().GetStaticBatchID(), Green().GetStaticBatchID());

    Render(Instances({&Red()}));
    EXPECT_TRUE(CubeBufferDraws().empty());

    Render(Instances({&Red(), &Green()}));
    ASSERT_EQ(CubeBufferDraws().size(), 1u);
    EXPECT_EQ(CubeBufferDraws()[0].indices.size(), 72u);
    EXPECT_EQ(CubeBufferDraws()[0].primitiveCount, 24);
    EXPECT_TRUE(DynamicChunks().empty());
}

TEST_F(MeshRendererBatchingTest, SmallMeshesMergeIntoOneDynamicBatchUnlessBatchingIsOff)
{
    Render(Instances({&Red(), &Green(), &Red()}));
    ASSERT_EQ(DynamicChunks().size(), 1u);
    EXPECT_EQ(DynamicChunks()[0].indices.size(), 108u);
    EXPECT_EQ(DynamicChunks()[0].primitiveCount, 36);

    GetBuildSettings().enableDynamicBatching = false;
    Render(Instances({&Red(), &Green()}));
    EXPECT_EQ(DynamicChunks().size(), 1u);
    EXPECT_TRUE(CubeBufferDraws().empty());
}

// The render loops' batcher hands a run to its first renderer, and mesh
// renderers merge it as their own drawing does.
TEST_F(MeshRendererBatchingTest, TheRenderLoopsBatcherHandsARunOfMeshRenderersToTheirMerging)
{
    VertexChannelBindings pass = m_Channels;
    pass.targetMask = 1u << kVertexCompVertex;
    RenderLoopBatcher batcher;
    for (MeshRenderer* renderer : {&Red(), &Green(), &Red()})
    {
        renderer->GetBatchGeometry(m_Geometries.emplace_back());
        batcher.Get().Add(*renderer, &m_Geometries.back(), 0, pass, renderer->GetLocalToWorldMatrix(), kTransformNoScale);
    }
    batcher.Get().Flush();
    ASSERT_EQ(DynamicChunks().size(), 1u);
    EXPECT_EQ(DynamicChunks()[0].indices.size(), 108u);
    EXPECT_TRUE(CubeBufferDraws().empty());
}

TEST_F(MeshRendererBatchingTest, ADynamicRunStopsAtTheInstanceThatWouldPassTheIndexLimit)
{
    // 36 + 1 to start, 36 + 3 for each instance added: 820 fit below 32000.
    const std::vector<BatchInstance> instances(822, Instances({&Red()})[0]);
    Render(instances);
    ASSERT_EQ(DynamicChunks().size(), 2u);
    EXPECT_EQ(DynamicChunks()[0].indices.size(), 820u * 36u);
    EXPECT_EQ(DynamicChunks()[1].indices.size(), 2u * 36u);
}

TEST_F(MeshRendererBatchingTest, MeshesOverNineHundredVertexChannelsAreNeverDynamicallyBatched)
{
    // Positions, normals and uvs read by the pass: 300 vertices give 900, 301 give 903.
    m_Channels.sourceMask = kChannelMaskVertex | kChannelMaskNormal | kChannelMaskTexCoord0;
    for (const auto& [vertexCount, batched] : {std::pair{300, true}, {301, false}})
    {
        MeshRenderer& first = MakeFanRenderer(vertexCount);
        MeshRenderer& second = MakeFanRenderer(vertexCount);
        const size_t before = DynamicChunks().size();
        Render(Instances({&first, &second}));
        EXPECT_EQ(DynamicChunks().size() - before, batched ? 1u : 0u) << vertexCount;
    }
}

TEST_F(MeshRendererBatchingTest, AFilterHandsItsMeshToTheRendererAndACombinedGroupDrawsOnce)
{
    CombineCubesIntoStaticBatch(m_Scene);
    Mesh* combined = Red().GetMeshUsedForRendering();
    ASSERT_EQ(combined, Green().GetMeshUsedForRendering());
    ASSERT_EQ(combined->GetSubMeshCount(), 2);
    std::vector<BatchInstance> instances = Instances({&Red(), &Green()});
    instances[1].subsetIndex = 1;
    Render(instances);
    uint32_t missing = 0;
    const auto& draws = static_cast<RecordingVBO*>(combined->GetSharedVBO(kChannelMaskVertex, missing))->draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].indices.size(), 72u);
    EXPECT_EQ(draws[0].vertexCount, 48);
}

TEST_F(MeshRendererBatchingTest, ARendererAddedAfterTheFilterTakesItsMeshAndFollowsItsChanges)
{
    Transform& object = m_Scene.AddObject("Late");
    auto* filter = static_cast<MeshFilter*>(CreateObjectFromClassID(MeshFilter::kClassID, 0, kMemBaseObject, CreateLocked));
    filter->Reset();
    object.GetGameObject().AddComponentInternal(filter);
    filter->SetSharedMesh(Red().GetMeshUsedForRendering());
    auto& late = *static_cast<MeshRenderer*>(CreateObjectFromClassID(MeshRenderer::kClassID, 0, kMemBaseObject, CreateLocked));
    late.Reset();
    object.GetGameObject().AddComponentInternal(&late);
    EXPECT_EQ(late.GetMeshUsedForRendering(), Red().GetMeshUsedForRendering());
    Mesh* fan = MakeFanRenderer(3).GetMeshUsedForRendering();
    filter->SetSharedMesh(fan);
    EXPECT_EQ(late.GetMeshUsedForRendering(), fan);
}
