#pragma once

#include <string>

#include "Tools/NavMesh/NavMeshBaker.h"

// Reads the JSON description of a level's walkable areas:
//   {"agent": {"height": 2, "radius": 0.5, "climb": 0.4},
//    "areas": [{"outline": [[x, y, z], ...], "holes": [[[x, y, z], ...]], "area": 0, "flags": 1}],
//    "offMeshLinks": [{"start": [x, y, z], "end": [x, y, z], "radius": 0.5, "bidirectional": true,
//                      "area": 0, "flags": 1, "linkType": 0}]}
// Everything but "areas" and the points is optional. False with a message naming the bad member.
bool ReadNavMeshDescription(const std::string& text, NavBakeInput& input, std::string& error);
