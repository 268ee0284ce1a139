#pragma once
// Reads a whole text file into memory and hands it to a callback, or writes a text to a file, on a
// worker thread of the task scheduler. The callback runs on that worker thread, so an owner hands
// the text to the main thread itself (with a UI message, for example).
#include "shell/asynctask.h"

#include <cstdint>
#include <functional>
#include <string>

class FileTask : public AsyncTask {
public:
    enum Mode : int32_t { kRead = 0, kWrite = 1 };

    // The owner, the text read, the tag and the user data of the task.
    using Callback = std::function<void(RefCountable* owner, const std::string& data, const std::string& tag, intptr_t userData)>;

    // A read task calls back with the file's text as UTF-8 (a UTF-8 mark skipped, UTF-16LE with its
    // mark converted); a missing file makes no call. A write task writes the UTF-8 mark and the text
    // as the file's new contents, replacing an older file only once they are written whole. The task
    // holds a reference of the owner until it is destroyed.
    FileTask(Mode mode, std::string path, std::string tag, RefPtr<RefCountable> owner, Callback callback,
             intptr_t userData = 0, std::string data = {});

    // Reads or writes through the engine's file system, once: false asks for no further run.
    bool Run() override;

private:
    int32_t m_mode;
    std::string m_tag;
    std::string m_path;
    std::string m_data; // read: the file's text; write: the text to write
    intptr_t m_userData;
    RefPtr<RefCountable> m_owner;
    Callback m_callback;
};
