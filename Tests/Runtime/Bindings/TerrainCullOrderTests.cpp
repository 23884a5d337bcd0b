// The terrain behaviour's walk over the terrains for one camera, with the
// native renderers it drives replaced by recorders of the calls it makes:
// the patches are chosen for every terrain before any is drawn, and each
// terrain then draws its patches, its details and its trees, in that order.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;

constexpr const char* kDriver = "TerrainCullOrder";

const bool s_ClassesRegistered = [] {
    RegisterClass_Camera();
    RegisterClass_TerrainData();
    return true;
}();

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

Camera*& CurrentCamera()
{
    static Camera* camera = nullptr;
    return camera;
}

// The data each patch renderer was made for, which it reports back.
MonoObject*& RendererData()
{
    static MonoObject* data = nullptr;
    return data;
}

void MakePatchRenderer(MonoObject*, int, MonoObject* terrainData, const void*, int)
{
    RendererData() = terrainData;
}
void MakeDetailOrTreeRenderer(MonoObject*, MonoObject*, const void*, int) {}
MonoObject* PatchRendererData(MonoObject*)
{
    return RendererData();
}
void SetLightmapSize(MonoObject*, int) {}
MonoBoolean RecalculateBasemapIfDirty(MonoObject*)
{
    return 0;
}
int RenderedFrameCount()
{
    return 0;
}
MonoObject* GetCurrentCamera()
{
    return ObjectToScriptingObject(CurrentCamera());
}
void RenderStep1(MonoObject*, MonoObject*, int, float, float, int)
{
    Calls().push_back("patches: step 1");
}
void SetNeighbors(MonoObject*, MonoObject*, MonoObject*, MonoObject*, MonoObject*)
{
    Calls().push_back("patches: neighbours");
}
void RenderStep2(MonoObject*)
{
    Calls().push_back("patches: step 2");
}
void RenderStep3(MonoObject*, MonoObject*, int, MonoBoolean)
{
    Calls().push_back("patches: step 3");
}
void RenderDetails(MonoObject*, MonoObject*, float, int, float)
{
    Calls().push_back("details");
}
void RenderTrees(MonoObject*, void*)
{
    Calls().push_back("trees");
}

// Replaces the engine's bodies before anything in this process has called them.
void InstallRecorders()
{
    const struct
    {
        const char* name;
        const void* body;
    } recorders[] = {
        {"ZorvoEngine.TerrainRenderer::INTERNAL_CALL_TerrainRenderer", reinterpret_cast<const void*>(&MakePatchRenderer)},
        {"ZorvoEngine.DetailRenderer::INTERNAL_CALL_DetailRenderer", reinterpret_cast<const void*>(&MakeDetailOrTreeRenderer)},
        {"ZorvoEngine.TreeRenderer::INTERNAL_CALL_TreeRenderer", reinterpret_cast<const void*>(&MakeDetailOrTreeRenderer)},
        {"ZorvoEngine.TerrainRenderer::get_terrainData", reinterpret_cast<const void*>(&PatchRendererData)},
        {"ZorvoEngine.TerrainRenderer::SetLightmapSize", reinterpret_cast<const void*>(&SetLightmapSize)},
        {"ZorvoEngine.TerrainData::RecalculateBasemapIfDirty", reinterpret_cast<const void*>(&RecalculateBasemapIfDirty)},
        {"ZorvoEngine.Time::get_renderedFrameCount", reinterpret_cast<const void*>(&RenderedFrameCount)},
        {"ZorvoEngine.Camera::get_current", reinterpret_cast<const void*>(&GetCurrentCamera)},
        {"ZorvoEngine.TerrainRenderer::Internal_RenderStep1", reinterpret_cast<const void*>(&RenderStep1)},
        {"ZorvoEngine.TerrainRenderer::SetNeighbors", reinterpret_cast<const void*>(&SetNeighbors)},
        {"ZorvoEngine.TerrainRenderer::RenderStep2", reinterpret_cast<const void*>(&RenderStep2)},
        {"ZorvoEngine.TerrainRenderer::RenderStep3", reinterpret_cast<const void*>(&RenderStep3)},
        {"ZorvoEngine.DetailRenderer::Render", reinterpret_cast<const void*>(&RenderDetails)},
        {"ZorvoEngine.TreeRenderer::Render", reinterpret_cast<const void*>(&RenderTrees)},
    };
    for (const auto& recorder : recorders)
        mono_add_internal_call(recorder.name, recorder.body);
}

class TerrainCullOrder : public ScriptingTest::ScriptComponentFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_ClassesRegistered);
        ScriptComponentFixture::SetUp();
        InstallRecorders();
        Calls().clear();
        CurrentCamera() = static_cast<Camera*>(CreateObjectFromClassID(Camera::kClassID, 0, kMemBaseObject, CreateLocked));
        CurrentCamera()->Reset();
    }

    void TearDown() override
    {
        DestroySingleObject(CurrentCamera());
        CurrentCamera() = nullptr;
        ScriptComponentFixture::TearDown();
    }

    // An enabled terrain behaviour on a game object of its own, with new data.
    void AddTerrain(const std::string& name)
    {
        MonoClass* terrainClass =
            mono_class_from_name(ScriptingTest::Manager().GetEngineImage(), "ZorvoEngine", "Terrain");
        ASSERT_NE(terrainClass, nullptr);
        static MonoScript* script = CreateMonoScriptForScriptingClass(terrainClass);
        Zorvo::GameObject& host = MakeGameObject(name);
        auto* transform = static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
        transform->Reset();
        host.AddComponentInternal(transform);
        auto* behaviour = static_cast<MonoBehaviour*>(
            CreateObjectFromClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateLocked));
        behaviour->Reset();
        host.AddComponentInternal(behaviour);
        behaviour->SetScript(PPtr<MonoScript>(script));
        behaviour->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
        void* arguments[] = {behaviour->GetInstance()};
        CallStatic(kDriver, "GiveData", arguments);
    }
};

TEST_F(TerrainCullOrder, EveryTerrainChoosesItsPatchesThenDrawsPatchesDetailsAndTrees)
{
    AddTerrain("first");
    AddTerrain("second");
    CallStatic(kDriver, "CullAll", nullptr);
    const std::vector<std::string> drawn = {"patches: step 3", "details", "trees"};
    std::vector<std::string> expected = {"patches: step 1", "patches: step 1", "patches: neighbours", "patches: neighbours",
                                         "patches: step 2", "patches: step 2"};
    expected.insert(expected.end(), drawn.begin(), drawn.end());
    expected.insert(expected.end(), drawn.begin(), drawn.end());
    EXPECT_EQ(Calls(), expected);
}
} // namespace
