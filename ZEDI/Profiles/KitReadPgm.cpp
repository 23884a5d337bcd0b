#include "ZEDI/Profiles/KitReadPgm.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"

#include <cstring>
#include <vector>

namespace {

// Larger images are refused before any pixel block is taken.
constexpr int64_t kMaxPgmSide = 16384;
constexpr uint32_t kPgmAlignment = 16;

class PgmCursor {
public:
    explicit PgmCursor(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    // Skips white space and comment lines that begin with '#'.
    void SkipSpace()
    {
        while (position_ < bytes_.size()) {
            const uint8_t c = bytes_[position_];
            if (c == '#') {
                while (position_ < bytes_.size() && bytes_[position_] != '\n') {
                    ++position_;
                }
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++position_;
            } else {
                return;
            }
        }
    }

    bool ReadNumber(int64_t limit, int64_t* value)
    {
        SkipSpace();
        int64_t result = 0;
        size_t digits = 0;
        while (position_ < bytes_.size() && bytes_[position_] >= '0' && bytes_[position_] <= '9') {
            result = result * 10 + (bytes_[position_] - '0');
            if (result > limit) {
                return false;
            }
            ++position_;
            ++digits;
        }
        *value = result;
        return digits != 0;
    }

    // The maximum value must be written as the three characters 2, 5, 5.
    bool ReadMaximum()
    {
        SkipSpace();
        if (bytes_.size() - position_ < 3 || std::memcmp(&bytes_[position_], "255", 3) != 0) {
            return false;
        }
        position_ += 3;
        return position_ < bytes_.size() && (bytes_[position_] == ' ' || bytes_[position_] == '\t' ||
                                             bytes_[position_] == '\r' || bytes_[position_] == '\n');
    }

    bool ReadRaw(uint8_t* pixels, size_t count)
    {
        ++position_;  // the single white-space character after the maximum
        if (bytes_.size() - position_ < count) {
            return false;
        }
        std::memcpy(pixels, &bytes_[position_], count);
        return true;
    }

    bool ReadDecimal(uint8_t* pixels, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            int64_t value = 0;
            if (!ReadNumber(255, &value)) {
                return false;
            }
            pixels[i] = uint8_t(value);
        }
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t position_ = 2;
};

bool ReadWholeStream(KitStream* stream, std::vector<uint8_t>& bytes)
{
    bytes.resize(stream->GetSize());
    return bytes.empty() || stream->Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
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
    if (!read || bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '2')) {
        return 0;
    }
    const bool raw = bytes[1] == '5';
    PgmCursor cursor(bytes);
    int64_t width = 0;
    int64_t height = 0;
    if (!cursor.ReadNumber(kMaxPgmSide, &width) || !cursor.ReadNumber(kMaxPgmSide, &height) ||
        !cursor.ReadMaximum()) {
        return 0;
    }
    const size_t count = size_t(width) * size_t(height);
    auto* pixels = static_cast<uint8_t*>(KitBufferAlloc(count == 0 ? 1 : count, kPgmAlignment));
    if (pixels == nullptr) {
        return 0;
    }
    if (!(raw ? cursor.ReadRaw(pixels, count) : cursor.ReadDecimal(pixels, count))) {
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
    image->alignment = kPgmAlignment;
    return 1;
}
