#pragma once

// The user's language as the scripting API's SystemLanguage value. This host
// takes it from the locale variables instead of the device's preferred
// language list.

#include <functional>

inline constexpr int kSystemLanguageUnknown = 40;

// The value of a language tag such as "pt_BR.UTF-8" or "hr"; unknown for
// anything whose first two letters are not in the table.
int SystemLanguageFromLanguageTag(const char* tag);

// Reads the locale the way the C library chooses messages: LC_ALL, then
// LC_MESSAGES, then LANG; the first one set and not empty decides.
using EnvironmentLookup = std::function<const char*(const char* name)>;
int SystemLanguageFromEnvironment(const EnvironmentLookup& lookup);

// Computed on the first call from the process environment and kept.
int GetSystemLanguage();

// Forgets the kept value and reads the next one through the lookup; an
// empty lookup restores the process environment. For tests.
void ResetSystemLanguageForTests(EnvironmentLookup lookup);
