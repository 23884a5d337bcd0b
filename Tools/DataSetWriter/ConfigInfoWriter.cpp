#include "Tools/DataSetWriter/ConfigInfoWriter.h"

#include <tinyxml.h>

namespace DataSetWriter {

std::string WriteConfigInfo(const std::vector<TargetInfoEntry>& targets, const std::string& version)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("ZEDIInfo");
    document.LinkEndChild(root);
    auto* targetSet = new TiXmlElement("TargetSet");
    targetSet->SetAttribute("version", version.c_str());
    root->LinkEndChild(targetSet);
    for (const TargetInfoEntry& target : targets) {
        auto* element = new TiXmlElement("ImageTarget");
        element->SetAttribute("name", target.name.c_str());
        element->SetAttribute("version", version.c_str());
        element->SetAttribute("targetId", target.targetId.c_str());
        if (target.unpaddedWidth > 0 && target.unpaddedHeight > 0) {
            auto* unpadded = new TiXmlElement("UnpaddedImage");
            const std::string size = std::to_string(target.unpaddedWidth) + " " + std::to_string(target.unpaddedHeight);
            unpadded->SetAttribute("size", size.c_str());
            element->LinkEndChild(unpadded);
        }
        targetSet->LinkEndChild(element);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

} // namespace DataSetWriter
