#pragma once

// Content-builder descriptions of the scripting classes:
//   MonoManager:   "assemblies": [file names in Data/Managed], "scripts": [refs]
//   MonoScript:    "className", "namespace", "assembly"
//   MonoBehaviour: "script": ref, "fields": [values of the script's serialized
//                  fields in the order the player reads them, base class first:
//                  {"int": n}, {"float": x}, {"bool": b}, {"string": s} or
//                  {"reference": null}]
void RegisterScriptObjectBuilders();
