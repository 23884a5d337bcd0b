// Feeds arbitrary bytes to the compact binary document reader with the
// device-profile and the analytics names; what it accepts must be text the
// matching reader can take.

#include <cstddef>
#include <cstdint>

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/ConfigService/AnalyticsConfigDocumentHandler.h"
#include "ZEDI/ConfigService/BinaryDocumentReader.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20) {
        return 0;
    }
    KitMemoryStream* text = ZEDI::Kit::ConvertBinaryDocument(ZEDI::Kit::DeviceProfileTokens(), data, uint32_t(size));
    if (text != nullptr) {
        text->AddRef();
        ZEDI::Kit::DeviceProfile* document = nullptr;
        {
            ZEDI::Kit::DeviceProfileReader reader(text);
            if (reader.Read(&document)) {
                document->AddRef();
                KitReleaseSlot(document);
            }
        }
        KitReleaseSlot(text);
    }
    KitMemoryStream* analytics = ZEDI::Kit::ConvertBinaryDocument(ZEDI::Kit::AnalyticsConfigTokens(), data, uint32_t(size));
    if (analytics != nullptr) {
        analytics->AddRef();
        ZEDI::Kit::AnalyticsConfig config;
        ZEDI::Kit::ReadAnalyticsConfigText(analytics, config);
        KitReleaseSlot(analytics);
    }
    return 0;
}
