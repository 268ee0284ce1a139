// The client program on a virtual display against the simulator, driven by real X input through the
// account dialogs and the dialog kit: registration from the login screen with its local refusals, the
// service's refusals and the texted code (read from the simulator as the phone would), the password
// reset, a login with the new account; then, for the demo account, the settings page with its
// functions. Each stage is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using clienttest::XdoTool;

class ClientDialogsRoad : public clienttest::ClientRoad {
protected:
    // The message box's blue OK button under the middle of the window: its pixels.
    int BoxButton(const SavedPicture& picture) const
    {
        const int boxY = Y(634);
        return Count(picture, width / 2 - 50, boxY - 20, width / 2 + 50, boxY + 20, [](Rgb p) { return p[2] > 180 && p[0] < 90; });
    }
    // The message box comes up (an answer of the service arrives when it does); false when it did
    // not before the time-out.
    bool BoxShown(const std::string& name)
    {
        SavedPicture picture;
        const bool shown = CaptureWindowUntil(window, folder / (name + ".png"), picture,
            [this](const SavedPicture& p) { return BoxButton(p) > 300; });
        KeepFrame(folder / (name + ".png"), name);
        return shown;
    }
    // The last code the simulator texted to the number.
    std::string TextedCode(const SimulatorProcess& sim, const std::string& mobile)
    {
        std::string reply;
        EXPECT_EQ(sim.Request("GET", "/_sim/sms?mobile=" + mobile, {}, {}, &reply), 200);
        static const std::regex kCode("\"code\": ?\"(\\d{6})\"");
        std::string code;
        for (auto it = std::sregex_iterator(reply.begin(), reply.end(), kCode); it != std::sregex_iterator(); ++it)
            code = (*it)[1];
        return code;
    }
};

TEST_F(ClientDialogsRoad, PasswordResetThenRegistrationWithItsRefusalsAndTextedCode)
{
    // Every request for a code is answered at once, so a refused code can be followed by a new one.
    SimulatorProcess sim({ "--sms-interval", "0" });
    ASSERT_TRUE(sim.IsReady());
    Launch(sim);
    const std::string mobile = "0912000001";

    // The password reset: an empty account, one the service does not know, then a member's.
    Click(1440, 612);
    Shot("client_reset");
    Click(992, 686);
    EXPECT_TRUE(BoxShown("client_reset_empty"));
    Keys({ "Return" });
    Fill(960, 502, "nobody@example.com");
    Click(992, 686);
    ASSERT_TRUE(WaitFor("reset: result 913")) << client->Text();
    EXPECT_TRUE(BoxShown("client_reset_refused"));
    Keys({ "Return" });
    Fill(960, 502, "member@example.com");
    Click(992, 686);
    ASSERT_TRUE(WaitFor("reset: result 0")) << client->Text();
    EXPECT_TRUE(BoxShown("client_reset_sent"));
    Keys({ "Return" });
    std::string mail;
    EXPECT_EQ(sim.Request("GET", "/_sim/mail", {}, {}, &mail), 200);
    EXPECT_NE(mail.find("member@example.com"), std::string::npos) << mail;
    // The box's answer closes the reset screen: the login screen is back.
    SavedPicture back;
    ASSERT_TRUE(CaptureWindowUntil(window, folder / "back.png", back, ShowsLoginScreen)) << "the login screen again";

    // Register: the terms first, then the registration screen in the login screen's place.
    Click(1284, 612);
    Shot("client_terms");
    Click(1112, 866);
    Shot("client_register");

    // An account without an at sign is refused here; one the service holds is refused there.
    Fill(1372, 262, "new.example.com");
    Click(1610, 262);
    EXPECT_TRUE(BoxShown("client_register_refused_account"));
    Keys({ "Return" });
    Fill(1372, 262, "member@example.com");
    Click(1610, 262);
    ASSERT_TRUE(WaitFor("register: account check 911")) << client->Text();
    EXPECT_TRUE(BoxShown("client_register_account_exists"));
    Keys({ "Return" });
    Fill(1372, 262, " new@example.com ");
    Click(1610, 262);
    ASSERT_TRUE(WaitFor("register: account check 0")) << client->Text();

    // Passwords: too short, then two that differ; no code is asked for.
    Fill(1440, 386, mobile);
    Fill(1440, 494, "abc123");
    Fill(1440, 558, "abc123");
    Click(1440, 644);
    EXPECT_TRUE(BoxShown("client_register_refused_password"));
    Keys({ "Return" });
    Fill(1440, 494, "abcd1234");
    Fill(1440, 558, "abcd1235");
    Click(1440, 644);
    EXPECT_TRUE(BoxShown("client_register_passwords_differ"));
    Keys({ "Return" });
    EXPECT_EQ(TextedCode(sim, mobile), "") << "nothing texted yet";

    // The code goes out; a wrong one is refused by the service and the screen keeps its texts.
    Fill(1440, 558, "abcd1234");
    Click(1440, 644);
    ASSERT_TRUE(WaitFor("register: code sent 0")) << client->Text();
    const std::string first = TextedCode(sim, mobile);
    ASSERT_EQ(first.size(), 6u);
    Shot("client_verify");
    Fill(860, 554, first == "000000" ? "111111" : "000000");
    Click(992, 686);
    ASSERT_TRUE(WaitFor("register: result 915")) << client->Text();
    EXPECT_TRUE(BoxShown("client_register_wrong_code"));
    Keys({ "Return" });

    // A new code, typed right, registers the member, whom the data hub then logs in.
    Click(1440, 644);
    ASSERT_TRUE(WaitFor("register: code sent 0")) << client->Text();
    const std::string second = TextedCode(sim, mobile);
    EXPECT_NE(second, first);
    Fill(860, 554, second);
    Click(992, 686);
    ASSERT_TRUE(WaitFor("register: result 0")) << client->Text();
    ASSERT_TRUE(WaitFor("login: main frame opened", 60)) << client->Text();
    SavedPicture frame;
    EXPECT_TRUE(CaptureWindowUntil(window, folder / "member.png", frame, [](const SavedPicture& p) { return HighlightedMenu(p) > 60; }))
        << "the main frame";
    KeepFrame(folder / "member.png", "client_registered_member");
    Finish();
}

TEST_F(ClientDialogsRoad, TheSettingsPageOfTheRunningClient)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    Launch(sim);
    Type("demo");
    Keys({ "Tab" });
    Type("quorvex-demo");
    Keys({ "Return" });
    ASSERT_TRUE(WaitFor("login: main frame opened", 60)) << client->Text();
    // The main frame settles before the menu is used: pictures until the window stays the same.
    SavedPicture settled;
    EXPECT_TRUE(CaptureWindowUntilStill(window, folder / "main.png", settled)) << "the main frame";

    // The settings page from the menu: the password change first, then the feedback form.
    ClickAt(X(1515), TopY(72));
    Shot("client_settings");
    ClickAt(X(132), TopY(262));
    Shot("client_settings_feedback");
    ClickAt(X(132), TopY(322));
    Shot("client_settings_update_log");
    Finish();
}

} // namespace
