#pragma once

// Content-builder descriptions of the asset bundle, the resource manager and the build settings:
//   AssetBundle:     "preload": [refs], "container": [[path, {asset info}]],
//                    "main": {asset info}, "classes": [[class ID, hash]],
//                    "scripts": [{"className", "nameSpace", "assemblyName", "hash"}]
//   ResourceManager: "container": [[path, ref]], "dependencies": [[ref, [refs]]]
//   BuildSettings:   "levels": [level paths]
// An asset info is {"preloadIndex": n, "preloadSize": n, "asset": ref}.
void RegisterAssetObjectBuilders();
