#pragma once

// Content-builder descriptions of materials and the shader name map, and the
// built-in resource file:
//   Material:     "shader": ref or {"builtin": "Normal-Diffuse.shader"},
//                 "colors": {"_Color": [r, g, b, a]}, "floats": {"_Cut": 0.5},
//                 "textures": {"_MainTex": {"texture": ref, "scale": [x, y], "offset": [x, y]}}
//   ScriptMapper: "shaders": [[ref, name]]; the built-in shaders are always listed.
// A description without the built-in resource file ("library/zorvo default
// resources") gets one holding the built-in shaders and "Default-Diffuse.mat".

#include <nlohmann/json.hpp>

void RegisterShaderObjectBuilders();
// The description with the built-in resource file added when it has none.
nlohmann::json AddBuiltinResourceFile(const nlohmann::json& description);
