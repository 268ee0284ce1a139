#pragma once

#include "Plinth/base/FileStamp.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// An open file of a file system; what it points to belongs to the file system that opened it.
struct FileObject;
using FileHandle = FileObject*;

// Every file access of the program goes through the global file system. This base class is the
// complete implementation over the C runtime's streams; the archive file system replaces it once
// "media.zip" is mounted. Positions are 64-bit.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // mode as for fopen ("rb", "wb", ...); null on failure.
    virtual FileHandle Open(const char* path, const char* mode);
    virtual int64_t Tell(FileHandle file);
    // origin: 0 start, 1 current, 2 end. 0 on success.
    virtual int Seek(FileHandle file, int64_t offset, int origin);
    virtual size_t Read(void* buffer, size_t size, size_t count, FileHandle file);
    virtual size_t Write(const void* buffer, size_t size, size_t count, FileHandle file);
    // The next byte (0-255), or -1 at the end.
    virtual int GetChar(FileHandle file);
    // At most capacity - 1 bytes up to and including a line feed, NUL-terminated; null when
    // nothing could be read.
    virtual char* GetLine(char* buffer, int capacity, FileHandle file);
    virtual int PutString(const char* text, FileHandle file);
    // Non-zero once a read has hit the end.
    virtual int Eof(FileHandle file);
    // 0 only when everything written reached the file (the buffered rest included).
    virtual int Close(FileHandle file);
    // Puts the file in the place of another, replacing it in one step (as rename()); 0 on success.
    virtual int Rename(const char* from, const char* to);
    // 0 on success.
    virtual int Remove(const char* path);
    // The file's stamp, read without opening it; the empty stamp when it is not there.
    virtual FileStamp GetFileStamp(const char* path);
    // 0 on success. The base implementation changes the process's working directory.
    virtual int SetCurrentFolder(const char* folder);
    // Copies at most capacity bytes of the current folder (unterminated when it fills them all).
    virtual char* GetCurrentFolder(char* buffer, size_t capacity);
    // Whether each thread has a current folder of its own.
    virtual bool HasPerThreadFolders() { return false; }
};

// fopen of a real file, except that a mode that only reads ("r", "rb") opens nothing but a regular
// file: a folder, a device or a pipe at the path is no file to read and gives null, as a missing
// file does, without waiting for a pipe's writer. Every reader of files opens through it.
std::FILE* OpenFileStream(const char* path, const char* mode);

IFileSystem* GetFileSystem();
// Installs the global file system (during start-up, before other threads open files). The one it
// replaces is not destroyed.
void SetFileSystem(IFileSystem* fileSystem);
