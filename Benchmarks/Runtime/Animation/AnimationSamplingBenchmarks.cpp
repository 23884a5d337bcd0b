// One frame of an Animation over 100, 1,000 and 10,000 animated transforms,
// each with a rotation, a position and a scale curve of 30 keys: advancing
// the state and writing the pose, against a plain loop that evaluates the
// same curves by binary search and Hermite interpolation into a flat array.
// Counters: "ratio" ours over the reference, per-frame times of each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
constexpr int kKeyCount = 30;
constexpr float kClipLength = 2.0f;
constexpr double kFrameTime = 1.0 / 60.0;

template<class T>
AnimationCurve<T> MakeCurve(int seed, T (*valueAt)(int seed, int key))
{
    std::vector<Keyframe<T>> keys;
    for (int k = 0; k < kKeyCount; ++k)
    {
        const float time = kClipLength * static_cast<float>(k) / static_cast<float>(kKeyCount - 1);
        keys.emplace_back(time, valueAt(seed, k), CurveValueZero<T>(), CurveValueZero<T>());
    }
    AnimationCurve<T> curve;
    curve.AssignKeys(keys.data(), keys.data() + keys.size());
    return curve;
}

Vector3f PositionAt(int seed, int key)
{
    return Vector3f(static_cast<float>(seed % 7) + 0.1f * static_cast<float>(key), static_cast<float>(key % 5), 1.0f);
}

Vector3f ScaleAt(int, int key)
{
    return Vector3f(1.0f + 0.01f * static_cast<float>(key), 1.0f, 1.0f);
}

Quaternionf RotationAt(int seed, int key)
{
    const float angle = 0.05f * static_cast<float>(key + seed % 3);
    return Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle));
}

// The reference: upper_bound on the key times, then the Hermite segment.
template<class T>
T EvaluateByBinarySearch(const AnimationCurve<T>& curve, float time)
{
    const auto& keys = curve.GetKeys();
    const int count = curve.GetKeyCount();
    if (time <= keys[0].time)
        return keys[0].value;
    if (time >= keys[count - 1].time)
        return keys[count - 1].value;
    const auto* upper = std::upper_bound(keys.begin(), keys.end(), time,
                                         [](float t, const Keyframe<T>& key) { return t < key.time; });
    const Keyframe<T>& rhs = *upper;
    const Keyframe<T>& lhs = *(upper - 1);
    const float dx = rhs.time - lhs.time;
    const float s = (time - lhs.time) / dx;
    return HermiteInterpolate(s, lhs.value, lhs.outSlope * dx, rhs.inSlope * dx, rhs.value);
}

// A started object system with a time manager, a root and count animated children.
class AnimatedScene
{
public:
    explicit AnimatedScene(int count)
    {
        ResetObjectSystemForTests();
        Zorvo::ResetGameObjectStateForTests();
        RegisterGameObjectClasses();
        RegisterClass_Transform();
        RegisterClass_TimeManager();
        RegisterClass_AnimationClip();
        RegisterClass_Animation();
        StartRegisteredClasses();
        m_Time = static_cast<TimeManager*>(CreateObjectFromClassID(TimeManager::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        m_Time->SetTime(0.0);

        m_Clip = static_cast<AnimationClip*>(CreateObjectFromClassID(AnimationClip::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Clip->Reset();
        m_Clip->SetName("wave");
        m_Clip->SetWrapMode(kWrapLoop);
        Zorvo::GameObject* root = CreateGameObjectWithComponents("root", {"Transform"});
        Transform* rootTransform = root->FindComponentExact<Transform>();
        for (int i = 0; i < count; ++i)
        {
            const std::string name = "bone" + std::to_string(i);
            Zorvo::GameObject* child = CreateGameObjectWithComponents(name, {"Transform"});
            child->FindComponentExact<Transform>()->SetParent(rootTransform);
            QuaternionCurve rotation;
            rotation.path = name;
            rotation.curve = MakeCurve<Quaternionf>(i, &RotationAt);
            m_Clip->GetRotationCurves().push_back(rotation);
            Vector3Curve position;
            position.path = name;
            position.curve = MakeCurve<Vector3f>(i, &PositionAt);
            m_Clip->GetPositionCurves().push_back(position);
            Vector3Curve scale;
            scale.path = name;
            scale.curve = MakeCurve<Vector3f>(i, &ScaleAt);
            m_Clip->GetScaleCurves().push_back(scale);
        }
        m_Clip->ClipWasModified();
        AddComponents(*root, {"Animation"});
        m_Animation = root->FindComponentExact<Animation>();
        m_Animation->SetClips({PPtr<AnimationClip>(m_Clip)});
        m_Animation->Play("wave", 0);
        m_Flat.resize(static_cast<size_t>(count) * 3);
    }

    ~AnimatedScene()
    {
        DeleteAllObjects();
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        Object::CallClassCleanupFunctions();
        Zorvo::ResetGameObjectStateForTests();
        ResetObjectSystemForTests();
    }

    void AdvanceAndSample()
    {
        m_Now += kFrameTime;
        m_Time->SetTime(m_Now);
        m_Animation->UpdateAnimation(m_Now);
    }

    void EvaluateFlat()
    {
        const float t = static_cast<float>(m_Now - kClipLength * std::floor(m_Now / kClipLength));
        auto& rotations = m_Clip->GetRotationCurves();
        auto& positions = m_Clip->GetPositionCurves();
        auto& scales = m_Clip->GetScaleCurves();
        for (size_t i = 0; i < rotations.size(); ++i)
        {
            const Quaternionf q = EvaluateByBinarySearch(rotations[i].curve, t);
            m_Flat[i * 3] = Vector3f(q.x, q.y, q.z);
            m_Flat[i * 3 + 1] = EvaluateByBinarySearch(positions[i].curve, t);
            m_Flat[i * 3 + 2] = EvaluateByBinarySearch(scales[i].curve, t);
        }
        benchmark::DoNotOptimize(m_Flat.data());
    }

private:
    TimeManager* m_Time = nullptr;
    AnimationClip* m_Clip = nullptr;
    Animation* m_Animation = nullptr;
    std::vector<Vector3f> m_Flat;
    double m_Now = 0.0;
};

void SampleFrameVsFlatLoop(benchmark::State& state)
{
    AnimatedScene scene(static_cast<int>(state.range(0)));
    // The first frames bind the curves and grow the caches.
    for (int i = 0; i < 3; ++i)
        scene.AdvanceAndSample();
    TimeAgainstReference(state, [&] { scene.AdvanceAndSample(); }, [&] { scene.EvaluateFlat(); });
    state.counters["transforms"] = static_cast<double>(state.range(0));
}
BENCHMARK(SampleFrameVsFlatLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace
