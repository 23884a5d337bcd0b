#pragma once

// Content-builder descriptions of the scripted movers and the wheel (every key optional;
// the class's reset values otherwise):
//   CharacterController: "radius", "height", "slopeLimit", "stepOffset",
//                        "skinWidth", "minMoveDistance": numbers; "center": [x, y, z]
//   WheelCollider:       "radius", "suspensionDistance", "mass": numbers; "center": [x, y, z];
//                        "suspensionSpring": {"spring", "damper", "targetPosition"};
//                        "forwardFriction", "sidewaysFriction": {"extremumSlip", "extremumValue",
//                        "asymptoteSlip", "asymptoteValue", "stiffness"} (numbers)
void RegisterControllerObjectBuilders();
