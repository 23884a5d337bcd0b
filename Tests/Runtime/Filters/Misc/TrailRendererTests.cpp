#include "Runtime/Filters/Misc/TrailRenderer.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Support/MemberValueWalk.h"
#include "Runtime/Input/TimeManagerDelayedCallSource.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
class TrailRendererTest : public ::testing::Test
{
protected:
    TrailRendererTest() : m_Transform(m_Scene.scene.AddObject("Trail")), m_Trail(AddRenderer<TrailRenderer>(m_Transform))
    {
        m_Trail.SetTime(1.0f);
        m_Trail.SetMinVertexDistance(0.5f);
    }
    // One frame: the clock at the time, the object moved to x, the queue drained.
    void Frame(double time, float x)
    {
        GetTimeManager().SetTime(time);
        m_Transform.SetLocalPosition(Vector3f(x, 0, 0));
        Renderer::UpdateQueuedRenderers();
    }
    std::vector<float> RecordedX() const
    {
        std::vector<float> xs;
        for (const Vector3f& point : m_Trail.GetPoints())
            xs.push_back(point.x);
        return xs;
    }

    ScopedRecordingDevice m_Device;
    RendererFamilyScene m_Scene;
    Transform& m_Transform;
    TrailRenderer& m_Trail;
};

TEST_F(TrailRendererTest, ANewTrailFadesFromOpaqueWhiteToTransparentOverFiveSeconds)
{
    TrailRenderer& fresh = AddRenderer<TrailRenderer>(m_Scene.scene.AddObject("Fresh"));
    EXPECT_FLOAT_EQ(fresh.GetTime(), 5.0f);
    EXPECT_FLOAT_EQ(fresh.GetMinVertexDistance(), 0.1f);
    EXPECT_EQ(fresh.GetColors().keys[3], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(fresh.GetColors().keys[4], ColorRGBA32(255, 255, 255, 0));
    EXPECT_FALSE(fresh.GetAutodestruct());
}

// Points closer than the minimum distance to the newest one are not recorded; the newest comes first.
TEST_F(TrailRendererTest, RecordsAPointOnlyWhenTheObjectMovedFarEnough)
{
    Frame(0.0, 0.0f);
    Frame(0.1, 0.3f);
    Frame(0.2, 0.6f);
    Frame(0.3, 0.6f);
    Frame(0.4, 2.0f);
    EXPECT_EQ(RecordedX(), (std::vector<float>{2.0f, 0.6f, 0.0f}));
    EXPECT_EQ(m_Trail.GetTimes(), (std::deque<float>{0.4f, 0.2f, 0.0f}));
}

// A point lives for the trail's time; the trail is drawn from three points on.
TEST_F(TrailRendererTest, PointsOlderThanTheTimeExpireAndTheTrailLeavesTheScene)
{
    Frame(0.0, 0.0f);
    Frame(0.2, 1.0f);
    EXPECT_EQ(m_Trail.GetSceneHandle(), -1);
    Frame(0.4, 2.0f);
    Renderer::UpdateQueuedRenderers();
    EXPECT_NE(m_Trail.GetSceneHandle(), -1);
    // At 1.1 the point of 0.0 is over its second; at 1.25 the one of 0.2 too.
    Frame(1.1, 2.0f);
    EXPECT_EQ(RecordedX(), (std::vector<float>{2.0f, 1.0f}));
    EXPECT_EQ(m_Trail.GetSceneHandle(), -1);
    Frame(1.25, 2.0f);
    EXPECT_EQ(RecordedX(), (std::vector<float>{2.0f}));
}

// A longer time keeps points that have already been recorded.
TEST_F(TrailRendererTest, ChangingTheTimeAppliesToPointsAlreadyRecorded)
{
    Frame(0.0, 0.0f);
    Frame(0.5, 1.0f);
    m_Trail.SetTime(10.0f);
    Frame(3.0, 1.0f);
    EXPECT_EQ(m_Trail.GetPoints().size(), 2u);
}

// The drawn trail starts exactly at the object even between recorded points; the gradient runs head to tail.
TEST_F(TrailRendererTest, TheDrawnStripStartsAtTheObjectAndFadesToTheTail)
{
    m_Trail.SetStartWidth(2.0f);
    m_Trail.SetEndWidth(0.0f);
    Frame(0.0, 0.0f);
    Frame(0.1, 1.0f);
    Frame(0.2, 2.0f);
    Frame(0.3, 2.2f);
    m_Scene.MakeCurrent();
    VertexChannelBindings channels;
    m_Trail.Render(0, channels);
    const RecordingDynamicVBO::Chunk& chunk = m_Device.device.dynamicVBO.chunks.back();
    std::vector<StripVertex> strip(chunk.vertices.size() / sizeof(StripVertex));
    std::memcpy(strip.data(), chunk.vertices.data(), chunk.vertices.size());
    ASSERT_EQ(strip.size(), 6u);
    EXPECT_EQ(chunk.primitiveCount, 4);
    const Matrix4x4f& toCamera = m_Scene.scene.GetCamera().GetWorldToCameraMatrix();
    const Vector3f head = toCamera.MultiplyPoint3(Vector3f(2.2f, 0, 0));
    EXPECT_NEAR((strip[0].position.x + strip[1].position.x) * 0.5f, head.x, 1e-5f);
    EXPECT_NEAR(strip[0].position.z, head.z, 1e-5f);
    // The tail has no width and takes the last two keys at their end: alpha 0.
    EXPECT_NEAR(strip[4].position.x, strip[5].position.x, 1e-6f);
    EXPECT_EQ(strip[0].color, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(strip[4].color.a, 0);
    // The bounds become the drawn points, grown by the wider end.
    EXPECT_FLOAT_EQ(m_Trail.GetTrailBounds().GetMax().x, 4.2f);
    EXPECT_FLOAT_EQ(m_Trail.GetTrailBounds().GetMin().x, -2.0f);
}

// Until it is drawn the trail's bounds are the zero box at the origin grown by each recorded head.
TEST_F(TrailRendererTest, BeforeTheFirstDrawTheBoundsGrowFromTheOrigin)
{
    Frame(0.0, 5.0f);
    Frame(0.1, 6.0f);
    Frame(0.2, 7.0f);
    EXPECT_EQ(m_Trail.GetTrailBounds().GetMin(), Vector3f(0, 0, 0));
    EXPECT_EQ(m_Trail.GetTrailBounds().GetMax(), Vector3f(7, 0, 0));
}

// Autodestruction goes through the delayed calls of the level.
// A trail's numbers, stored or set by a script, refused by the same row: not a number, an infinity, and a
// negative time or vertex distance.
TEST_F(TrailRendererTest, ATrailRefusesWhatItCannotMeanEitherWay)
{
    LogRecorder log;
    using T = TrailRenderer;
    WalkMembers<T>(log, SettingWalk<T>("TrailRenderer", [this]() -> T& { return AddRenderer<T>(m_Scene.scene.AddObject("Trail2")); }),
                   {{"m_Time", "time", [](T& t, float v) { t.SetTime(v); }, [](const T& t) { return t.GetTime(); }, -5.0f},
                    {"m_StartWidth", "startWidth", [](T& t, float v) { t.SetStartWidth(v); },
                     [](const T& t) { return t.GetStartWidth(); }, 1e30f},
                    {"m_EndWidth", "endWidth", [](T& t, float v) { t.SetEndWidth(v); },
                     [](const T& t) { return t.GetEndWidth(); }},
                    {"m_MinVertexDistance", "minVertexDistance", [](T& t, float v) { t.SetMinVertexDistance(v); },
                     [](const T& t) { return t.GetMinVertexDistance(); }, -1.0f}});
}

class TrailAutodestructTest : public TrailRendererTest
{
protected:
    TrailAutodestructTest()
        : m_Calls(*static_cast<DelayedCallManager*>(
              CreateObjectFromClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, CreateLocked))),
          m_ObjectID(m_Transform.GetGameObject().GetInstanceID())
    {
        SetDelayedCallTimeSource(&GetTimeManagerDelayedCallSource());
        SetManagerInContext(ManagerContext::kDelayedCallManager, &m_Calls);
        m_Trail.SetAutodestruct(true);
    }
    ~TrailAutodestructTest() override
    {
        SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
        DestroyObjectImmediate(&m_Calls, false);
    }
    struct Step
    {
        double time;
        float x;
    };
    // For each frame, then the delayed calls of the update pass: whether the object still exists.
    std::vector<bool> Survivals(const std::vector<Step>& steps)
    {
        std::vector<bool> alive;
        for (const Step& step : steps)
        {
            Frame(step.time, step.x);
            m_Calls.Update(kRunDynamicFrameRate);
            alive.push_back(Object::IDToPointer(m_ObjectID) != nullptr);
        }
        return alive;
    }

    DelayedCallManager& m_Calls;
    const int m_ObjectID;
};

// At 1.1 only the points of 0.2 and 0.4 are left with the head: two points.
TEST_F(TrailAutodestructTest, TheObjectGoesOnceItsTrailWasDrawnAndHasShrunkBack)
{
    EXPECT_EQ(Survivals({{0.0, 0.0f}, {0.2, 1.0f}, {0.4, 2.0f}, {0.6, 2.0f}, {1.1, 2.0f}}),
              (std::vector<bool>{true, true, true, true, false}));
}

// Shrinking before it was ever drawn keeps the object; so does shrinking after autodestruct was set again.
TEST_F(TrailAutodestructTest, ATrailNeverDrawnOrReArmedKeepsItsObject)
{
    EXPECT_EQ(Survivals({{0.0, 0.0f}, {0.2, 1.0f}, {2.0, 1.0f}, {2.2, 2.0f}, {2.4, 3.0f}}),
              std::vector<bool>(5, true));
    m_Trail.SetAutodestruct(true);
    EXPECT_EQ(Survivals({{5.0, 3.0f}}), std::vector<bool>{true});
}
} // namespace
