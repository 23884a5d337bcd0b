#include "Tools/DataSetWriter/TargetSetXmlWriter.h"

#include <cstdio>
#include <tinyxml.h>

namespace DataSetWriter {

std::string WriteTargetSetXml(const std::vector<ImageTargetEntry>& targets, const std::string& featuresFile,
                              const std::string& searchFile, const std::vector<MultiTargetEntry>& multiTargets)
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
    for (const MultiTargetEntry& multi : multiTargets) {
        auto* element = new TiXmlElement("MultiTarget");
        element->SetAttribute("name", multi.name.c_str());
        for (const MultiTargetPartEntry& part : multi.parts) {
            auto* child = new TiXmlElement("Part");
            child->SetAttribute("name", part.name.c_str());
            char text[160];
            std::snprintf(text, sizeof text, "%g %g %g", double(part.translation[0]), double(part.translation[1]),
                          double(part.translation[2]));
            child->SetAttribute("translation", text);
            std::snprintf(text, sizeof text, "AD: %g %g %g %g", double(part.axisAngle[0]), double(part.axisAngle[1]),
                          double(part.axisAngle[2]), double(part.axisAngle[3]));
            child->SetAttribute("rotation", text);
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
