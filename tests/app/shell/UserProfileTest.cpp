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

#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class MemoryStore : public PasswordStore {
public:
    bool Store(const std::string& account, const std::string& password) override
    {
        ++stores;
        if (!answers)
            return false;
        passwords[account] = password;
        return true;
    }
    bool Lookup(const std::string& account, std::string& password) override
    {
        auto found = passwords.find(account);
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

std::vector<std::pair<int, std::string>> g_shown;
void RecordText(int id, std::string text, intptr_t, int) { g_shown.emplace_back(id, std::move(text)); }

class Profile : public testing::Test {
protected:
    void SetUp() override { SetPasswordStore(&store); }
    void TearDown() override { SetPasswordStore(nullptr); }

    std::string Path() const { return folder / "user_profile.xml"; }
    std::vector<std::string> ElementNames()
    {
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
    const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> readers {
        { "profile", [&](const std::string& path) { return UserProfile(folder.Path().string() + "/").Load(path); } },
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
    EXPECT_EQ(UserProfile::Current(), &profile);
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
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF<?xml version='1.0'?>\r\n<Profile>")) << text.substr(0, 60);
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
    written.Load(Path());
    written.ReadEULA = written.UseTouchID = written.ShowFingerIcon = written.HideAskingForTouchID = true;
    written.SaveAccount = written.SavePassword = written.AlreadyLaunched = written.HideExponent = written.AutoLogin = true;
    written.ShowBrowseNum = 12;
    written.LastShowProduct = 3;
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
    EXPECT_EQ(text.find("ss word"), std::string::npos);
    EXPECT_EQ(text.find("<Password>"), std::string::npos);
    // URL-safe Base64 without padding.
    EXPECT_NE(text.find("<Account>-_8gbWVtYmVyIDwmPg</Account>"), std::string::npos);

    UserProfile read(folder.Path().string() + "/");
    ASSERT_TRUE(read.Load(Path()));
    EXPECT_TRUE(read.ReadEULA && read.UseTouchID && read.ShowFingerIcon && read.HideAskingForTouchID);
    EXPECT_TRUE(read.SaveAccount && read.SavePassword && read.AlreadyLaunched && read.HideExponent && read.AutoLogin);
    EXPECT_EQ(read.ShowBrowseNum, 12);
    EXPECT_EQ(read.LastShowProduct, 3);
    EXPECT_EQ(read.Account, written.Account);
    EXPECT_EQ(read.Password, written.Password);
    EXPECT_EQ(read.Tuk2TokenUpdateTime, written.Tuk2TokenUpdateTime);
    EXPECT_EQ(read.LastUpdateTime, written.LastUpdateTime);
    EXPECT_EQ(read.LastBrokersUpdateTime, written.LastBrokersUpdateTime);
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
    EXPECT_EQ(UserProfile::Current(), &read);
}

TEST_F(Profile, ReadsElementsByTheirOwnRules)
{
    UserProfile profile(folder.Path().string() + "/");
    auto* kept = new TacticsRecord;
    profile.MyTactics.PushBack(kept);
    LoadElements(profile,
        "<CompareHistory></CompareHistory><SearchHistory>,,2330,,0050,</SearchHistory><CDP>010</CDP>"
        "<EstimateGold>40000</EstimateGold><SpreadRate>5x</SpreadRate><AttackUp>none</AttackUp>"
        "<CDPSwitch>257</CDPSwitch><ShowBrowseNum>7 pages</ShowBrowseNum><SaveAccount>1</SaveAccount>"
        "<EMA>1111</EMA><Unknown>9</Unknown>",
        "Settings");
    EXPECT_TRUE(profile.CompareHistory.empty());
    EXPECT_EQ(profile.SearchHistory, (std::vector<std::string> { "2330", "0050" }));
    EXPECT_EQ(profile.CDP, (std::array<uint8_t, 5> { 0, 1, 0, 1, 1 }));
    EXPECT_EQ(profile.EMA, (std::array<uint8_t, 3> { 1, 1, 1 }));
    EXPECT_EQ(profile.EstimateGold, -1); // beyond 16 bits: unchanged
    EXPECT_EQ(profile.SpreadRate, 5);
    EXPECT_EQ(profile.AttackUp, -1); // not a number: unchanged
    EXPECT_EQ(profile.CDPSwitch, 1); // the low 8 bits
    EXPECT_EQ(profile.ShowBrowseNum, 7);
    EXPECT_TRUE(profile.SaveAccount);
    EXPECT_EQ(profile.TrailingStop, 1); // absent: unchanged
    EXPECT_EQ(profile.MyTactics.Count(), 0); // emptied even without "MyTactics" elements

    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(ElementNames().back(), "CompareHistory");
    TreeNode root;
    ASSERT_TRUE(root.LoadXml(Path().c_str()));
    EXPECT_EQ(root.name, "Profile");
}

TEST_F(Profile, PasswordIsRememberedOnlyWhenChosenAndNeverWrittenToTheFile)
{
    {
        UserProfile profile(folder.Path().string() + "/");
        // A file of an earlier version that still carries the password.
        LoadElements(profile, "<Account>ZGVtbw</Account><Password>c2VjcmV0</Password><SavePassword>1</SavePassword>");
        EXPECT_EQ(profile.Account, "demo");
        EXPECT_EQ(profile.Password, "secret");
        ASSERT_TRUE(profile.Save());
        EXPECT_EQ(store.passwords["demo"], "secret");
        EXPECT_EQ(TempFolder::Read(Path()).find("c2VjcmV0"), std::string::npos);
        const int stores = store.stores;
        ASSERT_TRUE(profile.Save());
        EXPECT_EQ(store.stores, stores); // unchanged: the store is not asked again
    }
    {
        UserProfile profile(folder.Path().string() + "/");
        ASSERT_TRUE(profile.Load(Path()));
        EXPECT_EQ(profile.Password, "secret");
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
        ASSERT_TRUE(profile.Save());
        EXPECT_EQ(TempFolder::Read(Path()).find("b3RoZXI"), std::string::npos);
        EXPECT_EQ(profile.Password, "other");
    }
}

class ProfileNotice : public StringTableFixture {
protected:
    void SetUp() override
    {
        SetPasswordStore(&store);
        LoadTexts("1055\tnot kept\t未能記住\t未能记住\n1099\tnot saved\t無法儲存\t无法储存");
    }
    void TearDown() override
    {
        SetPasswordStore(nullptr);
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
    for (const Case c : { Case { "a store for this run only", true, false }, Case { "no store at all", false, true } }) {
        SCOPED_TRACE(c.name);
        g_shown.clear();
        store.answers = c.answers;
        store.keeps = c.keeps;
        UserProfile profile(folder.Path().string() + "/");
        profile.Load(Path());
        profile.Account = "demo";
        profile.Password = "secret";
        profile.SavePassword = true;
        ASSERT_TRUE(profile.Save());
        EXPECT_FALSE(profile.SavePassword);
        ASSERT_EQ(g_shown.size(), 1u);
        EXPECT_EQ(g_shown[0].first, EventShowMessage);
        EXPECT_EQ(g_shown[0].second, "未能記住");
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
    const std::string blocker = folder.Write("blocked", "not a folder");
    UserProfile profile(folder.Path().string() + "/");
    profile.Load(blocker + "/user_profile.xml");
    profile.Account = "demo";
    profile.SaveAccount = true;
    EXPECT_FALSE(profile.Save());
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].first, EventShowMessage);
    EXPECT_EQ(g_shown[0].second, "無法儲存");
    EXPECT_FALSE(profile.SaveWith([](UserProfile& p) { p.TrailingStop = 0; }));
    EXPECT_FALSE(profile.Save());
    EXPECT_EQ(g_shown.size(), 1u) << "told once, not at every save";
    EXPECT_TRUE(profile.SaveAccount);
    EXPECT_EQ(profile.Account, "demo");
    EXPECT_EQ(profile.TrailingStop, 0) << "the choices hold for the run";

    // A profile that saves says nothing.
    g_shown.clear();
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
    const auto own = [](UserProfile& p) { return p.SaveWithOwnNotice([](UserProfile& q) { q.TrailingStop = 2; }); };
    const std::string blocker = folder.Write("blocked", "not a folder");
    for (const bool plainFirst : { false, true }) {
        SCOPED_TRACE(plainFirst ? "a plain save first" : "the screen's save first");
        g_shown.clear();
        UserProfile profile(folder.Path().string() + "/");
        profile.Load(blocker + "/user_profile.xml");
        if (plainFirst) {
            EXPECT_FALSE(profile.Save());
            EXPECT_EQ(own(profile), Outcome::NotSavedToldBefore);
            ASSERT_EQ(g_shown.size(), 1u);
            EXPECT_EQ(g_shown[0].second, UserProfile::NotSavedText());
        } else {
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
    EXPECT_EQ(UserProfile::NotSavedText(), "無法儲存");
}

TEST_F(Profile, UnwritablePathFailsAndLeavesNothing)
{
    UserProfile profile(folder.Path().string() + "/");
    profile.Load(folder / "missing/folder/user_profile.xml");
    EXPECT_FALSE(profile.Save());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(Profile, SavesFromAWorkerNeverLeaveHalfAFile)
{
    UserProfile profile(folder.Path().string() + "/");
    profile.Load(Path());
    ASSERT_TRUE(profile.Save());
    std::atomic<bool> done { false };
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            profile.SaveWith([i](UserProfile& p) { p.Tuk2TokenUpdateTime = "2025/03/12 10:30:" + std::to_string(i % 60); });
        done = true;
    });
    int loads = 0;
    while (!done) {
        {
            CS_AutoLock guard(profile.GetLock());
            profile.SearchHistory.push_back(std::to_string(loads));
            if (profile.SearchHistory.size() > 10)
                profile.SearchHistory.erase(profile.SearchHistory.begin());
        }
        TreeNode root;
        ASSERT_TRUE(root.LoadXml(Path().c_str())) << "a reader found a partial file";
        ASSERT_NE(root.FindChild("CompareHistory"), nullptr);
        ++loads;
    }
    worker.join();
    EXPECT_GT(loads, 0);
    UserProfile read(folder.Path().string() + "/");
    ASSERT_TRUE(read.Load(Path()));
    EXPECT_EQ(read.Tuk2TokenUpdateTime, "2025/03/12 10:30:19");
}
