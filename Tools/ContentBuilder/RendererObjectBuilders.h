#pragma once

// Content-builder descriptions of cameras and renderers:
//   Camera:   "clearFlags" 1..4, "backgroundColor" [r, g, b, a] (0..1),
//             "viewport" [x, y, width, height] (normalized), "near", "far",
//             "fieldOfView", "orthographic", "orthographicSize", "depth",
//             "cullingMask", "renderingPath" (-1..2)
//   Renderer (every renderer class, MeshRenderer among them): "materials":
//             references to materials, one per submesh; "castShadows",
//             "receiveShadows"
//   SkinnedMeshRenderer: "mesh" (reference to a Mesh), "bones" (references to
//             Transforms, one per bind pose), "rootBone" (reference to a
//             Transform), "quality" 0, 1, 2 or 4, "updateWhenOffscreen"
//   LineRenderer: "positions" [[x, y, z] ...], "widths" [start, end],
//             "colors" [r, g, b, a, r, g, b, a] (start, end), "useWorldSpace"
//   TrailRenderer: "time", "startWidth", "endWidth", "minVertexDistance",
//             "autodestruct", "colors" (five keys of r, g, b, a, head to tail)
//   ClothRenderer: "pauseWhenNotVisible"
//   Projector: "near", "far", "fieldOfView", "aspectRatio", "orthographic",
//             "orthographicSize", "ignoreLayers" (mask), "material" (reference)
//   LightmapSettings: "lightmapsMode", "lightmaps" [{"lightmap": reference,
//             "indirectLightmap": reference}]
void RegisterRendererObjectBuilders();
