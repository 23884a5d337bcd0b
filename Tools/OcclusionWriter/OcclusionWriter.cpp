#include "Tools/OcclusionWriter/OcclusionWriter.h"

#include "Platform/Occlusion/OcclusionFormat.h"

#include <cstring>

namespace
{
void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void PutFloat(std::vector<uint8_t>& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(bytes, bits);
}

void PutBox(std::vector<uint8_t>& bytes, const nlohmann::json& entry)
{
    for (const char* corner : {"min", "max"})
        for (int axis = 0; axis < 3; ++axis)
            PutFloat(bytes, entry.at(corner).at(axis).get<float>());
}

const nlohmann::json& ListOrEmpty(const nlohmann::json& description, const char* key)
{
    static const nlohmann::json empty = nlohmann::json::array();
    return description.contains(key) ? description.at(key) : empty;
}
}

bool WriteOcclusionData(const nlohmann::json& description, std::vector<uint8_t>& bytes, std::string& error)
{
    try
    {
        const uint32_t version = description.value("version", Occlusion::kVersionCellsAndPortals);
        const nlohmann::json& objects = ListOrEmpty(description, "objects");
        const nlohmann::json& portals = ListOrEmpty(description, "portals");
        const nlohmann::json& cells = ListOrEmpty(description, "cells");
        if (version == Occlusion::kVersionPlanesOnly && !cells.empty())
        {
            error = "version 1 has no cells";
            return false;
        }
        const uint32_t objectCount = static_cast<uint32_t>(objects.size());

        bytes.assign(std::begin(Occlusion::kMagic), std::end(Occlusion::kMagic));
        PutU32(bytes, version);
        PutU32(bytes, objectCount);
        PutU32(bytes, static_cast<uint32_t>(portals.size()));
        PutU32(bytes, static_cast<uint32_t>(cells.size()));
        for (const nlohmann::json& object : objects)
            PutU32(bytes, object.get<uint32_t>());
        for (const nlohmann::json& portal : portals)
            PutU32(bytes, portal.at("index").get<uint32_t>());
        if (version == Occlusion::kVersionPlanesOnly)
            return true;

        for (const nlohmann::json& portal : portals)
        {
            PutBox(bytes, portal);
            PutU32(bytes, portal.at("cells").at(0).get<uint32_t>());
            PutU32(bytes, portal.at("cells").at(1).get<uint32_t>());
        }
        for (const nlohmann::json& cell : cells)
        {
            PutBox(bytes, cell);
            std::vector<uint32_t> visible(Occlusion::WordsForBits(objectCount));
            for (const nlohmann::json& object : ListOrEmpty(cell, "visible"))
            {
                const uint32_t index = object.get<uint32_t>();
                if (index >= objectCount)
                {
                    error = "cell sees object " + std::to_string(index) + " of " + std::to_string(objectCount);
                    return false;
                }
                visible[index / 32] |= 1u << (index % 32);
            }
            for (uint32_t word : visible)
                PutU32(bytes, word);
        }
        return true;
    }
    catch (const nlohmann::json::exception& failure)
    {
        error = failure.what();
        return false;
    }
}
