#pragma once
// A contact sheet: pictures shrunk and laid out in rows, left to right, top
// to bottom, on a dark ground, written as one RGB PNG file.

#include <cstdint>
#include <string>
#include <vector>

// Every step-th picture of the list (the first included), shrunk by the
// given whole factor, columns to a row. False, with the reason on standard
// error, when a picture cannot be read or the sheet cannot be written.
bool WriteContactSheet(const std::vector<std::string>& pictures, int32_t step, int32_t shrink, int32_t columns,
                       const std::string& path);
