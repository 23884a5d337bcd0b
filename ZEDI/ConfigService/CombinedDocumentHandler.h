#pragma once
// A combined document carries a device profile and an analytics
// configuration in one sealed or compact document: a header with the tag
// ("DP" or "AC") and big-endian length of the first part, then both parts,
// each in the compact form.

#include "ZEDI/ConfigService/ConfigResultReader.h"

#include <memory>
#include <vector>

namespace ZEDI::Kit {

struct ConfigDocument;

inline constexpr uint32_t kCombinedHeaderLength = 8;

// The non-empty parts, device profile first, as compact documents of their
// own type; false for a document that is not a compact combined one, a
// short header, an unknown tag or a length beyond the data.
bool SplitCombinedDocument(const ConfigDocument& document, std::vector<std::unique_ptr<ConfigDocument>>& parts);

class CombinedDocumentHandler : public ConfigDocumentHandler {
public:
    // Works on its own copy; the factory makes the handlers of the parts.
    CombinedDocumentHandler(const ConfigDocument& document, ConfigHandlerFactory* factory);
    ~CombinedDocumentHandler() override;

    // Every part that has a handler is processed in turn until one fails.
    bool Process(std::vector<Object*>& results) override;

private:
    ConfigDocument* document_;
    ConfigHandlerFactory* factory_;
};

}  // namespace ZEDI::Kit
