#include "shell/Configuration.h"
#include "shell/Settings.h"
#include "shell/UrlPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Puts the user folder and the override file into a fresh temporary folder, and restores the
// program-wide settings afterwards.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("quorvex-settings-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        unsetenv("QUORVEX_SETTINGS");
    }
    void TearDown() override
    {
        unsetenv("QUORVEX_SETTINGS");
        Settings::Instance().LoadStandardFiles();
        fs::remove_all(m_root);
    }
    fs::path m_root;
};

} // namespace

TEST(SettingsText, ReadsKeyValueLines)
{
    Settings& settings = Settings::Instance();
    settings.Clear();
    settings.LoadText("\xEF\xBB\xBF# comment = not a value\r\n"
                      "\n"
                      "   \t\n"
                      "a.b = plain\r\n"
                      "  spaced.key\t=\t  value with  inner  blanks  \r\n"
                      "url.key = https://h/p?x=1&y=2#frag\n"
                      "empty.value =\n"
                      "a.b = overridden\n"
                      "last.line = no newline",
                      "test");
    EXPECT_EQ(settings.Get("a.b"), "overridden");
    EXPECT_EQ(settings.Get("spaced.key"), "value with  inner  blanks");
    EXPECT_EQ(settings.Get("url.key"), "https://h/p?x=1&y=2#frag");
    EXPECT_TRUE(settings.Has("empty.value"));
    EXPECT_EQ(settings.Get("empty.value"), "");
    EXPECT_EQ(settings.Get("last.line"), "no newline");
    EXPECT_FALSE(settings.Has("# comment"));
    EXPECT_EQ(settings.Get("missing.key"), "");
}

TEST(SettingsText, MalformedLinesAreSkippedWithoutEchoingThem)
{
    Settings& settings = Settings::Instance();
    settings.Clear();
    testing::internal::CaptureStdout();
    settings.LoadText("Service.Tuk.App_Secret = topsecret1\n"
                      "no equals sign topsecret2\n"
                      "bad key.x = topsecret3\n"
                      "dots..twice = topsecret4\n"
                      "= topsecret5\n"
                      "good.key = topsecret6\n",
                      "mine.conf");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(settings.Get("good.key"), "topsecret6");
    EXPECT_FALSE(settings.Has("service.tuk.app_secret"));
    EXPECT_EQ(output.find("topsecret"), std::string::npos) << output;
    EXPECT_NE(output.find("mine.conf:1"), std::string::npos) << output;
    EXPECT_NE(output.find("mine.conf:5"), std::string::npos) << output;
    Settings::Instance().LoadStandardFiles();
}

TEST(UrlPolicy, PlainSchemesOnlyForLoopback)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        { "https://example.com/api/", true },
        { "wss://example.com:443/ws", true },
        { "HTTPS://Example.com/", true },
        { "http://127.0.0.1:47080/trade/", true },
        { "ws://127.0.0.1:47080/x", true },
        { "http://127.1.2.3/", true },
        { "http://localhost:80/", true },
        { "http://LOCALHOST/", true },
        { "http://[::1]:47080/", true },
        { "http://example.com/", false },
        { "ws://10.0.0.1/ws", false },
        { "http://127.0.0.1.example.com/", false },
        { "http://localhost.example.com/", false },
        { "http://127.0.0.1@example.com/", false },
        { "http://user:pw@127.0.0.1/", true },
        { "http://128.0.0.1/", false },
        { "http://127.0.0.256/", false },
        { "http://[::2]/", false },
        { "ftp://127.0.0.1/", false },
        { "file:///etc/passwd", false },
        { "https:///nohost", false },
        { "127.0.0.1/no-scheme", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUrlAllowed(c.url), c.allowed) << c.url;
}

TEST_F(SettingsFiles, UserFileAndEnvironmentFileOverrideSingleKeys)
{
    WriteFile(m_root / "quorvex" / "settings.conf",
              "service.tuk.base = https://user.example/tuk2-api/\nservice.tav.base = https://user.example/tavApi/\n");
    const fs::path extra = m_root / "extra.conf";
    WriteFile(extra, "service.tav.base = https://env.example/tavApi/\n");
    setenv("QUORVEX_SETTINGS", extra.c_str(), 1);

    Settings::Instance().LoadStandardFiles();
    EXPECT_EQ(GetTukApiBaseUrl(), "https://user.example/tuk2-api/");
    EXPECT_EQ(GetTavApiBaseUrl(), "https://env.example/tavApi/");
    // Keys that no later file names keep the shipped default.
    EXPECT_EQ(GetOstrelApiBaseUrl(), "https://127.0.0.1:47443/ostrel/ostrelApi/");
}

TEST_F(SettingsFiles, PlainHttpToRemoteHostIsRefused)
{
    const fs::path extra = m_root / "extra.conf";
    WriteFile(extra, "service.trade.base = http://trade.example/trade/\n"
                     "stream.tuk.url = ws://quotes.example/tuk2-realtime/portfolio/websocket\n");
    setenv("QUORVEX_SETTINGS", extra.c_str(), 1);

    testing::internal::CaptureStdout();
    Settings::Instance().LoadStandardFiles();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(GetTradeBaseUrl(), "");
    EXPECT_EQ(GetTukStreamUrl(), "");
    EXPECT_NE(output.find("service.trade.base refused"), std::string::npos) << output;
}

TEST_F(SettingsFiles, ShippedDefaultsPointAtTheSimulatorInTheExpectedForms)
{
    Settings::Instance().LoadStandardFiles();
    const std::regex https_base(R"(https://127\.0\.0\.1:47443/[a-z]+/([A-Za-z0-9-]+/)*)");
    for (const std::string& base : { GetTukApiBaseUrl(), GetTavApiBaseUrl(), GetKestrinApiBaseUrl(),
                                     GetBrixwoldApiBaseUrl(), GetOstrelApiBaseUrl(), GetLumetraApiBaseUrl(),
                                     GetConvertibleBondApiBaseUrl(), GetLecturerApiBaseUrl(),
                                     GetManagementApiBaseUrl() })
        EXPECT_TRUE(std::regex_match(base, https_base)) << base;
    EXPECT_TRUE(GetTukApiBaseUrl().ends_with("/tuk2-api/"));
    EXPECT_TRUE(GetTavApiBaseUrl().ends_with("/tavApi/"));
    EXPECT_TRUE(GetBrixwoldApiBaseUrl().ends_with("/BrixwoldApi/"));
    EXPECT_TRUE(GetOstrelApiBaseUrl().ends_with("/ostrelApi/"));
    EXPECT_TRUE(GetLumetraApiBaseUrl().ends_with("/LumetraApi/"));
    for (const std::string& base : { GetKestrinApiBaseUrl(), GetConvertibleBondApiBaseUrl(), GetLecturerApiBaseUrl() })
        EXPECT_TRUE(std::regex_search(base, std::regex(R"(/[A-Za-z]+Api/$)"))) << base;
    EXPECT_TRUE(std::regex_match(GetTradeBaseUrl(), std::regex(R"(https://127\.0\.0\.1:47443/[a-z]+/trade/)")));
    EXPECT_TRUE(GetPalvickDataTransUrl().ends_with("/PalvickOSApi/dataTrans.do"));
    EXPECT_TRUE(GetPalvickAdminUrl().ends_with("/PalvickOSAdmin/admin/index.do?memberToken="));
    EXPECT_TRUE(GetTukStreamUrl().starts_with("wss://127.0.0.1:47443/"));
    EXPECT_TRUE(GetTukStreamUrl().ends_with("/tuk2-realtime/portfolio/websocket"));
    EXPECT_TRUE(GetTaifexStreamUrl().ends_with("/tuk2-taifex/portfolio/websocket"));
    EXPECT_TRUE(GetBrixwoldStreamUrl().ends_with("/BrixwoldWebSocket/chat/websocket"));
    EXPECT_TRUE(GetTavStreamUrl().ends_with("/tavWebSocket/portfolio/websocket/"));

    struct Form {
        std::string value;
        const char* pattern;
    };
    const Form forms[] = {
        { GetTukApiAppId(), "[0-9]{17}" },           { GetTukApiAppSecret(), "[0-9a-f]{32}" },
        { GetTavApiAppId(), "W[0-9]{13}" },          { GetTavApiAppSecret(), "[0-9a-f]{32}" },
        { GetOstrelApiAppId(), "W[0-9]{13}" },       { GetOstrelApiAppSecret(), "[0-9a-f]{32}" },
        { GetConvertibleBondApiAppId(), "[0-9]{13}" }, { GetConvertibleBondApiAppSecret(), "[A-Za-z0-9]{32}" },
        { GetLecturerApiAppId(), "[0-9]{13}" },      { GetLecturerApiAppSecret(), "[0-9a-f]{32}" },
        { GetTradeStateAppId(), "[0-9a-f]{32}" },    { GetTradeStateAppSecret(), "[A-Za-z0-9]{32}" },
        { GetProductType0Code(), "[0-9]{20}" },      { GetProductType1Code(), "A03" },
        { GetProductType2Code(), "[0-9]{20}" },      { GetProductType3Code(), "[0-9]{20}" },
        { GetProductType4Code(), "[0-9]{20}" },      { GetProductType5Code(), "[0-9]{20}" },
        { GetProductType6Code(), "A04" },            { GetProductType7Code(), "[0-9]{20}" },
    };
    for (const Form& form : forms)
        EXPECT_TRUE(std::regex_match(form.value, std::regex(form.pattern))) << form.pattern;

    const std::regex course(R"(https://127\.0\.0\.1:47443/[a-z]+/lecturer/courseList\.do\?lecturer_id=[A-Za-z0-9]{7})");
    for (const std::string& page : { GetProductType0CourseUrl(), GetProductType1CourseUrl(), GetProductType2CourseUrl(),
                                     GetProductType3CourseUrl(), GetProductType4CourseUrl(), GetProductType5CourseUrl(),
                                     GetProductType6CourseUrl() })
        EXPECT_TRUE(std::regex_match(page, course)) << page;
    EXPECT_EQ(GetVersionString() + GetVersionSuffix(), "6.29.1.1");
}
