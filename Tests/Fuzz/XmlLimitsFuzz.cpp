// libFuzzer target: the nesting and size check every XML text of the AR
// library passes before TinyXML parses it. A text the check lets through
// must parse into no deeper a tree than the limit, or a crafted text could
// still take the parser's recursion past the stack.

#include "ZEDI/Platform/KitXmlLimits.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

int Depth(const TiXmlNode* root)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending = {{root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling()) {
            const int childDepth = depth + (child->Type() == TiXmlNode::TINYXML_ELEMENT ? 1 : 0);
            deepest = childDepth > deepest ? childDepth : deepest;
            pending.push_back({child, childDepth});
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text.append(4, '\0');
    std::string refusal;
    if (!KitXmlWithinLimits(text.c_str(), size, refusal)) {
        return 0;
    }
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (Depth(&document) > kKitXmlMaxDepth) {
        std::abort();
    }
    return 0;
}
