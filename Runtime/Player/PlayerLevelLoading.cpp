#include "Runtime/Player/PlayerLevelLoading.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Player/GarbageCollectSharedAssets.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/SaveAndLoadHelper.h"
#include "Runtime/Serialize/AfterLoadQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
const int kLightmapSettingsClassID = 157;
const int kDelayedCallsAfterLevelLoad = 16;
AdditiveLightmapMerge s_AdditiveLightmapMerge = nullptr;
LevelReplacementCleanUps s_LevelCleanUps;

std::string BundledLevelPath(const std::string& name)
{
    return FormatString("BuildPlayer-%s", name.c_str());
}

void DestroyLevelManagers()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Object* manager = GetManagerFromContext(slot);
        if (manager != nullptr && Object::IsDerivedFrom(*manager, LevelGameManager::kClassID))
            DestroyObjectImmediate(manager, false);
    }
}

void NotifyPhysicsOfLoadedLevel()
{
    if (Object* physics = GetManagerFromContext(ManagerContext::kPhysicsManager))
        physics->AfterLoad(0);
}

void ApplyCurrentQualityLevel()
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(-1, false);
}

void RunAfterLevelLoadCalls()
{
    NotifyPhysicsOfLoadedLevel();
    if (auto* delayedCalls = static_cast<DelayedCallManager*>(GetManagerFromContext(ManagerContext::kDelayedCallManager)))
        delayedCalls->Update(kDelayedCallsAfterLevelLoad);
    ApplyCurrentQualityLevel();
}

// Streams of loaded bundles stay open: their bytes live nowhere else.
void UnloadLevelStreamUnlessLoadedFromMemory(PersistentManager& manager, const std::string& levelPath)
{
    if (!manager.IsStreamLoaded(levelPath))
        manager.UnloadStream(levelPath);
}

// Objects read on the loading thread enter the instance-ID map only when
// extracted, so the level's managers are installed between extraction and
// awakening: before, they cannot be found; after, they would wake up outside
// the manager context.
// The manager's lock comes before its integration lock, which extraction
// holds until the objects are awake, and the stream is unloaded in between.
void FinishLevelFile(const std::string& levelPath, const std::vector<int>* levelManagers)
{
    PersistentManager& manager = GetPersistentManager();
    AfterLoadQueue queue;
    manager.Lock();
    manager.ExtractAllThreadedObjects(queue);
    if (levelManagers != nullptr)
        SetManagersFromLoadedObjects(*levelManagers);
    UnloadLevelStreamUnlessLoadedFromMemory(manager, levelPath);
    manager.AwakeThreadedObjectsAndUnlock(queue);
    manager.Unlock();
}

// The objects that survive the change get DontSave for its duration; active
// game objects among them are deactivated so the change does not run them.
struct KeptObjects
{
    std::vector<int> marked;
    std::vector<int> deactivated;
};

KeptObjects MarkObjectsToKeep(const std::set<int>& keepOnLoad)
{
    std::set<int> closure;
    for (int instanceID : keepOnLoad)
    {
        if (Object* object = Object::IDToPointer(instanceID))
            CollectReferencedObjectIDs(*object, closure);
    }
    KeptObjects kept;
    for (int instanceID : closure)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object == nullptr)
            continue;
        if (!object->TestHideFlag(DontSave))
        {
            kept.marked.push_back(instanceID);
            object->SetHideFlags(object->GetHideFlags() | DontSave);
        }
        auto* gameObject = CastObject<Zorvo::GameObject>(object);
        if (gameObject != nullptr && gameObject->IsActive())
        {
            kept.deactivated.push_back(instanceID);
            gameObject->Deactivate(Zorvo::kDeprecatedDeactivateToggleForLevelLoad);
        }
    }
    return kept;
}

void DestroyScene()
{
    // No culler may keep a visible list that points at renderers about to go.
    FlushAllCullers();
    if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
        scene->RefreshRendererNodes();
    std::vector<int> gameObjects;
    Object::FindAllDerivedObjects(Zorvo::GameObject::kClassID, &gameObjects, false);
    for (int instanceID : gameObjects)
    {
        // Destroying a parent destroys its children: look each one up again.
        Object* gameObject = Object::IDToPointer(instanceID);
        if (gameObject != nullptr && !gameObject->IsPersistent() && !gameObject->TestHideFlag(DontSave))
            DestroyObjectImmediate(gameObject, false);
    }
    DestroyLevelManagers();
    if (GameManager* physics = GetGameManagerFromContext(ManagerContext::kPhysicsManager))
        physics->ResetWorld();
}

void IntegrateLoadedLevel(const std::string& levelPath, const std::vector<int>& levelManagers)
{
    FinishLevelFile(levelPath, &levelManagers);
    UnloadUnusedAssets(true);
    TextMeshGenerator2::DeleteAllGenerators();
    if (s_LevelCleanUps.afterUnloadingAssets != nullptr)
        s_LevelCleanUps.afterUnloadingAssets();
    if (IsGfxDevice())
        GetGfxDevice().InvalidateState();
    CollectScriptingGarbage();
    // The new level's particles and renderers start from its loaded state,
    // not from the first frame after it.
    ParticleSystem::UpdateAll();
    ParticleEmitter::UpdateAllParticleSystems();
    Renderer::UpdateQueuedRenderers();
    RunAfterLevelLoadCalls();
}

// Every level starts the cloth and legacy particle randomness afresh, so a
// level plays the same however it was reached.
void ReseedLevelRandomGenerators()
{
    Rand* const generators[] = {&Zorvo::Cloth::GetClothRandom(), &ParticleAnimator::GetForceRandom(),
                                &EllipsoidParticleEmitter::GetEllipsoidRandom(), &MeshParticleEmitter::GetMeshRandom(),
                                &ParticleEmitter::GetEmissionRandom()};
    uint32_t seed = 1;
    for (Rand* generator : generators)
        generator->SetSeed(seed++);
}

} // namespace

bool IsBundledLevelAvailable(const std::string& name)
{
    return GetPersistentManager().IsStreamLoaded(BundledLevelPath(name));
}

bool GetLevelPaths(const std::string& name, int index, std::string& levelPath, std::string& assetPath,
                   int& levelIndex)
{
    levelPath.clear();
    assetPath.clear();
    levelIndex = -1;
    if (index == -1)
    {
        if (IsBundledLevelAvailable(name))
        {
            levelPath = BundledLevelPath(name);
            assetPath = levelPath + ".sharedAssets";
            return true;
        }
        index = GetBuildSettings().GetLevelIndex(name);
    }
    const std::string candidate = GetBuildSettings().GetLevelPathName(index);
    if (!candidate.empty())
    {
        // A listed level whose file is missing or unreadable is a broken build, not an unlisted level.
        const std::string levelName = GetBuildSettings().GetLevelName(index);
        if (!FileExists(MakeAbsolutePath(candidate)))
        {
            ErrorStringMsg("Level '%s' (%d) couldn't be loaded because its file '%s' is missing.", levelName.c_str(),
                           index, candidate.c_str());
            return false;
        }
        if (GetPersistentManager().GetSerializedFile(candidate) == nullptr)
        {
            ErrorStringMsg("Level '%s' (%d) couldn't be loaded because its file '%s' cannot be read.", levelName.c_str(),
                           index, candidate.c_str());
            return false;
        }
        levelPath = candidate;
        levelIndex = index;
        assetPath = FormatString("sharedassets%d.assets", index);
        return true;
    }
    ErrorStringMsg("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\nTo add a "
                   "level to the build settings use the menu File->Build Settings...",
                   name.c_str(), index);
    return false;
}

PreloadLevelOperation* LoadLevelAsync(const std::string& name, int index, bool additive, bool mustCompleteNextFrame)
{
    std::string levelPath;
    std::string assetPath;
    int levelIndex = -1;
    if (!GetLevelPaths(name, index, levelPath, assetPath, levelIndex))
        return nullptr;
    return PreloadLevelOperation::LoadLevel(levelPath, assetPath, levelIndex,
                                            additive ? kLoadLevelAdditive : kLoadLevel, mustCompleteNextFrame);
}

bool CanStreamedLevelBeLoaded(const std::string& name)
{
    return GetBuildSettings().GetLevelIndex(name) != -1 || IsBundledLevelAvailable(name);
}

std::string GetLoadedLevelName()
{
    return GetBuildSettings().GetLevelName(GetPlayerLevelState().loadedLevel);
}

void PlayerLoadFirstLevel()
{
    ResetLevelState(GetPlayerLevelState(), 0);
    SetManagersFromLoadedObjects(std::vector<int>());
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("mainData", "sharedassets0.assets", 0, kLoadMainData, true);
    GetPreloadManager().FinishAllOperations();
    operation->Release();
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
}

void InstallFirstLevel(const std::vector<int>& levelManagers)
{
    DestroyLevelManagers();
    FinishLevelFile("mainData", &levelManagers);
    RunAfterLevelLoadCalls();
}

void ReplaceLevel(int levelIndex, const std::string& levelPath, const std::vector<int>& levelManagers)
{
    if (s_LevelCleanUps.atStart != nullptr)
        s_LevelCleanUps.atStart();
    PlayerLevelState& state = GetPlayerLevelState();
    const KeptObjects kept = MarkObjectsToKeep(state.keepOnLoad);
    if (s_LevelCleanUps.beforeDestroyingScene != nullptr)
        s_LevelCleanUps.beforeDestroyingScene();
    DestroyScene();
    for (int instanceID : kept.marked)
    {
        if (Object* object = Object::IDToPointer(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~DontSave);
    }
    state.loadedLevel = levelIndex;
    IntegrateLoadedLevel(levelPath, levelManagers);
    for (int instanceID : kept.deactivated)
    {
        auto* gameObject = CastObject<Zorvo::GameObject>(Object::IDToPointer(instanceID));
        if (gameObject != nullptr && !gameObject->IsActive())
            gameObject->Activate();
    }
    BroadcastMessageToAllGameObjects(kOnLevelWasLoaded, MessageData::FromInt(levelIndex));
    ReseedLevelRandomGenerators();
    if (TimeManager* time = GetTimeManagerPtr())
        time->MarkLevelLoaded();
}

void SetAdditiveLightmapMerge(AdditiveLightmapMerge merge)
{
    s_AdditiveLightmapMerge = merge;
}

void SetLevelReplacementCleanUps(LevelReplacementCleanUps cleanUps)
{
    s_LevelCleanUps = cleanUps;
}

void IntegrateAdditiveLevel(const std::string& levelPath, const std::vector<int>& loadedObjects)
{
    FinishLevelFile(levelPath, nullptr);
    // The added level's lightmap settings never replace the current ones.
    for (int instanceID : loadedObjects)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr && object->GetClassID() == kLightmapSettingsClassID)
        {
            if (s_AdditiveLightmapMerge != nullptr)
                s_AdditiveLightmapMerge(*object, loadedObjects);
            DestroyObjectImmediate(object, false);
            break;
        }
    }
}
