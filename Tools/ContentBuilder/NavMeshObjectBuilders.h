#pragma once

// Content-builder descriptions of the navigation objects (every key optional):
//   NavMesh:         "name"; "bake": a description of walkable areas as
//                    zorvo-navmesh reads it, baked into the asset's tiles;
//                    "bakeObjects": references to game objects described
//                    before it whose meshes' walkable triangles are baked too
//   NavMeshSettings: "navMesh": reference to the level's NavMesh
//   NavMeshLayers:   "layers": [{"index": 0..31, "name": text, "cost": number}]
//   NavMeshAgent:    "radius", "height", "baseOffset", "speed", "angularSpeed",
//                    "acceleration", "stoppingDistance": numbers;
//                    "obstacleAvoidanceType", "walkableMask": integers;
//                    "autoTraverseOffMeshLink", "autoRepath": bools
//   OffMeshLink:     "start", "end": references to Transforms; "activated",
//                    "biDirectional": bools; "costOverride": number;
//                    "navMesh": reference to a NavMesh described before it,
//                    with "link": the index of the link among its baked links
void RegisterNavMeshObjectBuilders();
