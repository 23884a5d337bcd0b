#pragma once

// Bounds of a game object from what it shows: its renderer while that is
// active and visible, else its mesh filter's mesh, else nothing (zero bounds
// and false). Colliders, character controllers and agents size themselves by it.

#include "Runtime/Geometry/AABB.h"

namespace Zorvo
{
class GameObject;
}

bool CalculateWorldAABB(Zorvo::GameObject& gameObject, AABB& bounds);
// The same in the game object's local space.
bool CalculateLocalAABB(Zorvo::GameObject& gameObject, AABB& bounds);
