#pragma once

// Three rooms in a row along x, each 10 wide: A [0, 10], B [10, 20],
// C [20, 30]; doors at x = 10 (portal 0, A-B) and x = 20 (portal 1, B-C).
// Objects 0-1 stand in A, 2-3 in B, 4-5 in C; a cell sees its own objects.

#include "Tools/OcclusionWriter/OcclusionWriter.h"

#include <gtest/gtest.h>

inline nlohmann::json TwoRoomDescription()
{
    return nlohmann::json::parse(R"({
      "version": 2,
      "objects": [10, 11, 12, 13, 14, 15],
      "cells": [
        {"min": [0, 0, 0], "max": [10, 5, 10], "visible": [0, 1]},
        {"min": [10, 0, 0], "max": [20, 5, 10], "visible": [2, 3]},
        {"min": [20, 0, 0], "max": [30, 5, 10], "visible": [4, 5]}],
      "portals": [
        {"index": 6, "min": [9.9, 0, 4], "max": [10.1, 3, 6], "cells": [0, 1]},
        {"index": 7, "min": [19.9, 0, 4], "max": [20.1, 3, 6], "cells": [1, 2]}]
    })");
}

inline std::vector<uint8_t> WriteOrFail(const nlohmann::json& description)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteOcclusionData(description, bytes, error)) << error;
    return bytes;
}
