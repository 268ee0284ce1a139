#include "Plinth/base/IFileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::FILE* Stream(FileHandle file)
{
    return reinterpret_cast<std::FILE*>(file);
}

IFileSystem g_stdioFileSystem;
std::atomic<IFileSystem*> g_fileSystem { &g_stdioFileSystem };

} // namespace

std::FILE* OpenFileStream(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    if (mode[0] != 'r' || std::strchr(mode, '+'))
        return std::fopen(path, mode);
    // Opened without waiting (a pipe would wait for a writer), then kept only when it is a regular file.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : ENOENT;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, "r");
    if (!stream)
        ::close(fd);
    return stream;
}

FileHandle IFileSystem::Open(const char* path, const char* mode)
{
    return reinterpret_cast<FileHandle>(OpenFileStream(path, mode));
}

int64_t IFileSystem::Tell(FileHandle file)
{
    return file ? ::ftello(Stream(file)) : -1;
}

int IFileSystem::Seek(FileHandle file, int64_t offset, int origin)
{
    static constexpr int kOrigins[] = { SEEK_SET, SEEK_CUR, SEEK_END };
    if (!file || origin < 0 || origin > 2)
        return -1;
    return ::fseeko(Stream(file), static_cast<off_t>(offset), kOrigins[origin]);
}

size_t IFileSystem::Read(void* buffer, size_t size, size_t count, FileHandle file)
{
    return file && buffer ? std::fread(buffer, size, count, Stream(file)) : 0;
}

size_t IFileSystem::Write(const void* buffer, size_t size, size_t count, FileHandle file)
{
    return file && buffer ? std::fwrite(buffer, size, count, Stream(file)) : 0;
}

int IFileSystem::GetChar(FileHandle file)
{
    return file ? std::fgetc(Stream(file)) : -1;
}

char* IFileSystem::GetLine(char* buffer, int capacity, FileHandle file)
{
    return file && buffer ? std::fgets(buffer, capacity, Stream(file)) : nullptr;
}

int IFileSystem::PutString(const char* text, FileHandle file)
{
    return file && text ? std::fputs(text, Stream(file)) : -1;
}

int IFileSystem::Eof(FileHandle file)
{
    return file ? std::feof(Stream(file)) : 0;
}

int IFileSystem::Close(FileHandle file)
{
    return file ? std::fclose(Stream(file)) : -1;
}

int IFileSystem::Rename(const char* from, const char* to)
{
    return from && to ? std::rename(from, to) : -1;
}

int IFileSystem::Remove(const char* path)
{
    return path ? std::remove(path) : -1;
}

FileStamp IFileSystem::GetFileStamp(const char* path)
{
    struct stat info {};
    if (!path || ::stat(path, &info) != 0)
        return {};
    const auto nanoseconds = [](const timespec& time) { return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec; };
    return { true, static_cast<std::uint64_t>(info.st_size), static_cast<std::uint64_t>(info.st_ino),
        nanoseconds(info.st_mtim), nanoseconds(info.st_ctim) };
}

int IFileSystem::SetCurrentFolder(const char* folder)
{
    return folder ? ::chdir(folder) : -1;
}

char* IFileSystem::GetCurrentFolder(char* buffer, size_t capacity)
{
    if (!buffer)
        return nullptr;
    char folder[4096] {};
    if (!::getcwd(folder, sizeof folder))
        folder[0] = 0;
    std::strncpy(buffer, folder, capacity);
    return buffer;
}

IFileSystem* GetFileSystem()
{
    return g_fileSystem.load(std::memory_order_acquire);
}

void SetFileSystem(IFileSystem* fileSystem)
{
    g_fileSystem.store(fileSystem ? fileSystem : &g_stdioFileSystem, std::memory_order_release);
}
