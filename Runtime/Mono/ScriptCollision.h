#pragma once

// The managed Collision a script's collision message receives, built from
// the native record for the side that receives it.

#include <mono/metadata/object.h>

struct CollisionRecord;

// Null when the engine assembly has no Collision class.
MonoObject* ConvertNativeCollisionToManaged(const CollisionRecord& record);
