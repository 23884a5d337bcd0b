#pragma once

// Content-builder descriptions of LOD groups, occlusion components and the
// level's occlusion data (every key optional; the class's reset values otherwise):
//   LODGroup:        "localReferencePoint" [x, y, z]; "size", "transitionHeight":
//                    numbers; "enabled": bool; "lods": [{"height": number,
//                    "renderers": [references to renderers]}, ...], finest first
//   OcclusionArea:   "center", "size": [x, y, z]; "targetResolution": int;
//                    "isViewVolume", "isTargetVolume": bool
//   OcclusionPortal: "open": bool; "center", "size": [x, y, z]
//   Scene:           "occlusion": the occlusion data, described as the
//                    occlusion writer takes it (object and portal "index"
//                    values count into the two lists below, portals after
//                    the objects); "objects": references to renderers;
//                    "portals": references to occlusion portals; "queryMode": int
void RegisterCullingObjectBuilders();
