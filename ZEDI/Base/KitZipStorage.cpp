#include "ZEDI/Base/KitZipStorage.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitZipEntryStream.h"
#include "ZEDI/Base/KitZipReader.h"
#include "ZEDI/Platform/KitFile.h"

#include <minizip/unzip.h>

namespace {

// Names of 260 characters or more do not fit and are refused rather than cut,
// so two long names can never collide.
constexpr uInt kNameBufferSize = 260;

}  // namespace

KitZipArchive::KitZipArchive(const KitNamedValue& name, KitMemoryStream* memory) : name_(name), memory_(memory)
{
    if (memory_ != nullptr) {
        memory_->AddRef();
    }
}

KitZipArchive::~KitZipArchive()
{
    for (KitZipEntry* entry : entries_) {
        delete entry;
    }
    KitReleaseSlot(memory_);
}

int KitZipArchive::ReadDirectory()
{
    unzFile reader = KitZipOpenReader(KitZipOpenSource(name_, memory_));
    if (reader == nullptr) {
        return 0;
    }
    unz_global_info global{};
    if (unzGetGlobalInfo(reader, &global) != UNZ_OK) {
        unzClose(reader);
        return 0;
    }
    int status = unzGoToFirstFile(reader);
    for (uLong i = 0; i < global.number_entry && status == UNZ_OK; ++i, status = unzGoToNextFile(reader)) {
        unz_file_info info{};
        char name[kNameBufferSize];
        if (unzGetCurrentFileInfo(reader, &info, name, kNameBufferSize, nullptr, 0, nullptr, 0) != UNZ_OK) {
            break;
        }
        // Entry names are looked up and reported as paths, so one that would
        // leave its folder is not listed.
        if (info.size_filename >= kNameBufferSize || !KitPathStaysInside(name)) {
            continue;
        }
        unz_file_pos position{};
        if (unzGetFilePos(reader, &position) != UNZ_OK) {
            break;
        }
        auto* entry = new KitZipEntry{KitString(name, uint32_t(info.size_filename)), this,
                                      uint32_t(info.uncompressed_size),
                                      {position.pos_in_zip_directory, position.num_of_file}};
        if (!entries_.Append(entry)) {
            delete entry;
            break;
        }
    }
    unzClose(reader);
    return 1;
}

const KitZipEntry* KitZipArchive::Find(const KitString& name) const
{
    for (const KitZipEntry* entry : entries_) {
        if (entry->name.Length() == name.Length() && KitBytesEqual(entry->name.CStr(), name.CStr(), name.Length())) {
            return entry;
        }
    }
    return nullptr;
}

KitZipStorage::~KitZipStorage()
{
    for (KitZipArchive* archive : archives_) {
        delete archive;
    }
}

void KitZipStorage::GetName(KitString& out)
{
    out = KitString("ZIP");
}

KitStream* KitZipStorage::Open(const KitNamedValue& name, uint32_t)
{
    for (const KitZipArchive* archive : archives_) {
        if (const KitZipEntry* entry = archive->Find(name.Text())) {
            return new KitZipEntryStream(*entry);
        }
    }
    return nullptr;
}

int KitZipStorage::Mount(const KitNamedValue& archiveName, int flag)
{
    if (flag != 0) {
        return 0;
    }
    return Append(new KitZipArchive(archiveName, nullptr));
}

int KitZipStorage::MountMemory(const KitNamedValue& archiveName, KitMemoryStream* memory)
{
    if (memory == nullptr) {
        return 0;
    }
    return Append(new KitZipArchive(archiveName, memory));
}

int KitZipStorage::Unmount(const KitNamedValue& archiveName)
{
    for (uint32_t i = 0; i < archives_.Count(); ++i) {
        if (archives_[i]->Name().Equals(archiveName)) {
            delete archives_[i];
            archives_.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

int KitZipStorage::Append(KitZipArchive* archive)
{
    if (archive->ReadDirectory() == 0 || !archives_.Append(archive)) {
        delete archive;
        return 0;
    }
    return 1;
}
