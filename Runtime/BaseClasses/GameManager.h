#pragma once

// Managers: project-wide singletons (GlobalGameManager, stored in "mainData")
// and per-level singletons (LevelGameManager), reached through the manager
// context. The player loop drives them through the hooks below.

#include "Runtime/BaseClasses/BaseObject.h"

struct Ray;

class GameManager : public Object
{
    ZORVO_DECLARE_OBJECT_CLASS(GameManager, Object, 9, true)
public:
    explicit GameManager(MemoryLabel label) : Object(label) {}
    // Clears every context slot that points to this manager.
    ~GameManager() override;

    virtual void AfterScriptUpdate();
    virtual void BeforeFixedSteps();
    virtual void FrameEnd();
    virtual void FixedStep();
    virtual void AfterFixedSteps();
    virtual void ResetWorld();
    virtual bool RaycastAny(const Ray& ray, float maximumDistance, int layerMask);
    virtual void ZeroTimeScaleStep();
    virtual void Disconnect();
    virtual void NetworkUpdate();
};

class GlobalGameManager : public GameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6, true)
public:
    explicit GlobalGameManager(MemoryLabel label) : GameManager(label) {}

    // A manager's name is its class name; it stores no name of its own.
    std::string GetName() const override { return Object::GetClassName(*this); }
};

class LevelGameManager : public GameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3, true)
public:
    explicit LevelGameManager(MemoryLabel label) : GameManager(label) {}

    std::string GetName() const override { return Object::GetClassName(*this); }
};

ZORVO_DECLARE_CLASS_REGISTRATION(GameManager);
ZORVO_DECLARE_CLASS_REGISTRATION(GlobalGameManager);
ZORVO_DECLARE_CLASS_REGISTRATION(LevelGameManager);
