#include "shell/FileTask.h"

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/TextFile.h"

FileTask::FileTask(Mode mode, std::string path, std::string tag, RefPtr<RefCountable> owner, Callback callback,
                   intptr_t userData, std::string data)
    : m_mode(mode)
    , m_tag(std::move(tag))
    , m_path(std::move(path))
    , m_data(std::move(data))
    , m_userData(userData)
    , m_owner(std::move(owner))
    , m_callback(std::move(callback))
{
}

bool FileTask::Run()
{
    IFileSystem* fs = GetFileSystem();
    if (m_mode == kRead) {
        FileHandle file = fs->Open(m_path.c_str(), "rb");
        if (!file)
            return false;
        ReadTextFile(file, m_data, true);
        fs->Close(file);
        if (m_callback)
            m_callback(m_owner.Get(), m_data, m_tag, m_userData);
    } else if (m_mode == kWrite) {
        FileReplacement replacement(m_path);
        if (replacement.Handle())
            replacement.Commit(WriteTextFile(replacement.Handle(), m_data, true));
    }
    return false;
}
