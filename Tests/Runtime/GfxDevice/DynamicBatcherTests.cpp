#include "Runtime/GfxDevice/DynamicBatcher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// Every renderer writes what happened into one shared log.
struct EventLog
{
    std::vector<std::string> events;
};

class LoggingRenderer : public BatchRenderer
{
public:
    LoggingRenderer(EventLog& log, std::string name, bool batchable = true)
        : m_Log(log), m_Name(std::move(name)), m_Batchable(batchable)
    {
    }
    // The logging drawer never reads the geometry: any address marks a batchable renderer.
    const BatchGeometry* Geometry() const
    {
        return m_Batchable ? reinterpret_cast<const BatchGeometry*>(this) : nullptr;
    }
    void Render(int subsetIndex, const VertexChannelBindings&) override
    {
        const float x = GetGfxDevice().GetWorldMatrix()[12];
        m_Log.events.push_back("draw " + m_Name + "/" + std::to_string(subsetIndex) + " at " +
                               std::to_string(static_cast<int>(x)));
    }

private:
    EventLog& m_Log;
    std::string m_Name;
    bool m_Batchable;
};

class LoggingBatchDrawer : public BatchDrawer
{
public:
    explicit LoggingBatchDrawer(EventLog& log) : m_Log(log) {}
    void DrawBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& pass) override
    {
        std::string event = "batch of " + std::to_string(count) + ":";
        for (size_t i = 0; i < count; ++i)
            event += " " + std::to_string(static_cast<int>(instances[i].xform[12]));
        m_Log.events.push_back(event);
        lastPass = &pass;
    }
    const VertexChannelBindings* lastPass = nullptr;

private:
    EventLog& m_Log;
};

Matrix4x4f At(float x)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, 0.0f, 0.0f));
    return m;
}

VertexChannelBindings MakePass(bool feedsPositions)
{
    VertexChannelBindings pass;
    if (feedsPositions)
        pass.Bind(kShaderChannelVertex, kVertexCompVertex);
    pass.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    return pass;
}

class DynamicBatcherTest : public ::testing::Test
{
protected:
    ScopedRecordingDevice scoped;
    EventLog log;
    LoggingBatchDrawer drawer{log};
    DynamicBatcher batcher{drawer};
    VertexChannelBindings passA = MakePass(true);
    VertexChannelBindings passB = MakePass(true);
};
}

TEST_F(DynamicBatcherTest, ObjectsOfOnePassGoToTheDrawerTogether)
{
    LoggingRenderer a(log, "a"), b(log, "b"), c(log, "c");
    batcher.Add(a, a.Geometry(), 0, passA, At(1), 0);
    batcher.Add(b, b.Geometry(), 0, passA, At(2), 0);
    batcher.Add(c, c.Geometry(), 1, passA, At(3), 0);
    EXPECT_TRUE(log.events.empty());
    batcher.Flush();
    EXPECT_EQ((std::vector<std::string>{"batch of 3: 1 2 3"}), log.events);
    EXPECT_EQ(&passA, drawer.lastPass);
    EXPECT_EQ(0u, batcher.GetQueuedCount());
}

TEST_F(DynamicBatcherTest, ADifferentPassFlushesEvenASingleQueuedObject)
{
    LoggingRenderer a(log, "a"), b(log, "b");
    batcher.Add(a, a.Geometry(), 2, passA, At(5), 0);
    batcher.Add(b, b.Geometry(), 0, passB, At(6), 0);
    EXPECT_EQ((std::vector<std::string>{"draw a/2 at 5"}), log.events);
    EXPECT_EQ(1u, batcher.GetQueuedCount());
    batcher.Flush();
    EXPECT_EQ((std::vector<std::string>{"draw a/2 at 5", "draw b/0 at 6"}), log.events);
}

TEST_F(DynamicBatcherTest, UnbatchableObjectsAreDrawnAtOnce)
{
    LoggingRenderer fixed(log, "fixed", false), a(log, "a");
    VertexChannelBindings noPositions = MakePass(false);
    batcher.Add(fixed, fixed.Geometry(), 0, passA, At(7), 0);
    EXPECT_EQ((std::vector<std::string>{"draw fixed/0 at 7"}), log.events);
    batcher.Add(a, a.Geometry(), 0, noPositions, At(8), 0);
    EXPECT_EQ((std::vector<std::string>{"draw fixed/0 at 7", "draw a/0 at 8"}), log.events);
    EXPECT_EQ(0u, batcher.GetQueuedCount());
}

TEST_F(DynamicBatcherTest, TextureCoordinateGenerationSendsObjectsStraightToTheirRenderer)
{
    LoggingRenderer a(log, "a"), b(log, "b");
    for (int variant = 0; variant < 2; ++variant)
    {
        log.events.clear();
        scoped.device.positionTexGen = variant == 0;
        scoped.device.normalTexGen = variant == 1;
        batcher.Add(a, a.Geometry(), 0, passA, At(1), 0);
        batcher.Add(b, b.Geometry(), 0, passA, At(2), 4);
        EXPECT_EQ((std::vector<std::string>{"draw a/0 at 1", "draw b/0 at 2"}), log.events);
        EXPECT_EQ(4, scoped.device.normalizationMode);
        EXPECT_EQ(0u, batcher.GetQueuedCount());
    }
}

TEST_F(DynamicBatcherTest, FlushingAnEmptyQueueDrawsNothing)
{
    batcher.Flush();
    EXPECT_TRUE(log.events.empty());
}
