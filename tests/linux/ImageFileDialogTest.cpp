// The picture save dialog: zenity's answer, its cancel, and the default name without zenity;
// a name without an extension gets ".jpg".

#include "linux/ImageFileDialogImp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ImageFileDialog, ChosenNamesGetTheDefaultExtension)
{
    struct Case { std::string output; std::string path; } cases[] = {
        { "/home/u/chart.png\n", "/home/u/chart.png" },
        { "/home/u/chart.jpg\n", "/home/u/chart.jpg" },
        { "/home/u/chart\n", "/home/u/chart.jpg" },
        { "/home/u/chart.\n", "/home/u/chart.jpg" },
        { "/home/u.d/chart\n", "/home/u.d/chart.jpg" }, // a dot in a folder name is no extension
        { "/home/u/.chart\n", "/home/u/.chart.jpg" },
        { "\n", "" },
        { "/home/u/\n", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageFileDialogImp::ChosenPath(c.output), c.path) << c.output;
}

TEST(ImageFileDialog, TitleIsOneArgumentOfTheDialog)
{
    const auto arguments = ImageFileDialogImp::DialogArguments("/usr/bin/zenity", "SaveFileTo; rm -rf ~", "/home/u/");
    ASSERT_GE(arguments.size(), 5u);
    EXPECT_EQ(arguments[0], "/usr/bin/zenity");
    EXPECT_EQ(arguments[1], "--file-selection");
    EXPECT_EQ(arguments[2], "--save");
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--title=SaveFileTo; rm -rf ~"), arguments.end());
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--filename=/home/u/"), arguments.end());
}

class ImageFileDialogRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("quorvex-dialog-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bin");
        fs::create_directories(m_root / "data");
        m_oldPath = std::getenv("PATH");
        const char* oldData = std::getenv("XDG_DATA_HOME");
        m_oldData = oldData ? oldData : "";
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        m_dialog.SetCallback([this](const std::string& path) { m_chosen = path; });
    }
    void TearDown() override
    {
        setenv("PATH", m_oldPath.c_str(), 1);
        if (m_oldData.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", m_oldData.c_str(), 1);
        fs::remove_all(m_root);
    }

    // Puts a stand-in zenity with that script body alone on PATH; without one, PATH has no zenity.
    void UseZenity(const std::optional<std::string>& body)
    {
        if (body) {
            const fs::path zenity = m_root / "bin" / "zenity";
            std::ofstream(zenity) << "#!/bin/sh\n" << *body << "\n";
            fs::permissions(zenity, fs::perms::owner_all);
        }
        setenv("PATH", (m_root / "bin").c_str(), 1);
    }

    fs::path m_root;
    std::string m_oldPath;
    std::string m_oldData;
    ImageFileDialogImp m_dialog;
    std::optional<std::string> m_chosen;
};

TEST_F(ImageFileDialogRun, ConfirmedNameReachesTheCallback)
{
    UseZenity("echo /home/u/pictures/kline");
    m_dialog.Show("SaveFileTo");
    EXPECT_EQ(m_chosen, "/home/u/pictures/kline.jpg");
}

TEST_F(ImageFileDialogRun, CancelCallsNothing)
{
    UseZenity("exit 1");
    m_dialog.Show("SaveFileTo");
    EXPECT_FALSE(m_chosen.has_value());
}

TEST_F(ImageFileDialogRun, WithoutADialogTheUserFolderGetsADefaultName)
{
    for (const std::optional<std::string>& zenity : { std::optional<std::string>(), std::optional<std::string>("exit 255") }) {
        m_chosen.reset();
        fs::remove(m_root / "bin" / "zenity");
        UseZenity(zenity);
        testing::internal::CaptureStdout();
        m_dialog.Show("SaveFileTo");
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(m_chosen.has_value());
        const std::string folder = (m_root / "data" / "quorvex").string() + "/image-";
        EXPECT_EQ(m_chosen->compare(0, folder.size(), folder), 0) << *m_chosen;
        EXPECT_EQ(m_chosen->substr(m_chosen->size() - 4), ".jpg");
    }
}

} // namespace
