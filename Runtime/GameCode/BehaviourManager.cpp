#include "Runtime/GameCode/BehaviourManager.h"

#include "Runtime/GameCode/Behaviour.h"

namespace
{
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;
} // namespace

BaseBehaviourManager::~BaseBehaviourManager()
{
    // A behaviour still registered is left with unlinked nodes, so its later
    // removal does nothing.
    for (auto& [key, queue] : m_Queues)
    {
        queue->main.clear();
        queue->added.clear();
        delete queue;
    }
    m_Queues.clear();
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t queueKey)
{
    Queue*& queue = m_Queues[queueKey];
    if (queue == nullptr)
        queue = new Queue();
    node.Unlink();
    queue->added.push_back(node);
}

void BaseBehaviourManager::RemoveBehaviour(BehaviourListNode& node)
{
    node.Unlink();
}

void BaseBehaviourManager::CommonUpdate(void (Behaviour::*operation)())
{
    for (auto& [key, queue] : m_Queues)
        queue->main.append_list(queue->added);

    for (auto& [key, queue] : m_Queues)
    {
        // Only the first pending node is ever read, so the called behaviour
        // may unlink or destroy itself or any other behaviour.
        SafeListIteration<Behaviour> iteration(queue->main);
        iteration.Begin();
        while (iteration.Next())
        {
            Behaviour* behaviour = iteration.GetCurrent().GetData();
            (behaviour->*operation)();
        }
    }
}

void BehaviourManager::Update()
{
    CommonUpdate(&Behaviour::Update);
}

void FixedBehaviourManager::Update()
{
    CommonUpdate(&Behaviour::FixedUpdate);
}

void LateBehaviourManager::Update()
{
    CommonUpdate(&Behaviour::LateUpdate);
}

void UpdateManager::Update()
{
    CommonUpdate(&Behaviour::Update);
}

BehaviourManager& GetBehaviourManager()
{
    return *s_BehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_FixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *s_LateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *s_UpdateManager;
}

void CreateBehaviourManagers()
{
    s_BehaviourManager = new BehaviourManager();
    s_FixedBehaviourManager = new FixedBehaviourManager();
    s_LateBehaviourManager = new LateBehaviourManager();
    s_UpdateManager = new UpdateManager();
}

void DestroyBehaviourManagers()
{
    delete s_BehaviourManager;
    s_BehaviourManager = nullptr;
    delete s_FixedBehaviourManager;
    s_FixedBehaviourManager = nullptr;
    delete s_LateBehaviourManager;
    s_LateBehaviourManager = nullptr;
    delete s_UpdateManager;
    s_UpdateManager = nullptr;
}

bool BehaviourManagersExist()
{
    return s_BehaviourManager != nullptr;
}
