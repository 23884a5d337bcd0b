#pragma once

// Content-builder descriptions of the asset bundle and the resource manager:
//   AssetBundle:     "preload": [refs], "container": [[path, {asset info}]],
//                    "main": {asset info}, "classes": [[class ID, hash]],
//                    "scripts": [{"className", "nameSpace", "assemblyName", "hash"}]
//   ResourceManager: "container": [[path, ref]], "dependencies": [[ref, [refs]]]
// An asset info is {"preloadIndex": n, "preloadSize": n, "asset": ref}.
void RegisterAssetObjectBuilders();
