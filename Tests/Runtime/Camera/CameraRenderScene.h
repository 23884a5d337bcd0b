#pragma once

// A level drawn by its camera on a real device, for the golden-image tests
// of both devices: a camera clearing to dark blue, looking down a little at
// a red cube turned to show three faces and a green cube further back on
// the right, both in unlit colour materials. The level has render settings
// for lights to join. Everything goes through the
// render manager, culling and the forward loop.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Light;
class MeshRenderer;
class Transform;

class CameraRenderScene
{
public:
    // Registers the classes and makes the managers and the level; the
    // drawable is size x size pixels.
    explicit CameraRenderScene(int size);
    // Destroys the level and the managers and resets the object core.
    ~CameraRenderScene();
    CameraRenderScene(const CameraRenderScene&) = delete;
    CameraRenderScene& operator=(const CameraRenderScene&) = delete;

    // Renders every camera once, as the player's frame does.
    void RenderFrame();

    Camera& GetCamera() const { return *m_Camera; }
    MeshRenderer& GetRedCube() const { return *m_RedCube; }
    MeshRenderer& GetGreenCube() const { return *m_GreenCube; }
    // A new active game object with a transform at the origin.
    Transform& AddObject(const char* name);
    // A light of that type on a new active game object, in the level's light manager.
    Light& AddLight(int type, const Vector3f& position, const Quaternionf& rotation, const ColorRGBAf& colour);
    // Both cubes' materials switch to a fixed-function vertex pass lit by
    // the vertex lights, with their colour as the diffuse and ambient colour.
    void UseLitShader();
    // As UseLitShader, textured: the cubes get texture coordinates and a
    // 4 x 4 checker of white and grey, doubled by the lighting.
    void UseTexturedLitShader();
    // The lit scene of the golden images: textured lit cubes, a dim
    // directional light, an orange point light in front of the red cube and a dim
    // ambient; fog stays off.
    void LightForGoldenImage();
    // count more cubes of a tenth of the size in rows in front of the
    // camera, cycling through materialCount materials of different colours.
    void AddCubeGrid(int count, int materialCount);

private:
    Camera* m_Camera = nullptr;
    MeshRenderer* m_RedCube = nullptr;
    MeshRenderer* m_GreenCube = nullptr;
};
