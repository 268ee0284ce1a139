// Mail through the desktop's mail hand-off: the message reaches a stand-in xdg-email as one
// "mailto:" address whose parts decode back to the texts given, without a shell; without the
// program nothing is started and the answer is false.

#include "linux/EmailSenderImp.h"
#include "tests/support/AnswerWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Turns each "%XX" into one byte, so "%E5%8F%B0" gives the three UTF-8 bytes of one character.
// Digits that are not hexadecimal make std::stoi throw, which fails the test.
std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign: in "50%25" it stands at index 2 and 4 < 5
        // holds, while a "%" or "%4" at the very end is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos and the count becomes huge; substr cuts it at the end of
        // the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

class EmailSenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("quorvex-mail-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bin");
        // Tests change PATH for the whole process, so TearDown puts this value back.
        m_oldPath = std::getenv("PATH");
    }
    void TearDown() override
    {
        setenv("PATH", m_oldPath.c_str(), 1);
        fs::remove_all(m_root);
    }
    // A stand-in mail program that writes each argument followed by a NUL byte.
    void InstallStandIn()
    {
        // NUL cannot occur inside a program argument, so spaces and line breaks in the arguments
        // survive the recording.
        const fs::path program = m_root / "bin" / "xdg-email";
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" << Record().string()
                               << "'; done\n";
        // A file made by a stream is not executable, and the program could not be started without
        // this.
        fs::permissions(program, fs::perms::owner_all);
    }
    fs::path Record() const { return m_root / "arguments"; }
    std::vector<std::string> RecordedArguments() const
    {
        std::string text;
        // The mail program is a process of its own and may write after Send has returned, so the
        // file is read afresh on each poll.
        testwait::PollUntil([&] {
            std::ifstream file(Record(), std::ios::binary);
            std::stringstream content;
            content << file.rdbuf();
            text = content.str();
            return !text.empty();
        }, std::chrono::milliseconds(20));
        std::vector<std::string> arguments = Split(text, '\0');
        // If nothing was recorded, Split gives one empty part and removing it leaves an empty
        // list, so the caller's size check fails.
        arguments.pop_back(); // after the last NUL
        return arguments;
    }

    fs::path m_root;
    std::string m_oldPath;
};

} // namespace

TEST_F(EmailSenderTest, TheMessageGoesToTheMailProgramAsOneMailtoAddress)
{
    InstallStandIn();
    setenv("PATH", ((m_root / "bin").string() + ":" + m_oldPath).c_str(), 1);
    EmailSenderImp sender;
    EXPECT_EQ(sender.Program(), (m_root / "bin" / "xdg-email").string());

    // The quoted comma and the "&", "?" and "=" would each break the address apart if they were
    // not encoded.
    const std::vector<std::string> recipients { "\"Chen, Mei\" <mei@example.com>", "service@example.com",
        "a&b?c=d@example.com" };
    const std::string subject = "台積電 2330 到價通知 \"急\" & 50%";
    const std::string body = "第一行\n第二行 $(touch pwned); `id`\r\n末行";
    ASSERT_TRUE(sender.Send(recipients, subject, body));

    const std::vector<std::string> arguments = RecordedArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "--utf8");
    const std::string& address = arguments[1];
    ASSERT_EQ(address.rfind("mailto:", 0), 0u) << address;
    // Only characters that stand for themselves in an address: nothing a program could split on.
    for (unsigned char c : address)
        EXPECT_TRUE(c > 0x20 && c < 0x7F && c != '"' && c != ' ' && c != '<' && c != '>') << address;

    const std::size_t query = address.find('?');
    ASSERT_NE(query, std::string::npos);
    // 7 is the length of "mailto:". Splitting comes before decoding, since a decoded comma inside
    // a name would look like another separator.
    std::vector<std::string> to = Split(address.substr(7, query - 7), ',');
    for (std::string& recipient : to)
        recipient = PercentDecode(recipient);
    EXPECT_EQ(to, recipients);
    const std::vector<std::string> fields = Split(address.substr(query + 1), '&');
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_EQ(fields[0].rfind("subject=", 0), 0u);
    // 8 is the length of "subject=", as 5 is that of "body=" below.
    EXPECT_EQ(PercentDecode(fields[0].substr(8)), subject);
    ASSERT_EQ(fields[1].rfind("body=", 0), 0u);
    // Line breaks of a mail body travel as CR LF.
    EXPECT_EQ(PercentDecode(fields[1].substr(5)), "第一行\r\n第二行 $(touch pwned); `id`\r\n末行");
    // A shell handling the body would have run the touch command and left this file in the current
    // folder.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(EmailSenderTest, LineBreaksCannotAddHeadersThroughSubjectOrRecipients)
{
    // The single LF becomes one "%20" and the CR LF becomes two, so no line break is left to start
    // a header. An empty body still yields "body=".
    const std::string address = MailtoAddress({ "x@example.com\nBcc: spy@example.com" }, "hi\r\nBcc: spy@example.com", "");
    EXPECT_EQ(address, "mailto:x@example.com%20Bcc%3A%20spy@example.com?subject=hi%20%20Bcc%3A%20spy%40example.com&body=");
}

TEST_F(EmailSenderTest, WithoutAMailProgramNothingIsSentAndTheAnswerIsFalse)
{
    // PATH holds nothing but the empty bin folder, so an xdg-email installed on the machine cannot
    // be found.
    setenv("PATH", (m_root / "bin").string().c_str(), 1);
    EmailSenderImp sender;
    EXPECT_TRUE(sender.Program().empty());
    EXPECT_FALSE(sender.Send({ "a@example.com" }, "subject", "body"));
    // A program that appears later is not bound: the hand-off is looked up once.
    InstallStandIn();
    EXPECT_FALSE(sender.Send({ "a@example.com" }, "subject", "body"));
    // A program started by mistake would write its record a little later; without the wait the
    // check below could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(Record()));
}
