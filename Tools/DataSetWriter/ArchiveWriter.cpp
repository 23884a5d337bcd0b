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
        // A fixed date keeps archives of the same members identical.
        zip_fileinfo info = {};
        info.tmz_date.tm_mday = 1;
        info.tmz_date.tm_year = 1980;
        written = written &&
                  zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION) == ZIP_OK &&
                  zipWriteInFileInZip(archive, bytes.data(), unsigned(bytes.size())) == ZIP_OK &&
                  zipCloseFileInZip(archive) == ZIP_OK;
    }
    return zipClose(archive, nullptr) == ZIP_OK && written;
}

} // namespace DataSetWriter
