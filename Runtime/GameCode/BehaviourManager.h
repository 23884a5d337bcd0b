#pragma once

// The managers that call the per-frame operations of registered behaviours.
// Behaviours sit in queues keyed by execution order; each queue has a main
// list and a list of behaviours added since the last update. An update may
// enable, disable, add or destroy behaviours, itself included, at any point.

#include <cstddef>
#include <cstdint>
#include <map>

#include "Runtime/Utilities/LinkedList.h"

class Behaviour;

using BehaviourListNode = ListNode<Behaviour>;

class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    virtual void Update() = 0;

    // Appends the node to the added list of the key's queue (unlinking it first).
    void AddBehaviour(BehaviourListNode& node, int32_t queueKey);
    // Unlinks the node from whichever list holds it.
    void RemoveBehaviour(BehaviourListNode& node);

    // Queues that exist, empty ones included.
    size_t GetQueueCount() const { return m_Queues.size(); }
    bool HasQueue(int32_t queueKey) const { return m_Queues.count(queueKey) != 0; }

protected:
    void CommonUpdate(void (Behaviour::*operation)());

private:
    struct Queue
    {
        List<Behaviour> main;
        List<Behaviour> added;
    };
    std::map<int32_t, Queue*> m_Queues;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Run every frame; nothing of this system registers with it.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

// Called by Behaviour's class initialisation and clean-up.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
bool BehaviourManagersExist();
