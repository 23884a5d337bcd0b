// Message delivery, behaviour updates and delayed-call passes at scene sizes.

#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Tests/Runtime/GameCode/DelayedCallTestSupport.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
using Zorvo::Component;
using Zorvo::GameObject;

constexpr int kMeshFilterID = 33;
constexpr int kBoxColliderID = 65;

class ListedComponent : public Component
{
public:
    explicit ListedComponent(MemoryLabel label) : Component(label) {}
    int GetClassID() const override { return classID; }
    int classID = kMeshFilterID;
};

class CountingBehaviour : public Behaviour
{
public:
    explicit CountingBehaviour(MemoryLabel label) : Behaviour(label), m_Node(this) {}
    int GetClassID() const override { return 114; }
    void Update() override { ++updates; }
    void RegisterWithManager() override { GetBehaviourManager().AddBehaviour(m_Node, 0); }
    void UnregisterFromManager() override { GetBehaviourManager().RemoveBehaviour(m_Node); }
    int updates = 0;

private:
    BehaviourListNode m_Node;
};

int s_Handled = 0;
void CountMessage(Component*, int, MessageData&)
{
    ++s_Handled;
}

void NoOpCall(Object*, void*) {}

// A started object core with message tables; torn down by the destructor.
class Engine
{
public:
    Engine()
    {
        ResetObjectSystemForTests();
        Zorvo::ResetGameObjectStateForTests();
        ResetManagerContextForTests();
        RegisterGameObjectClasses();
        RegisterClass_Behaviour();
        RegisterClass_DelayedCallManager();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        GameObject::InitializeMessageIdentifiers();
        Object::CallClassInitFunctions();
        GameObject::RegisterMessageHandler(kBoxColliderID, kOnTransformChanged, &CountMessage, kMessageParameterInt);
        GameObject::InitializeMessageHandlers();
    }
    ~Engine()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        Object::CallClassCleanupFunctions();
        Zorvo::ResetGameObjectStateForTests();
        ResetManagerContextForTests();
        ResetObjectSystemForTests();
    }

    template<class T>
    T* Make()
    {
        T* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, "Benchmarks/Runtime/GameCode", __LINE__));
        Object::AllocateAndAssignInstanceID(object);
        m_Objects.push_back(object);
        return object;
    }

    GameObject* MakeGameObject()
    {
        GameObject* gameObject = Make<GameObject>();
        gameObject->Reset();
        gameObject->Activate();
        return gameObject;
    }

private:
    std::vector<Object*> m_Objects;
};

// 1000 game objects with 10 components each; the argument says whether one
// component per object listens.
void BM_SendMessageToComponents(benchmark::State& state)
{
    Engine engine;
    std::vector<GameObject*> gameObjects;
    for (int i = 0; i < 1000; ++i)
    {
        GameObject* gameObject = engine.MakeGameObject();
        for (int c = 0; c < 10; ++c)
        {
            ListedComponent* component = engine.Make<ListedComponent>();
            if (c == 9 && state.range(0) != 0)
                component->classID = kBoxColliderID;
            gameObject->AddComponentInternal(component);
        }
        gameObjects.push_back(gameObject);
    }
    for (auto _ : state)
    {
        for (GameObject* gameObject : gameObjects)
            gameObject->SendMessageToComponents(kOnTransformChanged, MessageData::FromInt(1));
    }
    benchmark::DoNotOptimize(s_Handled);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SendMessageToComponents)->Arg(0)->Arg(1);

// 10k behaviours, 1% of them disabled and re-enabled every update.
void BM_BehaviourUpdateWithChurn(benchmark::State& state)
{
    Engine engine;
    GameObject* host = engine.MakeGameObject();
    std::vector<CountingBehaviour*> behaviours;
    for (int i = 0; i < 10000; ++i)
    {
        CountingBehaviour* behaviour = engine.Make<CountingBehaviour>();
        host->AddComponentInternal(behaviour);
        behaviours.push_back(behaviour);
    }
    size_t next = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 100; ++i)
        {
            CountingBehaviour* behaviour = behaviours[next];
            next = (next + 97) % behaviours.size();
            behaviour->SetEnabled(false);
            behaviour->SetEnabled(true);
        }
        GetBehaviourManager().Update();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BehaviourUpdateWithChurn);

// 10k pending calls spread over 10 s; each frame advances 1 s, so about 1k are due.
void BM_DelayedCallPass(benchmark::State& state)
{
    Engine engine;
    ManualClock clock;
    SetDelayedCallTimeSource(&clock);
    DelayedCallManager* manager = static_cast<DelayedCallManager*>(
        CreateObjectFromClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kDelayedCallManager, manager);
    GameObject* target = engine.MakeGameObject();
    for (int i = 0; i < 10000; ++i)
        manager->CallDelayed(&NoOpCall, PPtr<Object>(target), 0.5f + static_cast<float>(i % 10000) * 0.001f, nullptr,
                             10.0f, nullptr, kRunDynamicFrameRate);
    for (auto _ : state)
    {
        clock.time += 1.0;
        ++clock.frame;
        manager->Update(kRunDynamicFrameRate);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    DestroySingleObject(manager);
    SetDelayedCallTimeSource(nullptr);
}
BENCHMARK(BM_DelayedCallPass);
} // namespace
