#pragma once
// The limits every XML text of the AR library is held to before TinyXML sees
// it. TinyXML parses a nested element by recursion, so the nesting of a text
// from outside (a data set, a downloaded document) must be bounded before the
// parse, not after.

#include <cstddef>
#include <string>

constexpr size_t kKitXmlMaxBytes = size_t(16) << 20;
// The library's own documents nest a handful of elements.
constexpr int kKitXmlMaxDepth = 64;

// True when a text of this length may be read; otherwise false and the
// reason in refusal.
bool KitXmlSizeWithinLimit(size_t length, std::string& refusal);

// True when the text is at most kKitXmlMaxBytes long and TinyXML, parsing it,
// would never have more than kKitXmlMaxDepth elements open; otherwise false
// and the reason in refusal. The text must be followed by four NUL bytes, as
// TinyXML's own parse needs.
bool KitXmlWithinLimits(const char* text, size_t length, std::string& refusal);
