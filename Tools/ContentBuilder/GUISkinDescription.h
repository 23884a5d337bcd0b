#pragma once

// The built-in skin "GameSkin/GameSkin.guiskin": the skin script object with
// its twenty styles, the bordered-rectangle textures of their states and the
// skin script asset, added to the built-in resource file of every description.

#include <nlohmann/json.hpp>

// After the font builders: the skin uses the built-in font.
void RegisterGUISkinDescription();
// The description with the built-in skin's objects its built-in resource file lacks added to it.
nlohmann::json AddBuiltinGUISkin(const nlohmann::json& description);
