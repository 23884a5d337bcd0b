#pragma once

// The process-wide key-name table: settings files store key names, memory
// holds key codes 1..569.

#include <string>

constexpr int kKeyCodeCount = 570;
constexpr int kMouseButtonKeyCode = 323;

// 0 for the empty name and names not in the table.
int KeyCodeFromName(const std::string& name);
// "" for codes not in the table.
const std::string& KeyCodeToName(int keyCode);
