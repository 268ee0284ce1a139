#pragma once
// Downloads named files from the product's file server into the user folder, one after the other,
// tells every window of progress and completion, and rolls the whole run back when one file fails.
// It never starts what it downloaded: the update screen tells the user where the file is.
//
// The completion and progress callbacks run on the task scheduler's worker; every operation on the
// lists and the current request holds the updater's lock.

#include "net/HTTPRequest.h"

#include "Plinth/base/cslock.h"

#include <string>
#include <vector>

class HTTPConnection;

constexpr int EventUpdateFileDone = 341;
constexpr int EventUpdateAllDone = 342; // a: the first stored file's name (the updater's own text)
constexpr int EventUpdateFailed = 343;
constexpr int EventUpdateProgress = 344; // a: bytes so far, b: total (0 when unknown)

// One file of a run: the folder part of its name on the server, and its file name.
struct UpdateFile {
    explicit UpdateFile(const std::string& name);
    std::string GetRemotePath() const;

    std::string folder;
    std::string fileName;
};

class Updater {
public:
    // Takes the connection; the files go to the user folder.
    void Init(HTTPConnection* connection);
    // Appends the file unless one of that name is pending; the number of pending files.
    int AddDownload(const std::string& name);
    // Starts the run when idle and something is pending. A finished or failed run leaves the
    // updater idle, so a later run in the same session starts.
    void StartDownloads();

    void OnDownloadComplete(HTTPRequest* request);
    void OnDownloadProgress(HTTPRequest* request, int64_t soFar, int64_t total);

    // Where a downloaded file is stored.
    std::string GetLocalPath(const UpdateFile& file) const;
    // The first file stored by the last finished run (empty before one finished and while a run is on).
    std::string GetDownloadedPath();
    bool IsIdle();
    int PendingCount();

private:
    // With the lock held.
    void StartFirst();
    void Fail();

    std::string m_folder;
    HTTPConnection* m_connection { nullptr };
    std::vector<UpdateFile> m_pending;
    std::vector<UpdateFile> m_done;
    CS_Lock m_lock;
    bool m_idle { true };
    RefPtr<HTTPRequest> m_current;
};

Updater& GetUpdater();
