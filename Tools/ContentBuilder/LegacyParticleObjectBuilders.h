#pragma once

// Content-builder descriptions of the legacy particle family:
//   EllipsoidParticleEmitter and MeshParticleEmitter: "emit", "oneShot", "useWorldSpace", "rndRotation",
//             "minSize", "maxSize", "minEnergy", "maxEnergy", "minEmission",
//             "maxEmission", "emitterVelocityScale", "angularVelocity",
//             "rndAngularVelocity", "worldVelocity", "localVelocity",
//             "tangentVelocity", "rndVelocity" [x, y, z]; the ellipsoid kind
//             also "ellipsoid" [x, y, z], "minEmitterRange"; the mesh kind
//             "interpolateTriangles", "systematic", "minNormalVelocity",
//             "maxNormalVelocity" (its mesh comes from the mesh filter)
//   ParticleAnimator: "doesAnimateColor", "colorAnimation" (five [r, g, b, a]
//             rows, birth to death), "worldRotationAxis", "localRotationAxis",
//             "rndForce", "force" [x, y, z], "sizeGrow", "damping",
//             "stopSimulation", "autodestruct"
//   ParticleRenderer: "particleRenderMode" 0..5, "lengthScale",
//             "velocityScale", "maxParticleSize", "cameraVelocityScale",
//             "uvAnimation" [xTile, yTile, cycles]
//   WorldParticleCollider: "bounceFactor", "collisionEnergyLoss",
//             "minKillVelocity", "sendCollisionMessage", "collidesWith"
//             (layer mask)
void RegisterLegacyParticleObjectBuilders();
