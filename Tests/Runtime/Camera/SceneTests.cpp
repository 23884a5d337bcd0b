#include "Runtime/Camera/Scene.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Runtime/Camera/Culler.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// A renderer with fixed world bounds that counts its visibility calls.
class BoxRenderer : public BaseRenderer
{
public:
    BoxRenderer(const Vector3f& center, int layer = 0) : BaseRenderer(kRendererIntermediate), m_Layer(layer)
    {
        m_TransformInfo.worldAABB = AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }

    // Leaves the scene with the test's scope, before the fixture's clean-up.
    ~BoxRenderer() override
    {
        Zorvo::Scene* scene = Zorvo::GetScenePtr();
        for (int index = 0; scene != nullptr && index < scene->GetNodeCount(); ++index)
            if (scene->GetNode(index).renderer == this)
            {
                scene->RemoveRenderer(index);
                break;
            }
    }

    void MoveTo(const Vector3f& center)
    {
        m_Center = center;
        m_BoundsDirty = true;
    }

    void Render(int, const VertexChannelBindings&) override {}
    void RefreshWorldTransform() override { m_TransformInfo.worldAABB = AABB(m_Center, Vector3f(0.5f, 0.5f, 0.5f)); }
    void BecameVisible() override
    {
        BaseRenderer::BecameVisible();
        ++becameVisible;
    }
    void BecameInvisible() override
    {
        BaseRenderer::BecameInvisible();
        ++becameInvisible;
    }
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Zorvo::Material> GetMaterial(int) const override { return PPtr<Zorvo::Material>(); }

    int becameVisible = 0;
    int becameInvisible = 0;

private:
    Vector3f m_Center;
    int m_Layer;
};

// Planes of the box -10..10 on every axis (the far one facing +z), everything
// in the mask, far distances 10 on every layer.
CullingParameters BoxParameters()
{
    CullingParameters parameters;
    const Vector3f normals[6] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0),
                                 Vector3f(0, -1, 0), Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
    for (int i = 0; i < 6; ++i)
    {
        parameters.planes[i].a = normals[i].x;
        parameters.planes[i].b = normals[i].y;
        parameters.planes[i].c = normals[i].z;
        parameters.planes[i].d = 10.0f;
    }
    parameters.planeCount = 6;
    parameters.cullingMask = ~0u;
    for (float& distance : parameters.layerCullDistances)
        distance = 10.0f;
    return parameters;
}

struct Collected
{
    std::vector<BaseRenderer*> renderers;
};

bool Collect(void* userData, const SceneNode& node, const AABB&)
{
    static_cast<Collected*>(userData)->renderers.push_back(node.renderer);
    return true;
}

class SceneTest : public ObjectSystemFixture
{
protected:
    void SetUp() override
    {
        ResetAll();
        Zorvo::RegisterClass_Scene();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        m_Scene = static_cast<Zorvo::Scene*>(
            CreateObjectFromClassID(Zorvo::Scene::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kScene, m_Scene);
    }

    void TearDown() override
    {
        while (m_Scene->GetNodeCount() > 0)
            m_Scene->RemoveRenderer(0);
        DestroySingleObject(m_Scene);
        ObjectSystemFixture::TearDown();
    }

    std::vector<BaseRenderer*> Cull(CullingParameters parameters)
    {
        Collected collected;
        m_Scene->CullScene(parameters, &Collect, &collected, nullptr);
        return collected.renderers;
    }

    Zorvo::Scene* m_Scene = nullptr;
};
} // namespace

TEST_F(SceneTest, TheSceneIsTheLevelManagerOfItsSlot)
{
    EXPECT_EQ(Zorvo::Scene::kClassID, 29);
    EXPECT_EQ(ManagerContext::kScene, 18);
    EXPECT_EQ(Zorvo::GetScenePtr(), m_Scene);
}

TEST_F(SceneTest, RemovingANodeMovesTheLastIntoItsPlace)
{
    BoxRenderer a(Vector3f(0, 0, 0)), b(Vector3f(1, 0, 0)), c(Vector3f(2, 0, 0));
    EXPECT_EQ(m_Scene->AddRenderer(a), 0);
    EXPECT_EQ(m_Scene->AddRenderer(b), 1);
    EXPECT_EQ(m_Scene->AddRenderer(c), 2);
    EXPECT_EQ(m_Scene->RemoveRenderer(0), &a);
    ASSERT_EQ(m_Scene->GetNodeCount(), 2);
    EXPECT_EQ(m_Scene->GetNode(0).renderer, &c);
    EXPECT_EQ(m_Scene->GetNode(1).renderer, &b);
    EXPECT_EQ(m_Scene->GetNodeBounds(0).GetCenter(), Vector3f(2, 0, 0));
}

TEST_F(SceneTest, AnInvalidHandleIsReported)
{
    LogRecorder logs;
    EXPECT_EQ(m_Scene->RemoveRenderer(3), nullptr);
    EXPECT_EQ(logs.WithMessage("Invalid SceneHandle").size(), 1u);
}

TEST_F(SceneTest, ALockedSceneRefusesAdditionsAndDefersRemovals)
{
    BoxRenderer a(Vector3f(0, 0, 0)), b(Vector3f(1, 0, 0));
    m_Scene->AddRenderer(a);
    m_Scene->AddRenderer(b);
    m_Scene->Lock();
    BoxRenderer late(Vector3f(0, 0, 0));
    EXPECT_EQ(m_Scene->AddRenderer(late), -1);
    EXPECT_EQ(m_Scene->RemoveRenderer(0), &a);
    EXPECT_EQ(m_Scene->GetNodeCount(), 2);
    EXPECT_TRUE(m_Scene->GetNode(0).removed);
    m_Scene->Unlock();
    // A removed node is never culled in.
    EXPECT_EQ(Cull(BoxParameters()), std::vector<BaseRenderer*>{&b});
    m_Scene->ApplyPendingRemovals();
    ASSERT_EQ(m_Scene->GetNodeCount(), 1);
    EXPECT_EQ(m_Scene->GetNode(0).renderer, &b);
}

TEST_F(SceneTest, CullingKeepsWhatIsInsideThePlanesOnAVisibleLayer)
{
    BoxRenderer inside(Vector3f(0, 0, 0)), outside(Vector3f(30, 0, 0)), hiddenLayer(Vector3f(0, 0, 0), 4);
    m_Scene->AddRenderer(inside);
    m_Scene->AddRenderer(outside);
    m_Scene->AddRenderer(hiddenLayer);
    CullingParameters parameters = BoxParameters();
    parameters.cullingMask = ~(1u << 4);
    EXPECT_EQ(Cull(parameters), std::vector<BaseRenderer*>{&inside});
}

TEST_F(SceneTest, DirtyNodesTakeTheirRenderersNewBoundsBeforeCulling)
{
    BoxRenderer box(Vector3f(0, 0, 0));
    const int handle = m_Scene->AddRenderer(box);
    box.MoveTo(Vector3f(30, 0, 0));
    m_Scene->SetNodeDirty(handle);
    EXPECT_TRUE(Cull(BoxParameters()).empty());
    EXPECT_EQ(m_Scene->GetNodeBounds(handle).GetCenter(), Vector3f(30, 0, 0));
    EXPECT_FALSE(m_Scene->GetNode(handle).dirty);
}

TEST_F(SceneTest, LayerDistancesCullByTheFarPlaneOrBySphere)
{
    BoxRenderer box(Vector3f(0, 0, -8));
    CullingParameters parameters = BoxParameters();
    SceneNode node;
    node.renderer = &box;
    const AABB bounds = box.GetWorldAABB();

    parameters.layerCullDistances[0] = 5.0f;
    EXPECT_TRUE(IsLayerDistanceCulled(0, bounds, parameters));
    parameters.layerCullDistances[0] = 9.0f;
    EXPECT_FALSE(IsLayerDistanceCulled(0, bounds, parameters));
    EXPECT_TRUE(IsSceneNodeVisible(node, bounds, parameters));

    parameters.layerCull = kLayerCullSpherical;
    parameters.position = Vector3f(0, 0, 0);
    parameters.layerCullDistances[0] = 7.0f;
    EXPECT_TRUE(IsLayerDistanceCulled(0, bounds, parameters));
    parameters.layerCullDistances[0] = 0.0f;
    EXPECT_FALSE(IsLayerDistanceCulled(0, bounds, parameters));
}

TEST_F(SceneTest, VisibilityMessagesComeOnceOnEnteringAndOnceOnLeaving)
{
    BoxRenderer box(Vector3f(0, 0, 0));
    m_Scene->AddRenderer(box);
    Cull(BoxParameters());
    Cull(BoxParameters());
    EXPECT_EQ(box.becameVisible, 1);
    EXPECT_TRUE(box.IsVisibleInScene());
    m_Scene->EndFrameVisibility();
    Cull(BoxParameters());
    m_Scene->EndFrameVisibility();
    EXPECT_EQ(box.becameVisible, 1);
    EXPECT_EQ(box.becameInvisible, 0);
    // A frame without being culled in.
    m_Scene->EndFrameVisibility();
    EXPECT_EQ(box.becameInvisible, 1);
    EXPECT_FALSE(box.IsVisibleInScene());
    Cull(BoxParameters());
    EXPECT_EQ(box.becameVisible, 2);
}

namespace
{
// Leaves the scene from its own "became invisible" call, as a pooling script does.
class SelfRemovingBox : public BoxRenderer
{
public:
    using BoxRenderer::BoxRenderer;
    void BecameInvisible() override
    {
        BoxRenderer::BecameInvisible();
        Zorvo::Scene& scene = Zorvo::GetScene();
        for (int index = 0; index < scene.GetNodeCount(); ++index)
            if (scene.GetNode(index).renderer == this)
            {
                scene.RemoveRenderer(index);
                break;
            }
    }
};
} // namespace

// The first box leaves the scene while the frame's messages are sent: the
// others still hear theirs in the same frame, the last one included.
TEST_F(SceneTest, ARendererLeavingFromItsInvisibleMessageKeepsTheOthersMessagesInTheFrame)
{
    SelfRemovingBox first(Vector3f(0, 0, 0));
    BoxRenderer second(Vector3f(1, 0, 0));
    SelfRemovingBox last(Vector3f(2, 0, 0));
    m_Scene->AddRenderer(first);
    m_Scene->AddRenderer(second);
    m_Scene->AddRenderer(last);
    Cull(BoxParameters());
    m_Scene->EndFrameVisibility();
    m_Scene->EndFrameVisibility();
    EXPECT_EQ(first.becameInvisible, 1);
    EXPECT_EQ(second.becameInvisible, 1);
    EXPECT_EQ(last.becameInvisible, 1);
    EXPECT_EQ(m_Scene->GetNodeCount(), 1);
    m_Scene->EndFrameVisibility();
    EXPECT_EQ(second.becameInvisible, 1);
}

namespace
{
// Writes its number into a shared log on each visibility message.
class LoggingBox : public BoxRenderer
{
public:
    LoggingBox(const Vector3f& center, int number, std::vector<int>& log)
        : BoxRenderer(center), m_Number(number), m_Log(log)
    {
    }
    void BecameVisible() override
    {
        BoxRenderer::BecameVisible();
        m_Log.push_back(m_Number);
    }
    void BecameInvisible() override
    {
        BoxRenderer::BecameInvisible();
        m_Log.push_back(m_Number);
    }

private:
    int m_Number;
    std::vector<int>& m_Log;
};
} // namespace

// Visible nodes side by side, alone, at the very start and at the very end,
// among many that are not: each hears its messages once, in handle order.
TEST_F(SceneTest, VisibilityMessagesReachEveryVisibleNodeInHandleOrder)
{
    const std::vector<int> inside = {0, 7, 8, 9, 15, 16, 23, 24, 30};
    std::vector<int> log;
    std::vector<std::unique_ptr<LoggingBox>> boxes;
    for (int number = 0; number <= 30; ++number)
    {
        const bool in = std::find(inside.begin(), inside.end(), number) != inside.end();
        boxes.push_back(std::make_unique<LoggingBox>(Vector3f(in ? 0.0f : 30.0f, 0, 0), number, log));
        m_Scene->AddRenderer(*boxes.back());
    }
    Cull(BoxParameters());
    EXPECT_EQ(log, inside) << "became visible";
    log.clear();
    Cull(BoxParameters());
    m_Scene->EndFrameVisibility();
    m_Scene->EndFrameVisibility();
    EXPECT_EQ(log, inside) << "became invisible";
    log.clear();
    m_Scene->EndFrameVisibility();
    EXPECT_TRUE(log.empty());
}

// A visible node moved into a removed one's place counts as newly visible.
TEST_F(SceneTest, ANodeMovedIntoARemovedPlaceHearsBecameVisibleAgain)
{
    BoxRenderer a(Vector3f(0, 0, 0)), b(Vector3f(1, 0, 0)), c(Vector3f(2, 0, 0));
    m_Scene->AddRenderer(a);
    m_Scene->AddRenderer(b);
    m_Scene->AddRenderer(c);
    Cull(BoxParameters());
    ASSERT_EQ(c.becameVisible, 1);
    m_Scene->RemoveRenderer(0);
    Cull(BoxParameters());
    EXPECT_EQ(c.becameVisible, 2);
    EXPECT_EQ(b.becameVisible, 1);
}
