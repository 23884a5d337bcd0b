#pragma once

// Content-builder descriptions of the scripting classes:
//   MonoManager:   "assemblies": [file names in Data/Managed], "scripts": [refs]
//   MonoScript:    "className", "namespace", "assembly"
//   MonoBehaviour: "script": ref
void RegisterScriptObjectBuilders();
