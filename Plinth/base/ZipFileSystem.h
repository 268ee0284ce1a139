#pragma once

#include "Plinth/base/cslock.h"
#include "Plinth/base/IFileSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

// One record of the archive: the fields of its central directory record (or, in an archive
// without one, of its local file header) and where its data starts.
struct ZipEntry {
    uint32_t signature { 0 };
    uint16_t versionNeeded { 0 };
    uint16_t flags { 0 };
    uint16_t method { 0 }; // 0 stored, 8 deflated
    uint32_t modified { 0 }; // time in the low half, date in the high half
    uint32_t crc32 { 0 };
    uint32_t compressedSize { 0 };
    uint32_t uncompressedSize { 0 };
    uint16_t nameLength { 0 };
    uint16_t extraLength { 0 };
    std::string name;
    uint64_t dataOffset { 0 };
    // False when the data cannot be what the header declares (outside the archive, a stored size
    // that differs, more than deflate can expand to, an unknown method): such an entry reads
    // nothing and reports no size.
    bool plausible { true };
};

struct ZipArchiveFile;
struct ZipHandle;

// Serves reads of the read-only resource archive as files under a base folder ("media"), while
// writes, the writable (user) folder and absolute paths outside the base folder go to real files.
// Files written in the user folder are readable by the user alone (0600).
// Entry names are found in lower case. An entry is inflated whole on first use and checked
// against its CRC-32 and size; a damaged entry reads nothing.
class ZipFileSystem : public IFileSystem {
public:
    ZipFileSystem();
    ~ZipFileSystem() override;

    // Indexes the archive. A null folder keeps the previous one. False, with nothing changed, when
    // the archive is missing or holds no non-empty entry.
    bool Mount(const char* archivePath, const char* baseFolder, const char* writableFolder);

    FileHandle Open(const char* path, const char* mode) override;
    int64_t Tell(FileHandle file) override;
    int Seek(FileHandle file, int64_t offset, int origin) override;
    size_t Read(void* buffer, size_t size, size_t count, FileHandle file) override;
    size_t Write(const void* buffer, size_t size, size_t count, FileHandle file) override;
    int GetChar(FileHandle file) override;
    // Archive entries: one line without its line feed (and a carriage return before it); null at
    // the end of the entry.
    char* GetLine(char* buffer, int capacity, FileHandle file) override;
    int PutString(const char* text, FileHandle file) override;
    int Eof(FileHandle file) override;
    int Close(FileHandle file) override;
    // An archive entry's stamp is its size, checksum and time, which stay while it is mounted; other
    // paths are stamped as the files Open would read.
    FileStamp GetFileStamp(const char* path) override;
    // Enters an archive folder, relative to the current one or absolute ("/media/ui").
    int SetCurrentFolder(const char* folder) override;
    char* GetCurrentFolder(char* buffer, size_t capacity) override;

    // The archive folder (ending in "/") that folder names from current.
    static std::string ResolveFolder(const std::string& current, const std::string& folder);
    // The index by key ("/media/ui/main.xml"); empty before a mount.
    const std::map<std::string, ZipEntry>& Entries() const;
    // Whether a read of the path would open an archive entry rather than a real file.
    bool IsArchiveEntry(const std::string& path) const;
    // Whether the path names a file inside the user folder without climbing back out of it.
    bool IsUserFolderFile(std::string_view path) const;
    // The user folder, as given to Mount.
    const std::string& GetWritableFolder() const { return m_writableFolder; }

private:
    enum class Kind { None, RealFile, Entry };
    Kind KindOf(FileHandle file);
    bool IsRealFilePath(const std::string& path) const;
    bool IsInWritableFolder(const std::string& path) const;
    FileHandle OpenRealFile(const char* path, const char* mode);
    FileHandle OpenEntry(const ZipEntry& entry);
    const ZipEntry* FindEntry(const std::string& path) const;
    const std::string& CurrentFolder() const;

    std::string m_currentFolder;
    std::string m_baseFolder;
    std::string m_writableFolder;
    std::string m_archivePath;
    // The open archive with its entry index; open entries keep the one they came from.
    std::shared_ptr<ZipArchiveFile> m_archive;
    std::unordered_set<FileHandle> m_openFiles;
    std::unordered_set<FileHandle> m_openEntries;
    CS_Lock m_lock;
};

// Mounts the program's archive file system and makes it the global one.
bool MountFileSystem(const char* archivePath, const char* baseFolder, const char* writableFolder);

// Whether a picture name from a document may be opened: a relative name that stays inside where
// it starts (and, once the archive is mounted, names an archive entry), or a path inside the user
// folder. Anything else would let a document's text reach other files; an archive miss is never
// tried as a real file.
bool IsPictureNameAllowed(std::string_view name);
