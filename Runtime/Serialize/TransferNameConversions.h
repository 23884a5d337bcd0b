#pragma once

// The start-up registries of old field names and of equivalent type names,
// for readers that match stored layouts against current ones. Filled during
// class registration; entries stay until exit.

#include <set>
#include <string>

// Data stored under oldName belongs to newName of className.
void RegisterFieldRename(const char* className, const char* oldName, const char* newName);
// The old names recorded for (className, newName); null when there are none.
const std::set<std::string>* GetFieldRenames(const char* className, const char* newName);

// Data typed oldType can be read as newType.
void RegisterTypeNameEquivalence(const char* oldType, const char* newType);
bool AreTypeNamesEquivalent(const char* oldType, const char* newType);

// Empties both registries; for tests.
void ClearTransferNameConversionsForTests();
