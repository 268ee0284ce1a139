#include "net/Updater.h"

#include "net/HTTPConnection.h"
#include "shell/AppFolders.h"
#include "shell/Configuration.h"
#include "shell/ServiceUrl.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/display/ImageCodecs.h"

#include <cstdio>
#include <filesystem>

UpdateFile::UpdateFile(const std::string& name)
{
    SplitPath(name, folder, fileName);
}

std::string UpdateFile::GetRemotePath() const
{
    return folder.empty() ? fileName : folder + "/" + fileName;
}

void Updater::Init(HTTPConnection* connection)
{
    CS_AutoLock guard(m_lock);
    m_connection = connection;
    m_folder = GetUserFolder();
    if (!m_folder.empty() && m_folder.back() != '/' && m_folder.back() != '\\')
        m_folder += '/';
}

int Updater::AddDownload(const std::string& name)
{
    CS_AutoLock guard(m_lock);
    UpdateFile file(name);
    bool pending = false;
    for (const UpdateFile& entry : m_pending)
        pending = pending || entry.fileName == file.fileName;
    if (!pending)
        m_pending.push_back(std::move(file));
    return static_cast<int>(m_pending.size());
}

void Updater::StartDownloads()
{
    CS_AutoLock guard(m_lock);
    if (!m_idle || m_pending.empty())
        return;
    m_idle = false;
    // A new run: the files of the one before stay where they are, and are no longer its to roll back.
    m_done.clear();
    StartFirst();
}

void Updater::StartFirst()
{
    const UpdateFile& file = m_pending.front();
    auto* request = new HTTPRequest(JoinServiceUrl(GetFileServerBaseUrl(), file.GetRemotePath()), 1, true, false);
    request->SetCallback([this](HTTPRequest* r) { OnDownloadComplete(r); });
    request->SetDownloadProgressCallback([this](HTTPRequest* r, int64_t soFar, int64_t total) {
        OnDownloadProgress(r, soFar, total);
    });
    m_current.Assign(request);
    if (!m_connection || !m_connection->Send(request)) {
        // Nothing would ever complete the run.
        request->Release();
        Fail();
    }
}

void Updater::OnDownloadProgress(HTTPRequest* request, int64_t soFar, int64_t total)
{
    CS_AutoLock guard(m_lock);
    if (request == m_current.Get())
        BroadcastUiMessage(EventUpdateProgress, static_cast<intptr_t>(soFar), static_cast<intptr_t>(total));
}

void Updater::OnDownloadComplete(HTTPRequest* request)
{
    CS_AutoLock guard(m_lock);
    if (request != m_current.Get())
        return;
    if (request->status != HTTPRequest::Succeeded || request->code != 200 || m_pending.empty()) {
        if (!m_pending.empty())
            Fail();
        return;
    }
    std::string folder, name;
    SplitPath(request->GetUrl(), folder, name);
    const UpdateFile& file = m_pending.front();
    // The reply must be the file asked for, whole; anything else fails the run rather than leaving it
    // waiting for ever.
    const std::string path = GetLocalPath(file);
    std::error_code error;
    if (name != file.fileName || request->response.empty() || !ReplaceFileContents(path, request->response)
        || std::filesystem::file_size(path, error) != request->response.size() || error) {
        Fail();
        return;
    }
    m_done.push_back(file);
    m_pending.erase(m_pending.begin());
    BroadcastUiMessage(EventUpdateFileDone, 0, 0);
    if (!m_pending.empty()) {
        StartFirst();
        return;
    }
    // The run is over: the next one may start. The done list keeps the text passed with 342 until
    // then.
    m_idle = true;
    m_current = nullptr;
    BroadcastUiMessage(EventUpdateAllDone, reinterpret_cast<intptr_t>(m_done.front().fileName.c_str()), 0);
}

void Updater::Fail()
{
    for (const UpdateFile& file : m_done)
        std::remove(GetLocalPath(file).c_str());
    m_idle = true;
    m_current = nullptr;
    m_pending.clear();
    m_done.clear();
    BroadcastUiMessage(EventUpdateFailed, 0, 0);
}

std::string Updater::GetLocalPath(const UpdateFile& file) const
{
    return m_folder + file.fileName;
}

std::string Updater::GetDownloadedPath()
{
    CS_AutoLock guard(m_lock);
    return m_pending.empty() && !m_done.empty() ? GetLocalPath(m_done.front()) : std::string();
}

bool Updater::IsIdle()
{
    CS_AutoLock guard(m_lock);
    return m_idle;
}

int Updater::PendingCount()
{
    CS_AutoLock guard(m_lock);
    return static_cast<int>(m_pending.size());
}

Updater& GetUpdater()
{
    static Updater updater;
    return updater;
}
