#pragma once

// Content-builder descriptions of the joints (every key optional; the class's
// reset values otherwise):
//   Joint (every joint class): "connectedBody": reference to a Rigidbody;
//                "anchor", "axis": [x, y, z]; "breakForce", "breakTorque": numbers
//   HingeJoint:  "useLimits", "useMotor", "useSpring": bool;
//                "limits": {"min", "max", "minBounce", "maxBounce"};
//                "motor": {"targetVelocity", "force", "freeSpin"};
//                "spring": {"spring", "damper", "targetPosition"} (numbers)
//   SpringJoint: "spring", "damper", "minDistance", "maxDistance": numbers
void RegisterJointObjectBuilders();
