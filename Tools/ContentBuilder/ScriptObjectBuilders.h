#pragma once

// Content-builder descriptions of the scripting classes:
//   MonoManager:   "assemblies": [file names in Data/Managed], "scripts": [refs]
//   MonoScript:    "className", "namespace", "assembly"
//   MonoBehaviour: "script": ref, "fields": [values of the script's serialized
//                  fields in the order the player reads them, base class first:
//                  {"int": n} (layer masks too), {"float": x}, {"bool": b},
//                  {"string": s}, {"reference": null} or {"curve": {"keys":
//                  rows of time and value, smoothed, or of time, value and
//                  both slopes; "preWrapMode", "postWrapMode": wrap modes}}];
//                  without "fields", the values a new instance of the class holds
void RegisterScriptObjectBuilders();
