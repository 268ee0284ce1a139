#include "Plinth/base/ZipFileSystem.h"

#include "Plinth/base/FilePath.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <libdeflate.h>
#include <zlib.h>

struct ZipArchiveFile {
    explicit ZipArchiveFile(int descriptor) : fd(descriptor) { }
    ~ZipArchiveFile() { ::close(fd); }
    ZipArchiveFile(const ZipArchiveFile&) = delete;
    ZipArchiveFile& operator=(const ZipArchiveFile&) = delete;

    // Reads exactly count bytes at the offset (positioned reads: handles on different threads
    // share the descriptor but not a position).
    bool ReadAt(uint64_t offset, void* buffer, size_t count) const
    {
        auto* out = static_cast<unsigned char*>(buffer);
        while (count > 0) {
            ssize_t got = ::pread(fd, out, count, static_cast<off_t>(offset));
            if (got <= 0)
                return false;
            out += got;
            offset += static_cast<uint64_t>(got);
            count -= static_cast<size_t>(got);
        }
        return true;
    }

    int fd;
    uint64_t size { 0 };
    std::map<std::string, ZipEntry> entries;
};

struct ZipHandle {
    enum class State { NotLoaded, Loaded, Failed };

    bool LoadContent();
    // The whole checked content into out (the uncompressed size); false for a damaged entry.
    bool Extract(unsigned char* out) const;
    bool Inflate(unsigned char* out) const;
    uint64_t Remaining() const { return entry->uncompressedSize - position; }

    std::shared_ptr<const ZipArchiveFile> archive;
    const ZipEntry* entry { nullptr };
    uint64_t position { 0 };
    std::unique_ptr<unsigned char[]> content;
    State state { State::NotLoaded };
};

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr size_t kLocalHeaderSize = 30;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr size_t kCentralHeaderSize = 46;
constexpr uint32_t kEndRecordSignature = 0x06054B50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kInflateChunk = 64 * 1024;
// Deflate cannot expand by more than about 1032 to 1; a larger claimed size is a damaged header,
// and allocating it would let one bad entry take unbounded memory.
constexpr uint64_t kMaxDeflateRatio = 1032;

uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Backslashes become "/", a trailing "/" is added, and a drive prefix ("C:") goes.
std::string NormaliseFolder(std::string folder)
{
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (size_t colon = folder.find(':'); colon != std::string::npos)
        folder.erase(0, colon + 1);
    return folder;
}

// The key of an entry's name: cut at a NUL byte, with a leading "/".
std::string EntryKey(std::string name)
{
    name.resize(std::min(name.find('\0'), name.size()));
    if (name.empty() || name.front() != '/')
        name.insert(name.begin(), '/');
    return name;
}

// Whether the entry's data can be what its header declares: inside the archive, stored at its
// full size or deflated within deflate's limits, by a method this reader knows. A size nothing
// could back is never trusted, so no reader allocates for it.
bool IsPlausible(const ZipEntry& entry, uint64_t archiveSize)
{
    if (entry.dataOffset > archiveSize || archiveSize - entry.dataOffset < entry.compressedSize)
        return false;
    if (entry.method == 0)
        return entry.compressedSize == entry.uncompressedSize;
    if (entry.method == 8)
        return entry.uncompressedSize <= uint64_t(entry.compressedSize) * kMaxDeflateRatio + 1024;
    return false;
}

void AddEntry(ZipArchiveFile& archive, ZipEntry entry)
{
    // Folders and empty files are not listed; a later record of the same name wins.
    if (entry.uncompressedSize == 0)
        return;
    entry.plausible = IsPlausible(entry, archive.size);
    const std::string key = entry.name;
    archive.entries.insert_or_assign(key, std::move(entry));
}

// The archive's end record: where its central directory lies and how many records it holds.
struct EndRecord {
    uint64_t offset { 0 }; // of the end record itself
    uint64_t directoryOffset { 0 };
    uint64_t directorySize { 0 };
    uint32_t entries { 0 };
};

// Finds the end record among the last bytes (it is followed by a comment of up to 65535 bytes).
bool FindEndRecord(const ZipArchiveFile& archive, EndRecord& end)
{
    if (archive.size < kEndRecordSize)
        return false;
    const uint64_t tailSize = std::min<uint64_t>(archive.size, kEndRecordSize + 0xFFFF);
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    const uint64_t tailStart = archive.size - tailSize;
    if (!archive.ReadAt(tailStart, tail.data(), tail.size()))
        return false;
    for (size_t at = tail.size() - kEndRecordSize + 1; at-- > 0;) {
        const unsigned char* record = tail.data() + at;
        if (Le32(record) != kEndRecordSignature || at + kEndRecordSize + Le16(record + 20) > tail.size())
            continue;
        end.offset = tailStart + at;
        end.entries = Le16(record + 10);
        end.directorySize = Le32(record + 12);
        end.directoryOffset = Le32(record + 16);
        return true;
    }
    return false;
}

// Indexes the records of the central directory, which holds every entry's sizes and CRC also when
// the local headers leave them to a data descriptor. Only the local header's name and extra
// lengths are read from it, for where the data start.
void ReadCentralDirectory(ZipArchiveFile& archive, const EndRecord& end)
{
    if (end.directoryOffset > end.offset || end.offset - end.directoryOffset < end.directorySize)
        return;
    std::vector<unsigned char> directory(static_cast<size_t>(end.directorySize));
    if (!archive.ReadAt(end.directoryOffset, directory.data(), directory.size()))
        return;
    size_t at = 0;
    for (uint32_t i = 0; i < end.entries; ++i) {
        if (directory.size() - at < kCentralHeaderSize || Le32(directory.data() + at) != kCentralHeaderSignature)
            return;
        const unsigned char* record = directory.data() + at;
        const size_t nameLength = Le16(record + 28);
        const size_t variable = nameLength + Le16(record + 30) + Le16(record + 32);
        if (directory.size() - at - kCentralHeaderSize < variable)
            return;
        ZipEntry entry;
        entry.signature = kLocalHeaderSignature;
        entry.versionNeeded = Le16(record + 6);
        entry.flags = Le16(record + 8);
        entry.method = Le16(record + 10);
        entry.modified = Le32(record + 12);
        entry.crc32 = Le32(record + 16);
        entry.compressedSize = Le32(record + 20);
        entry.uncompressedSize = Le32(record + 24);
        entry.name = EntryKey(std::string(reinterpret_cast<const char*>(record + kCentralHeaderSize), nameLength));
        at += kCentralHeaderSize + variable;

        const uint64_t local = Le32(record + 42);
        unsigned char header[kLocalHeaderSize];
        if (!archive.ReadAt(local, header, sizeof header) || Le32(header) != kLocalHeaderSignature)
            continue;
        entry.nameLength = Le16(header + 26);
        entry.extraLength = Le16(header + 28);
        entry.dataOffset = local + kLocalHeaderSize + entry.nameLength + entry.extraLength;
        // Encrypted entries cannot be read.
        if (entry.flags & 0x1)
            continue;
        AddEntry(archive, std::move(entry));
    }
}

// Without an end record: walks the local headers from the start, as far as they carry their sizes.
void WalkLocalHeaders(ZipArchiveFile& archive)
{
    uint64_t offset = 0;
    unsigned char header[kLocalHeaderSize];
    while (archive.ReadAt(offset, header, sizeof header) && Le32(header) == kLocalHeaderSignature) {
        ZipEntry entry;
        entry.signature = Le32(header);
        entry.versionNeeded = Le16(header + 4);
        entry.flags = Le16(header + 6);
        entry.method = Le16(header + 8);
        entry.modified = Le32(header + 10);
        entry.crc32 = Le32(header + 14);
        entry.compressedSize = Le32(header + 18);
        entry.uncompressedSize = Le32(header + 22);
        entry.nameLength = Le16(header + 26);
        entry.extraLength = Le16(header + 28);
        std::string name(entry.nameLength, '\0');
        if (!archive.ReadAt(offset + kLocalHeaderSize, name.data(), name.size()))
            break;
        entry.name = EntryKey(std::move(name));
        entry.dataOffset = offset + kLocalHeaderSize + entry.nameLength + entry.extraLength;
        offset = entry.dataOffset + entry.compressedSize + ((entry.flags & 0x8) ? 12 : 0);
        AddEntry(archive, std::move(entry));
    }
}

std::shared_ptr<ZipArchiveFile> LoadIndex(const char* archivePath)
{
    int fd = ::open(archivePath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    auto archive = std::make_shared<ZipArchiveFile>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    archive->size = static_cast<uint64_t>(info.st_size);

    EndRecord end;
    if (FindEndRecord(*archive, end))
        ReadCentralDirectory(*archive, end);
    else
        WalkLocalHeaders(*archive);
    return archive;
}

// fopen for a file of the user folder: one the mode creates or writes is readable by the user alone
// (0600), also when it existed before with a wider mode.
std::FILE* OpenPrivateFile(const char* path, const char* mode)
{
    int flags = O_CLOEXEC;
    const bool update = std::strchr(mode, '+') != nullptr;
    // A file only read is neither created nor given another mode: opened as any file read is.
    if (mode[0] == 'r' && !update)
        return OpenFileStream(path, mode);
    switch (mode[0]) {
    case 'r':
        flags |= update ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        break;
    default:
        errno = EINVAL;
        return nullptr;
    }
    if (std::strchr(mode, 'x'))
        flags |= O_EXCL;
    const int fd = ::open(path, flags, 0600);
    if (fd < 0)
        return nullptr;
    if ((flags & O_ACCMODE) != O_RDONLY)
        ::fchmod(fd, 0600);
    std::string streamMode;
    for (const char* c = mode; *c; ++c) {
        if (*c != 'x' && *c != 'e')
            streamMode += *c;
    }
    std::FILE* stream = ::fdopen(fd, streamMode.c_str());
    if (!stream)
        ::close(fd);
    return stream;
}

ZipHandle* AsEntry(FileHandle file)
{
    return reinterpret_cast<ZipHandle*>(file);
}

std::FILE* AsStream(FileHandle file)
{
    return reinterpret_cast<std::FILE*>(file);
}

ZipFileSystem& TheZipFileSystem()
{
    static ZipFileSystem fileSystem;
    return fileSystem;
}

} // namespace

bool ZipHandle::LoadContent()
{
    if (state != State::NotLoaded)
        return state == State::Loaded;
    state = State::Failed;
    if (entry->uncompressedSize == 0 || !entry->plausible)
        return false;
    content = std::make_unique_for_overwrite<unsigned char[]>(entry->uncompressedSize);
    if (!Extract(content.get())) {
        content.reset();
        return false;
    }
    state = State::Loaded;
    return true;
}

bool ZipHandle::Extract(unsigned char* out) const
{
    const uint32_t size = entry->uncompressedSize;
    if (size == 0 || !entry->plausible)
        return false;
    bool whole = false;
    if (entry->method == 0)
        whole = archive->ReadAt(entry->dataOffset, out, size);
    else if (entry->method == 8)
        whole = Inflate(out);
    return whole && libdeflate_crc32(0, out, size) == entry->crc32;
}

bool ZipHandle::Inflate(unsigned char* out) const
{
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    std::vector<unsigned char> chunk(std::min<size_t>(kInflateChunk, std::max<uint32_t>(entry->compressedSize, 1)));
    stream.next_out = out;
    stream.avail_out = entry->uncompressedSize;
    uint64_t offset = entry->dataOffset;
    uint64_t left = entry->compressedSize;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            if (left == 0)
                break;
            size_t count = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
            if (!archive->ReadAt(offset, chunk.data(), count))
                break;
            offset += count;
            left -= count;
            stream.next_in = chunk.data();
            stream.avail_in = static_cast<uInt>(count);
        }
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break; // damaged data, or more of it than the header declares
    }
    const bool whole = result == Z_STREAM_END && stream.total_out == entry->uncompressedSize;
    inflateEnd(&stream);
    return whole;
}

ZipFileSystem::ZipFileSystem() = default;

ZipFileSystem::~ZipFileSystem()
{
    // Handles still open at exit are forgotten, as the program ends with them.
}

bool ZipFileSystem::Mount(const char* archivePath, const char* baseFolder, const char* writableFolder)
{
    if (!archivePath)
        return false;
    std::shared_ptr<ZipArchiveFile> archive = LoadIndex(archivePath);
    if (!archive || archive->entries.empty())
        return false;
    m_archive = std::move(archive);
    m_archivePath = archivePath;
    if (baseFolder)
        m_baseFolder = baseFolder;
    if (writableFolder)
        m_writableFolder = writableFolder;
    {
        CS_AutoLock guard(m_lock);
        m_openFiles.clear();
        m_openEntries.clear();
    }
    m_baseFolder = NormaliseFolder(m_baseFolder);
    if (m_baseFolder.empty() || m_baseFolder.front() != '/')
        m_baseFolder.insert(m_baseFolder.begin(), '/');
    // Set here rather than on first use, so that opens on several threads only read it.
    m_currentFolder = m_baseFolder;
    return true;
}

const std::map<std::string, ZipEntry>& ZipFileSystem::Entries() const
{
    static const std::map<std::string, ZipEntry> none;
    return m_archive ? m_archive->entries : none;
}

std::string ZipFileSystem::ResolveFolder(const std::string& current, const std::string& folder)
{
    const std::string relative = NormaliseFolder(folder);
    if (!relative.empty() && relative.front() == '/')
        return relative;

    std::vector<std::string> parts;
    for (size_t start = 0; start < current.size();) {
        size_t end = std::min(current.find('/', start), current.size());
        if (end > start)
            parts.push_back(current.substr(start, end - start));
        start = end + 1;
    }
    for (size_t start = 0; start < relative.size();) {
        size_t end = std::min(relative.find('/', start), relative.size());
        std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part == "..") {
            // Climbing above the root leaves the current folder as it is.
            if (parts.empty())
                return current;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
    }
    std::string resolved = "/";
    for (const auto& part : parts)
        resolved += part + "/";
    return resolved;
}

const std::string& ZipFileSystem::CurrentFolder() const
{
    static const std::string root = "/";
    return m_currentFolder.empty() ? root : m_currentFolder;
}

bool ZipFileSystem::IsInWritableFolder(const std::string& path) const
{
    return !m_writableFolder.empty() && m_writableFolder.size() < path.size()
        && path.compare(0, m_writableFolder.size(), m_writableFolder) == 0;
}

bool ZipFileSystem::IsRealFilePath(const std::string& path) const
{
    if (IsInWritableFolder(path))
        return true;
    return path.front() == '/' && (path.size() < m_baseFolder.size() || path.compare(0, m_baseFolder.size(), m_baseFolder) != 0);
}

ZipFileSystem::Kind ZipFileSystem::KindOf(FileHandle file)
{
    if (!file)
        return Kind::None;
    CS_AutoLock guard(m_lock);
    if (m_openFiles.count(file))
        return Kind::RealFile;
    if (m_openEntries.count(file))
        return Kind::Entry;
    return Kind::None;
}

FileHandle ZipFileSystem::OpenRealFile(const char* path, const char* mode)
{
    const bool userFile = IsInWritableFolder(path);
    FileHandle file = reinterpret_cast<FileHandle>(userFile ? OpenPrivateFile(path, mode) : OpenFileStream(path, mode));
    if (file) {
        CS_AutoLock guard(m_lock);
        m_openFiles.insert(file);
    }
    return file;
}

FileHandle ZipFileSystem::OpenEntry(const ZipEntry& entry)
{
    auto handle = std::make_unique<ZipHandle>();
    handle->archive = m_archive;
    handle->entry = &entry;
    // An entry whose declared size nothing could back has nothing to give, not even its size.
    if (!entry.plausible)
        handle->state = ZipHandle::State::Failed;
    auto file = reinterpret_cast<FileHandle>(handle.release());
    CS_AutoLock guard(m_lock);
    m_openEntries.insert(file);
    return file;
}

const ZipEntry* ZipFileSystem::FindEntry(const std::string& path) const
{
    if (!m_archive || path.empty() || IsRealFilePath(path))
        return nullptr;
    std::string folder, name;
    SplitPath(path, folder, name);
    const std::string key = Lower(ResolveFolder(CurrentFolder(), folder) + name);
    auto found = m_archive->entries.find(key);
    return found != m_archive->entries.end() ? &found->second : nullptr;
}

bool ZipFileSystem::IsArchiveEntry(const std::string& path) const
{
    return FindEntry(path) != nullptr;
}

bool ZipFileSystem::IsUserFolderFile(std::string_view path) const
{
    const std::string& user = m_writableFolder;
    if (user.empty() || path.size() <= user.size() || path.compare(0, user.size(), user) != 0
        || path.find('\0') != std::string_view::npos)
        return false;
    std::string_view rest = path.substr(user.size());
    if (user.back() != '/' && user.back() != '\\') {
        if (rest.front() != '/' && rest.front() != '\\')
            return false;
    }
    return !ClimbsOut(rest);
}

FileHandle ZipFileSystem::Open(const char* path, const char* mode)
{
    if (!path || !*path || !mode)
        return nullptr;
    const std::string text(path);
    if (IsRealFilePath(text)) {
        // The user folder is entered by its own path; a name that climbs back out of it is refused.
        if (!m_writableFolder.empty() && text.compare(0, m_writableFolder.size(), m_writableFolder) == 0
            && ClimbsOut(std::string_view(text).substr(m_writableFolder.size())))
            return nullptr;
        return OpenRealFile(path, mode);
    }
    if (mode[0] == 'r') {
        if (const ZipEntry* entry = FindEntry(text))
            return OpenEntry(*entry);
    }
    // Not in the archive: a real file relative to the working directory, which a name taken from a
    // document must not climb out of.
    if (ClimbsOut(text))
        return nullptr;
    return OpenRealFile(path, mode);
}

FileStamp ZipFileSystem::GetFileStamp(const char* path)
{
    if (!path || !*path)
        return {};
    const std::string text(path);
    if (!IsRealFilePath(text)) {
        if (const ZipEntry* entry = FindEntry(text))
            return { true, entry->uncompressedSize, entry->crc32, entry->modified, 0 };
    }
    return IFileSystem::GetFileStamp(path);
}

int64_t ZipFileSystem::Tell(FileHandle file)
{
    switch (KindOf(file)) {
    case Kind::RealFile:
        return ::ftello(AsStream(file));
    case Kind::Entry:
        return static_cast<int64_t>(AsEntry(file)->position);
    case Kind::None:
        break;
    }
    return -1;
}

int ZipFileSystem::Seek(FileHandle file, int64_t offset, int origin)
{
    switch (KindOf(file)) {
    case Kind::RealFile:
        return IFileSystem::Seek(file, offset, origin);
    case Kind::Entry: {
        ZipHandle& entry = *AsEntry(file);
        if (!entry.entry->plausible)
            return -1;
        const auto size = static_cast<int64_t>(entry.entry->uncompressedSize);
        int64_t target = 0;
        if (origin == 0)
            target = offset;
        else if (origin == 1)
            target = static_cast<int64_t>(entry.position) + offset;
        else if (origin == 2)
            target = size + offset;
        else
            return -1;
        if (target < 0 || target > size)
            return -1;
        entry.position = static_cast<uint64_t>(target);
        return 0;
    }
    case Kind::None:
        break;
    }
    return -1;
}

size_t ZipFileSystem::Read(void* buffer, size_t size, size_t count, FileHandle file)
{
    switch (KindOf(file)) {
    case Kind::RealFile:
        return buffer ? std::fread(buffer, size, count, AsStream(file)) : 0;
    case Kind::Entry: {
        ZipHandle& entry = *AsEntry(file);
        size_t wanted = 0;
        if (!buffer || size == 0 || count == 0 || __builtin_mul_overflow(size, count, &wanted))
            return 0;
        if (entry.state == ZipHandle::State::NotLoaded && entry.position == 0 && wanted >= entry.entry->uncompressedSize) {
            // A read of the whole entry goes straight into the caller's buffer; the content is
            // kept only for callers that read in pieces.
            if (!entry.Extract(static_cast<unsigned char*>(buffer))) {
                entry.state = ZipHandle::State::Failed;
                return 0;
            }
            entry.position = entry.entry->uncompressedSize;
            return entry.position / size;
        }
        if (!entry.LoadContent())
            return 0;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(wanted, entry.Remaining()));
        std::memcpy(buffer, entry.content.get() + entry.position, n);
        entry.position += n;
        return n / size;
    }
    case Kind::None:
        break;
    }
    return 0;
}

size_t ZipFileSystem::Write(const void* buffer, size_t size, size_t count, FileHandle file)
{
    if (KindOf(file) == Kind::RealFile && buffer)
        return std::fwrite(buffer, size, count, AsStream(file));
    return 0;
}

int ZipFileSystem::GetChar(FileHandle file)
{
    switch (KindOf(file)) {
    case Kind::RealFile:
        return std::fgetc(AsStream(file));
    case Kind::Entry: {
        ZipHandle& entry = *AsEntry(file);
        if (!entry.LoadContent() || entry.Remaining() == 0)
            return -1;
        return entry.content[entry.position++];
    }
    case Kind::None:
        break;
    }
    return -1;
}

char* ZipFileSystem::GetLine(char* buffer, int capacity, FileHandle file)
{
    if (!buffer || !file || capacity <= 0)
        return nullptr;
    switch (KindOf(file)) {
    case Kind::RealFile:
        return std::fgets(buffer, capacity, AsStream(file));
    case Kind::Entry: {
        ZipHandle& entry = *AsEntry(file);
        std::memset(buffer, 0, static_cast<size_t>(capacity));
        if (!entry.LoadContent() || entry.Remaining() == 0)
            return nullptr;
        int stored = 0;
        while (entry.Remaining() > 0) {
            const char c = static_cast<char>(entry.content[entry.position++]);
            if (c == '\n' || c == '\0') {
                if (stored > 0 && buffer[stored - 1] == '\r')
                    buffer[--stored] = '\0';
                break;
            }
            if (stored < capacity - 1)
                buffer[stored++] = c;
        }
        return buffer;
    }
    case Kind::None:
        break;
    }
    return nullptr;
}

int ZipFileSystem::PutString(const char* text, FileHandle file)
{
    if (KindOf(file) == Kind::RealFile && text)
        return std::fputs(text, AsStream(file));
    return 0;
}

int ZipFileSystem::Eof(FileHandle file)
{
    switch (KindOf(file)) {
    case Kind::RealFile:
        return std::feof(AsStream(file));
    case Kind::Entry: {
        const ZipHandle& entry = *AsEntry(file);
        // A damaged entry has nothing more to give, so loops that wait for the end stop.
        if (entry.state == ZipHandle::State::Failed)
            return 1;
        return entry.Remaining() == 0 ? 1 : 0;
    }
    case Kind::None:
        break;
    }
    return 0;
}

int ZipFileSystem::Close(FileHandle file)
{
    if (!file)
        return 0;
    bool realFile = false;
    bool isEntry = false;
    {
        CS_AutoLock guard(m_lock);
        realFile = m_openFiles.erase(file) > 0;
        isEntry = !realFile && m_openEntries.erase(file) > 0;
    }
    // A full disk shows first when the buffered rest is written out here.
    if (realFile)
        return std::fclose(AsStream(file)) == 0 ? 0 : EOF;
    if (isEntry)
        delete AsEntry(file);
    return 0;
}

int ZipFileSystem::SetCurrentFolder(const char* folder)
{
    if (folder && *folder)
        m_currentFolder = ResolveFolder(CurrentFolder(), folder);
    return 0;
}

char* ZipFileSystem::GetCurrentFolder(char* buffer, size_t capacity)
{
    if (!buffer)
        return nullptr;
    std::strncpy(buffer, CurrentFolder().c_str(), capacity);
    return buffer;
}

bool MountFileSystem(const char* archivePath, const char* baseFolder, const char* writableFolder)
{
    ZipFileSystem& fileSystem = TheZipFileSystem();
    if (!fileSystem.Mount(archivePath, baseFolder, writableFolder))
        return false;
    SetFileSystem(&fileSystem);
    return true;
}

bool IsPictureNameAllowed(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    auto* archive = dynamic_cast<ZipFileSystem*>(GetFileSystem());
    if (IsDocumentName(name)) {
        if (ClimbsOut(name))
            return false;
        // Before the archive is mounted, relative names are files beside the program's documents.
        if (!archive || archive->Entries().empty())
            return true;
        return archive->IsArchiveEntry(std::string(name));
    }
    return archive && archive->IsUserFolderFile(name);
}
