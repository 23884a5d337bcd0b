#pragma once

// The ES 2.0 and ES 1.1 device libraries share symbols, so a tool that can
// run on either is two programs side by side, each handing the other's
// renderer to its sibling.

// Replaces this process with the program named sibling in this program's own
// folder, with the same arguments; returns 1 only when that fails, after
// saying so on standard error under the tool's name.
int RunSiblingProgram(const char* tool, const char* sibling, char** argv);
