#pragma once

#include "Plinth/base/IFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// The C runtime's file system, installed as the global one for its lifetime, with one step of every
// save made to fail as a full disk makes it: creating a file to write, a write (half of it goes
// out, as when the disk fills during it), the close (the buffered rest cannot be written), or the
// rename that puts a new file in place. Reads work throughout.
class FailingFileSystem : public IFileSystem {
public:
    enum class Fault { None, Create, Write, Close, Rename };

    explicit FailingFileSystem(Fault fault)
        : m_fault(fault)
        , m_previous(GetFileSystem())
    {
        SetFileSystem(this);
    }
    ~FailingFileSystem() override { SetFileSystem(m_previous); }
    FailingFileSystem(const FailingFileSystem&) = delete;
    FailingFileSystem& operator=(const FailingFileSystem&) = delete;

    static const char* Name(Fault fault)
    {
        static const char* const kNames[] = { "none", "create", "write", "close", "rename" };
        return kNames[static_cast<int>(fault)];
    }

    FileHandle Open(const char* path, const char* mode) override
    {
        const bool writing = mode && mode[0] != 'r';
        if (writing && m_fault == Fault::Create)
            return nullptr;
        FileHandle file = IFileSystem::Open(path, mode);
        if (file && writing) {
            std::lock_guard lock(m_lock);
            m_writing.push_back(file);
        }
        return file;
    }
    size_t Write(const void* buffer, size_t size, size_t count, FileHandle file) override
    {
        if (m_fault != Fault::Write || !IsWriting(file) || size * count == 0)
            return IFileSystem::Write(buffer, size, count, file);
        const size_t half = size * count / 2;
        IFileSystem::Write(buffer, 1, half, file);
        return size == 1 ? half : 0;
    }
    int PutString(const char* text, FileHandle file) override
    {
        return m_fault == Fault::Write && IsWriting(file) ? EOF : IFileSystem::PutString(text, file);
    }
    int Close(FileHandle file) override
    {
        const bool writing = IsWriting(file);
        {
            std::lock_guard lock(m_lock);
            std::erase(m_writing, file);
        }
        const int closed = IFileSystem::Close(file);
        return writing && m_fault == Fault::Close ? EOF : closed;
    }
    int Rename(const char* from, const char* to) override
    {
        return m_fault == Fault::Rename ? -1 : IFileSystem::Rename(from, to);
    }

    // The names of the files in the folder, in order: what a save left behind.
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    bool IsWriting(FileHandle file)
    {
        std::lock_guard lock(m_lock);
        return std::find(m_writing.begin(), m_writing.end(), file) != m_writing.end();
    }

    Fault m_fault;
    IFileSystem* m_previous;
    std::mutex m_lock;
    std::vector<FileHandle> m_writing;
};
