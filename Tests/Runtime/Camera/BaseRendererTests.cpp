// The renderer interface the scene, the culling and the render loops work
// on: its update queue, its default batch drawing, and how references to
// renderer components resolve to it.

#include "Runtime/Camera/BaseRenderer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/CullingSceneFixture.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// Records what the queue and the batcher ask of it.
class InterfaceRecordingRenderer : public BaseRenderer
{
public:
    InterfaceRecordingRenderer() : BaseRenderer(kRendererIntermediate) {}

    void UpdateSceneNode() override
    {
        ++updates;
        if (requeueOnUpdate)
            SetQueuedForUpdate(true);
    }
    void Render(int subsetIndex, const VertexChannelBindings&) override
    {
        drawnSubsets.push_back(subsetIndex);
        drawnAtX.push_back(GetGfxDevice().GetWorldMatrix()[12]);
    }
    void RefreshWorldTransform() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Zorvo::Material> GetMaterial(int) const override { return PPtr<Zorvo::Material>(); }

    int updates = 0;
    bool requeueOnUpdate = false;
    std::vector<int> drawnSubsets;
    std::vector<float> drawnAtX;
};

BatchInstance BatchInstanceAt(InterfaceRecordingRenderer& renderer, float x, int subsetIndex)
{
    BatchInstance instance;
    instance.xform = Matrix4x4f::identity;
    instance.xform.SetTranslate(Vector3f(x, 0, 0));
    instance.renderer = &renderer;
    instance.subsetIndex = subsetIndex;
    instance.xformType = kTransformNoScale;
    return instance;
}
} // namespace

// Each queued renderer is updated once per walk; one dequeued, or deleted,
// before the walk is not reached; one queued again by its own update waits
// for the next walk.
TEST(BaseRendererQueueTest, AWalkUpdatesEachRendererStillQueuedOnceAndLeavesRequeuedOnesForTheNext)
{
    InterfaceRecordingRenderer kept;
    InterfaceRecordingRenderer dequeued;
    InterfaceRecordingRenderer again;
    auto deleted = std::make_unique<InterfaceRecordingRenderer>();
    again.requeueOnUpdate = true;
    for (InterfaceRecordingRenderer* renderer : {&kept, &dequeued, &again, deleted.get()})
        renderer->SetQueuedForUpdate(true);
    kept.SetQueuedForUpdate(true);
    dequeued.SetQueuedForUpdate(false);
    deleted.reset();

    BaseRenderer::UpdateQueuedRenderers();
    EXPECT_EQ(kept.updates, 1);
    EXPECT_EQ(dequeued.updates, 0);
    EXPECT_EQ(again.updates, 1);

    again.requeueOnUpdate = false;
    BaseRenderer::UpdateQueuedRenderers();
    EXPECT_EQ(kept.updates, 1);
    EXPECT_EQ(again.updates, 2);
    BaseRenderer::UpdateQueuedRenderers();
    EXPECT_EQ(again.updates, 2);
}

// A kind that does not merge its geometry draws a run one instance at a time,
// each at its own matrix.
TEST(BaseRendererBatchTest, ARunOfAKindThatDoesNotMergeDrawsEachInstanceAtItsMatrix)
{
    ScopedRecordingDevice device;
    InterfaceRecordingRenderer first;
    InterfaceRecordingRenderer second;
    const std::vector<BatchInstance> run = {BatchInstanceAt(first, 1, 0), BatchInstanceAt(second, 2, 3), BatchInstanceAt(first, 5, 1)};

    first.RenderBatch(run.data(), run.size(), VertexChannelBindings());
    EXPECT_EQ(first.drawnSubsets, (std::vector<int>{0, 1}));
    EXPECT_EQ(first.drawnAtX, (std::vector<float>{1, 5}));
    EXPECT_EQ(second.drawnSubsets, (std::vector<int>{3}));
    EXPECT_EQ(second.drawnAtX, (std::vector<float>{2}));
}

using BaseRendererReferenceTest = CullingSceneTest;

// A reference resolves to the interface of the renderer component it names,
// to null for any other object and for none; it is written under the
// component class's name.
TEST_F(BaseRendererReferenceTest, AReferenceResolvesOnlyToARendererComponentAndIsNamedAfterItsClass)
{
    MeshRenderer& renderer = AddRenderer("Renderer", Vector3f(0, 0, 0));
    Transform& transform = renderer.GetTransformForRendering();

    EXPECT_EQ(BaseRenderer::Resolve(PPtr<Renderer>(&renderer)), static_cast<BaseRenderer*>(&renderer));
    EXPECT_EQ(renderer.GetOwnerComponent(), static_cast<Zorvo::Component*>(&renderer));
    EXPECT_EQ(BaseRenderer::Resolve(PPtr<Renderer>(transform.GetInstanceID())), nullptr);
    EXPECT_EQ(BaseRenderer::Resolve(PPtr<Renderer>()), nullptr);
    EXPECT_EQ(std::string(GetPPtrTypeString<Renderer>()), std::string("PPtr<") + Renderer::GetClassStringStatic() + ">");
}
