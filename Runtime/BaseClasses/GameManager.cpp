#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(GameManager, "Runtime/BaseClasses/GameManager")
ZORVO_IMPLEMENT_OBJECT_CLASS(GlobalGameManager, "Runtime/BaseClasses/GameManager")
ZORVO_IMPLEMENT_OBJECT_CLASS(LevelGameManager, "Runtime/BaseClasses/GameManager")

GameManager::~GameManager()
{
    Object** table = GetManagerContextTable();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        if (table[slot] == this)
            table[slot] = nullptr;
    }
}

void GameManager::AfterScriptUpdate() {}
void GameManager::BeforeFixedSteps() {}
void GameManager::FrameEnd() {}
void GameManager::FixedStep() {}
void GameManager::AfterFixedSteps() {}
void GameManager::ResetWorld() {}
bool GameManager::RaycastAny(const Ray&, float, int) { return false; }
void GameManager::ZeroTimeScaleStep() {}
void GameManager::Disconnect() {}
void GameManager::NetworkUpdate() {}
