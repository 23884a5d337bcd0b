#pragma once

// The process-wide table of manager singletons, one fixed slot per manager,
// with the class ID each slot must hold.

class Object;
class GameManager;

namespace ManagerContext
{
enum Slot
{
    kPlayerSettings = 0,
    kInputManager,
    kTagManager,
    kAudioManager,
    kScriptMapper,
    kMonoManager,
    kRenderManager,
    kTimeManager,
    kAnimationManager,
    kDelayedCallManager,
    kPhysicsManager,
    kBuildSettings,
    kNotificationManager,
    kQualitySettings,
    kResourceManager,
    kNetworkManager,
    kMasterServerInterface,
    kNavMeshLayers,
    kScene,
    kRenderSettings,
    kHaloManager,
    kLightmapSettings,
    kNavMeshSettings,
    kManagerCount
};

// Slots below this hold global managers from "mainData"; the rest come with each level.
constexpr int kGlobalManagerCount = kScene;
}

// Slot outside 0..22: null, and a failed precondition is reported.
Object* GetManagerFromContext(int slot);
void* GetManagerPtrFromContext(int slot);
GameManager* GetGameManagerFromContext(int slot);
void SetManagerInContext(int slot, Object* manager);
// The 23 manager pointers.
Object** GetManagerContextTable();
// The class ID a slot must hold; -1 when unset or unregistered.
int GetManagerClassIDInContext(int slot);
// The registered class name each slot holds.
const char* GetManagerContextClassName(int slot);

// Fills the class IDs of all slots from the registry.
void InitializeManagerContext();

bool IsWorldPlaying();

// Empties all slots and class IDs; for tests.
void ResetManagerContextForTests();
