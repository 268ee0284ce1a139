#pragma once
// What the program remembers for the user between runs, kept in "user_profile.xml" in the user
// folder: the saved account with its choices, refresh times, histories, chart and dialog choices and
// the saved screening strategies. Screens read and change the fields directly on the main thread.
//
// One lock guards the fields against the saves that run on the worker thread: Save, Load and
// SaveWith hold it, and code that changes fields while a worker may save holds it too (GetLock).
// The file is replaced in one step, so a crash never leaves half a profile. The password is not in
// the file: it goes to the password store (the desktop secret store) when SavePassword is chosen;
// where the store cannot keep it beyond this run, SavePassword is cleared and the user told so. A
// save that cannot write the file (a full disk, a folder that cannot be written) is told once a run:
// by the profile in the window's box, or by a screen that says it in its own box and waits for it
// (SaveWithOwnNotice), the profile deciding which failure is the one to tell.
//
// A profile file that is there but cannot be read (no read rights, caught while being written, cut,
// empty, not a whole document, a folder, a pipe or a link in its place) is never saved over: the
// load moves it aside to a dated name beside it and tells the user where it went, and the run
// starts on the defaults. Where it cannot be moved, it stays as it is and nothing of the run is
// saved over it. Either way the password an earlier run stored for an account stays in the store,
// since that run's choice is in the file that could not be read.

#include "shell/LockedRecordList.h"
#include "shell/TacticsRecord.h"

#include "Plinth/base/cslock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TreeNode;

class UserProfile {
public:
    // userFolder ends in "/". The new profile becomes the current one.
    explicit UserProfile(std::string userFolder);
    ~UserProfile();
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    static UserProfile* Current();

    // Remembers the path, then applies the file; false (nothing changed) when it cannot be read,
    // after keeping an unreadable file aside and telling the user (see above).
    bool Load(const std::string& path);
    // How a save whose failure its caller tells went.
    enum class SaveOutcome {
        Saved,
        NotSavedTellNow, // not written, and the first failure of the run: the caller tells it
        NotSavedToldBefore, // not written, and the user has been told in this run
    };

    // Writes every stored field to the remembered path; false when the file cannot be written.
    bool Save();
    // Applies the change and saves, both under the lock (for writers on any thread).
    bool SaveWith(const std::function<void(UserProfile&)>& change);
    // The same for a screen that says a failed save in its own box rather than the window's: the
    // profile says nothing, and asks the caller to tell only the run's first failure (NotSavedText).
    SaveOutcome SaveWithOwnNotice(const std::function<void(UserProfile&)>& change);
    // What the user is told when the profile cannot be written.
    static std::string NotSavedText();
    // Writes into (save) or reads from the root element.
    void Serialize(TreeNode& root, bool save);
    void ClearLastUpdateTime();

    CS_Lock& GetLock() { return m_lock; }
    const std::string& GetProfilePath() const { return m_profilePath; }
    // Where the last load put a file it could not read; empty when it put none aside.
    const std::string& GetAsidePath() const { return m_asidePath; }

    bool ReadEULA { false };
    bool UseTouchID { false };
    bool ShowFingerIcon { false };
    bool HideAskingForTouchID { false };
    bool SaveAccount { false };
    bool SavePassword { false };
    bool AlreadyLaunched { false };
    // The dashboard's units a row: one of BrowseCounts (a stored count outside them reads as the
    // nearest one below it, a count under the smallest as the smallest, none as 4).
    int32_t ShowBrowseNum { 4 };
    static constexpr std::array<int32_t, 4> BrowseCounts { 2, 3, 4, 6 };
    static int32_t BrowseCountOf(int32_t stored);
    bool HideExponent { false };
    int32_t LastShowProduct { -1 };
    std::string Account;
    std::string Password;
    std::string Tuk2TokenUpdateTime;
    std::string LastUpdateTime;
    std::string LastBrokersUpdateTime;
    std::string LastQueryFirstTriggerTime;
    bool AutoLogin { false };
    std::string AdShowTime;
    std::string FriendFetcherProtocol;
    std::string UserFolder;
    std::vector<std::string> SearchHistory;
    std::vector<std::string> SearchBrokerHistory;
    std::vector<std::string> FavoriteBrokers;
    std::string DayRecord { "000010000000000-bcdef" };
    std::string WeekRecord { "00001000-bcdef" };
    std::string MonthRecord { "00001000-bcdef" };
    std::string MinRecord { "00001000-bcdel" };
    std::vector<std::string> CompareHistory { "2330", "2317", "2454", "2382", "2303" };
    LockedRecordList<TacticsRecord> MyTactics;
    std::string JujiaSwitchs { "11000000" };
    uint8_t CDPSwitch { 0 };
    std::array<uint8_t, 5> CDP { 1, 1, 1, 1, 1 };
    uint8_t EMASwitch { 0 };
    std::array<uint8_t, 3> EMA {};
    uint8_t MASwitch { 0 };
    std::array<uint8_t, 6> MA {};
    uint8_t LastDaySwitch { 0 };
    std::array<uint8_t, 3> LastDay {};
    uint8_t TodaySwitch { 0 };
    std::array<uint8_t, 3> Today {};
    int16_t EstimateGold { -1 };
    int16_t SpreadRate { -1 };
    uint8_t ExcludeDayTradingForbidden { 0 };
    int16_t AttackUp { -1 };
    int16_t AttackDown { -1 };
    uint8_t TrailingStop { 1 };
    std::string TAV_Conditioins;
    std::string PoolDocument; // the watch-list pool document last built (not stored)

private:
    // Writes the file and brings the password store in line; under the lock. On a failure that is
    // the run's first, the profile tells it unless the caller does (callerTells).
    SaveOutcome SaveTelling(bool callerTells);
    void Write(TreeNode& root);
    void Read(TreeNode& root);
    // Brings the password store in line with the account, password and choice.
    void SyncPassword();
    // The load found a file it could not read at the profile path: moved aside, or held in place.
    void KeepUnreadableFile();

    std::string m_profilePath;
    CS_Lock m_lock;
    // What the password store last got, so that a save asks the store only after a change.
    std::string m_storedAccount;
    std::string m_storedPassword;
    std::string m_erasedAccount;
    // Whether a save that failed was told to the user: once a run.
    bool m_notSavedTold { false };
    std::string m_asidePath;
    // An unreadable file that could not be moved aside stays at the path: no save goes over it.
    bool m_holdSaves { false };
    // The choices of the run before are in a file that could not be read.
    bool m_earlierRunUnknown { false };
};
