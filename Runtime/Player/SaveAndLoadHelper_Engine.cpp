// The engine's start and end phases.

#include "Runtime/Player/SaveAndLoadHelper.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Player/ScreenManagerFactory.h"
#include "Runtime/Serialize/ZorvoVersion.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const size_t kMainThreadTempAllocatorSize = 256 * 1024;
bool gEngineGraphicsInitialized = false;
} // namespace

bool InitializeEngine()
{
    GetMemoryManager().CreateThreadTempAllocator(kMainThreadTempAllocatorSize);
    RegisterAllClasses();
    InitializeAllClasses();
    RecordObjectMainThread();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    InitializeManagerContext();
    TagManager::RegisterDefaultTagsAndLayers();
    CreateInstalledScreenManager();
    // Before any script runs: scripts with OnGUI join the manager's list.
    InitGUIEventManager();
    InitGUIClipState();
    return true;
}

bool InitializeEngineGraphics()
{
    if (gEngineGraphicsInitialized)
        return true;
    PrintConsole("Initialize engine version: %s\n", GetZorvoVersion());
    CreateJobScheduler();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
    InitializeBuiltinResources();
    gEngineGraphicsInitialized = true;
    return true;
}

void CleanupEngine()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    TextMeshGenerator2::DeleteAllGenerators();
    UnloadAllObjects();
    CleanupGUIClipState();
    CleanupGUIEventManager();
    GUI::ResetState();
    MessageIdentifier::Cleanup();
    Object::CallClassCleanupFunctions();
    DestroyJobScheduler();
    ReleaseScreenManager();
    DeleteLogListeners();
}
