#include "Tests/Runtime/Camera/CameraRenderScene.h"

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Graphics/DrawMeshNowScene.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
constexpr const char* kColourShader =
    "Shader \"Test/Colour\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } "
    "SubShader { Pass { Lighting Off Color [_Color] } } }";
constexpr const char* kLitShader =
    "Shader \"Test/Lit\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } "
    "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Material { Diffuse [_Color] Ambient [_Color] } "
    "Lighting On } } }";
constexpr const char* kTexturedLitShader =
    "Shader \"Test/LitTextured\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) "
    "_MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Material { Diffuse [_Color] Ambient [_Color] } "
    "Lighting On SetTexture [_MainTex] { combine texture * primary Double, texture * primary } } } }";

template<class T>
T& Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return *object;
}

template<class T>
void MakeManager(int slot)
{
    T& manager = Make<T>();
    manager.AfterLoad(0);
    SetManagerInContext(slot, &manager);
}

Transform& MakeObject(const char* name, const Vector3f& position, const Quaternionf& rotation)
{
    auto& gameObject = Make<Zorvo::GameObject>();
    gameObject.SetName(name);
    gameObject.Activate();
    auto& transform = Make<Transform>();
    gameObject.AddComponentInternal(&transform);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    return transform;
}

Zorvo::Material& MakeColourMaterial(Shader& shader, const ColorRGBAf& colour)
{
    auto& material = Make<Zorvo::Material>();
    material.SetShader(&shader);
    material.SetColor(FastPropertyName("_Color"), colour);
    return material;
}

MeshRenderer& AddCube(const char* name, const Vector3f& position, const Quaternionf& rotation, Mesh& cube,
                      Zorvo::Material& material)
{
    Transform& transform = MakeObject(name, position, rotation);
    auto& filter = Make<MeshFilter>();
    filter.SetSharedMesh(&cube);
    transform.GetGameObject().AddComponentInternal(&filter);
    auto& renderer = Make<MeshRenderer>();
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Zorvo::Material>(&material), 0);
    transform.GetGameObject().AddComponentInternal(&renderer);
    return renderer;
}
} // namespace

CameraRenderScene::CameraRenderScene(int size)
{
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_Behaviour();
    RegisterClass_TimeManager();
    RegisterClass_BuildSettings();
    RegisterClass_PlayerSettings();
    RegisterClass_QualitySettings();
    RegisterClass_TextAsset();
    RegisterClass_Shader();
    RegisterClass_ScriptMapper();
    RegisterClass_Texture();
    RegisterClass_RenderTexture();
    RegisterClass_Texture2D();
    RegisterClass_Cubemap();
    Zorvo::RegisterClass_Material();
    RegisterClass_Mesh();
    RegisterClass_MeshFilter();
    RegisterClass_Renderer();
    RegisterClass_MeshRenderer();
    RegisterClass_SkinnedMeshRenderer();
    RegisterClass_Camera();
    RegisterClass_RenderManager();
    RegisterClass_RenderSettings();
    RegisterClass_Light();
    RegisterClass_LightProbes();
    Zorvo::RegisterClass_Scene();
    StartRegisteredClasses();
    InitializeManagerContext();

    MakeManager<PlayerSettings>(ManagerContext::kPlayerSettings);
    MakeManager<TimeManager>(ManagerContext::kTimeManager);
    MakeManager<BuildSettings>(ManagerContext::kBuildSettings);
    MakeManager<QualitySettings>(ManagerContext::kQualitySettings);
    MakeManager<RenderManager>(ManagerContext::kRenderManager);
    MakeManager<Zorvo::Scene>(ManagerContext::kScene);
    MakeManager<RenderSettings>(ManagerContext::kRenderSettings);
    const float side = static_cast<float>(size);
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, side, side));

    auto& shader = Make<Shader>();
    shader.SetScriptFromText(kColourShader);
    Mesh& cube = MakeUnitCube();
    const Vector3f axis = Vector3f(1, 1, 0) * (1.0f / std::sqrt(2.0f));
    m_RedCube = &AddCube("Red", Vector3f(-0.4f, 0.0f, 0.0f), AxisAngleToQuaternion(axis, 0.6f), cube,
                         MakeColourMaterial(shader, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f)));
    m_GreenCube = &AddCube("Green", Vector3f(1.5f, 0.5f, 3.0f), Quaternionf::identity, cube,
                           MakeColourMaterial(shader, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f)));

    // Five units back and one up, looking down by ten degrees.
    Transform& eye = MakeObject("Camera", Vector3f(0.0f, 1.0f, -5.0f),
                                AxisAngleToQuaternion(Vector3f(1, 0, 0), 10.0f * kPI / 180.0f));
    auto& camera = Make<Camera>();
    camera.SetClearFlags(kCameraClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.4f, 1.0f));
    eye.GetGameObject().AddComponentInternal(&camera);
    m_Camera = &camera;
}

CameraRenderScene::~CameraRenderScene()
{
    // The level's game objects as the engine destroys them (their renderers
    // leave the scene), then the assets, then the managers.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Zorvo::GameObject::kClassID, &objects, true);
    for (Object* gameObject : objects)
        DestroyGameObjectHierarchy(*static_cast<Zorvo::GameObject*>(gameObject));
    objects.clear();
    Object::FindObjectsOfType(Object::kClassID, &objects, true);
    std::vector<Object*> managers;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        if (Object::IsDerivedFrom(**it, GameManager::kClassID))
            managers.push_back(*it);
        else
            Object::Delete(*it);
    }
    for (Object* manager : managers)
        Object::Delete(manager);
    Object::CallClassCleanupFunctions();
    ResetManagerContextForTests();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
}

void CameraRenderScene::RenderFrame()
{
    Renderer::UpdateQueuedRenderers();
    GetRenderManager().RenderOffscreenCameras();
    GetRenderManager().RenderCameras();
}

Transform& CameraRenderScene::AddObject(const char* name)
{
    return MakeObject(name, Vector3f::zero, Quaternionf::identity);
}

Light& CameraRenderScene::AddLight(int type, const Vector3f& position, const Quaternionf& rotation,
                                   const ColorRGBAf& colour)
{
    Transform& transform = MakeObject("Light", position, rotation);
    auto& light = Make<Light>();
    light.SetType(type);
    light.SetColor(colour);
    transform.GetGameObject().AddComponentInternal(&light);
    return light;
}

void CameraRenderScene::UseLitShader()
{
    auto& shader = Make<Shader>();
    shader.SetScriptFromText(kLitShader);
    for (MeshRenderer* cube : {m_RedCube, m_GreenCube})
        cube->GetMaterial(0)->SetShader(&shader);
}

void CameraRenderScene::UseTexturedLitShader()
{
    auto& shader = Make<Shader>();
    shader.SetScriptFromText(kTexturedLitShader);
    auto& checker = Make<Texture2D>();
    checker.CreateImageStorage(4, 4, kTexFormatRGBA32, 0, 1);
    checker.GetSettings().m_FilterMode = kTexFilterNearest;
    std::vector<ColorRGBA32> squares;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            squares.push_back(((x + y) & 1) != 0 ? ColorRGBA32(255, 255, 255, 255) : ColorRGBA32(96, 96, 96, 255));
    checker.SetPixels32(0, squares.data(), static_cast<int>(squares.size()));
    checker.Apply(false, false);

    Mesh& cube = *m_RedCube->GetGameObject().FindComponentExact<MeshFilter>()->GetSharedMesh();
    const Vector2f corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vector2f> uvs;
    for (int vertex = 0; vertex < cube.GetVertexCount(); ++vertex)
        uvs.push_back(corners[vertex % 4]);
    cube.SetUv(0, uvs.data(), static_cast<int>(uvs.size()));
    for (MeshRenderer* renderer : {m_RedCube, m_GreenCube})
    {
        Zorvo::Material& material = *renderer->GetMaterial(0);
        material.SetShader(&shader);
        material.SetTexture(FastPropertyName("_MainTex"), &checker);
    }
}

void CameraRenderScene::LightForGoldenImage()
{
    UseTexturedLitShader();
    GetRenderSettings().SetAmbientLight(ColorRGBAf(0.1f, 0.1f, 0.15f, 1.0f));
    AddLight(kLightTypeDirectional, Vector3f::zero, AxisAngleToQuaternion(Vector3f(1, 0, 0), 0.7f) *
                                                        AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f),
             ColorRGBAf(0.4f, 0.35f, 0.3f, 1.0f));
    Light& lamp = AddLight(kLightTypePoint, Vector3f(-1.5f, 0.2f, -1.2f), Quaternionf::identity,
                           ColorRGBAf(0.8f, 0.6f, 0.3f, 1.0f));
    lamp.SetRange(4.0f);
}

void CameraRenderScene::AddCubeGrid(int count, int materialCount)
{
    Mesh& cube = *m_RedCube->GetGameObject().FindComponentExact<MeshFilter>()->GetSharedMesh();
    Shader& shader = *m_RedCube->GetMaterial(0)->GetShader();
    std::vector<Zorvo::Material*> materials;
    for (int i = 0; i < materialCount; ++i)
        materials.push_back(&MakeColourMaterial(
            shader, ColorRGBAf(1.0f, static_cast<float>(i) / static_cast<float>(materialCount), 0.0f, 1.0f)));
    constexpr int kPerRow = 40;
    constexpr int kRowsPerLayer = 25;
    for (int i = 0; i < count; ++i)
    {
        const float x = static_cast<float>(i % kPerRow) * 0.15f - 3.0f;
        const float y = static_cast<float>((i / kPerRow) % kRowsPerLayer) * 0.15f - 1.5f;
        const float z = static_cast<float>(i / (kPerRow * kRowsPerLayer)) * 0.5f + 1.0f;
        MeshRenderer& renderer = AddCube("Grid", Vector3f(x, y, z), Quaternionf::identity, cube,
                                         *materials[static_cast<size_t>(i % materialCount)]);
        renderer.GetGameObject().FindComponentExact<Transform>()->SetLocalScale(Vector3f(0.1f, 0.1f, 0.1f));
    }
}
