#pragma once
// The configuration pipeline's reader: takes documents from a source one at
// a time, lets the handler the factory picks turn each into result objects
// (profiles, analytics configurations) and hands the results out one by one.
// Documents and results are both taken from the end of their lists.

#include <cstdint>
#include <vector>

namespace ZEDI::Kit {

struct ConfigDocument;
class Object;

class ConfigDocumentSource {
public:
    virtual ~ConfigDocumentSource() = default;
    virtual bool HasDocuments() const = 0;
    // The most recently added document, now the caller's; null when empty.
    virtual ConfigDocument* TakeDocument() = 0;
    virtual bool Load(int32_t type, int32_t encoding) = 0;
    // The OR of the types of the documents held.
    virtual int32_t DocumentTypes() const = 0;
};

class ConfigDocumentHandler {
public:
    virtual ~ConfigDocumentHandler() = default;
    // Appends results with count 0.
    virtual bool Process(std::vector<Object*>& results) = 0;
};

// Picks a handler by the document's type, then its encoding.
class ConfigHandlerFactory {
public:
    virtual ~ConfigHandlerFactory() = default;
    // Null for a document no handler accepts: a combined document never
    // arrives as text.
    virtual ConfigDocumentHandler* CreateHandler(const ConfigDocument* document);
};

class ConfigResultReader {
public:
    ConfigResultReader(ConfigDocumentSource* source, ConfigHandlerFactory* factory)
        : source_(source), factory_(factory)
    {
    }

    bool Start(int32_t type, int32_t encoding);
    bool HasMore() const;
    // The next result (count 0), or null for a document that failed.
    Object* Next();

private:
    ConfigDocumentSource* source_;
    ConfigHandlerFactory* factory_;
    std::vector<Object*> results_;
};

}  // namespace ZEDI::Kit
