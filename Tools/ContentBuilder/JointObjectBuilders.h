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
//   A soft limit is {"limit", "bounciness", "spring", "damper"}, a drive
//   {"mode", "positionSpring", "positionDamper", "maximumForce"} (numbers).
//   CharacterJoint: "swingAxis": [x, y, z]; "lowTwistLimit", "highTwistLimit",
//                "swing1Limit", "swing2Limit": soft limits
//   ConfigurableJoint: "xMotion", "yMotion", "zMotion", "angularXMotion",
//                "angularYMotion", "angularZMotion" (0 locked, 1 limited, 2 free),
//                "rotationDriveMode", "projectionMode": integers;
//                "linearLimit", "lowAngularXLimit", "highAngularXLimit",
//                "angularYLimit", "angularZLimit": soft limits; "xDrive", "yDrive",
//                "zDrive", "angularXDrive", "angularYZDrive", "slerpDrive": drives;
//                "projectionDistance", "projectionAngle": numbers; "secondaryAxis",
//                "targetPosition", "targetVelocity", "targetAngularVelocity":
//                [x, y, z]; "targetRotation": [x, y, z, w];
//                "configuredInWorldSpace", "swapBodies": bool
void RegisterJointObjectBuilders();
