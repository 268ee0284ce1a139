/*
 * Moves the user's settings between the fields, an XML tree and the profile file, and the password
 * between its field and the password store. Load parses the file and Read copies what it finds, so
 * most fields whose element is absent keep their defaults. The save functions all end in
 * SaveTelling, which has Write build a tree, replaces the file and then calls SyncPassword. Load
 * has to run before the first save, since it sets the path. The public functions take the lock
 * again inside one another, so it must allow the same thread to enter twice.
 */
#include "shell/UserProfile.h"

#include "shell/PasswordStore.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/Base64.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/FileAside.h"
#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <limits>

namespace {

// The profile constructed last. It is a plain pointer without ownership, atomic so that Current
// can be called from any thread.
std::atomic<UserProfile*> g_current { nullptr };
constexpr int kPasswordNotKeptText = 1055;
constexpr int kNotSavedText = 1099;
constexpr int kKeptAsideText = 1330;
constexpr int kKeptInPlaceText = 1331;

// "unreadable-YYYYMMDD-hhmmss" in Taiwan time: the mark of a profile kept aside.
std::string AsideMark()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions: a tm_year of 124 and a
    // tm_mon of 2 print as "202403". The fixed widths make the marks sort by time.
    std::snprintf(text, sizeof text, "unreadable-%04d%02d%02d-%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
        now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

void SetText(TreeNode& root, const char* name, const std::string& text)
{
    root.GetOrAddChild(name)->value = text;
}

void SetFlag(TreeNode& root, const char* name, bool on)
{
    SetText(root, name, on ? "1" : "0");
}

void SetNumber(TreeNode& root, const char* name, long value)
{
    SetText(root, name, std::to_string(value));
}

// Puts a comma between entries, the separator ReadList splits on: the entries "2330" and "2317"
// become "2330,2317". An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& entry : list) {
        if (!text.empty())
            text += ',';
        text += entry;
    }
    return text;
}

// One character per entry, so an entry has to be 0 to 9: the default CDP becomes "11111".
// ReadDigits undoes it by position.
template <size_t N>
std::string Digits(const std::array<uint8_t, N>& group)
{
    std::string text;
    for (uint8_t entry : group)
        text += static_cast<char>(entry + '0');
    return text;
}

// The leading decimal number of the element's text; false (value untouched) when the element is
// absent or its text does not start with a number.
bool ReadNumber(TreeNode& root, const char* name, long& value)
{
    const TreeNode* node = root.FindChild(name);
    if (!node)
        return false;
    std::string_view text = node->value;
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    // A sign moves the digit test one character on: "-5" is tested at the 5, and a lone "-" is
    // refused because nothing follows it.
    const size_t digit = text.front() == '-' || text.front() == '+' ? 1 : 0;
    if (text.size() <= digit || !std::isdigit(static_cast<unsigned char>(text[digit])))
        return false;
    int number = 0;
    ExtractInt(text, number);
    value = number;
    return true;
}

// Any number other than 0 turns the flag on. Without a readable number the flag keeps the value it
// had.
void ReadFlag(TreeNode& root, const char* name, bool& flag)
{
    long number = 0;
    if (ReadNumber(root, name, number))
        flag = number != 0;
}

void ReadInt(TreeNode& root, const char* name, int32_t& field)
{
    long number = 0;
    if (ReadNumber(root, name, number))
        field = static_cast<int32_t>(number);
}

// A 16-bit choice outside its range keeps its value.
void ReadShort(TreeNode& root, const char* name, int16_t& field)
{
    long number = 0;
    if (ReadNumber(root, name, number) && number >= std::numeric_limits<int16_t>::min()
        && number <= std::numeric_limits<int16_t>::max())
        field = static_cast<int16_t>(number);
}

// Keeps the low eight bits instead of refusing a number out of range, as ReadShort does: 257 reads
// as 1 and -1 as 255.
void ReadByte(TreeNode& root, const char* name, uint8_t& field)
{
    long number = 0;
    if (ReadNumber(root, name, number))
        field = static_cast<uint8_t>(number & 0xFF);
}

// An element that is there but empty clears the field; only an absent one leaves the default
// standing.
void ReadText(TreeNode& root, const char* name, std::string& field)
{
    if (const TreeNode* node = root.FindChild(name))
        field = node->value;
}

// Replaces the whole list rather than adding to it, so the default CompareHistory entries go as
// soon as the file has the element.
void ReadList(TreeNode& root, const char* name, std::vector<std::string>& list)
{
    if (const TreeNode* node = root.FindChild(name))
        list = TextSplitter(node->value, ',').Pieces();
}

// Characters beyond the group's size are not part of the format and are ignored.
template <size_t N>
void ReadDigits(TreeNode& root, const char* name, std::array<uint8_t, N>& group)
{
    const TreeNode* node = root.FindChild(name);
    if (!node)
        return;
    // A text shorter than the group sets just the leading entries: "10" read into the six of MA
    // sets the first two and leaves the other four.
    for (size_t i = 0; i < N && i < node->value.size(); ++i)
        group[i] = static_cast<uint8_t>(node->value[i] - '0');
}

} // namespace

UserProfile::UserProfile(std::string userFolder)
    : UserFolder(std::move(userFolder))
{
    g_current.store(this);
}

UserProfile::~UserProfile()
{
    UserProfile* self = this;
    // Clears the pointer only if it still names this profile. When a newer one has been
    // constructed meanwhile, the exchange fails and the newer one stays current.
    g_current.compare_exchange_strong(self, nullptr);
}

// Null before the first profile and after the current one is gone. Nothing here keeps the profile
// alive, so the caller must not use the pointer beyond its lifetime.
UserProfile* UserProfile::Current()
{
    return g_current.load();
}

bool UserProfile::Load(const std::string& path)
{
    CS_AutoLock guard(m_lock);
    m_profilePath = path;
    // What a former load found out about its file must not hold back saves to the new path.
    // m_earlierRunUnknown and m_notSavedTold are left as they are, since they apply to the whole
    // run.
    m_asidePath.clear();
    m_holdSaves = false;
    TreeNode root;
    // An empty file holds no document: one caught while it is being written reads so.
    if (!root.LoadXml(path.c_str()) || root.name.empty()) {
        // With nothing at the path, as on a first run, no notice is given and saves stay allowed,
        // so the next one creates the file.
        if (IsAnythingAt(path))
            KeepUnreadableFile();
        return false;
    }
    Serialize(root, false);
    // The password comes from the store; a file of an earlier version may still carry one, which
    // moves to the store with the next save.
    if (SavePassword && Password.empty() && !Account.empty() && GetPasswordStore().Lookup(Account, Password)) {
        // Noting the pair as stored lets the next SyncPassword see no change and leave the store
        // alone. A password that came from the file skips this branch, so the noted pair does not
        // match it and the next save stores it.
        m_storedAccount = Account;
        m_storedPassword = Password;
    }
    return true;
}

bool UserProfile::Save()
{
    // Both failure outcomes become false, including a save held back because of an unreadable
    // file.
    return SaveTelling(false) == SaveOutcome::Saved;
}

bool UserProfile::SaveWith(const std::function<void(UserProfile&)>& change)
{
    // Held from the change to the end of the save, so that no other thread's save can write a
    // half-made change. The change therefore runs under the lock and must not wait for a thread
    // that needs it.
    CS_AutoLock guard(m_lock);
    change(*this);
    return Save();
}

UserProfile::SaveOutcome UserProfile::SaveWithOwnNotice(const std::function<void(UserProfile&)>& change)
{
    CS_AutoLock guard(m_lock);
    change(*this);
    // Passing true keeps the window's box away. On NotSavedTellNow the run's one notice already
    // counts as given, so a caller that stays silent leaves the user uninformed.
    return SaveTelling(true);
}

std::string UserProfile::NotSavedText()
{
    return GetString(kNotSavedText);
}

void UserProfile::KeepUnreadableFile()
{
    std::printf("the profile %s cannot be read\n", m_profilePath.c_str());
    // SavePassword now holds a default rather than the user's choice. This flag stops SyncPassword
    // from taking that default as a wish to erase the password kept for the account.
    m_earlierRunUnknown = true;
    // Only a file of the user folder is moved: a profile path given elsewhere is left where it is.
    const bool inUserFolder = !UserFolder.empty() && m_profilePath.starts_with(UserFolder)
        && m_profilePath.find("/..", UserFolder.size() - 1) == std::string::npos;
    // The search for "/.." starts at the folder's closing slash: with the folder "/u/", the path
    // "/u/../x.xml" matches at index 2 and counts as outside. An empty answer from MoveAside means
    // the file was not moved, and the next line then holds the saves.
    m_asidePath = inUserFolder ? MoveAside(m_profilePath, AsideMark()) : std::string();
    m_holdSaves = m_asidePath.empty();
    // Told once the window's box is there: the message waits in the window's queue.
    if (m_holdSaves) {
        std::printf("the profile %s stays as it is; nothing of this run is saved over it\n", m_profilePath.c_str());
        // Before any window is current the id is -1, which addresses every window.
        BroadcastUiTextMessage(EventShowMessage, GetStringWith(kKeptInPlaceText, { m_profilePath }), 0, CurrentUiWindowId());
    } else {
        std::printf("the profile %s is kept as %s\n", m_profilePath.c_str(), m_asidePath.c_str());
        BroadcastUiTextMessage(EventShowMessage, GetStringWith(kKeptAsideText, { m_asidePath }), 0, CurrentUiWindowId());
    }
}

// A held save returns before SyncPassword, so the password store is left untouched along with the
// file.
UserProfile::SaveOutcome UserProfile::SaveTelling(bool callerTells)
{
    CS_AutoLock guard(m_lock);
    // The user was told at the load that this run's choices are not kept.
    if (m_holdSaves)
        return SaveOutcome::NotSavedToldBefore;
    // The tree is built anew instead of being kept from the load, so an element that Write does
    // not name disappears from the file with the next save.
    TreeNode root;
    root.name = "Profile";
    Serialize(root, true);
    std::string text = "\xEF\xBB\xBF<?xml version='1.0'?>\r\n";
    root.AppendXml(text, 0);
    SaveOutcome outcome = SaveOutcome::Saved;
    if (!ReplaceFileContents(m_profilePath, text)) {
        std::printf("cannot save the profile %s\n", m_profilePath.c_str());
        // Once a run: what the user chooses still holds until the program ends, and every later
        // save that fails would say the same. A screen that tells it itself waits for its own box,
        // so the window's box stays away then: one box, whoever saves first.
        outcome = m_notSavedTold ? SaveOutcome::NotSavedToldBefore : SaveOutcome::NotSavedTellNow;
        m_notSavedTold = true;
        if (outcome == SaveOutcome::NotSavedTellNow && !callerTells)
            BroadcastUiTextMessage(EventShowMessage, NotSavedText(), 0, CurrentUiWindowId());
    }
    // Done whether or not the file could be written, and still under the lock, since it reads the
    // account fields and may clear SavePassword.
    SyncPassword();
    return outcome;
}

// Changes the field in memory; the file follows with the next save.
void UserProfile::ClearLastUpdateTime()
{
    CS_AutoLock guard(m_lock);
    LastUpdateTime.clear();
}

void UserProfile::Serialize(TreeNode& root, bool save)
{
    CS_AutoLock guard(m_lock);
    if (save)
        Write(root);
    else
        Read(root);
}

// The element names have to match those in Read, which finds them by name, so the order here is
// free. A new field needs a line in both functions, or it is lost between runs.
void UserProfile::Write(TreeNode& root)
{
    SetFlag(root, "ReadEULA", ReadEULA);
    SetFlag(root, "UseTouchID", UseTouchID);
    SetFlag(root, "ShowFingerIcon", ShowFingerIcon);
    SetFlag(root, "HideAskingForTouchID", HideAskingForTouchID);
    SetFlag(root, "SaveAccount", SaveAccount);
    SetFlag(root, "SavePassword", SavePassword);
    SetFlag(root, "AlreadyLaunched", AlreadyLaunched);
    SetNumber(root, "ShowBrowseNum", ShowBrowseNum);
    SetFlag(root, "HideExponent", HideExponent);
    SetNumber(root, "LastShowProduct", LastShowProduct);
    // Base64 uses no character that XML would have to escape. Read decodes it again.
    SetText(root, "Account", Base64Encode(Account.data(), Account.size()));
    // No "Password" element: the password lives in the password store.
    SetText(root, "Tuk2TokenUpdateTime", Tuk2TokenUpdateTime);
    SetText(root, "LastUpdateTime", LastUpdateTime);
    SetText(root, "LastBrokersUpdateTime", LastBrokersUpdateTime);
    SetText(root, "LastQueryFirstTriggerTime", LastQueryFirstTriggerTime);
    SetFlag(root, "AutoLogin", AutoLogin);
    SetText(root, "AdShowTime", AdShowTime);
    SetText(root, "FriendFetcherProtocol", FriendFetcherProtocol);
    SetText(root, "SearchHistory", Joined(SearchHistory));
    SetText(root, "SearchBrokerHistory", Joined(SearchBrokerHistory));
    SetText(root, "FavoriteBrokers", Joined(FavoriteBrokers));
    SetText(root, "DayRecord", DayRecord);
    SetText(root, "WeekRecord", WeekRecord);
    SetText(root, "MonthRecord", MonthRecord);
    SetText(root, "MinRecord", MinRecord);
    SetText(root, "JujiaSwitchs", JujiaSwitchs);
    const int count = MyTactics.Count();
    for (int i = 0; i < count; ++i) {
        // An index without a record is skipped. The RefPtr keeps the record alive while it is
        // written, even if the list drops it meanwhile.
        if (RefPtr<TacticsRecord> record = MyTactics.At(static_cast<size_t>(i))) {
            TreeNode element;
            element.name = "MyTactics";
            record->WriteXml(element);
            // Every record gets an element of its own under the same name, in list order, which is
            // also the order Read restores them in.
            root.children.push_back(std::move(element));
        }
    }
    SetNumber(root, "CDPSwitch", CDPSwitch);
    SetText(root, "CDP", Digits(CDP));
    SetNumber(root, "EMASwitch", EMASwitch);
    SetText(root, "EMA", Digits(EMA));
    SetNumber(root, "MASwitch", MASwitch);
    SetText(root, "MA", Digits(MA));
    SetNumber(root, "LastDaySwitch", LastDaySwitch);
    SetText(root, "LastDay", Digits(LastDay));
    SetNumber(root, "TodaySwitch", TodaySwitch);
    SetText(root, "Today", Digits(Today));
    SetNumber(root, "EstimateGold", EstimateGold);
    SetNumber(root, "SpreadRate", SpreadRate);
    SetNumber(root, "ExcludeDayTradingForbidden", ExcludeDayTradingForbidden);
    SetNumber(root, "AttackUp", AttackUp);
    SetNumber(root, "AttackDown", AttackDown);
    SetNumber(root, "TrailingStop", TrailingStop);
    SetText(root, "TAV_Conditioins", TAV_Conditioins);
    SetText(root, "CompareHistory", Joined(CompareHistory));
}

int32_t UserProfile::BrowseCountOf(int32_t stored)
{
    if (stored <= 0)
        return 4;
    // Starts at the smallest choice and takes each one that still fits, which relies on
    // BrowseCounts being in ascending order: 1 gives 2, 5 gives 4 and 9 gives 6.
    int32_t count = BrowseCounts.front();
    for (int32_t choice : BrowseCounts) {
        if (choice <= stored)
            count = choice;
    }
    return count;
}

void UserProfile::Read(TreeNode& root)
{
    ReadFlag(root, "ReadEULA", ReadEULA);
    ReadFlag(root, "UseTouchID", UseTouchID);
    ReadFlag(root, "ShowFingerIcon", ShowFingerIcon);
    ReadFlag(root, "HideAskingForTouchID", HideAskingForTouchID);
    ReadFlag(root, "SaveAccount", SaveAccount);
    ReadFlag(root, "SavePassword", SavePassword);
    ReadFlag(root, "AlreadyLaunched", AlreadyLaunched);
    ReadInt(root, "ShowBrowseNum", ShowBrowseNum);
    // Runs even when the element is absent; the default 4 is one of the choices and maps to
    // itself.
    ShowBrowseNum = BrowseCountOf(ShowBrowseNum);
    ReadFlag(root, "HideExponent", HideExponent);
    ReadInt(root, "LastShowProduct", LastShowProduct);
    if (const TreeNode* node = root.FindChild("Account"))
        Account = Base64Decode(node->value);
    if (const TreeNode* node = root.FindChild("Password"))
        Password = Base64Decode(node->value);
    ReadText(root, "Tuk2TokenUpdateTime", Tuk2TokenUpdateTime);
    ReadText(root, "LastUpdateTime", LastUpdateTime);
    ReadText(root, "LastBrokersUpdateTime", LastBrokersUpdateTime);
    ReadText(root, "LastQueryFirstTriggerTime", LastQueryFirstTriggerTime);
    ReadFlag(root, "AutoLogin", AutoLogin);
    ReadText(root, "AdShowTime", AdShowTime);
    ReadText(root, "FriendFetcherProtocol", FriendFetcherProtocol);
    ReadList(root, "SearchHistory", SearchHistory);
    ReadList(root, "SearchBrokerHistory", SearchBrokerHistory);
    ReadList(root, "FavoriteBrokers", FavoriteBrokers);
    ReadText(root, "DayRecord", DayRecord);
    ReadText(root, "WeekRecord", WeekRecord);
    ReadText(root, "MonthRecord", MonthRecord);
    ReadText(root, "MinRecord", MinRecord);
    ReadList(root, "CompareHistory", CompareHistory);
    ReadText(root, "JujiaSwitchs", JujiaSwitchs);
    ReadText(root, "TAV_Conditioins", TAV_Conditioins);

    // Unlike the other fields, the list is emptied even when the document has no such element, so
    // a second load does not add its records to those of the first.
    MyTactics.Clear();
    {
        // Held over the whole loop, so code that locks the list does not find it half filled.
        CS_AutoLock listGuard(MyTactics.lock);
        // FindNext takes no name and goes on from the FindChild before it, so the loop body must
        // not start another search on root.
        for (TreeNode* element = root.FindChild("MyTactics"); element; element = root.FindNext()) {
            auto* record = new TacticsRecord;
            record->ReadJson(*element);
            MyTactics.PushBack(record); // the list adopts the construction reference
        }
    }

    ReadByte(root, "CDPSwitch", CDPSwitch);
    ReadDigits(root, "CDP", CDP);
    ReadByte(root, "EMASwitch", EMASwitch);
    ReadDigits(root, "EMA", EMA);
    ReadByte(root, "MASwitch", MASwitch);
    ReadDigits(root, "MA", MA);
    ReadByte(root, "LastDaySwitch", LastDaySwitch);
    ReadDigits(root, "LastDay", LastDay);
    ReadByte(root, "TodaySwitch", TodaySwitch);
    ReadDigits(root, "Today", Today);
    // A number that does not fit is ignored: 40000 is above the 16-bit limit of 32767 and leaves
    // EstimateGold at its -1.
    ReadShort(root, "EstimateGold", EstimateGold);
    ReadShort(root, "SpreadRate", SpreadRate);
    ReadByte(root, "ExcludeDayTradingForbidden", ExcludeDayTradingForbidden);
    ReadShort(root, "AttackUp", AttackUp);
    ReadShort(root, "AttackDown", AttackDown);
    ReadByte(root, "TrailingStop", TrailingStop);
}

// Works from what the store was last given, so that repeated saves cost no store access. The
// caller holds the lock.
void UserProfile::SyncPassword()
{
    PasswordStore& store = GetPasswordStore();
    if (SavePassword && !Account.empty() && !Password.empty()) {
        if (Account == m_storedAccount && Password == m_storedPassword)
            return;
        // After a change of account the former one's password goes first, so that this profile
        // leaves one remembered account in the store.
        if (!m_storedAccount.empty() && m_storedAccount != Account)
            store.Erase(m_storedAccount);
        const bool taken = store.Store(Account, Password);
        if (taken) {
            // Noted only once the store has taken the pair, so that a refused password is not
            // mistaken for a stored one.
            m_storedAccount = Account;
            m_storedPassword = Password;
        }
        // A store may take the password and still lose it at the end of the run. The pair is noted
        // in that case, so the next save, with SavePassword off, erases it.
        if (!taken || !store.KeepsAcrossRuns(Account)) {
            // Not remembered beyond this run: the choice is taken back and the user told, rather
            // than a ticked box that next time brings no password.
            SavePassword = false;
            BroadcastUiTextMessage(EventShowMessage, GetString(kPasswordNotKeptText), 0, CurrentUiWindowId());
        }
        return;
    }
    // Not to be remembered (any more): what this run stored goes, and so does, once, what an
    // earlier run may have left for the account.
    if (!m_storedAccount.empty()) {
        // Also reached with SavePassword still on, when the account or the password has been
        // emptied.
        store.Erase(m_storedAccount);
        m_storedAccount.clear();
        m_storedPassword.clear();
    } else if (!SavePassword && !Account.empty() && m_erasedAccount != Account && !m_earlierRunUnknown) {
        store.Erase(Account);
        // Remembered so that later saves do not ask the store again for this account; another
        // account name gets its own single erase.
        m_erasedAccount = Account;
    }
}
