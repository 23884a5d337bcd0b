#pragma once

// Content-builder description of an interactive cloth (every key optional;
// the class's reset values otherwise):
//   InteractiveCloth: "mesh": reference; "bendingStiffness", "stretchingStiffness",
//                     "damping", "thickness", "friction", "density", "pressure",
//                     "collisionResponse", "tearFactor", "attachmentTearFactor",
//                     "attachmentResponse": numbers; "useGravity", "selfCollision",
//                     "enabled": bool; "externalAcceleration", "randomAcceleration":
//                     [x, y, z]; "attachedColliders": [{"collider": reference,
//                     "twoWayInteraction": bool, "tearable": bool} ...]
void RegisterClothObjectBuilders();
