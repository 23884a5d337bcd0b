#pragma once

// A level drawn by its camera on a real device, for the golden-image tests
// of both devices: a camera clearing to dark blue, looking down a little at
// a red cube turned to show three faces and a green cube further back on
// the right, both in unlit colour materials. Everything goes through the
// render manager, culling and the forward loop.

class Camera;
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

private:
    Camera* m_Camera = nullptr;
    MeshRenderer* m_RedCube = nullptr;
    MeshRenderer* m_GreenCube = nullptr;
};
