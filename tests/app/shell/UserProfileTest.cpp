// The user profile: defaults, the stored form, round trips, the password store and saves from
// another thread.
#include "shell/PasswordStore.h"
#include "shell/PresetDB.h"
#include "shell/Settings.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "shell/UserProfile.h"

#include "tests/support/StringTableFixture.h"
#include "tests/plinth/base/NoFileCases.h"
#include "tests/support/TempFolder.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A password store in memory that stands in for the real one and lets a test set how it behaves:
// whether it takes a password at all, and whether it claims to keep one beyond the run. The
// fixtures own it and register its address, so it must outlive that registration.
class MemoryStore : public PasswordStore {
public:
    bool Store(const std::string& account, const std::string& password) override
    {
        // Counted before the refusal, so stores is the number of attempts, not of passwords kept.
        ++stores;
        if (!answers)
            return false;
        passwords[account] = password;
        return true;
    }
    bool Lookup(const std::string& account, std::string& password) override
    {
        auto found = passwords.find(account);
        // A miss leaves the caller's text as it was. Lookup does not look at answers, so passwords
        // put in earlier can still be found when new ones are refused.
        if (found == passwords.end())
            return false;
        password = found->second;
        return true;
    }
    bool Erase(const std::string& account) override { return passwords.erase(account) > 0; }
    bool KeepsAcrossRuns(const std::string&) override { return keeps; }

    std::map<std::string, std::string> passwords;
    int stores { 0 };
    bool answers { true };
    bool keeps { true };
};

// The messages shown to the user, as pairs of event id and text, in order. The list lives as long
// as the process, so a test clears it before it counts.
std::vector<std::pair<int, std::string>> g_shown;
void RecordText(int id, std::string text, intptr_t, int) { g_shown.emplace_back(id, std::move(text)); }

// Gives each test a folder and a password store of its own. The store is registered by address and
// is a member of the fixture, hence the reset in TearDown before it is destroyed.
class Profile : public testing::Test {
protected:
    void SetUp() override { SetPasswordStore(&store); }
    void TearDown() override { SetPasswordStore(nullptr); }

    std::string Path() const { return folder / "user_profile.xml"; }
    std::vector<std::string> ElementNames()
    {
        // Reads the saved file back as a tree and returns the names of the root's children in file
        // order. A failed load is reported with EXPECT, since ASSERT cannot be used in a function
        // that returns a value.
        TreeNode root;
        EXPECT_TRUE(root.LoadXml(Path().c_str()));
        std::vector<std::string> names;
        for (const TreeNode& child : root.children)
            names.push_back(child.name);
        return names;
    }
    // Loads a profile file made of the given elements under the given root.
    void LoadElements(UserProfile& profile, const std::string& elements, const std::string& root = "Profile")
    {
        folder.Write("user_profile.xml", "<?xml version='1.0'?>\r\n<" + root + ">" + elements + "</" + root + ">");
        // ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(profile.Load(Path()));
    }

    TempFolder folder;
    MemoryStore store;
};

} // namespace

// A folder, a device, a pipe or a file nobody may read where the profile, the settings or a preset
// table is kept is no file there, not a crash at the start nor a wait.
TEST_F(Profile, WhatIsNoReadableFileWhereAFileIsKeptIsMissing)
{
    // Each reader returns whether it loaded something from the path, so for all of these places
    // the right answer is false.
    const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> readers {
        { "profile", [&](const std::string& path) { return UserProfile(folder.Path().string() + "/").Load(path); } },
        // Where the program keeps it: in the user folder, as a link to what stands there.
        { "profile in the user folder",
            [&](const std::string& path) {
                // The process id keeps the folder apart from that of another process, as
                // create_symlink throws when the name is already taken.
                const std::filesystem::path user = folder.Path() / ("user of " + std::to_string(::getpid()));
                std::filesystem::create_directories(user);
                std::filesystem::create_symlink(path, user / "user_profile.xml");
                return UserProfile(user.string() + "/").Load((user / "user_profile.xml").string());
            } },
        { "settings", [](const std::string& path) { return Settings::Instance().LoadFile(path); } },
        { "preset table", [](const std::string& path) { return PresetDB().Load(path, true); } },
    };
    nofile::Runs runs;
    for (const nofile::Case& where : nofile::Cases(folder)) {
        for (const auto& [name, read] : readers)
            runs.Start(name + " at a " + where.label, [&] { return read(where.path); });
    }
    for (const auto& [label, end] : runs.Finish())
        EXPECT_EQ(end, "missing") << label;
}

TEST_F(Profile, MissingFileKeepsTheDefaultsAndTheFirstSaveWritesEveryElement)
{
    UserProfile profile(folder.Path().string() + "/");
    // Constructing a profile already makes it the current one, before anything is loaded.
    EXPECT_EQ(UserProfile::Current(), &profile);
    // The false return still leaves the profile with this path: Save takes none and writes to the
    // one given to Load.
    EXPECT_FALSE(profile.Load(Path()));
    EXPECT_EQ(profile.CompareHistory, (std::vector<std::string> { "2330", "2317", "2454", "2382", "2303" }));
    EXPECT_EQ(profile.TrailingStop, 1);
    EXPECT_EQ(profile.CDP, (std::array<uint8_t, 5> { 1, 1, 1, 1, 1 }));
    EXPECT_EQ(profile.EstimateGold, -1);
    EXPECT_EQ(profile.AttackDown, -1);
    EXPECT_EQ(profile.ShowBrowseNum, 4);
    EXPECT_EQ(profile.LastShowProduct, -1);
    EXPECT_EQ(profile.DayRecord, "000010000000000-bcdef");
    EXPECT_EQ(profile.MinRecord, "00001000-bcdel");
    EXPECT_EQ(profile.JujiaSwitchs, "11000000");

    ASSERT_TRUE(profile.Save());
    const std::string text = TempFolder::Read(Path());
    // The file opens with the UTF-8 byte order mark, then the declaration, then the root on a line
    // of its own.
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF<?xml version='1.0'?>\r\n<Profile>")) << text.substr(0, 60);
    // The whole list is compared, so the order of the elements is part of the stored form. There
    // is no Password among them, and an empty tactics list writes no element either.
    EXPECT_EQ(ElementNames(),
        (std::vector<std::string> { "ReadEULA", "UseTouchID", "ShowFingerIcon", "HideAskingForTouchID", "SaveAccount",
            "SavePassword", "AlreadyLaunched", "ShowBrowseNum", "HideExponent", "LastShowProduct", "Account",
            "Tuk2TokenUpdateTime", "LastUpdateTime", "LastBrokersUpdateTime", "LastQueryFirstTriggerTime", "AutoLogin",
            "AdShowTime", "FriendFetcherProtocol", "SearchHistory", "SearchBrokerHistory", "FavoriteBrokers", "DayRecord",
            "WeekRecord", "MonthRecord", "MinRecord", "JujiaSwitchs", "CDPSwitch", "CDP", "EMASwitch", "EMA", "MASwitch",
            "MA", "LastDaySwitch", "LastDay", "TodaySwitch", "Today", "EstimateGold", "SpreadRate",
            "ExcludeDayTradingForbidden", "AttackUp", "AttackDown", "TrailingStop", "TAV_Conditioins", "CompareHistory" }));
    EXPECT_NE(text.find("<CDP>11111</CDP>"), std::string::npos);
    EXPECT_NE(text.find("<EstimateGold>-1</EstimateGold>"), std::string::npos);
}

TEST_F(Profile, EveryStoredFieldSurvivesASaveAndALoad)
{
    UserProfile written(folder.Path().string() + "/");
    // The file does not exist yet; the call is needed to tell the profile where Save has to write.
    written.Load(Path());
    written.ReadEULA = written.UseTouchID = written.ShowFingerIcon = written.HideAskingForTouchID = true;
    written.SaveAccount = written.SavePassword = written.AlreadyLaunched = written.HideExponent = written.AutoLogin = true;
    written.ShowBrowseNum = 6;
    written.LastShowProduct = 3;
    // The account has bytes that are not valid UTF-8 and characters that are XML markup, so it
    // could not stand in the file as plain text. Its first three bytes FB FF 20 give the six-bit
    // values 62, 63, 60 and 32, which URL-safe Base64 writes as -_8g. With 13 bytes the last group
    // is incomplete, which is where padding would stand.
    written.Account = "\xFB\xFF member <&>";
    written.Password = "p\xE4ss word";
    written.Tuk2TokenUpdateTime = "2025/03/12 10:30:00";
    written.LastUpdateTime = "2025/03/11 08:00:01";
    written.LastBrokersUpdateTime = "2025/03/10 09:00:02";
    written.LastQueryFirstTriggerTime = "x";
    written.AdShowTime = "y";
    written.FriendFetcherProtocol = "z";
    written.SearchHistory = { "2330", "0050" };
    written.SearchBrokerHistory = { "9800" };
    written.FavoriteBrokers = { "1160", "9A00" };
    written.DayRecord = "100000000000000-abc";
    written.WeekRecord = "w";
    written.MonthRecord = "m";
    written.MinRecord = "n";
    written.CompareHistory = { "1101" };
    written.JujiaSwitchs = "10101010";
    written.CDPSwitch = 1;
    // The 7 shows that a stored digit comes back as it is and is not reduced to 0 or 1.
    written.CDP = { 0, 1, 0, 1, 7 };
    written.EMASwitch = 1;
    written.EMA = { 1, 0, 1 };
    written.MASwitch = 1;
    written.MA = { 1, 1, 0, 0, 1, 1 };
    written.LastDaySwitch = 1;
    written.LastDay = { 0, 0, 1 };
    written.TodaySwitch = 1;
    written.Today = { 1, 0, 0 };
    written.EstimateGold = 2;
    written.SpreadRate = 6;
    written.ExcludeDayTradingForbidden = 1;
    written.AttackUp = 4;
    written.AttackDown = 0;
    written.TrailingStop = 2;
    written.TAV_Conditioins = "[{\"a\":1}]";
    // The records are handed to the list as raw pointers and nothing here deletes them. Two are
    // needed to see that the order survives.
    for (const char* uid : { "u1", "u2" }) {
        auto* record = new TacticsRecord;
        record->uid = uid;
        record->name = std::string("name of ") + uid;
        record->tactics = "1,2,3";
        written.MyTactics.PushBack(record);
    }
    ASSERT_TRUE(written.Save());

    // The password is in the store, not in the file, in any form.
    EXPECT_EQ(store.passwords["\xFB\xFF member <&>"], "p\xE4ss word");
    const std::string text = TempFolder::Read(Path());
    // The search is for the part after the byte E4, so it would find the password even if that
    // byte had been written in another encoding.
    EXPECT_EQ(text.find("ss word"), std::string::npos);
    EXPECT_EQ(text.find("<Password>"), std::string::npos);
    // URL-safe Base64 without padding.
    EXPECT_NE(text.find("<Account>-_8gbWVtYmVyIDwmPg</Account>"), std::string::npos);

    UserProfile read(folder.Path().string() + "/");
    // A second profile starts from the defaults, so the values compared below can only have come
    // from the file and the store.
    ASSERT_TRUE(read.Load(Path()));
    EXPECT_TRUE(read.ReadEULA && read.UseTouchID && read.ShowFingerIcon && read.HideAskingForTouchID);
    EXPECT_TRUE(read.SaveAccount && read.SavePassword && read.AlreadyLaunched && read.HideExponent && read.AutoLogin);
    EXPECT_EQ(read.ShowBrowseNum, 6);
    EXPECT_EQ(read.LastShowProduct, 3);
    EXPECT_EQ(read.Account, written.Account);
    EXPECT_EQ(read.Password, written.Password);
    EXPECT_EQ(read.Tuk2TokenUpdateTime, written.Tuk2TokenUpdateTime);
    EXPECT_EQ(read.LastUpdateTime, written.LastUpdateTime);
    EXPECT_EQ(read.LastBrokersUpdateTime, written.LastBrokersUpdateTime);
    // The three texts were written as x, y and z; joined in this order they also reveal two fields
    // that were swapped.
    EXPECT_EQ(read.LastQueryFirstTriggerTime + read.AdShowTime + read.FriendFetcherProtocol, "xyz");
    EXPECT_EQ(read.SearchHistory, written.SearchHistory);
    EXPECT_EQ(read.SearchBrokerHistory, written.SearchBrokerHistory);
    EXPECT_EQ(read.FavoriteBrokers, written.FavoriteBrokers);
    EXPECT_EQ(read.DayRecord + read.WeekRecord + read.MonthRecord + read.MinRecord, "100000000000000-abcwmn");
    EXPECT_EQ(read.CompareHistory, written.CompareHistory);
    EXPECT_EQ(read.JujiaSwitchs, written.JujiaSwitchs);
    EXPECT_EQ(read.CDP, written.CDP);
    EXPECT_EQ(read.EMA, written.EMA);
    EXPECT_EQ(read.MA, written.MA);
    EXPECT_EQ(read.LastDay, written.LastDay);
    EXPECT_EQ(read.Today, written.Today);
    // Each of the five switches was written as 1, so one that got lost lowers the sum.
    EXPECT_EQ(read.CDPSwitch + read.EMASwitch + read.MASwitch + read.LastDaySwitch + read.TodaySwitch, 5);
    EXPECT_EQ(read.EstimateGold, 2);
    EXPECT_EQ(read.SpreadRate, 6);
    EXPECT_EQ(read.ExcludeDayTradingForbidden, 1);
    EXPECT_EQ(read.AttackUp, 4);
    EXPECT_EQ(read.AttackDown, 0);
    EXPECT_EQ(read.TrailingStop, 2);
    EXPECT_EQ(read.TAV_Conditioins, written.TAV_Conditioins);
    ASSERT_EQ(read.MyTactics.Count(), 2);
    EXPECT_EQ(read.MyTactics.At(1)->uid, "u2");
    EXPECT_EQ(read.MyTactics.At(1)->name, "name of u2");
    EXPECT_EQ(read.MyTactics.At(0)->tactics, "1,2,3");
    // The first profile still exists, but the one constructed last is the current one.
    EXPECT_EQ(UserProfile::Current(), &read);
}

// The dashboard lays out as many units a row as the picker can tick: a stored count outside its
// choices reads as one of them.
TEST_F(Profile, AStoredRowCountReadsAsOneOfThePickersChoices)
{
    // A count between two choices goes down to the lower one, so 5 reads as 4 and 12 as 6. 1 lies
    // below the smallest choice and is raised to 2, while 0 and negative counts give the default
    // 4.
    const struct {
        const char* stored;
        int32_t read;
    } cases[] = { { "2", 2 }, { "3", 3 }, { "4", 4 }, { "6", 6 }, { "5", 4 }, { "12", 6 }, { "1", 2 }, { "0", 4 },
        { "-3", 4 } };
    for (const auto& c : cases) {
        UserProfile profile(folder.Path().string() + "/");
        // The root is named Settings on purpose: the elements are read whatever the root is
        // called.
        LoadElements(profile, std::string("<ShowBrowseNum>") + c.stored + "</ShowBrowseNum>", "Settings");
        EXPECT_EQ(profile.ShowBrowseNum, c.read) << c.stored;
    }
}

TEST_F(Profile, ReadsElementsByTheirOwnRules)
{
    UserProfile profile(folder.Path().string() + "/");
    auto* kept = new TacticsRecord;
    // The record goes in before the load so that the emptying of the list can be seen at the end.
    profile.MyTactics.PushBack(kept);
    // Each element bends one rule. SearchHistory has empty pieces, which are dropped; CDP has
    // three digits for five places; EMA has four digits for three places. The numbers are out of
    // range, followed by other text or no numbers at all, and Unknown names no field.
    LoadElements(profile,
        "<CompareHistory></CompareHistory><SearchHistory>,,2330,,0050,</SearchHistory><CDP>010</CDP>"
        "<EstimateGold>40000</EstimateGold><SpreadRate>5x</SpreadRate><AttackUp>none</AttackUp>"
        "<CDPSwitch>257</CDPSwitch><ShowBrowseNum>3 pages</ShowBrowseNum><SaveAccount>1</SaveAccount>"
        "<EMA>1111</EMA><Unknown>9</Unknown>",
        "Settings");
    EXPECT_TRUE(profile.CompareHistory.empty());
    EXPECT_EQ(profile.SearchHistory, (std::vector<std::string> { "2330", "0050" }));
    // The digits 010 fill the first three places and the last two keep their default of 1.
    EXPECT_EQ(profile.CDP, (std::array<uint8_t, 5> { 0, 1, 0, 1, 1 }));
    EXPECT_EQ(profile.EMA, (std::array<uint8_t, 3> { 1, 1, 1 }));
    EXPECT_EQ(profile.EstimateGold, -1); // beyond 16 bits: unchanged
    // The digits at the front count and what follows them is ignored, as with the 3 pages below.
    EXPECT_EQ(profile.SpreadRate, 5);
    EXPECT_EQ(profile.AttackUp, -1); // not a number: unchanged
    // 257 is 256 + 1, so 1 is what remains.
    EXPECT_EQ(profile.CDPSwitch, 1); // the low 8 bits
    EXPECT_EQ(profile.ShowBrowseNum, 3);
    EXPECT_TRUE(profile.SaveAccount);
    EXPECT_EQ(profile.TrailingStop, 1); // absent: unchanged
    EXPECT_EQ(profile.MyTactics.Count(), 0); // emptied even without "MyTactics" elements

    // Saving writes the profile's own form, not the one that was read: the root is Profile again,
    // and Unknown does not follow the last known element.
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(ElementNames().back(), "CompareHistory");
    TreeNode root;
    ASSERT_TRUE(root.LoadXml(Path().c_str()));
    EXPECT_EQ(root.name, "Profile");
}

TEST_F(Profile, PasswordIsRememberedOnlyWhenChosenAndNeverWrittenToTheFile)
{
    {
        // Each block stands for one run of the program. The profile is destroyed at its end, so
        // the next block knows only what the file and the store have kept.
        UserProfile profile(folder.Path().string() + "/");
        // A file of an earlier version that still carries the password.
        LoadElements(profile, "<Account>ZGVtbw</Account><Password>c2VjcmV0</Password><SavePassword>1</SavePassword>");
        EXPECT_EQ(profile.Account, "demo");
        EXPECT_EQ(profile.Password, "secret");
        ASSERT_TRUE(profile.Save());
        // One save moves the password out of the file and into the store, under the decoded
        // account name.
        EXPECT_EQ(store.passwords["demo"], "secret");
        EXPECT_EQ(TempFolder::Read(Path()).find("c2VjcmV0"), std::string::npos);
        const int stores = store.stores;
        ASSERT_TRUE(profile.Save());
        EXPECT_EQ(store.stores, stores); // unchanged: the store is not asked again
    }
    {
        UserProfile profile(folder.Path().string() + "/");
        ASSERT_TRUE(profile.Load(Path()));
        // The file no longer holds the password, so this value must have come from the store.
        EXPECT_EQ(profile.Password, "secret");
        // Clearing the choice makes the next save remove the stored password as well, not just
        // stop updating it.
        profile.SavePassword = false;
        ASSERT_TRUE(profile.Save());
        EXPECT_TRUE(store.passwords.empty());
    }
    {
        UserProfile profile(folder.Path().string() + "/");
        ASSERT_TRUE(profile.Load(Path()));
        EXPECT_EQ(profile.Password, "");
        // No store answers: the password lives in memory only.
        store.answers = false;
        profile.SavePassword = true;
        profile.Password = "other";
        // The save still succeeds although the store refuses: the result speaks of the file, not
        // of the password.
        ASSERT_TRUE(profile.Save());
        EXPECT_EQ(TempFolder::Read(Path()).find("b3RoZXI"), std::string::npos);
        EXPECT_EQ(profile.Password, "other");
    }
}

// Adds a string table and a message sink to what a profile test needs, so that the notices shown
// to the user can be compared as text. It does not build on Profile because it needs the string
// table fixture as its base.
class ProfileNotice : public StringTableFixture {
protected:
    void SetUp() override
    {
        SetPasswordStore(&store);
        // Each row is a number followed by three texts, separated by tabs. The tests expect the
        // second of the three, the Traditional Chinese one.
        LoadTexts("1055\tnot kept\t未能記住\t未能记住\n1099\tnot saved\t無法儲存\t无法储存");
    }
    void TearDown() override
    {
        SetPasswordStore(nullptr);
        // The sink is a function registered for the whole process, so it is removed before the
        // string table goes and later tests do not write to g_shown.
        SetUiTextMessageSink(nullptr);
        StringTableFixture::TearDown();
    }
    std::string Path() const { return folder / "user_profile.xml"; }

    MemoryStore store;
    TempFolder folder;
};

TEST_F(ProfileNotice, APasswordNoStoreKeepsBeyondThisRunIsNotLeftChosenAndTheUserIsTold)
{
    SetUiTextMessageSink(RecordText);
    struct Case {
        const char* name;
        bool answers;
        bool keeps;
    };
    // The two ways of not keeping a password must look the same to the user: a store that takes it
    // but forgets it after the run, and one that does not take it at all.
    for (const Case c : { Case { "a store for this run only", true, false }, Case { "no store at all", false, true } }) {
        SCOPED_TRACE(c.name);
        g_shown.clear();
        store.answers = c.answers;
        store.keeps = c.keeps;
        UserProfile profile(folder.Path().string() + "/");
        // The first pass finds no file and the second finds the one saved by the first, so the
        // result is not checked. What matters is the path.
        profile.Load(Path());
        profile.Account = "demo";
        profile.Password = "secret";
        profile.SavePassword = true;
        ASSERT_TRUE(profile.Save());
        // The save itself takes the choice back, which is also why the file it writes comes back
        // with the box clear.
        EXPECT_FALSE(profile.SavePassword);
        ASSERT_EQ(g_shown.size(), 1u);
        EXPECT_EQ(g_shown[0].first, EventShowMessage);
        EXPECT_EQ(g_shown[0].second, "未能記住");
        // With the choice cleared, this save has no password to keep and so nothing to report.
        ASSERT_TRUE(profile.Save());
        EXPECT_EQ(g_shown.size(), 1u) << "told once";
        UserProfile again(folder.Path().string() + "/");
        ASSERT_TRUE(again.Load(Path()));
        EXPECT_FALSE(again.SavePassword) << "the box comes back unticked";
    }
}

TEST_F(ProfileNotice, ASaveThatCannotWriteIsToldOnceARunAndTheChoicesHold)
{
    // The folder is a plain file (a read-only folder, a full disk fail the same way): every save
    // of the run fails, by either way of saving.
    SetUiTextMessageSink(RecordText);
    g_shown.clear();
    // Nothing can be created below a plain file, whatever rights the test runs with; a folder made
    // read-only would not stop a privileged user.
    const std::string blocker = folder.Write("blocked", "not a folder");
    UserProfile profile(folder.Path().string() + "/");
    // The load fails too, but it sets the path at which every save below will fail.
    profile.Load(blocker + "/user_profile.xml");
    profile.Account = "demo";
    profile.SaveAccount = true;
    EXPECT_FALSE(profile.Save());
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].first, EventShowMessage);
    EXPECT_EQ(g_shown[0].second, "無法儲存");
    // SaveWith makes the change first and saves afterwards. A failed write does not undo it, hence
    // the 0 checked below.
    EXPECT_FALSE(profile.SaveWith([](UserProfile& p) { p.TrailingStop = 0; }));
    EXPECT_FALSE(profile.Save());
    EXPECT_EQ(g_shown.size(), 1u) << "told once, not at every save";
    EXPECT_TRUE(profile.SaveAccount);
    EXPECT_EQ(profile.Account, "demo");
    EXPECT_EQ(profile.TrailingStop, 0) << "the choices hold for the run";

    // A profile that saves says nothing.
    g_shown.clear();
    // A second profile with a path that can be written shows that a save that works gives no
    // notice.
    UserProfile saved(folder.Path().string() + "/");
    saved.Load(Path());
    EXPECT_TRUE(saved.Save());
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(ProfileNotice, WhicheverSaveFailsFirstTheRunsFailureIsToldByOneOnly)
{
    // A screen that says the failure in its own box is asked to only for the run's first failure,
    // and the profile then says nothing; a plain save that failed first leaves it nothing to say.
    SetUiTextMessageSink(RecordText);
    using Outcome = UserProfile::SaveOutcome;
    // Stands for the screen: it changes a choice and saves, and the outcome says whether the
    // screen has to tell the failure itself.
    const auto own = [](UserProfile& p) { return p.SaveWithOwnNotice([](UserProfile& q) { q.TrailingStop = 2; }); };
    const std::string blocker = folder.Write("blocked", "not a folder");
    for (const bool plainFirst : { false, true }) {
        SCOPED_TRACE(plainFirst ? "a plain save first" : "the screen's save first");
        g_shown.clear();
        // A new profile for each pass starts with nothing told, so the first failure of the second
        // pass is reported again.
        UserProfile profile(folder.Path().string() + "/");
        profile.Load(blocker + "/user_profile.xml");
        if (plainFirst) {
            EXPECT_FALSE(profile.Save());
            // The plain save has already shown the notice, so the screen is told to stay silent
            // and the count below remains at one.
            EXPECT_EQ(own(profile), Outcome::NotSavedToldBefore);
            ASSERT_EQ(g_shown.size(), 1u);
            EXPECT_EQ(g_shown[0].second, UserProfile::NotSavedText());
        } else {
            // NotSavedTellNow hands the telling to the caller and counts as told from then on: the
            // next call gets NotSavedToldBefore and the plain save shows nothing.
            EXPECT_EQ(own(profile), Outcome::NotSavedTellNow);
            EXPECT_EQ(own(profile), Outcome::NotSavedToldBefore);
            EXPECT_FALSE(profile.Save());
            EXPECT_TRUE(g_shown.empty()) << "the screen told it";
        }
        EXPECT_EQ(profile.TrailingStop, 2) << "the choice holds for the run";
    }
    UserProfile saved(folder.Path().string() + "/");
    saved.Load(Path());
    EXPECT_EQ(own(saved), Outcome::Saved);
    // The text is available to screens, so their own box can use the same words as the profile's
    // notice.
    EXPECT_EQ(UserProfile::NotSavedText(), "無法儲存");
}

TEST_F(Profile, UnwritablePathFailsAndLeavesNothing)
{
    UserProfile profile(folder.Path().string() + "/");
    profile.Load(folder / "missing/folder/user_profile.xml");
    EXPECT_FALSE(profile.Save());
    // A save must not create missing folders on its way to the file.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(Profile, SavesFromAWorkerNeverLeaveHalfAFile)
{
    UserProfile profile(folder.Path().string() + "/");
    profile.Load(Path());
    // The file must exist before the loop starts, as the loop treats every failed load as a
    // partial file.
    ASSERT_TRUE(profile.Save());
    std::atomic<bool> done { false };
    std::thread worker([&] {
        // The last of the 200 rounds has i = 199, and 199 % 60 is 19, which is the second expected
        // at the end of the test.
        for (int i = 0; i < 200; ++i)
            profile.SaveWith([i](UserProfile& p) { p.Tuk2TokenUpdateTime = "2025/03/12 10:30:" + std::to_string(i % 60); });
        done = true;
    });
    int loads = 0;
    while (!done) {
        {
            // The worker's save reads this list while it writes the file, so the list is changed
            // only under the profile's lock. The block ends before the file is read, which lets
            // saves and loads overlap; holding the lock longer would leave nothing to test.
            CS_AutoLock guard(profile.GetLock());
            profile.SearchHistory.push_back(std::to_string(loads));
            // At most ten entries stay, so the file does not grow with the number of rounds.
            if (profile.SearchHistory.size() > 10)
                profile.SearchHistory.erase(profile.SearchHistory.begin());
        }
        TreeNode root;
        ASSERT_TRUE(root.LoadXml(Path().c_str())) << "a reader found a partial file";
        // CompareHistory is the last element of the file, so finding it shows that the content is
        // there to its end.
        ASSERT_NE(root.FindChild("CompareHistory"), nullptr);
        ++loads;
    }
    // The worker uses the profile by reference, so it must have ended before the profile is
    // destroyed and before the final load.
    worker.join();
    EXPECT_GT(loads, 0);
    UserProfile read(folder.Path().string() + "/");
    ASSERT_TRUE(read.Load(Path()));
    EXPECT_EQ(read.Tuk2TokenUpdateTime, "2025/03/12 10:30:19");
}

namespace {

// The C runtime's file system with the reads of one file going wrong as they do for a file one may
// not read (the open is refused) or for one being cut while it is read (the read ends half-way, as
// at the end of a file that shrank).
class ReadFaultFileSystem : public IFileSystem {
public:
    enum class Fault { Refused, CutWhileRead };

    ReadFaultFileSystem(std::string path, Fault fault)
        : m_path(std::move(path))
        , m_fault(fault)
        , m_previous(GetFileSystem())
    {
        // The file system in use was noted in the initialiser list, before this call replaces it.
        // The fault lasts as long as this object does, and the destructor puts the earlier one
        // back.
        SetFileSystem(this);
    }
    ~ReadFaultFileSystem() override { SetFileSystem(m_previous); }
    // The object is registered by its address and restores the earlier file system when destroyed;
    // a copy would restore it a second time.
    ReadFaultFileSystem(const ReadFaultFileSystem&) = delete;
    ReadFaultFileSystem& operator=(const ReadFaultFileSystem&) = delete;

    FileHandle Open(const char* path, const char* mode) override
    {
        // Only opens for reading of exactly this path are hit. Writing it, or opening another file
        // beside it, goes through as usual.
        const bool reading = mode && mode[0] == 'r' && path && m_path == path;
        if (reading && m_fault == Fault::Refused) {
            // Callers see what a refused open leaves behind: a null handle and the reason in
            // errno.
            errno = EACCES;
            return nullptr;
        }
        FileHandle file = IFileSystem::Open(path, mode);
        if (reading && file) {
            struct stat info {};
            // The cut is at half the size the file has when it is opened, so 1001 bytes end after
            // 500. If the size cannot be had, the file reads as empty.
            m_half = ::stat(path, &info) == 0 ? info.st_size / 2 : 0;
            m_cut = file;
        }
        return file;
    }
    size_t Read(void* buffer, size_t size, size_t count, FileHandle file) override
    {
        // Other files are read in full. A size of 0 also goes to the base, because the division
        // below would fail on it.
        if (file != m_cut || size == 0)
            return IFileSystem::Read(buffer, size, count, file);
        // With the cut at 500 and the position at 400, 100 bytes are left. The lower limit of 0
        // matters because a negative number would turn into a huge one in the cast to size_t.
        const int64_t left = std::max<int64_t>(0, m_half - Tell(file));
        // Reads single bytes up to the cut and divides by the item size, so the result counts
        // whole items, as fread does.
        return IFileSystem::Read(buffer, 1, std::min<size_t>(size * count, static_cast<size_t>(left)), file) / size;
    }
    // The cut looks like an ordinary end of file, so a reader gets no error to notice it by.
    int Eof(FileHandle file) override { return file == m_cut ? Tell(file) >= m_half : IFileSystem::Eof(file); }
    int Close(FileHandle file) override
    {
        // The handle is forgotten before it is closed, since a later open may return the same
        // value for another file.
        if (file == m_cut)
            m_cut = nullptr;
        return IFileSystem::Close(file);
    }

private:
    std::string m_path;
    Fault m_fault;
    IFileSystem* m_previous;
    FileHandle m_cut { nullptr };
    int64_t m_half { 0 };
};

// 2026-12-31 08:43:15 Taiwan time.
constexpr int64_t kKeptAsideUtc = 1798677795;
// The name follows from the frozen time above in Taiwan's zone, written as date and time.
constexpr const char* kAsideName = "user_profile-unreadable-20261231-084315.xml";

// Sets up the tests for a profile file that is there but cannot be read. The clock stands still,
// so the name the file is moved to is known beforehand, and the messages are recorded from an
// empty list.
class UnreadableProfile : public ProfileNotice {
protected:
    void SetUp() override
    {
        ProfileNotice::SetUp();
        // The %s takes the path: 1330 names the place a file was moved to, 1331 the file that had
        // to stay where it is.
        LoadTexts("1330\tkept\t另存為 %s\tsc\n1331\tin place\t保留 %s\tsc\n1099\tnot saved\t無法儲存\t无法储存");
        SetUiTextMessageSink(RecordText);
        g_shown.clear();
        TaiwanClock::Freeze(kKeptAsideUtc);
    }
    void TearDown() override
    {
        TaiwanClock::UseSystemClock();
        ProfileNotice::TearDown();
    }
    std::string User() const { return folder.Path().string() + "/"; }
    std::string Aside() const { return folder / kAsideName; }
    // A profile with a remembered account and a chart choice, as an earlier run saved it.
    std::string SoundProfile()
    {
        // This profile lives only within the function, so it stands for a run that ended before
        // the one under test.
        UserProfile earlier(User());
        earlier.Load(Path());
        earlier.Account = "demo";
        earlier.SaveAccount = true;
        earlier.DayRecord = "100000000000000-abc";
        EXPECT_TRUE(earlier.Save());
        return TempFolder::Read(Path());
    }
};

} // namespace

// Whatever stands at the profile path and cannot be read is moved aside, bytes and kind as they
// were, and the user is told where; the run starts on the defaults and its saves write a new file.
TEST_F(UnreadableProfile, IsKeptAsideUnderADatedNameAndTheUserIsToldWhere)
{
    namespace fs = std::filesystem;
    enum class Kind { File, Folder, Link };
    struct Case {
        const char* name;
        std::function<void()> make;
        Kind kind;
        std::optional<ReadFaultFileSystem::Fault> fault;
    };
    // Kept as a text so that the cases can cut it, while the file itself is made anew for each
    // case.
    const std::string sound = SoundProfile();
    const std::string cut = sound.substr(0, sound.size() / 2);
    // The first two cases leave the file sound and let the file system fail instead. The cut after
    // a whole element takes the ten characters of the closing tag and two more, so no tag is
    // broken and only the missing end of the root gives it away. The pipe is listed as a File
    // although it is no regular one, so its bytes are never compared.
    const Case cases[] = {
        { "a sound profile without read rights", [] {}, Kind::File, ReadFaultFileSystem::Fault::Refused },
        { "a sound profile cut while it is read", [] {}, Kind::File,
            ReadFaultFileSystem::Fault::CutWhileRead },
        { "a profile cut to half", [&] { folder.Write("user_profile.xml", cut); }, Kind::File, {} },
        { "a profile cut just after a whole element",
            [&] { folder.Write("user_profile.xml", sound.substr(0, sound.find("</Account>") + 12)); }, Kind::File, {} },
        { "an empty file", [this] { folder.Write("user_profile.xml", ""); }, Kind::File, {} },
        { "a file that is not XML",
            [this] { folder.Write("user_profile.xml", "\x01\x02 <Profile><Account>ZGVtbw</Profile"); },
            Kind::File, {} },
        { "a folder", [this] { fs::create_directory(Path()); }, Kind::Folder, {} },
        { "a pipe", [this] { ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0); }, Kind::File, {} },
        { "a link to a device", [this] { fs::create_symlink("/dev/zero", Path()); }, Kind::Link, {} },
        { "a link that leads nowhere", [this] { fs::create_symlink(folder / "gone.xml", Path()); },
            Kind::Link, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and not its target, so the case that links to a device
        // cannot harm the device.
        fs::remove_all(Aside());
        fs::remove_all(Path());
        SoundProfile();
        // A case with a fault needs the sound file in place; the others make their own entry and
        // need the name free.
        if (!c.fault)
            fs::remove(Path());
        c.make();
        // symlink_status describes the link and not what it leads to, so a link that was replaced
        // by a copy of its target would be noticed.
        const fs::file_status before = fs::symlink_status(Path());
        // Only a regular file is read here: a pipe would block for want of a writer and /dev/zero
        // has no end.
        const std::string bytes = fs::is_regular_file(before) ? TempFolder::Read(Path()) : std::string();
        g_shown.clear();
        {
            // Declared before the profile and so destroyed after it: the fault holds for the load
            // and the save alike, and is gone when the next run reads the new file.
            std::optional<ReadFaultFileSystem> faulty;
            if (c.fault)
                faulty.emplace(Path(), *c.fault);
            UserProfile profile(User());
            EXPECT_FALSE(profile.Load(Path()));
            EXPECT_EQ(profile.Account, "") << "the run starts on the defaults";
            EXPECT_EQ(profile.DayRecord, "000010000000000-bcdef");
            // The profile reports the same path that the message names.
            EXPECT_EQ(profile.GetAsidePath(), Aside());
            ASSERT_EQ(g_shown.size(), 1u);
            EXPECT_EQ(g_shown[0].first, EventShowMessage);
            EXPECT_EQ(g_shown[0].second, "另存為 " + Aside());
            // What was there is where the user was told, as it was.
            const fs::file_status kept = fs::symlink_status(Aside());
            EXPECT_EQ(kept.type(), before.type());
            if (c.kind == Kind::File && fs::is_regular_file(kept))
                EXPECT_EQ(TempFolder::Read(Aside()), bytes);
            // The run's own choices are saved, to a new file at the path and never over the old one.
            profile.TrailingStop = 0;
            // The refused or cut reading is still in force here, but it does not touch opens for
            // writing.
            EXPECT_TRUE(profile.Save());
            EXPECT_EQ(g_shown.size(), 1u);
        }
        // The next run sees the file system as it is and must find a normal file at the path, not
        // the old entry.
        UserProfile next(User());
        ASSERT_TRUE(next.Load(Path()));
        EXPECT_EQ(next.TrailingStop, 0);
        EXPECT_EQ(fs::symlink_status(Aside()).type(), before.type()) << "the save left the kept file alone";
        // Empty for the folder, the pipe, the links and the empty file; for those the type is all
        // there is to compare.
        if (!bytes.empty())
            EXPECT_EQ(TempFolder::Read(Aside()), bytes);
    }

    // A sound profile is read as before: nothing is put aside and nothing told.
    fs::remove_all(Aside());
    SoundProfile();
    g_shown.clear();
    UserProfile profile(User());
    ASSERT_TRUE(profile.Load(Path()));
    EXPECT_EQ(profile.Account, "demo");
    EXPECT_EQ(profile.DayRecord, "100000000000000-abc");
    EXPECT_EQ(profile.GetAsidePath(), "");
    EXPECT_TRUE(g_shown.empty());
    // Asking for the status of the entry itself would also catch a link left behind that leads
    // nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Aside())));
    // The first run has no file at all: nothing to keep and nothing to tell.
    fs::remove(Path());
    UserProfile first(User());
    EXPECT_FALSE(first.Load(Path()));
    // Load returns false for a missing file and for an unreadable one; the path put aside and the
    // notice tell the two apart.
    EXPECT_EQ(first.GetAsidePath(), "");
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(UnreadableProfile, AKeptNameAlreadyTakenGetsTheNextNumber)
{
    // The clock stands still, so the load would choose just this name. Two starts within one
    // second meet in the same way.
    folder.Write(kAsideName, "kept by an earlier start");
    folder.Write("user_profile.xml", "");
    UserProfile profile(User());
    EXPECT_FALSE(profile.Load(Path()));
    // The number goes before the extension and begins at 2, as the name without a number counts as
    // the first.
    EXPECT_EQ(profile.GetAsidePath(), folder / "user_profile-unreadable-20261231-084315-2.xml");
    EXPECT_EQ(TempFolder::Read(Aside()), "kept by an earlier start");
}

// Where it cannot be moved (every name beside it taken), the file stays as it was and no save of the
// run goes over it; the user is told so, once, and not again by the saves.
TEST_F(UnreadableProfile, OneThatCannotBeMovedIsNeverSavedOver)
{
    folder.Write(kAsideName, "taken");
    // Together with the name without a number, this takes all hundred names from the first to
    // -100.
    for (int n = 2; n <= 100; ++n)
        folder.Write("user_profile-unreadable-20261231-084315-" + std::to_string(n) + ".xml", "taken");
    folder.Write("user_profile.xml", "<Profile><Account>ZGVtbw</Acc");
    UserProfile profile(User());
    EXPECT_FALSE(profile.Load(Path()));
    // An empty path here means that the file was not moved; the message below comes from the other
    // text and names the original path.
    EXPECT_EQ(profile.GetAsidePath(), "");
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].second, "保留 " + Path());
    profile.TrailingStop = 0;
    EXPECT_FALSE(profile.Save());
    EXPECT_FALSE(profile.SaveWith([](UserProfile& p) { p.TrailingStop = 2; }));
    // The notice given by the load counts as the run's one report, so the screen is not asked to
    // tell the failure again.
    EXPECT_EQ(profile.SaveWithOwnNotice([](UserProfile& p) { p.TrailingStop = 2; }),
        UserProfile::SaveOutcome::NotSavedToldBefore);
    // The broken bytes are still there after three attempts to save, each of a different kind.
    EXPECT_EQ(TempFolder::Read(Path()), "<Profile><Account>ZGVtbw</Acc");
    EXPECT_EQ(g_shown.size(), 1u);
}

// The password an earlier run kept for the account stays in the store: that run's choice is in the
// file that could not be read, and a login of this run without the box ticked is no choice to forget.
TEST_F(UnreadableProfile, TheStoredPasswordOfTheEarlierRunStays)
{
    store.passwords["demo"] = "secret";
    folder.Write("user_profile.xml", "");
    UserProfile profile(User());
    EXPECT_FALSE(profile.Load(Path()));
    profile.Account = "demo";
    profile.SaveAccount = true;
    // SavePassword keeps its default here. After a readable file, clearing that choice removes the
    // stored password on the next save; after an unreadable one the save must leave the store
    // alone.
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(store.passwords["demo"], "secret");
}

