// libFuzzer target: any bytes as a stored animation clip, read with the
// clip's own transfer (plain or compressed rotations, as the stored flag
// says), then every curve is evaluated around and outside its keys, searched,
// cropped and the clip written back compressed. A clip that fails its checks
// after reading is empty; none of this may read outside what was stored.
//
// With ZORVO_ANIMATION_FUZZ_SEEDS=DIR the target writes its seed corpus there
// (the generated clips stored plain and compressed, and one with every curve
// kind and an event) and exits.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/AnimationObjectBuilders.h"

namespace
{
AnimationClip* NewClip()
{
    auto* clip = static_cast<AnimationClip*>(
        CreateObjectFromClassID(AnimationClip::kClassID, 0, kMemAnimation, CreateLocked));
    clip->Reset();
    return clip;
}

void WriteSeeds(const std::string& folder)
{
    std::string error;
    for (const char* generator : {"turningCube", "wavingStrip"})
        for (bool compressed : {false, true})
        {
            AnimationClip* clip = NewClip();
            BuildAnimationClipFromGenerator(generator, "Upper", *clip, error);
            clip->SetCompressed(compressed);
            WriteSeedFile(folder + "/" + generator + (compressed ? "-compressed" : "-plain"), *clip);
            Object::Delete(clip);
        }
    AnimationClip* clip = NewClip();
    BuildAnimationClipFromGenerator("turningCube", "", *clip, error);
    const Keyframe<float> keys[] = {{0, 0, 1, 1}, {0.5f, 1, kInfinity, 0}, {1, 0, 0, 0}};
    AnimationCurve<float> steps;
    steps.AssignKeys(keys, keys + 3);
    steps.SetPostInfinity(4);
    clip->SetCurve("Arm", 4, PPtr<MonoScript>(), "m_LocalPosition.y", &steps);
    clip->SetCurve("Arm", 4, PPtr<MonoScript>(), "m_LocalScale.x", &steps);
    clip->SetCurve("", 108, PPtr<MonoScript>(), "m_Intensity", &steps);
    AnimationEvent event;
    event.time = 0.5f;
    event.functionName = "Step";
    event.data = "text";
    clip->AddEvent(event);
    clip->SetCompressed(true);
    WriteSeedFile(folder + "/every-kind", *clip);
    Object::Delete(clip);
}

// Times at, between and outside the keys, and far away.
template<class Curve>
void Exercise(Curve& curve)
{
    const auto [start, end] = curve.GetRange();
    const float times[] = {start, end, 0.5f * (start + end), start - 1.0f, end + 1.0f, -1e6f, 1e6f, 0.0f};
    for (float t : times)
    {
        curve.EvaluateClamped(t);
        curve.FindSegmentIndex(t);
        if constexpr (requires { curve.Evaluate(t); })
        {
            curve.Evaluate(t);
            curve.EvaluateUncached(t);
        }
    }
    CurveSegmentHint hint;
    for (float t : times)
        curve.FindSegmentIndexHinted(hint, t);
    curve.FindFirstKeyAtOrAfterFrame(3, 30.0f);
    curve.FindLastKeyAtOrBeforeFrame(3, 30.0f);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterClass_AnimationClip();
    StartRegisteredClasses();
    if (const char* seeds = getenv("ZORVO_ANIMATION_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimationClip* clip = NewClip();
    ReadStoredObject(data, size, *clip);
    clip->AfterLoad(0);
    clip->GetRange();
    for (auto& record : clip->GetRotationCurves())
        Exercise(record.curve);
    for (auto& record : clip->GetPositionCurves())
        Exercise(record.curve);
    for (auto& record : clip->GetScaleCurves())
        Exercise(record.curve);
    for (auto& record : clip->GetFloatCurves())
        Exercise(record.curve);
    clip->EnsureQuaternionContinuity();
    clip->SetCompressed(true);
    WriteStoredObject(*clip);
    clip->CropToFrameRange(1, 20, true);
    clip->GetRange();
    Object::Delete(clip);
    return 0;
}
