#include "ZEDI/Platform/KitPgmReader.h"

#include <cstring>
#include <string>

namespace {

constexpr int64_t kMaxPgmSide = 100000;
constexpr size_t kMaxLineLength = 127;
constexpr size_t kMaxValueDigits = 15;

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

class PgmText {
public:
    PgmText(const uint8_t* bytes, size_t length, size_t position) : bytes_(bytes), length_(length), position_(position)
    {
    }

    bool AtEnd() const { return position_ >= length_; }
    size_t Position() const { return position_; }

    // Up to the line feed; at most 127 characters are kept.
    std::string ReadLine()
    {
        std::string line;
        bool comment = false;
        while (position_ < length_) {
            const uint8_t c = bytes_[position_++];
            if (c == '\n') {
                break;
            }
            comment = comment || c == '#';
            if (!comment && line.size() < kMaxLineLength) {
                line.push_back(char(c));
            }
        }
        return line;
    }

    // One plain value: up to 15 digits (none reads as 0), then everything up
    // to the next digit. False when the text ends before a value still wanted.
    bool ReadValue(bool more, uint8_t* value)
    {
        uint64_t number = 0;
        for (size_t digits = 0; digits < kMaxValueDigits && !AtEnd() && IsDigit(bytes_[position_]); ++digits) {
            number = number * 10 + (bytes_[position_++] - '0');
        }
        *value = uint8_t(number);
        while (!AtEnd() && !IsDigit(bytes_[position_])) {
            ++position_;
        }
        return !more || !AtEnd();
    }

private:
    const uint8_t* bytes_;
    size_t length_;
    size_t position_;
};

// A signed decimal as "%d" reads it, white space before it skipped; a number
// too long for the side limit reads as one above it.
bool ScanNumber(const char*& text, int64_t* value)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    if (!IsDigit(uint8_t(*text))) {
        return false;
    }
    int64_t number = 0;
    for (; IsDigit(uint8_t(*text)); ++text) {
        number = number > kMaxPgmSide ? number : number * 10 + (*text - '0');
    }
    *value = negative ? -number : number;
    return true;
}

bool ReadSides(PgmText& text, int64_t* width, int64_t* height)
{
    std::string line;
    while (line.empty() && !text.AtEnd()) {
        line = text.ReadLine();
    }
    const char* cursor = line.c_str();
    if (ScanNumber(cursor, width) && !ScanNumber(cursor, height)) {
        const std::string next = text.ReadLine();
        const char* second = next.c_str();
        ScanNumber(second, height);
    }
    return *width >= 0 && *width <= kMaxPgmSide && *height >= 0 && *height <= kMaxPgmSide;
}

}  // namespace

bool KitReadPgmLayout(const uint8_t* bytes, size_t length, KitPgmLayout* layout)
{
    PgmText text(bytes, length, 0);
    const std::string magic = text.ReadLine();
    if (magic.size() < 2 || magic[0] != 'P' || (magic[1] != '5' && magic[1] != '2')) {
        return false;
    }
    const bool raw = magic[1] == '5';
    int64_t width = -1;
    int64_t height = -1;
    if (!ReadSides(text, &width, &height) || text.ReadLine().compare(0, 3, "255") != 0) {
        return false;
    }
    // Every pixel takes at least a byte (the first plain value may be
    // missing), so a header claiming more is refused before any block is taken.
    const size_t count = size_t(width) * size_t(height);
    if (length - text.Position() + (raw ? 0 : 1) < count) {
        return false;
    }
    layout->raw = raw;
    layout->width = int32_t(width);
    layout->height = int32_t(height);
    layout->pixelOffset = text.Position();
    return true;
}

bool KitReadPgmPixels(const uint8_t* bytes, size_t length, const KitPgmLayout& layout, uint8_t* pixels)
{
    const size_t count = size_t(layout.width) * size_t(layout.height);
    if (layout.raw) {
        if (length - layout.pixelOffset < count) {
            return false;
        }
        std::memcpy(pixels, bytes + layout.pixelOffset, count);
        return true;
    }
    PgmText text(bytes, length, layout.pixelOffset);
    for (size_t i = 0; i < count; ++i) {
        if (!text.ReadValue(i + 1 < count, &pixels[i])) {
            return false;
        }
    }
    return true;
}
