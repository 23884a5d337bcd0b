#pragma once
// The physics classes and managers for tests, fuzzers and benchmarks that
// build physics scenes of their own without the player.

#include <vector>

#include "Runtime/Math/Vector3.h"

class PhysicsManager;
class TimeManager;
class Transform;

struct PhysicsTestManagers
{
    TimeManager* time = nullptr;
    PhysicsManager* physics = nullptr;
};

// Registers and starts the game-object, transform, physics and mesh classes,
// and puts a time and a physics manager into the manager context.
// registerClass adds a class of the caller's before they start;
// registerMessageHandlers is as for StartRegisteredClasses.
PhysicsTestManagers StartPhysicsForTests(int (*registerClass)() = nullptr,
                                         void (*registerMessageHandlers)() = nullptr);

// Deletes every object, the managers too, and takes the classes down.
void StopPhysicsForTests();

// An active game object at the position with a transform (under parent, when
// given) and the components, each started as on activation.
Transform& MakePhysicsObject(const Vector3f& position, const std::vector<int>& classIDs, Transform* parent = nullptr);
