#pragma once
// The CSV of found trackables that zedi-track prints and zedi-marker-render
// writes as ground truth: one line per frame and trackable, poses in the
// camera frame (x right, y down, z forward), corners top-left, top-right,
// bottom-right, bottom-left as printed, in pixels.

#include "ZEDI/Markers/PoseMath.h"

#include <cstdint>
#include <string>

inline constexpr const char* kTrackCsvHeader =
    "frame,kind,id,name,tx,ty,tz,qx,qy,qz,qw,c0x,c0y,c1x,c1y,c2x,c2y,c3x,c3y,ms";

struct TrackCsvRow {
    int64_t frame = 0;
    std::string kind = "marker";
    int32_t id = -1;
    std::string name;
    ZEDI::Kit::Matrix34F pose{};
    float corners[4][2] = {};
    double milliseconds = 0;
};

// The line without its line end.
std::string FormatTrackCsvRow(const TrackCsvRow& row);
