#pragma once

// Meshes drawn through DrawMeshNow on a real device for the golden-image tests
// of both devices: fixed-function lit by one directional light, in
// perspective, turned so that several faces show with different shading.

class GfxDevice;
class Mesh;

// Registers the classes a mesh needs; TearDownDrawMeshNowScene undoes it.
void SetUpDrawMeshNowScene();
void TearDownDrawMeshNowScene();
void DrawLitCubeScene(GfxDevice& device);
// A square column whose upper half is bent by its second bone, skinned on the
// CPU through the device's skinning steps, then drawn like the cube.
void DrawSkinnedBendScene(GfxDevice& device);
// A new unit cube at the origin, one quad with outward normals per face.
Mesh& MakeUnitCube();
