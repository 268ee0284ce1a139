#include "Plinth/base/FolderStack.h"

#include "Plinth/base/cslock.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformThread.h"

#include <map>
#include <string>
#include <vector>

namespace {

CS_Lock& FolderStackLock()
{
    static CS_Lock lock;
    return lock;
}

std::map<uint32_t, std::vector<std::string>>& FolderStacks()
{
    static std::map<uint32_t, std::vector<std::string>> stacks;
    return stacks;
}

} // namespace

void PushCurrentFolder()
{
    IFileSystem* fileSystem = GetFileSystem();
    CS_Lock& lock = FolderStackLock();
    lock.LockWithTrace();
    std::vector<std::string>& stack = FolderStacks()[CurrentThreadId()];
    const bool perThread = fileSystem->HasPerThreadFolders();
    // A shared folder stays locked until the matching pop, so no other thread moves it meanwhile.
    if (perThread)
        lock.Unlock();
    char buffer[1025] {};
    fileSystem->GetCurrentFolder(buffer, 1024);
    if (perThread) {
        lock.LockWithTrace();
        stack.emplace_back(buffer);
        lock.Unlock();
    } else {
        stack.emplace_back(buffer);
    }
}

void PopCurrentFolder()
{
    IFileSystem* fileSystem = GetFileSystem();
    CS_Lock& lock = FolderStackLock();
    if (fileSystem->HasPerThreadFolders())
        lock.LockWithTrace();
    std::vector<std::string>& stack = FolderStacks()[CurrentThreadId()];
    if (!stack.empty()) {
        fileSystem->SetCurrentFolder(stack.back().c_str());
        stack.pop_back();
    }
    lock.Unlock();
}
