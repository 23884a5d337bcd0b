#pragma once

// The camera scene with the overlay classes: a GUI layer on the camera, a
// halo manager for the level, and helpers that add GUI elements, halos, lens
// flares and text meshes on new game objects, plus a small rectangle font
// (glyph 'a' a unit square advancing 1, 'b' two units wide advancing 2,
// space advancing 0.5, line spacing 2) with a material. The built-in
// overlay and font shaders are in memory under their built-in resource
// names, as the player finds them.

#include <memory>
#include <optional>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"

class Font;
class GUILayer;
class HaloManager;
class Shader;
class Texture2D;
namespace Zorvo
{
class Material;
}

class OverlayScene
{
public:
    explicit OverlayScene(int size);
    ~OverlayScene();
    OverlayScene(const OverlayScene&) = delete;
    OverlayScene& operator=(const OverlayScene&) = delete;

    CameraRenderScene& GetScene() { return *m_Scene; }
    GUILayer& GetGUILayer() const { return *m_GUILayer; }
    HaloManager& GetHaloManager() const { return *m_HaloManager; }
    Font& GetFont() const { return *m_Font; }

    // A component of the class on a new active game object at the position, on the layer.
    template<class T>
    T& Add(const char* name, const Vector3f& position, int layer = 0)
    {
        return static_cast<T&>(AddComponent(T::kClassID, name, position, layer));
    }
    // A width x height RGBA32 texture of one colour.
    Texture2D& MakeTexture(int width, int height, const uint8_t rgba[4]);
    // A material of the shader text.
    Zorvo::Material& MakeMaterial(const char* shaderText);

private:
    Object& AddComponent(int classID, const char* name, const Vector3f& position, int layer);
    void InstallBuiltinShaders();

    // Outlives the scene's objects, which take instance IDs of its built-in resource file.
    PathNamePersistentManager m_PersistentManager{0, 2};
    std::optional<CameraRenderScene> m_Scene;
    GUILayer* m_GUILayer = nullptr;
    HaloManager* m_HaloManager = nullptr;
    Font* m_Font = nullptr;
};
