#include "Tools/MarkerRender/Library/TrackCsv.h"

#include <cstdio>

std::string FormatTrackCsvRow(const TrackCsvRow& row)
{
    const ZEDI::Kit::Matrix34F& p = row.pose;
    const float rotation[9] = {p.m[0][0], p.m[0][1], p.m[0][2], p.m[1][0], p.m[1][1],
                               p.m[1][2], p.m[2][0], p.m[2][1], p.m[2][2]};
    float q[4];
    ZEDI::Kit::RotationToQuaternion(rotation, q);
    char line[512];
    std::snprintf(line, sizeof(line),
                  "%lld,%s,%d,%s,%.6g,%.6g,%.6g,%.6f,%.6f,%.6f,%.6f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f",
                  static_cast<long long>(row.frame), row.kind.c_str(), row.id, row.name.c_str(), p.m[0][3], p.m[1][3],
                  p.m[2][3], q[0], q[1], q[2], q[3], row.corners[0][0], row.corners[0][1], row.corners[1][0],
                  row.corners[1][1], row.corners[2][0], row.corners[2][1], row.corners[3][0], row.corners[3][1],
                  row.milliseconds);
    return line;
}
