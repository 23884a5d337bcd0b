#include "Tools/MarkerRender/Library/ToolArguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool ParseNumbers(const std::string& text, size_t minCount, size_t maxCount, std::vector<float>& out)
{
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        errno = 0;
        const float value = std::strtof(field.c_str(), &end);
        if (field.empty() || *end != '\0' || errno != 0 || !std::isfinite(value)) {
            return false;
        }
        out.push_back(value);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return out.size() >= minCount && out.size() <= maxCount;
}
