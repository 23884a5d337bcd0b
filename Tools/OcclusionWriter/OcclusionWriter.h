#pragma once

// Writes occlusion data from a description:
//   {"version": 2,
//    "objects": [recorded index, ...],
//    "cells":   [{"min": [x, y, z], "max": [x, y, z], "visible": [object, ...]}, ...],
//    "portals": [{"index": recorded index, "min": [...], "max": [...], "cells": [a, b]}, ...]}
// Version 1 takes objects and portals (their "index" only) and no cells.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

bool WriteOcclusionData(const nlohmann::json& description, std::vector<uint8_t>& bytes, std::string& error);
