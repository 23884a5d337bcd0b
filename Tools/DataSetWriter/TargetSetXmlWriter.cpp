#include "Tools/DataSetWriter/TargetSetXmlWriter.h"

#include <cstdio>
#include <tinyxml.h>

namespace DataSetWriter {

std::string WriteTargetSetXml(const std::vector<ImageTargetEntry>& targets, const std::string& featuresFile,
                              const std::string& searchFile)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* config = new TiXmlElement("ZEDIConfig");
    document.LinkEndChild(config);
    auto* tracking = new TiXmlElement("Tracking");
    config->LinkEndChild(tracking);
    for (const ImageTargetEntry& target : targets) {
        auto* element = new TiXmlElement("ImageTarget");
        element->SetAttribute("name", target.name.c_str());
        char size[64];
        std::snprintf(size, sizeof size, "%g %g", double(target.width), double(target.height));
        element->SetAttribute("size", size);
        if (!target.enabled.empty()) {
            element->SetAttribute("enabled", target.enabled.c_str());
        }
        for (const VirtualButtonEntry& button : target.buttons) {
            auto* child = new TiXmlElement("VirtualButton");
            child->SetAttribute("name", button.name.c_str());
            char rectangle[128];
            std::snprintf(rectangle, sizeof rectangle, "%g %g %g %g", double(button.rectangle[0]),
                          double(button.rectangle[1]), double(button.rectangle[2]), double(button.rectangle[3]));
            child->SetAttribute("rectangle", rectangle);
            if (!button.sensitivity.empty()) {
                child->SetAttribute("sensitivity", button.sensitivity.c_str());
            }
            element->LinkEndChild(child);
        }
        tracking->LinkEndChild(element);
    }
    if (!featuresFile.empty() || !searchFile.empty()) {
        auto* detector = new TiXmlElement("Detector");
        detector->SetAttribute("features-file", featuresFile.c_str());
        detector->SetAttribute("search-file", searchFile.c_str());
        tracking->LinkEndChild(detector);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

} // namespace DataSetWriter
