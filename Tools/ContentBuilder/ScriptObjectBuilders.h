#pragma once

// Content-builder descriptions of the scripting classes:
//   MonoManager:   "assemblies": [file names in Data/Managed], "scripts": [refs]
//   MonoScript:    "className", "namespace", "assembly"
//   MonoBehaviour: "script": ref, "fields": [values of the script's serialized
//                  fields in the order the player reads them, base class first:
//                  {"int": n}, {"float": x}, {"bool": b}, {"string": s} or
//                  {"reference": null}]

#include <string>

#include <nlohmann/json.hpp>

class BinaryWriteTransfer;

void RegisterScriptObjectBuilders();
// Writes a MonoBehaviour description's "fields" after its engine fields (the
// tool runs no scripts, so it cannot take them from an instance); nothing for
// other classes.
bool WriteScriptFields(int classID, const nlohmann::json& description, BinaryWriteTransfer& transfer,
                       std::string& error);
