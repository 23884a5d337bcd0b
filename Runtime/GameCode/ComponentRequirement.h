#pragma once

// The fixed rules on which components may stand together on one game
// object: the classes each component class requires, and the few classes of
// which a game object may hold more than one. Built from class names at the
// first query, so the class registry must be complete by then.

#include <vector>

// Sorted ascending, free of duplicates; empty for a class without requirements.
const std::vector<int>& GetRequiredComponentClasses(int classID);
bool DoesComponentAllowMultiple(int classID);
bool RequirementListContains(const std::vector<int>& requiredClasses, int classID);

// Forgets both tables, so the next query rebuilds them; for tests.
void ResetComponentRequirementsForTests();
