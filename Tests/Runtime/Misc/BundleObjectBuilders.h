#pragma once

// Content-builder descriptions of the asset bundle and the resource manager,
// for tests that make bundles and resource containers:
//   AssetBundle:     "preload": [refs], "container": [[path, {asset info}]],
//                    "main": {asset info}, "classes": [[id, hash]]
//   ResourceManager: "container": [[path, ref]], "dependencies": [[ref, [refs]]]
// An asset info is {"preloadIndex": n, "preloadSize": n, "asset": ref}.

void RegisterBundleObjectBuilders();
