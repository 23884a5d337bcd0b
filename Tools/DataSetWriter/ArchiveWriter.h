#pragma once
// Writes data-set archives: a ZIP of named members, stored without a
// comment so that bytes appended after it leave the directory findable.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace DataSetWriter {

using ArchiveMember = std::pair<std::string, std::vector<uint8_t>>;

bool WriteArchive(const std::string& path, const std::vector<ArchiveMember>& members);

} // namespace DataSetWriter
