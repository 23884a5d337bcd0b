#include "ZEDI/ConfigService/ConfigDocumentList.h"

#include "ZEDI/ConfigService/ConfigDocument.h"

namespace ZEDI::Kit {

ConfigDocumentList::ConfigDocumentList() = default;

ConfigDocumentList::~ConfigDocumentList() = default;

bool ConfigDocumentList::HasDocuments() const
{
    return !documents_.empty();
}

ConfigDocument* ConfigDocumentList::TakeDocument()
{
    if (documents_.empty()) {
        return nullptr;
    }
    ConfigDocument* document = documents_.back().release();
    documents_.pop_back();
    return document;
}

int32_t ConfigDocumentList::DocumentTypes() const
{
    int32_t types = 0;
    for (const auto& document : documents_) {
        types |= document->type;
    }
    return types;
}

void ConfigDocumentList::AddDocument(ConfigDocument* document)
{
    documents_.emplace_back(document);
}

}  // namespace ZEDI::Kit
