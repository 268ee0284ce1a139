#include "Plinth/base/FileReplacement.h"

#include <atomic>
#include <unistd.h>

namespace {

// Beside the path, so that the rename stays on its file system; one name for each replacement of
// the process, so that two saves of one path at a time do not share a temporary file.
std::string TemporaryName(const std::string& path)
{
    static std::atomic<unsigned> counter { 0 };
    return path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

} // namespace

FileReplacement::FileReplacement(std::string path)
    : m_path(std::move(path))
{
    if (m_path.empty()) {
        m_failed = true;
        return;
    }
    m_temporary = TemporaryName(m_path);
    IFileSystem& fs = *GetFileSystem();
    // Made anew and never through a link: in a shared folder (the temporary one) another user
    // could have put a link there to a file of ours.
    fs.Remove(m_temporary.c_str());
    m_file = fs.Open(m_temporary.c_str(), "wbx");
    if (!m_file)
        m_failed = true;
}

FileReplacement::~FileReplacement()
{
    Discard();
}

bool FileReplacement::Write(std::string_view bytes)
{
    if (!m_file || m_failed)
        return false;
    if (!bytes.empty() && GetFileSystem()->Write(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        m_failed = true;
    return !m_failed;
}

bool FileReplacement::Commit(bool written)
{
    if (!m_file) {
        m_failed = true;
        return false;
    }
    IFileSystem& fs = *GetFileSystem();
    const bool closed = fs.Close(m_file) == 0;
    m_file = nullptr;
    // The file systems open paths as given, so the rename resolves them the same way.
    if (m_failed || !written || !closed || fs.Rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        m_failed = true;
        Discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void FileReplacement::Discard()
{
    IFileSystem& fs = *GetFileSystem();
    if (m_file) {
        fs.Close(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty()) {
        fs.Remove(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    FileReplacement replacement(path);
    replacement.Write(bytes);
    return replacement.Commit();
}

bool ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return ReplaceFileContents(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
