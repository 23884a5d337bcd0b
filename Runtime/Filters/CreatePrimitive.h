#pragma once

// Ready-made game objects of five simple shapes, built from the built-in
// resources: a mesh filter with the built-in mesh, a fitting collider and a
// mesh renderer with the default material.

namespace Zorvo
{
class GameObject;
}

enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4
};

// Null, creating nothing, for any other type.
Zorvo::GameObject* CreatePrimitive(int type);
