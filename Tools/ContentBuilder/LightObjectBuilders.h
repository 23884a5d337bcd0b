#pragma once

// Content-builder descriptions of lights and of a level's render settings
// (every key optional; the class's reset values otherwise):
//   Light:          "type": 0 spot, 1 directional, 2 point; "color": [r, g, b, a];
//                   "intensity", "range", "spotAngle", "cookieSize": numbers;
//                   "renderMode": 0..2; "cullingMask": int; "shadows": int;
//                   "cookie": reference to a texture; "flare": reference to a
//                   flare; "drawHalo": bool
//   RenderSettings: "fog": bool; "fogMode": 1..3; "fogColor", "ambientLight":
//                   [r, g, b, a]; "fogDensity", "fogStartDistance",
//                   "fogEndDistance", "haloStrength", "flareStrength":
//                   numbers; "skybox": reference to a material
void RegisterLightObjectBuilders();
