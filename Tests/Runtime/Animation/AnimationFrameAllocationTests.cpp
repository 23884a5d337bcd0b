// Once its bindings are made, a frame of an animated hierarchy allocates
// nothing from the heap: advancing the states, blending two of them on two
// layers, a weight fade and the transform notifications.

#include <string>

#include <gtest/gtest.h>

#include "Runtime/Allocator/MemoryManager.h"
#include "Tests/Runtime/Animation/AnimationTestFixture.h"

namespace
{
constexpr int kTransformClassID = 4;
constexpr int kBoneCount = 64;

class AnimationFrameAllocationTest : public AnimationTest
{
};

TEST_F(AnimationFrameAllocationTest, AWarmAnimatedFrameMakesNoHeapAllocation)
{
    Transform& root = MakeTransform("root");
    AnimationClip& walk = MakeClip("walk", "bone0", kTransformClassID, "m_LocalPosition.x", 0.0f, 1.0f);
    AnimationClip& wave = MakeClip("wave", "bone0", kTransformClassID, "m_LocalRotation.y", 0.0f, 0.5f);
    for (int i = 0; i < kBoneCount; ++i)
    {
        const std::string path = "bone" + std::to_string(i);
        MakeTransform(path, &root);
        AddCurve(walk, path, kTransformClassID, "m_LocalPosition.y", 0.0f, 2.0f);
        AddCurve(walk, path, kTransformClassID, "m_LocalScale.z", 1.0f, 2.0f);
        AddCurve(wave, path, kTransformClassID, "m_LocalRotation.w", 1.0f, 0.8f);
    }
    walk.SetWrapMode(kWrapLoop);
    wave.SetWrapMode(kWrapPingPong);
    Animation& animation = MakeAnimation(root, {&walk, &wave});
    animation.GetState("wave")->SetLayer(1);
    animation.Play("walk", 0);
    animation.Blend("wave", 0.5f, 0.0f);

    double now = 0.0;
    auto frame = [&] {
        now += 0.125;
        SetNow(now);
        animation.UpdateAnimation(now);
    };
    for (int i = 0; i < 3; ++i)
        frame();
    animation.Blend("wave", 1.0f, 0.5f);
    MemoryManager& memory = GetMemoryManager();
    for (int i = 0; i < 6; ++i)
    {
        const uint64_t before = memory.GetHeapAllocationTotal();
        frame();
        EXPECT_EQ(memory.GetHeapAllocationTotal() - before, 0u) << "frame " << i;
    }
    EXPECT_FALSE(animation.GetBindings().empty());
    EXPECT_NE(root.GetChild(0).GetLocalPosition().y, 0.0f);
}
} // namespace
