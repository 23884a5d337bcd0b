#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// Keeps what is uploaded and hands it out to be skinned into.
class MappableVBO : public RecordingVBO
{
public:
    explicit MappableVBO(const float* world) : RecordingVBO(world) {}
    void UpdateVertexData(const VertexBufferData& data) override
    {
        const auto* first = static_cast<const uint8_t*>(data.channelData[kShaderChannelVertex]);
        stride = data.stride;
        bytes.assign(first, first + static_cast<size_t>(data.stride) * static_cast<size_t>(data.vertexCount));
    }
    bool MapVertexStream(VertexBufferData& out) override
    {
        out.channelData[kShaderChannelVertex] = bytes.data();
        out.stride = stride;
        return !bytes.empty();
    }
    Vector3f Position(int vertex) const
    {
        Vector3f position;
        std::memcpy(&position, bytes.data() + static_cast<size_t>(vertex * stride), sizeof position);
        return position;
    }

    std::vector<uint8_t> bytes;
    int stride = 0;
};

class SkinningDevice : public RecordingGfxDevice
{
public:
    SkinningDevice() { SetGfxDevice(this); }
    ~SkinningDevice() override { SetGfxDevice(nullptr); }
    VBO* CreateVBO() override
    {
        auto* vbo = new MappableVBO(GetWorldMatrix());
        RegisterLiveVBO(*vbo);
        created.push_back(vbo);
        return vbo;
    }
    void BeginSkinning(int count) override
    {
        RecordingGfxDevice::BeginSkinning(count);
        ++skinningBatches;
    }

    std::vector<MappableVBO*> created;
    int skinningBatches = 0;
};

template<class T>
T& Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return *object;
}

// Vertices at heights 0, 4 and 8: on the lower bone, half on each, on the upper bone.
Mesh& MakeTwoBoneMesh()
{
    Mesh& mesh = Make<Mesh>();
    const Vector3f positions[3] = {Vector3f(1, 0, 0), Vector3f(1, 4, 0), Vector3f(1, 8, 0)};
    mesh.SetVertices(positions, 3);
    const uint32_t triangle[3] = {0, 1, 2};
    mesh.SetTriangles(triangle, 3, 0, 0);
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 1, 0, 0}},
                                   {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
                                   {{1, 0, 0, 0}, {1, 0, 0, 0}}};
    mesh.SetBoneWeights(skin, 3);
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetIdentity();
    bindPoses[1].SetTranslate(Vector3f(0, -4, 0));
    mesh.SetBindposes(bindPoses, 2);
    return mesh;
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SkinnedMeshRendererTest : public ::testing::Test
{
protected:
    SkinnedMeshRendererTest()
    {
        Transform& object = m_Scene.AddObject("Skinned");
        m_Lower = &m_Scene.AddObject("Lower");
        m_Upper = &m_Scene.AddObject("Upper");
        m_Upper->SetLocalPosition(Vector3f(0, 4, 0));
        m_Renderer = &Make<SkinnedMeshRenderer>();
        object.GetGameObject().AddComponentInternal(m_Renderer);
        m_Renderer->SetMesh(&MakeTwoBoneMesh());
        m_Renderer->SetBones({PPtr<Transform>(m_Lower), PPtr<Transform>(m_Upper)});
        m_Renderer->SetQuality(4);
    }

    // What the culler does to a renderer it sees.
    void Show() { m_Renderer->BecameVisible(); }
    // The last buffer made: the renderer's own, made when it is first skinned.
    MappableVBO& Buffer() const { return *m_Device.created.back(); }

    SkinningDevice m_Device;  // before the scene, which needs it from the start
    CameraRenderScene m_Scene{16};
    Transform* m_Lower = nullptr;
    Transform* m_Upper = nullptr;
    SkinnedMeshRenderer* m_Renderer = nullptr;
};
} // namespace

TEST_F(SkinnedMeshRendererTest, AVisibleRendererIsSkinnedIntoItsOwnBufferByTheFramePass)
{
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(m_Device.skinningBatches, 0);

    Show();
    EXPECT_TRUE(m_Renderer->IsSkinned());
    // The upper bone turns a quarter turn about z: its vertex swings to -x.
    m_Upper->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), kPI / 2));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ASSERT_EQ(m_Device.skinningBatches, 1);
    ExpectNear(Buffer().Position(0), Vector3f(1, 0, 0));
    ExpectNear(Buffer().Position(1), Vector3f(0.5f, 4.5f, 0));
    ExpectNear(Buffer().Position(2), Vector3f(-4, 5, 0));

    m_Renderer->BecameInvisible();
    EXPECT_FALSE(m_Renderer->IsSkinned());
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(m_Device.skinningBatches, 1);
}

TEST_F(SkinnedMeshRendererTest, OneBonePerVertexTakesEachVertexsFirstBone)
{
    m_Renderer->SetQuality(1);
    Show();
    m_Upper->SetLocalPosition(Vector3f(0, 6, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ExpectNear(Buffer().Position(1), Vector3f(1, 4, 0));
    ExpectNear(Buffer().Position(2), Vector3f(1, 10, 0));
}

TEST_F(SkinnedMeshRendererTest, QualityZeroFollowsTheQualityLevelAndBlendingAsksForNormalisedNormals)
{
    m_Renderer->SetQuality(0);
    for (int weights : {1, 2, 4})
    {
        GetQualitySettings().SetBlendWeights(weights);
        EXPECT_EQ(m_Renderer->GetQuality(), weights);
        m_Renderer->SetTransformDirty();
        m_Renderer->RefreshTransformInfoIfDirty();
        EXPECT_EQ((m_Renderer->GetTransformInfo().transformType & kTransformNonUniformScale) != 0, weights != 1);
    }
}

TEST_F(SkinnedMeshRendererTest, FewerBonesThanBindPosesAreRefusedWithTheBindPoseMessage)
{
    LogRecorder logs;
    m_Renderer->SetBones({PPtr<Transform>(m_Lower)});
    Show();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(m_Device.skinningBatches, 0);
    const std::vector<RecordedLog> found =
        logs.WithMessage("Number of bind poses doesn't match number of bones in skinned mesh.");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "Runtime/Filters/Deformation/SkinnedMeshFilter");
    EXPECT_EQ(found[0].line, 312);
    EXPECT_EQ(found[0].instanceID, m_Renderer->GetInstanceID());
}

TEST_F(SkinnedMeshRendererTest, BoundsComeFromTheBonesOnceOrEveryTimeWhenUpdatedOffscreen)
{
    // Each bone's box is x = 1, y 0..4 in its own space; the upper bone sits at y = 4.
    AABB bounds = m_Renderer->GetLocalBounds();
    ExpectNear(bounds.GetMin(), Vector3f(1, 0, 0));
    ExpectNear(bounds.GetMax(), Vector3f(1, 8, 0));

    m_Upper->SetLocalPosition(Vector3f(0, 6, 0));
    m_Renderer->SetTransformDirty();
    ExpectNear(m_Renderer->GetLocalBounds().GetMax(), Vector3f(1, 8, 0));

    m_Renderer->SetUpdateWhenOffscreen(true);
    ExpectNear(m_Renderer->GetLocalBounds().GetMax(), Vector3f(1, 10, 0));
    ExpectNear(m_Renderer->GetWorldAABB().GetMax(), Vector3f(1, 10, 0));
}

TEST_F(SkinnedMeshRendererTest, LocalBoundsSetByHandAreNoLongerRecomputed)
{
    const AABB manual(Vector3f(0, 1, 0), Vector3f(2, 2, 2));
    m_Renderer->SetLocalBounds(manual);
    m_Upper->SetLocalPosition(Vector3f(0, 20, 0));
    m_Renderer->SetTransformDirty();
    ExpectNear(m_Renderer->GetLocalBounds().GetMax(), manual.GetMax());
    ExpectNear(m_Renderer->GetWorldAABB().GetMin(), manual.GetMin());
}

TEST_F(SkinnedMeshRendererTest, ARendererDrawnWithoutTheFramePassSkinsItself)
{
    Show();
    VertexChannelBindings channels;
    channels.sourceMask = kChannelMaskVertex;
    m_Upper->SetLocalPosition(Vector3f(0, 5, 0));
    m_Renderer->Render(0, channels);
    EXPECT_EQ(m_Device.skinningBatches, 1);
    ExpectNear(Buffer().Position(2), Vector3f(1, 9, 0));
    // Once skinned, a draw reuses the buffer.
    m_Renderer->Render(0, channels);
    EXPECT_EQ(m_Device.skinningBatches, 1);
}

TEST_F(SkinnedMeshRendererTest, AMeshWithoutSkinIsNotDrawn)
{
    LogRecorder logs;
    const size_t buffers = m_Device.created.size();
    Mesh& plain = Make<Mesh>();
    const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    plain.SetVertices(positions, 3);
    m_Renderer->SetMesh(&plain);
    m_Renderer->Render(0, VertexChannelBindings());
    const std::vector<RecordedLog> found = logs.WithMessage("SkinnedMeshRenderer requires a mesh with skinning information.");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "Runtime/Filters/Deformation/SkinnedMeshFilter");
    EXPECT_EQ(found[0].line, 937);
    EXPECT_EQ(m_Device.created.size(), buffers);
}

// Once a renderer has been skinned and its bounds taken from its bones, later
// frames reuse the scratch and jobs they made: no heap allocation.
TEST_F(SkinnedMeshRendererTest, WarmFramesSkinAndBoundWithoutHeapAllocation)
{
    // The player's main thread has a temporary stack; the frame's bone matrices go there.
    MemoryManager& memory = GetMemoryManager();
    memory.CreateThreadTempAllocator(64 * 1024);
    m_Renderer->SetUpdateWhenOffscreen(true);
    Show();
    const auto frame = [&](float angle) {
        m_Upper->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), angle));
        m_Renderer->SetTransformDirty();
        m_Renderer->RefreshTransformInfoIfDirty();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        frame(0.1f * static_cast<float>(warmUp));
    for (int measured = 0; measured < 4; ++measured)
    {
        const uint64_t before = memory.GetHeapAllocationTotal();
        frame(kPI / 2);
        EXPECT_EQ(memory.GetHeapAllocationTotal() - before, 0u) << "frame " << measured;
    }
    // The frames did skin: the upper vertex follows the bone.
    ExpectNear(Buffer().Position(2), Vector3f(-4, 5, 0));
    EXPECT_EQ(m_Device.skinningBatches, 7);
    memory.DestroyThreadTempAllocator();
}
