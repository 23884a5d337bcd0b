// zedi-diag-dump: prints a diagnostic file of the usage analytics, its
// header and every event record decoded by the built-in definition list.

#include "Tools/Common/ToolUsage.h"
#include "ZEDI/Analytics/AnalyticsEvents.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const ToolUsage kUsage = {
    "zedi-diag-dump", "FILE.bin",
    "Decodes a usage-analytics diagnostic file: prints its header and every event record\n"
    "by the built-in event definitions.",
    nullptr, "zedi-diag-dump home/Library/Caches/diag-000001.bin"};

using Bytes = std::vector<uint8_t>;

class Reader {
public:
    explicit Reader(const Bytes& bytes) : bytes_(bytes) {}

    bool Take(size_t count, const uint8_t** start)
    {
        if (bytes_.size() - position_ < count) {
            return false;
        }
        *start = bytes_.data() + position_;
        position_ += count;
        return true;
    }
    bool Number(size_t count, uint64_t* value)
    {
        const uint8_t* start = nullptr;
        if (!Take(count, &start)) {
            return false;
        }
        *value = 0;
        for (size_t i = 0; i < count; ++i) {
            *value = *value << 8 | start[i];
        }
        return true;
    }
    bool Text(std::string* text)
    {
        uint64_t length = 0;
        const uint8_t* start = nullptr;
        if (!Number(1, &length) || !Take(size_t(length), &start)) {
            return false;
        }
        text->assign(reinterpret_cast<const char*>(start), size_t(length));
        return true;
    }
    size_t position() const { return position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    const Bytes& bytes_;
    size_t position_ = 0;
};

bool PrintHeader(Reader& reader)
{
    uint64_t version = 0;
    uint64_t flags = 0;
    std::string texts[4];
    if (!reader.Number(4, &version) || !reader.Number(1, &flags)) {
        return false;
    }
    for (std::string& text : texts) {
        if (!reader.Text(&text)) {
            return false;
        }
    }
    uint64_t kind = 0;
    const uint8_t* id = nullptr;
    if (!reader.Number(1, &kind)) {
        return false;
    }
    // Kind 1 is a SHA-1 digest; files without platform information have none.
    const size_t rawLength = kind == 1 ? 20 : 0;
    std::string manufacturer;
    std::string model;
    uint64_t zero = 0;
    if (!reader.Take(rawLength, &id) || !reader.Text(&manufacturer) || !reader.Text(&model) || !reader.Number(2, &zero)) {
        return false;
    }
    std::printf("library %u.%u.%u flags=%u%s%s%s\n", unsigned(version >> 24), unsigned(version >> 16 & 0xFF),
                unsigned(version >> 8 & 0xFF), unsigned(flags), flags & 1 ? " full" : "", flags & 2 ? " failed" : "",
                flags & 4 ? " open" : "");
    std::printf("os \"%s\" \"%s\" app \"%s\" \"%s\" device \"%s\" \"%s\" id kind %u (%zu bytes)\n", texts[0].c_str(),
                texts[1].c_str(), texts[2].c_str(), texts[3].c_str(), manufacturer.c_str(), model.c_str(),
                unsigned(kind), rawLength);
    return true;
}

bool PrintValue(Reader& reader, const KitAnalyticsParameterDefinition& parameter, size_t terminator)
{
    uint64_t value = 0;
    std::printf(" %s=", parameter.name.c_str());
    switch (parameter.type) {
    case kKitAnalyticsInt8:
        return reader.Number(1, &value) && std::printf("%d", int(int8_t(value))) > 0;
    case kKitAnalyticsUint8:
        return reader.Number(1, &value) && std::printf("%u", unsigned(value)) > 0;
    case kKitAnalyticsInt16:
        return reader.Number(2, &value) && std::printf("%d", int(int16_t(value))) > 0;
    case kKitAnalyticsUint16:
        return reader.Number(2, &value) && std::printf("%u", unsigned(value)) > 0;
    case kKitAnalyticsInt32:
        return reader.Number(4, &value) && std::printf("%d", int32_t(uint32_t(value))) > 0;
    case kKitAnalyticsUint32:
        return reader.Number(4, &value) && std::printf("%u", unsigned(value)) > 0;
    case kKitAnalyticsFloat: {
        if (!reader.Number(4, &value)) {
            return false;
        }
        const auto bits = uint32_t(value);
        float real = 0.0f;
        std::memcpy(&real, &bits, sizeof real);
        return std::printf("%g", double(real)) > 0;
    }
    case kKitAnalyticsDouble: {
        if (!reader.Number(8, &value)) {
            return false;
        }
        double real = 0.0;
        std::memcpy(&real, &value, sizeof real);
        return std::printf("%g", real) > 0;
    }
    case kKitAnalyticsString: {
        std::string text;
        return reader.Text(&text) && std::printf("\"%s\"", text.c_str()) > 0;
    }
    default: {
        // Raw bytes run to the terminator.
        const uint8_t* start = nullptr;
        const size_t count = terminator - reader.position();
        return reader.Take(count, &start) && std::printf("<%zu raw bytes>", count) > 0;
    }
    }
}

bool PrintRecords(const Bytes& bytes, Reader& reader)
{
    while (!reader.AtEnd()) {
        const size_t offset = reader.position();
        uint64_t header = 0;
        uint64_t tenths = 0;
        if (!reader.Number(3, &header) || !reader.Number(2, &tenths)) {
            std::printf("truncated record at offset %zu\n", offset);
            return false;
        }
        const auto id = int32_t(header >> 12);
        const size_t length = size_t(header & 0xFFF);
        if (length < 6 || bytes.size() - offset < length || bytes[offset + length - 1] != 0xFF) {
            std::printf("broken record at offset %zu\n", offset);
            return false;
        }
        KitAnalyticsEventDefinition definition;
        if (!KitAnalyticsFindDefinition(KitAnalyticsEventDefinitions(), id, &definition)) {
            std::printf("+%.1fs event %d (undefined, %zu bytes)\n", double(tenths) / 10.0, id, length);
        } else {
            std::printf("+%.1fs %s", double(tenths) / 10.0, definition.name.c_str());
            for (const KitAnalyticsParameterDefinition& parameter : definition.parameters) {
                if (reader.position() >= offset + length - 1 ||
                    !PrintValue(reader, parameter, offset + length - 1)) {
                    std::printf("\nbroken value in the record at offset %zu\n", offset);
                    return false;
                }
            }
            std::printf("\n");
            if (reader.position() != offset + length - 1) {
                std::printf("record at offset %zu does not match its definition\n", offset);
                return false;
            }
        }
        while (reader.position() < offset + length) {
            uint64_t skipped = 0;
            reader.Number(1, &skipped);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 1, 1);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zedi-diag-dump: cannot read %s\n", argv[1]);
        return 1;
    }
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LoadAnalyticsEventText(KitAnalyticsEventDefinitions(), BuiltInAnalyticsEventDefinitions());
    Reader reader(bytes);
    if (!PrintHeader(reader)) {
        std::printf("truncated header\n");
        return 1;
    }
    return PrintRecords(bytes, reader) ? 0 : 1;
}
