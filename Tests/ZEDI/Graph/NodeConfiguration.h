#pragma once
// The configuration element a node's Configure takes when it loads a file.

#include <tinyxml.h>

#include <string>

// <nodeName><Config file="file"/></nodeName>
inline TiXmlElement NodeConfiguration(const char* nodeName, const std::string& file)
{
    TiXmlElement element(nodeName);
    TiXmlElement config("Config");
    config.SetAttribute("file", file.c_str());
    element.InsertEndChild(config);
    return element;
}
