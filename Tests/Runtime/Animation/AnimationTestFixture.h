#pragma once

// Transforms with Animation components and clips made in code: one-second
// linear curves of the local position, rotation and scale, or of a field.

#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"

class TimeManager;

class AnimationTest : public TransformTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The time manager's current time, which states read when they are enabled.
    void SetNow(double now);

    // A clip named name whose curve for the property goes linearly from `from` at 0 to `to` at length.
    AnimationClip& MakeClip(const std::string& name, const std::string& path, int classID, const std::string& property,
                            float from, float to, float length = 1.0f);
    // Adds the curve to the clip.
    static void AddCurve(AnimationClip& clip, const std::string& path, int classID, const std::string& property, float from,
                         float to, float length = 1.0f);
    // An Animation on the transform's game object holding the clips, states built.
    Animation& MakeAnimation(Transform& transform, std::initializer_list<AnimationClip*> clips);

    TimeManager* m_Time = nullptr;
};
