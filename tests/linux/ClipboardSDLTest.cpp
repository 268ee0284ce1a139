// The clipboard: text over SDL on SDL's window-less video driver (which keeps its own clipboard);
// pictures and text together on a virtual display of the test's own, where SDL and GTK share the
// window system's clipboard: a picture put on it reads back pixel for pixel as the BMP file, and
// where none is (text, nothing, a file that cannot be read) the answer is false and nothing is
// written.

#include "linux/ClipboardSDL.h"
#include "linux/ExternalProgram.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCodecs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

class ClipboardSDLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

void Hook(VC_Control*) { }

} // namespace

TEST_F(ClipboardSDLTest, TextRoundTripsUnchanged)
{
    auto clipboard = CreateClipboard();
    ASSERT_EQ(GetClipboard(), clipboard.get());
    for (const std::string text : { "2330 台積電 成交 1,234.50", "emoji \xF0\x9F\x93\x88 above the basic plane", "a\nb" }) {
        ASSERT_TRUE(clipboard->SetText(text));
        std::string out;
        ASSERT_TRUE(clipboard->GetText(out));
        EXPECT_EQ(out, text);
    }
}

TEST_F(ClipboardSDLTest, EmptyClipboardLeavesTheOutputAlone)
{
    auto clipboard = CreateClipboard();
    EXPECT_TRUE(clipboard->SetText(""));
    std::string out = "unchanged";
    EXPECT_FALSE(clipboard->GetText(out));
    EXPECT_EQ(out, "unchanged");
}

TEST_F(ClipboardSDLTest, TheNewestClipboardIsCurrentUntilItGoes)
{
    auto first = CreateClipboard();
    first->SetEditMenuHook(Hook);
    EXPECT_EQ(first->GetEditMenuHook(), &Hook);
    {
        auto second = CreateClipboard();
        EXPECT_EQ(GetClipboard(), second.get());
    }
    EXPECT_EQ(GetClipboard(), nullptr);
    first.reset();
    EXPECT_EQ(GetClipboard(), nullptr);
}

namespace {

// One virtual display for the whole suite: GTK keeps its connection for the life of the process.
class ClipboardPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (FindProgram("Xvfb").empty())
            return;
        s_display = new VirtualDisplay("640x480x24");
        ::setenv("DISPLAY", s_display->Name().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("NO_AT_BRIDGE", "1", 1);
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
    }
    static void TearDownTestSuite()
    {
        delete s_display;
        s_display = nullptr;
    }

    void SetUp() override
    {
        if (!s_display)
            GTEST_SKIP() << "Xvfb is needed";
        ASSERT_TRUE(s_display->IsReady()) << s_display->Problem();
        const char* temp = std::getenv("TMPDIR");
        m_oldTemp = temp ? temp : "";
        ::setenv("TMPDIR", m_temp.Path().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        clipboard = CreateClipboard();
    }
    void TearDown() override
    {
        // The next test starts with nothing on the clipboard: GTK lets go of a picture for SDL's
        // text, and SDL's clipboard window goes with its video.
        if (clipboard)
            clipboard->SetText("");
        clipboard.reset();
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (m_oldTemp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_oldTemp.c_str(), 1);
    }

    // A picture of distinct opaque pixels, bottom row first, saved as a PNG.
    std::vector<std::uint8_t> WritePicture(const std::string& path, int width, int height, int seed)
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            const int n = static_cast<int>(i / 4) + seed;
            pixels[i] = static_cast<std::uint8_t>(n * 37);
            pixels[i + 1] = static_cast<std::uint8_t>(n * 11 + 5);
            pixels[i + 2] = static_cast<std::uint8_t>(255 - n * 3);
            pixels[i + 3] = 255;
        }
        EXPECT_TRUE(WritePng(path, width, height, 4, width * 4, pixels.data(), true));
        return pixels;
    }
    // The pixels of a picture file as RGB, bottom row first.
    static std::vector<std::uint8_t> ReadRgb(const std::string& path, int& width, int& height)
    {
        Bitmap bitmap;
        if (!bitmap.LoadFromFile(path, Bitmap::LoadKeepPixels) || !bitmap.ConvertFormat(Bitmap::FormatRGB))
            return {};
        width = bitmap.GetWidth();
        height = bitmap.GetHeight();
        return bitmap.GetPixels();
    }
    static std::vector<std::uint8_t> WithoutAlpha(const std::vector<std::uint8_t>& rgba)
    {
        std::vector<std::uint8_t> rgb;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            rgb.insert(rgb.end(), { rgba[i], rgba[i + 1], rgba[i + 2] });
        return rgb;
    }
    std::string PicturePath() const { return m_temp / "textclipboard_tmp.bmp"; }

    static VirtualDisplay* s_display;
    TempFolder m_temp;
    std::string m_oldTemp;
    std::unique_ptr<Clipboard> clipboard;
};

VirtualDisplay* ClipboardPictures::s_display = nullptr;

} // namespace

TEST_F(ClipboardPictures, APictureSetReadsBackPixelForPixelAsTheBmpFile)
{
    const std::string source = m_temp / "chart.png";
    const auto pixels = WritePicture(source, 7, 5, 0);
    ASSERT_TRUE(clipboard->SetImage(source));
    EXPECT_EQ(ClipboardPicturePath(), PicturePath());

    std::string path;
    ASSERT_TRUE(clipboard->GetImage(path));
    EXPECT_EQ(path, PicturePath());
    int width = 0, height = 0;
    EXPECT_EQ(ReadRgb(path, width, height), WithoutAlpha(pixels));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);

    // While the picture is on the clipboard there is no text on it, and asking says so at once
    // without taking the clipboard away from the picture.
    std::string text = "unchanged";
    EXPECT_FALSE(clipboard->GetText(text));
    EXPECT_EQ(text, "unchanged");
    const std::string second = m_temp / "second.png";
    const auto secondPixels = WritePicture(second, 3, 9, 50);
    ASSERT_TRUE(clipboard->SetImage(second));
    ASSERT_TRUE(clipboard->GetImage(path));
    EXPECT_EQ(ReadRgb(path, width, height), WithoutAlpha(secondPixels));
}

TEST_F(ClipboardPictures, WithoutAPictureTheAnswerIsFalseAndNothingIsWritten)
{
    std::string path = "unchanged";
    // Nothing on the clipboard at all.
    EXPECT_FALSE(clipboard->GetImage(path));

    // Text the program itself copied: its window answers the picture request while it waits, so
    // the answer comes at once and the text stays on the clipboard.
    const std::string source = m_temp / "chart.png";
    WritePicture(source, 4, 4, 0);
    ASSERT_TRUE(clipboard->SetImage(source));
    ASSERT_TRUE(clipboard->SetText("2330 台積電"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(clipboard->GetImage(path));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    std::string text;
    EXPECT_TRUE(clipboard->GetText(text));
    EXPECT_EQ(text, "2330 台積電");
    EXPECT_EQ(path, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(PicturePath()));

    // Files that cannot be read put nothing on the clipboard: the text is still there.
    const std::string broken = m_temp.Write("broken.png", "not a picture");
    for (const std::string& file : { m_temp / "missing.png", broken, m_temp.Write("notes.txt", "text") })
        EXPECT_FALSE(clipboard->SetImage(file)) << file;
    EXPECT_TRUE(clipboard->GetText(text));
    EXPECT_EQ(text, "2330 台積電");
}

TEST_F(ClipboardPictures, TheFileInTheSharedTemporaryFolderIsNeverWrittenThroughALink)
{
    // Links another user of the temporary folder could plant, to a file of ours.
    const std::string victim = m_temp.Write("victim.txt", "keep");
    std::filesystem::create_symlink(victim, PicturePath() + ".part" + std::to_string(::getpid()));
    std::filesystem::create_symlink(victim, PicturePath());
    const std::string source = m_temp / "chart.png";
    const auto pixels = WritePicture(source, 6, 2, 9);
    ASSERT_TRUE(clipboard->SetImage(source));
    std::string path;
    ASSERT_TRUE(clipboard->GetImage(path));
    EXPECT_EQ(TempFolder::Read(victim), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    int width = 0, height = 0;
    EXPECT_EQ(ReadRgb(path, width, height), WithoutAlpha(pixels));
}
