#pragma once

// Engine initialisation and clean-up, and the manager singletons: the global
// managers of "mainData" and the level managers of each level.

#include <string>
#include <vector>

class Object;

// Engine core without graphics: class registry, message identifiers, the
// manager context, default tags and layers. Always true.
bool InitializeEngine();
// Runs once; later calls return true at once.
bool InitializeEngineGraphics();
// The five managers graphics start-up needs; an error text, empty on success.
std::string PlayerPreloadGlobalManagers(const std::string& path);
// All global managers; an error text, empty on success.
std::string PlayerLoadGlobalManagers(const std::string& path);
// Fills every slot from the live managers; an error text for the global slots.
std::string ValidateGlobalManagers();
// Every slot from the live managers of its exact class, creating missing ones.
void SetManagersFromLoadedObjects(const std::vector<int>& managerInstanceIDs);
Object* CreateDefaultManager(int classID);

void CleanupEngine();
void UnloadAllObjects();
