#pragma once

// The content builder's builders for the engine's own classes.

#include <map>

#include "Tools/ContentBuilder/ContentBuilder.h"

void RegisterEngineObjectBuilders(std::map<int, ObjectBuilderFunction>& builders);

// Helpers for builders: optional fields of a description, checked for type.
bool ReadOptionalString(const nlohmann::json& description, const char* key, std::string& value, std::string& error);
bool ReadOptionalInt(const nlohmann::json& description, const char* key, int64_t& value, std::string& error);
bool ReadOptionalBool(const nlohmann::json& description, const char* key, bool& value, std::string& error);
bool ReadOptionalFloat(const nlohmann::json& description, const char* key, float& value, std::string& error);
// An array of count numbers.
bool ReadOptionalFloats(const nlohmann::json& description, const char* key, float* values, size_t count,
                        std::string& error);
