// The identity sent with member-service requests: platform, system version, device id and
// application version; and the desktop answers of the services that do nothing here.

#include "linux/AppNotificationImp.h"
#include "linux/EmailSenderImp.h"
#include "linux/LinuxPlatformServices.h"
#include "shell/CreateMyFont.h"
#include "shell/EmailSender.h"
#include "shell/InternetState.h"
#include "tests/plinth/base/NoFileCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(AppNotification, DeviceIdIsAStableGuidThatHidesTheMachineId)
{
    const std::string machine = "4c2d5b0e8f9a41b7a3c6d2e1f0a9b8c7";
    const std::string id = AppNotificationImp::DeviceIdFromMachineId(machine);
    EXPECT_EQ(id.size(), 36u);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    EXPECT_EQ(AppNotificationImp::DeviceIdFromMachineId(machine), id);
    EXPECT_NE(AppNotificationImp::DeviceIdFromMachineId("4c2d5b0e8f9a41b7a3c6d2e1f0a9b8c8"), id);
    EXPECT_EQ(id.find("4c2d5b0e"), std::string::npos);
}

// A folder, a device, a pipe or a file nobody may read at the machine id's path gives no device
// id, never a crash nor a wait.
TEST(AppNotification, NoReadableFileAtTheMachineIdsPathGivesNoDeviceId)
{
    TempFolder folder;
    nofile::Runs runs;
    for (const nofile::Case& where : nofile::Cases(folder)) {
        runs.Start(where.label, [&] {
            std::string id;
            AppNotificationImp(where.path).GetDeviceId(id);
            return !id.empty();
        });
    }
    for (const auto& [label, end] : runs.Finish())
        EXPECT_EQ(end, "missing") << label;
}

TEST(AppNotification, DeviceIdIsReadFromTheMachineIdFile)
{
    const fs::path file = fs::temp_directory_path() / ("quorvex-machine-id-" + std::to_string(getpid()));
    std::ofstream(file) << "4c2d5b0e8f9a41b7a3c6d2e1f0a9b8c7\n";
    AppNotificationImp identity(file.string());
    std::string id;
    EXPECT_TRUE(identity.GetDeviceId(id));
    EXPECT_EQ(id, AppNotificationImp::DeviceIdFromMachineId("4c2d5b0e8f9a41b7a3c6d2e1f0a9b8c7"));
    fs::remove(file);

    // Unreadable or empty: the caller's text stays as it was.
    for (const bool empty : { false, true }) {
        if (empty)
            std::ofstream(file) << "\n";
        AppNotificationImp missing(file.string());
        std::string kept = "kept";
        EXPECT_TRUE(missing.GetDeviceId(kept));
        EXPECT_EQ(kept, "kept");
        fs::remove(file);
    }
}

TEST(AppNotification, PlatformSystemAndApplicationVersions)
{
    AppNotificationImp identity;
    std::string text;
    EXPECT_TRUE(identity.GetPlatformName(text));
    EXPECT_EQ(text, "PC");
    EXPECT_TRUE(identity.GetAppVersion(text));
    EXPECT_EQ(text, "6.29.1.1");
    EXPECT_TRUE(identity.GetOSVersion(text));
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]+\\.[0-9]+"))) << text;

    struct Case { const char* release; const char* expected; } cases[] = {
        { "6.1.0-18-amd64", "6.1" }, { "5.15.153.1-microsoft-standard-WSL2", "5.15" }, { "6.10", "6.10" },
        { "6", "" }, { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppNotificationImp::MajorMinor(c.release), c.expected) << c.release;
}

TEST(PlatformServices, DesktopAnswers)
{
    InstallLinuxPlatformServices();
    EXPECT_TRUE(GetInternetState()->IsOnline());
    EXPECT_TRUE(GetInternetState()->IsWifi());
    // The mail hand-off was bound at installation (EmailSenderTest sends through it).
    EXPECT_NE(dynamic_cast<EmailSenderImp*>(GetEmailSender()), nullptr);
    std::string id = "x";
    EXPECT_TRUE(GetAppNotification()->GetDeviceId(id));

    // The font rasteriser measures text, CJK included.
    std::unique_ptr<ShapeFont> font = CreateMyFont();
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->SetFont("WenQuanYi Micro Hei", 12, 0));
    int width = 0;
    int height = 0;
    EXPECT_TRUE(font->MeasureText("\xE8\x82\xA1 2330", width, height));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

} // namespace
