// The script-to-engine call path against plain runtime calls of the same
// shape, timed in the same iterations: an internal call in a script loop, a
// message to a script component, one coroutine step. The "ratio" counter is
// the engine path's time over the plain call's.

#include <benchmark/benchmark.h>

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Support/ScriptComponents.h"
#include "Tests/Support/ScriptingRuntimeStart.h"

namespace
{
constexpr int kCallsPerLoop = 1000;
// Messages and steps per timed sample, so that reading the clock is a small part of it.
constexpr int kCallsPerSample = 100;

template <typename Call>
void Repeat(Call call)
{
    for (int i = 0; i < kCallsPerSample; ++i)
        call();
}

void PlainGetPosition(Transform* transform, Vector3f* value)
{
    *value = transform->GetPosition();
}

// The benchmark moves frames only; the continuations of null yields are due at once.
struct FrameClock : DelayedCallTimeSource
{
    double GetActiveTime() const override { return 0.0; }
    int GetFrameCount() const override { return frame; }
    int frame = 0;
};

// The runtime, one game object with the target script on it and the
// delayed-call manager, made once for the process.
class ScriptScene
{
public:
    static ScriptScene& Get()
    {
        static ScriptScene scene;
        return scene;
    }

    // Why the scene could not be made; empty when it was.
    const char* failure = "";
    Transform* transform = nullptr;
    MonoObject* transformObject = nullptr;
    MonoBehaviour* behaviour = nullptr;
    MonoMethod* update = nullptr;
    Coroutine* coroutine = nullptr;
    FrameClock clock;
    DelayedCallManager* delayedCalls = nullptr;

    MonoObject* Invoke(MonoMethod* method, MonoObject* target, void** arguments) const
    {
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(method, target, arguments, &exception);
        return exception == nullptr ? result : nullptr;
    }

    int IntField(const char* name) const
    {
        int value = 0;
        mono_field_get_value(behaviour->GetInstance(),
                             mono_class_get_field_from_name(mono_object_get_class(behaviour->GetInstance()), name), &value);
        return value;
    }

private:
    ScriptScene()
    {
        ScriptingTest::RegisterScriptComponentClasses();
        if (!ScriptingTest::StartScriptingRuntime())
        {
            failure = "the scripting runtime did not start";
            return;
        }
        ScriptingTest::InitializeScriptComponentMessages();
        mono_add_internal_call("ZorvoTests.CallPathLoops::PlainGetPosition", reinterpret_cast<const void*>(&PlainGetPosition));

        SetDelayedCallTimeSource(&clock);
        delayedCalls = static_cast<DelayedCallManager*>(
            CreateObjectFromClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kDelayedCallManager, delayedCalls);

        Zorvo::GameObject* gameObject = CreateGameObjectWithHideFlags("Target", true, HideNone, {"Transform"});
        transform = gameObject->FindComponentExact<Transform>();
        MonoScript* script = ScriptingTest::ScriptFor("CallPathTarget");
        if (transform == nullptr || script == nullptr)
        {
            failure = "the target game object could not be made";
            return;
        }
        transform->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
        transformObject = ObjectToScriptingObject(transform);
        behaviour = &ScriptingTest::AddScript(*gameObject, script);
        update = mono_class_get_method_from_name(mono_object_get_class(behaviour->GetInstance()), "Update", 0);
        coroutine = behaviour->StartCoroutineByName("Steps", nullptr);
        if (transformObject == nullptr || update == nullptr || coroutine == nullptr)
            failure = "the target script could not be made";
    }
};

// Skips the benchmark when the scene is missing; else the scene.
ScriptScene* SceneFor(benchmark::State& state)
{
    ScriptScene& scene = ScriptScene::Get();
    if (*scene.failure != '\0')
    {
        state.SkipWithError(scene.failure);
        return nullptr;
    }
    return &scene;
}

void BM_InternalCallInScriptLoop(benchmark::State& state)
{
    ScriptScene* scene = SceneFor(state);
    if (scene == nullptr)
        return;
    MonoMethod* engineLoop = ScriptingTest::TestMethod("CallPathLoops", "SumEnginePositions");
    MonoMethod* plainLoop = ScriptingTest::TestMethod("CallPathLoops", "SumPlainPositions");
    int count = kCallsPerLoop;
    void* engineArguments[] = {scene->transformObject, &count};
    void* plainArguments[] = {&scene->transform, &count};
    float engineSum = 0.0f, plainSum = 0.0f;
    const auto sum = [&](MonoMethod* loop, void** arguments, float& total) {
        if (MonoObject* result = scene->Invoke(loop, nullptr, arguments))
            total += *static_cast<float*>(mono_object_unbox(result));
    };
    TimeAgainstReference(
        state, [&] { sum(engineLoop, engineArguments, engineSum); }, [&] { sum(plainLoop, plainArguments, plainSum); });
    // Both loops read x = 1 once a call.
    const float expected = static_cast<float>(state.iterations()) * kCallsPerLoop;
    if (engineSum != expected || plainSum != expected)
        state.SkipWithError("a loop did not read the transform's position");
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}
BENCHMARK(BM_InternalCallInScriptLoop);

// The engine's message to the script: its per-frame Update call, or the
// method found by name as a message sent from script finds it, against
// Mono invoking the method it holds, or finds by name on the object's class
// for each call.
void BM_MessageToScript(benchmark::State& state)
{
    ScriptScene* scene = SceneFor(state);
    if (scene == nullptr)
        return;
    MonoBehaviour& behaviour = *scene->behaviour;
    MonoObject* instance = behaviour.GetInstance();
    const bool byName = state.range(0) != 0;
    const int before = scene->IntField("updates");
    TimeAgainstReference(
        state,
        [&] {
            Repeat([&] {
                if (byName)
                    behaviour.CallMethodByName("Update");
                else
                    behaviour.Update();
            });
        },
        [&] {
            Repeat([&] {
                MonoMethod* update = byName ? mono_class_get_method_from_name(mono_object_get_class(instance), "Update", 0)
                                            : scene->update;
                scene->Invoke(update, instance, nullptr);
            });
        });
    if (scene->IntField("updates") - before != 2 * kCallsPerSample * state.iterations())
        state.SkipWithError("a call did not reach the script's Update");
    state.SetItemsProcessed(state.iterations() * kCallsPerSample);
    state.SetLabel(byName ? "by name" : "Update");
}
BENCHMARK(BM_MessageToScript)->Arg(0)->Arg(1);

// One frame's continuation of a coroutine at `yield return null`, against
// MoveNext and Current of another enumerator of the same method.
void BM_CoroutineStep(benchmark::State& state)
{
    ScriptScene* scene = SceneFor(state);
    if (scene == nullptr)
        return;
    MonoObject* enumerator = scene->Invoke(scene->coroutine->startMethod, scene->behaviour->GetInstance(), nullptr);
    if (enumerator == nullptr)
    {
        state.SkipWithError("the coroutine method did not return an enumerator");
        return;
    }
    const uint32_t handle = mono_gchandle_new(enumerator, false);
    const int before = scene->IntField("steps");
    TimeAgainstReference(
        state,
        [&] {
            Repeat([&] {
                ++scene->clock.frame;
                scene->delayedCalls->Update(kRunDynamicFrameRate);
            });
        },
        [&] {
            Repeat([&] {
                scene->Invoke(scene->coroutine->moveNext, enumerator, nullptr);
                benchmark::DoNotOptimize(scene->Invoke(scene->coroutine->current, enumerator, nullptr));
            });
        });
    mono_gchandle_free(handle);
    if (scene->IntField("steps") - before != 2 * kCallsPerSample * state.iterations())
        state.SkipWithError("a step did not run the coroutine");
    state.SetItemsProcessed(state.iterations() * kCallsPerSample);
}
BENCHMARK(BM_CoroutineStep);
}
