#pragma once

#include <string>

#include <nlohmann/json.hpp>

class Mesh;

// Content-builder descriptions of meshes and mesh filters:
//   Mesh:       "shape": "cube" | "sphere" | "capsule" | "cylinder" | "plane" |
//               "skinnedStrip" | "walker" (the walking character's body,
//               Tools/ContentBuilder/WalkerRig.h), or
//               "obj": path of a Wavefront OBJ file (v, vt, vn and polygon f
//               lines; relative to the working folder);
//               "compression": 0..3 (stored compressed when not 0)
//   MeshFilter: "mesh": reference to a Mesh
void RegisterMeshObjectBuilders();

// The built-in resource file, when the description has one, also gets the
// built-in meshes of primitive creation: "Cube.fbx", "New-Sphere.fbx",
// "New-Capsule.fbx", "New-Cylinder.fbx" and "New-Plane.fbx" as the cube,
// sphere, capsule, cylinder and plane shapes. Registered after the extension
// that adds the built-in resource file.
nlohmann::json AddBuiltinMeshes(const nlohmann::json& description);

// The shapes, built with the mesh's own editing operations: a unit cube of
// 24 vertices, a unit-diameter sphere, a capsule and a flat-capped cylinder
// of unit diameter and two units high along y, a 10x10 plane on y = 0 of
// 11x11 vertices, a 2x8 strip along +y skinned to two bones, and the walking
// character's body of one box per bone.
bool BuildMeshShape(const std::string& shape, Mesh& mesh, std::string& error);
// Positions, uvs and normals of an OBJ text; polygons are fanned into triangles.
bool BuildMeshFromOBJ(const std::string& text, Mesh& mesh, std::string& error);
