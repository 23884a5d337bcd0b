#pragma once

// Content-builder descriptions of the physics settings, bodies and colliders
// (every key optional; the class's reset values otherwise):
//   PhysicsManager:  "gravity": [x, y, z]; "bounceThreshold", "sleepVelocity",
//                    "sleepAngularVelocity", "maxAngularVelocity",
//                    "minPenetrationForPenalty": numbers;
//                    "solverIterationCount": int; "raycastsHitTriggers": bool;
//                    "ignoreLayerCollisions": [[layer, layer] ...]
//   Rigidbody:       "mass", "drag", "angularDrag": numbers; "useGravity",
//                    "isKinematic": bool; "interpolation": 0..2
//   Collider (every collider class): "isTrigger", "enabled": bool
//   BoxCollider:     "size", "center": [x, y, z]
//   SphereCollider:  "radius": number; "center": [x, y, z]
//   CapsuleCollider: "radius", "height": numbers; "direction": 0..2;
//                    "center": [x, y, z]
void RegisterPhysicsObjectBuilders();
