#pragma once

// The walking test character in a description. An object
//   {"id": N, "class": "Walker", "name": string (default "Walker"),
//    "position": [x, y, z], "rotation": [x, y, z, w], "scale": [x, y, z],
//    "parent": reference to a Transform (which lists N + 1 among its children),
//    "material": reference,
//    "clips": [references to more clips of its Animation], "clip": reference
//    to the Animation's default clip (the walk without it),
//    "components": [references to more components of the root]}
// becomes, in the same file, the objects at these local IDs:
//   N      the root game object: its Transform N + 1, its Animation N + 2
//          (clips "Walk", "Idle" and those named, the default one playing),
//          then the components named
//   N + 3  the game object "Body" with Transform N + 4 and a SkinnedMeshRenderer
//          N + 5 drawing the mesh N + 6 with the material
//   N + 7  the clip "Walk", N + 8 the clip "Idle" (Tools/ContentBuilder/WalkerRig.h)
//   N + 10 + 2 * b, N + 11 + 2 * b: the game object and Transform of bone b
//          (WalkerRig::Bone), named as the bone.
namespace WalkerDescription
{
inline constexpr int kRootTransform = 1;
inline constexpr int kAnimation = 2;
inline constexpr int kBodyObject = 3;
inline constexpr int kMesh = 6;
inline constexpr int kWalkClip = 7;
inline constexpr int kIdleClip = 8;
inline constexpr int kFirstBone = 10;
} // namespace WalkerDescription

void RegisterWalkerDescription();
