#include "Tests/Runtime/Camera/OverlayScene.h"

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderLayers/RegisterOverlayClasses.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/BuiltinShaderSources.h"

namespace
{
// Registered before the scene registers and initialises every class.
bool RegisterOverlaySceneClasses()
{
    RegisterClass_Font();
    RegisterClass_TextMesh();
    RegisterOverlayClasses();
    return true;
}

Object& Create(int classID)
{
    Object* object = CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked);
    object->Reset();
    return *object;
}

CharacterInfo Glyph(int character, float advance, Rectf vert, Rectf uv)
{
    CharacterInfo info;
    info.index = character;
    info.width = advance;
    info.vert = vert;
    info.uv = uv;
    return info;
}
} // namespace

OverlayScene::OverlayScene(int size)
{
    RegisterOverlaySceneClasses();
    m_Scene.emplace(size);
    InstallBuiltinShaders();
    m_HaloManager = &static_cast<HaloManager&>(Create(HaloManager::kClassID));
    m_HaloManager->AfterLoad(0);
    SetManagerInContext(ManagerContext::kHaloManager, m_HaloManager);
    m_GUILayer = &static_cast<GUILayer&>(Create(GUILayer::kClassID));
    m_Scene->GetCamera().GetGameObject().AddComponentInternal(m_GUILayer);

    m_Font = &static_cast<Font&>(Create(Font::kClassID));
    m_Font->SetGridFont(false);
    m_Font->SetLineSpacingValue(2.0f);
    m_Font->GetCharacterRects() = {
        Glyph('a', 1.0f, {0, 0, 1, 1}, {0, 0, 0.5f, 0.5f}),
        Glyph('b', 2.0f, {0, 0, 2, 1}, {0.5f, 0, 0.5f, 0.5f}),
        Glyph(' ', 0.5f, {0, 0, 0, 0}, {0, 0, 0, 0}),
    };
    m_Font->AfterLoad(1);
    m_Font->SetMaterial(&MakeMaterial("Shader \"Test/Text\" { SubShader { Pass { Lighting Off } } }"));
}

OverlayScene::~OverlayScene()
{
    m_Scene.reset();
    GetBuiltinResourceManager().Clear();
}

void OverlayScene::InstallBuiltinShaders()
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    resources.InitializeResources();
    for (size_t i = 0; i < kBuiltinShaderSourceCount; ++i)
    {
        const BuiltinShaderSource& source = kBuiltinShaderSources[i];
        for (const BuiltinResourceManager::Resource& resource : resources.GetResources())
            if (resource.classID == Shader::kClassID && std::string(resource.name) == source.resourceName)
            {
                auto* shader = static_cast<Shader*>(
                    CreateObjectFromClassID(Shader::kClassID, resource.instanceID, kMemBaseObject, CreateLocked));
                shader->Reset();
                shader->SetScriptFromText(source.text);
            }
    }
}

Object& OverlayScene::AddComponent(int classID, const char* name, const Vector3f& position, int layer)
{
    Transform& transform = m_Scene->AddObject(name);
    transform.SetLocalPosition(position);
    Zorvo::GameObject& gameObject = transform.GetGameObject();
    gameObject.SetLayer(static_cast<uint32_t>(layer));
    auto& component = static_cast<Zorvo::Component&>(Create(classID));
    gameObject.AddComponentInternal(&component);
    return component;
}

Texture2D& OverlayScene::MakeTexture(int width, int height, const uint8_t rgba[4])
{
    auto& texture = static_cast<Texture2D&>(Create(Texture2D::kClassID));
    texture.CreateImageStorage(width, height, kTexFormatRGBA32, 0, 1);
    const std::vector<ColorRGBA32> pixels(static_cast<size_t>(width * height),
                                          ColorRGBA32(rgba[0], rgba[1], rgba[2], rgba[3]));
    texture.SetPixels32(0, pixels.data(), width * height);
    texture.Apply(false, false);
    return texture;
}

Zorvo::Material& OverlayScene::MakeMaterial(const char* shaderText)
{
    auto& shader = static_cast<Shader&>(Create(Shader::kClassID));
    shader.SetScriptFromText(shaderText);
    auto& material = static_cast<Zorvo::Material&>(Create(Zorvo::Material::kClassID));
    material.SetShader(&shader);
    return material;
}
