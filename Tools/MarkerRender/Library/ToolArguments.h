#pragma once
// Reading the comma-separated numbers of the marker tools' options.

#include <string>
#include <vector>

// The numbers of "a,b,c"; false unless every field is a finite number and
// there are between minCount and maxCount of them.
bool ParseNumbers(const std::string& text, size_t minCount, size_t maxCount, std::vector<float>& out);
