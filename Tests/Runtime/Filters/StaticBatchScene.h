#pragma once

// Turns the two cubes of the camera scene into one statically batched group:
// both take the red cube's material, and their meshes become submeshes of one
// combined mesh in world space, each renderer naming its own submesh.

class CameraRenderScene;

void CombineCubesIntoStaticBatch(CameraRenderScene& scene);
