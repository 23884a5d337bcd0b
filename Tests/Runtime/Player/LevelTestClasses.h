#pragma once

// Classes of the level-loading tests: level managers under the names the
// manager context expects, and a component that references an asset and
// records what it is told.

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"

struct LevelTestEvent
{
    std::string name;
    int value;
    bool onMainThread;
};
std::vector<LevelTestEvent>& LevelTestLog();

namespace LevelTests
{
class RenderSettings : public LevelGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104, false)
    ZORVO_DECLARE_SERIALIZE(RenderSettings)
public:
    explicit RenderSettings(MemoryLabel label) : LevelGameManager(label) {}
    int32_t m_Value = 0;
};

class LightmapSettings : public LevelGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157, false)
public:
    explicit LightmapSettings(MemoryLabel label) : LevelGameManager(label) {}
};

class ReferenceHolder : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(ReferenceHolder, Zorvo::Component, 211, false)
    ZORVO_DECLARE_SERIALIZE(ReferenceHolder)
public:
    explicit ReferenceHolder(MemoryLabel label) : Zorvo::Component(label) {}
    void AfterLoad(int mode) override;
    static void InitializeClass();
    static void CleanupClass() {}

    PPtr<Object> m_Target;
};
// An asset that references another object.
class AssetReference : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(AssetReference, NamedObject, 212, false)
    ZORVO_DECLARE_SERIALIZE(AssetReference)
public:
    explicit AssetReference(MemoryLabel label) : NamedObject(label) {}

    PPtr<Object> m_Target;
};
} // namespace LevelTests

using RenderSettingsForTests = LevelTests::RenderSettings;
using LightmapSettingsForTests = LevelTests::LightmapSettings;

void RegisterLevelTestClasses();
// Content-builder readers for the test classes, the build settings and preload data.
void RegisterLevelTestBuilders();
Zorvo::GameObject* CreateGameObjectForTests(const std::string& name);
