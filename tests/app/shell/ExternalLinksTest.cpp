// Links handed to the desktop's browser: web links go to the platform's shell-open policy, and
// nothing else leaves the program; a refused link is told in the window that asked.
#include "shell/ExternalLinks.h"
#include "shell/PlatformServices.h"
#include "shell/ShellEvents.h"
#include "shell/UiMessagePost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::pair<int, int>> g_told;

void RecordTold(int id, std::string, intptr_t, int windowId)
{
    g_told.emplace_back(id, windowId);
}

class RecordingPlatform : public PlatformServices {
public:
    bool OpenDocument(const std::string& target) override
    {
        opened.push_back(target);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer { true };
};

TEST(ExternalLinks, OnlyWebLinksReachTheShellOpenPolicy)
{
    RecordingPlatform platform;
    InstallPlatformServices(&platform);
    const struct {
        std::string link;
        bool opened;
    } cases[] = {
        { "https://127.0.0.1:47443/member/contact.html", true },
        { "HTTP://example.com/terms", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:service@example.com", false },
        { "settings.conf", false },
        { "/home/u/.local/share/quorvex/user_profile.xml", false },
        { "https://example.com/\n--new-window", false },
        { "", false },
        { "說明", false },
    };
    SetUiTextMessageSink(RecordTold);
    SetCurrentUiWindowId(7);
    testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        platform.opened.clear();
        g_told.clear();
        EXPECT_EQ(OpenLinkOutside(c.link), c.opened) << c.link;
        EXPECT_EQ(platform.opened, c.opened ? std::vector<std::string> { c.link } : std::vector<std::string> {}) << c.link;
        // A link pressed that goes nowhere says so in the window that asked ("說明" for a link).
        const std::vector<std::pair<int, int>> told = c.opened ? std::vector<std::pair<int, int>> {}
                                                               : std::vector<std::pair<int, int>> { { EventShowMessage, 7 } };
        EXPECT_EQ(g_told, told) << c.link;
    }
    testing::internal::GetCapturedStdout();
    SetUiTextMessageSink(nullptr);
    SetCurrentUiWindowId(-1);

    // What the platform refuses or cannot open is a failure.
    platform.answer = false;
    EXPECT_FALSE(OpenLinkOutside("https://example.com/"));
    InstallPlatformServices(nullptr);
}

// A page a layout names by its path under a service is that service's page as configured; anything
// else stays as it stands, for OpenLinkOutside to judge.
TEST(ExternalLinks, APageOfAServiceIsFoundUnderItsConfiguredAddress)
{
    const struct {
        std::string base;
        std::string page;
        std::string link;
    } cases[] = {
        { "https://files.example.com/q/files/", "pages/powertav.html", "https://files.example.com/q/files/pages/powertav.html" },
        { "https://files.example.com/q/files", "/pages/overlays.html", "https://files.example.com/q/files/pages/overlays.html" },
        { "https://members.example.com/member/", "contact.html", "https://members.example.com/member/contact.html" },
        { "", "pages/powertav.html", "" },
        { "https://files.example.com/", "https://elsewhere.example.com/help", "https://elsewhere.example.com/help" },
        { "https://files.example.com/", "../../etc/passwd", "../../etc/passwd" },
        { "https://files.example.com/", "說明", "說明" },
        { "https://files.example.com/", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServicePageLink(c.base, c.page), c.link) << c.base << " " << c.page;
}

} // namespace
