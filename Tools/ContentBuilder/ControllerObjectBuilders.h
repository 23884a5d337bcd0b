#pragma once

// Content-builder descriptions of the scripted movers and the wheels (every key optional;
// the class's reset values otherwise):
//   CharacterController: "radius", "height", "slopeLimit", "stepOffset",
//                        "skinWidth", "minMoveDistance": numbers; "center": [x, y, z]
//   WheelCollider:       "radius", "suspensionDistance", "mass": numbers; "center": [x, y, z];
//                        "suspensionSpring": {"spring", "damper", "targetPosition"};
//                        "forwardFriction", "sidewaysFriction": {"extremumSlip", "extremumValue",
//                        "asymptoteSlip", "asymptoteValue", "stiffness"} (numbers)
//   RaycastCollider:     "length": number; "center": [x, y, z] (and the Collider's keys)
void RegisterControllerObjectBuilders();
