#pragma once

// Content-builder descriptions of text meshes, screen overlays, lens flares
// and halos (every key optional; the class's reset values otherwise):
//   TextMesh:   "text": string; "font": reference; "offsetZ", "characterSize",
//               "lineSpacing", "tabSize": numbers; "alignment", "anchor",
//               "fontSize", "fontStyle": ints
//   GUIText:    "text": string; "font", "material": references; "anchor",
//               "alignment", "fontSize", "fontStyle": ints; "pixelOffset":
//               [x, y]; "lineSpacing", "tabSize": numbers; "pixelCorrect": bool
//   GUITexture: "texture": reference; "color": [r, g, b, a]; "pixelInset":
//               [x, y, width, height]; "borders": [left, right, top, bottom]
//   Flare:      "texture": reference; "textureLayout": int; "useFog": bool;
//               "elements": [{"imageIndex": int, "position", "size": numbers,
//               "color": [r, g, b, a], "useLightColor", "rotate", "zoom",
//               "fade": bools}]
//   LensFlare:  "flare": reference; "color": [r, g, b, a]; "brightness":
//               number; "ignoreLayers": int; "directional": bool
//   Halo:       "color": [r, g, b, a] from 0 to 1; "size": number
// GUILayer, FlareLayer and HaloLayer have no keys of their own; a level that
// shows halos holds a HaloManager.
void RegisterOverlayObjectBuilders();
