#pragma once

// Content-builder descriptions of particle systems and their renderer:
//   ParticleSystem: "duration", "startDelay", "playbackSpeed", "randomSeed",
//             "loop", "prewarm", "playOnAwake", "moveWithTransform",
//             "startLifetime", "startSpeed", "startSize", "startRotation",
//             "startColor" [r, g, b, a], "gravityModifier", "inheritVelocity",
//             "maxParticles", "emissionRate", "emissionByDistance",
//             "enableEmission", "bursts" [[time, count] ...] (at most four),
//             "shape" {"enabled", "type" 0..6, "radius", "angle",
//             "box" [x, y, z], "randomDirection", "placementMode" 0..2,
//             "mesh" (reference)},
//             "sizeOverLifetime" [start, end], "colorOverLifetime"
//             [r, g, b, a, r, g, b, a] (start, end), "rotationOverLifetime"
//             [start, end], "velocityOverLifetime" and "forceOverLifetime"
//             [x, y, z at start, x, y, z at end], "limitVelocity" [speed,
//             dampen], "sizeBySpeed" and "rotationBySpeed" [slowest, fastest,
//             start, end], "colorBySpeed" [slowest, fastest, r, g, b, a, r, g,
//             b, a], "textureSheet" [tiles x, tiles y, cycles], "collision"
//             {"planes" [transforms], "bounce", "dampen", "energyLoss",
//             "minKillSpeed"}, "subEmitters" {"birth", "death", "collision"}
//             (references to systems)
//   ParticleSystemRenderer: "renderMode" 0..4, "sortMode" 0..3,
//             "maxParticleSize", "lengthScale", "velocityScale",
//             "cameraVelocityScale", "sortingFudge", "mesh" (reference)
// Both are stored as the engine loads them: settings and modules are clamped on load.
void RegisterParticleObjectBuilders();
