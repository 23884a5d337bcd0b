#pragma once
// The steps every single-type document goes through on its way to a result:
// a sealed document is unsealed into the compact form, the compact form is
// printed as XML text with the type's token names, and the text is read by
// the type's own reader.

#include "ZEDI/ConfigService/ConfigResultReader.h"

#include <vector>

class KitMemoryStream;

namespace ZEDI::Kit {

struct BinaryDocumentTokens;
struct ConfigDocument;

// The compact-form step: the document's bytes become the printed XML text,
// encoding text. False, and the document unchanged, for a broken container
// or element tree.
bool ConvertBinaryDocumentToText(ConfigDocument& document, const BinaryDocumentTokens& tokens);

class StagedDocumentHandler : public ConfigDocumentHandler {
public:
    ~StagedDocumentHandler() override;
    StagedDocumentHandler(const StagedDocumentHandler&) = delete;
    StagedDocumentHandler& operator=(const StagedDocumentHandler&) = delete;

    // False, appending nothing, when any step refuses the document.
    bool Process(std::vector<Object*>& results) override;

protected:
    // Works on its own copy of the document.
    StagedDocumentHandler(const ConfigDocument& document, int32_t type, const BinaryDocumentTokens& tokens);

    // Appends the result (count 0) read from the text; false appends nothing.
    virtual bool ReadText(KitMemoryStream* text, std::vector<Object*>& results) = 0;

private:
    ConfigDocument* document_;
    int32_t type_;
    const BinaryDocumentTokens& tokens_;
};

}  // namespace ZEDI::Kit
