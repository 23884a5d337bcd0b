#pragma once

// Fonts:
//   { "class": "Font", "gridFont": false, "asciiStartOffset": 0, "lineSpacing": 18, "fontSize": 16,
//     "ascent": 15, "kerning": 1, "texture": ref, "material": ref,
//     "characters": [[index, uv x, y, w, h, vert x, y, w, h, advance], ...],
//     "kerningPairs": [[first, second, value], ...] }
// The built-in resource file also gets the built-in font "Arial.ttf": its
// atlas, material and glyph table baked from a free font at build time.

#include <nlohmann/json.hpp>

// After the shader builders, whose extension adds the built-in resource file this one fills.
void RegisterFontObjectBuilders();
// The description with the built-in font added to its built-in resource file, when that file lacks it.
nlohmann::json AddBuiltinFont(const nlohmann::json& description);
