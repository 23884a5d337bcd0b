#pragma once

// The physics subsystem's classes (bodies, colliders, joints, cloth),
// registered as one set by the player.
void RegisterPhysicsClasses();
