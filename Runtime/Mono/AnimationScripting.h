#pragma once

// Clip events reach script functions, curves bind script fields and a
// state's managed object is let go through the scripting runtime.
void InstallAnimationScriptFunctions();
