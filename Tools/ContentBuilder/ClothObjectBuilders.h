#pragma once

// Content-builder description of the cloths (every key optional; the class's
// reset values otherwise):
//   InteractiveCloth: "mesh": reference; "bendingStiffness", "stretchingStiffness",
//                     "damping", "thickness", "friction", "density", "pressure",
//                     "collisionResponse", "tearFactor", "attachmentTearFactor",
//                     "attachmentResponse": numbers; "useGravity", "selfCollision",
//                     "enabled": bool; "externalAcceleration", "randomAcceleration":
//                     [x, y, z]; "attachedColliders": [{"collider": reference,
//                     "twoWayInteraction": bool, "tearable": bool} ...]
//   SkinnedCloth: the cloth settings above from "bendingStiffness" to
//                 "randomAcceleration", and "worldVelocityScale",
//                 "worldAccelerationScale": numbers. It follows the skinned
//                 mesh renderer on its game object.
void RegisterClothObjectBuilders();
