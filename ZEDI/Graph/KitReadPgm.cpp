#include "ZEDI/Graph/KitReadPgm.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int64_t kMaxPgmSide = 100000;
constexpr uint32_t kPgmAlignment = 16;
constexpr size_t kMaxLineLength = 127;
constexpr size_t kMaxValueDigits = 15;

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

// The header is read line by line, each line up to its line feed; at most
// 127 characters of it are kept and a '#' ends what counts of it.
class PgmText {
public:
    explicit PgmText(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return position_ >= bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - position_; }
    const uint8_t* Here() const { return bytes_.data() + position_; }

    std::string ReadLine()
    {
        std::string line;
        bool comment = false;
        while (position_ < bytes_.size()) {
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

    // One decimal value of the plain layout: up to 15 digits (none reads as
    // 0), then everything up to the next digit. False when the text ends
    // before a value that is still wanted.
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
    const std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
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

bool ReadSize(PgmText& text, int64_t* width, int64_t* height)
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

bool ReadWholeStream(KitStream* stream, std::vector<uint8_t>& bytes)
{
    bytes.resize(stream->GetSize());
    return bytes.empty() || stream->Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

bool ReadPixels(PgmText& text, bool raw, uint8_t* pixels, size_t count)
{
    if (raw) {
        std::memcpy(pixels, text.Here(), count);
        return true;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!text.ReadValue(i + 1 < count, &pixels[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

int KitReadPgm(const KitNamedValue& name, KitImage8* image)
{
    if (image == nullptr) {
        return 0;
    }
    KitStream* stream = GetKitStorageManager()->Open(name, 0);
    if (stream == nullptr) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    const bool read = ReadWholeStream(stream, bytes);
    KitRelease(stream);
    if (!read) {
        return 0;
    }
    PgmText text(bytes);
    const std::string magic = text.ReadLine();
    if (magic.size() < 2 || magic[0] != 'P' || (magic[1] != '5' && magic[1] != '2')) {
        return 0;
    }
    const bool raw = magic[1] == '5';
    int64_t width = -1;
    int64_t height = -1;
    if (!ReadSize(text, &width, &height) || text.ReadLine().compare(0, 3, "255") != 0) {
        return 0;
    }
    const size_t count = size_t(width) * size_t(height);
    // Every pixel takes at least a byte of the file (the first plain value
    // may be missing), so a header claiming more is refused before the block
    // is taken.
    if (text.Remaining() + (raw ? 0 : 1) < count) {
        return 0;
    }
    auto* pixels = static_cast<uint8_t*>(KitBufferAlloc(count == 0 ? 1 : count, kPgmAlignment));
    if (pixels == nullptr) {
        return 0;
    }
    if (!ReadPixels(text, raw, pixels, count)) {
        KitBufferFree(pixels);
        return 0;
    }
    if (image->ownsData != 0 && image->data != nullptr) {
        KitBufferFree(image->data);
    }
    image->data = pixels;
    image->width = int32_t(width);
    image->height = int32_t(height);
    image->ownsData = 1;
    image->alignment = LowestSetBitFlag(reinterpret_cast<uintptr_t>(pixels));
    return 1;
}
