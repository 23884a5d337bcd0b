#pragma once

// TinyXML parses a nested element by recursion, so the nesting of a text from
// outside must be bounded before the parse, not after. The count has to be
// the parser's own: a pattern match on tags disagrees with it wherever the
// parser reads markup as text (an entity running over tags, a lead byte of a
// UTF-8 sequence taking a quote along) or text as markup.

#include <tinyxml.h>

// True when TinyXML, parsing the text with this encoding (the one given to
// TiXmlDocument::Parse), would never have more than maxDepth elements open;
// otherwise false, with the line of the first element over the limit
// (counted from 1) in tooDeepLine. The text must be followed by four NUL
// bytes, as TinyXML's own parse needs, unless it is valid UTF-8.
bool XmlNestsWithin(const char* text, TiXmlEncoding encoding, int maxDepth, int& tooDeepLine);
