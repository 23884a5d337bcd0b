#include "Tools/DataSetWriter/ArchiveWriter.h"

#include <minizip/zip.h>

namespace DataSetWriter {

bool WriteArchive(const std::string& path, const std::vector<ArchiveMember>& members)
{
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) {
        return false;
    }
    bool written = true;
    for (const auto& [name, bytes] : members) {
        zip_fileinfo info = {};
        written = written &&
                  zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION) == ZIP_OK &&
                  zipWriteInFileInZip(archive, bytes.data(), unsigned(bytes.size())) == ZIP_OK &&
                  zipCloseFileInZip(archive) == ZIP_OK;
    }
    return zipClose(archive, nullptr) == ZIP_OK && written;
}

} // namespace DataSetWriter
