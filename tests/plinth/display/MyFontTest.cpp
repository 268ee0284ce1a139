// Bitmap fonts from glyph sheets: reading the description, measuring, composing glyphs on the
// canvas with kerning and clipping, handing other texts to the fallback in "Arial", and drawing
// through the display on the headless host.

#include "Plinth/base/FolderStack.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/display/MyFont.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A 32 x 16 sheet: every pixel's red is its column and green its row from the top, opaque where
// a glyph is (A: columns 0-9, rows 0-7; B: columns 10-21, rows 2-11), clear elsewhere.
void WriteSheet(const std::string& path, bool withAlpha)
{
    const int w = 32, h = 16;
    const int channels = withAlpha ? 4 : 3;
    // The buffer starts zeroed, so only the channel bytes set below matter. Pixels are addressed
    // as (y * 32 + x) * channels: column 3, row 3 of the RGBA sheet starts at byte 396.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * channels, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * channels];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
            const bool inA = x < 10 && y < 8;
            const bool inB = x >= 10 && x < 22 && y >= 2 && y < 12;
            if (withAlpha)
                p[3] = inA || inB ? 255 : 0;
        }
    }
    std::vector<std::uint8_t> png;
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
    // failed encode ends only the helper and not the calling test.
    ASSERT_TRUE(EncodePng(w, h, channels, w * channels, pixels.data(), false, png));
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // sheet is complete before a test loads it. The target folder must exist already, which
    // Folder's constructor sees to.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Owns a temporary directory for the length of one test, with the ui/fonts tree that the
// descriptions refer to, and deletes it with its contents at the end.
class Folder {
public:
    Folder()
    {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, the counter several
        // folders within one process: the second folder of process 4321 ends in "4321-1".
        m_path = std::filesystem::temp_directory_path() / ("quorvex-myfont-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path / "ui" / "fonts");
    }
    ~Folder()
    {
        // The overload taking an error code does not report failures by throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // An empty name yields the folder with a trailing separator. Names must be relative, since
    // std::filesystem lets an absolute right-hand path replace the left one.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(m_path / name) << text; }

private:
    std::filesystem::path m_path;
};

// The default glyph rectangles match the two opaque areas of WriteSheet, and the expected
// positions in the tests follow from them and the kerning of 2. The bitmap path is relative to
// ui/, where the tests write the description.
std::string Description(const std::string& extra, const std::string& glyphs = "<G>A 0 0 10 8</G><G>B 10 2 12 10</G>")
{
    return "<Font><Name>Digits</Name><Size>12</Size><Kerning>2</Kerning><Bitmap>fonts/sheet.png</Bitmap>"
           "<CharSet>" + glyphs + "</CharSet>" + extra + "</Font>";
}

// Records what the bitmap font hands over.
class FallbackFont : public ShapeFont {
public:
    bool SetCanvasSize(int, int) override { return true; }
    bool SetFont(const std::string& name, int size, int) override
    {
        face = name;
        this->size = size;
        return true;
    }
    // The size is one no glyph sheet here would give, and its negative height differs from
    // MeasureText's 20, so a test can tell that the values came from here and were passed on
    // unaltered.
    bool PrepareText(const std::string& text, int& width, int& height) override
    {
        prepared = text;
        width = 99;
        height = -20;
        return true;
    }
    bool RenderText(int) override { return ++renders > 0; }
    void EndText() override { ++ends; }
    bool MeasureText(const std::string& text, int& width, int& height) override
    {
        measured = text;
        width = 99;
        height = 20;
        return true;
    }
    bool IsFont(const std::string&, int) override { return true; }
    // Only the address matters: it tells whose canvas is being handed out. The array holds one
    // pixel, not the 64 x 64 that GetCanvasSize reports, so CanvasPixel must not be used while the
    // fallback's canvas is active.
    const std::uint8_t* GetPixels() const override { return pixels; }
    bool GetCanvasSize(int& width, int& height) const override
    {
        width = 64;
        height = 64;
        return true;
    }

    std::string face, prepared, measured;
    int size { 0 }, renders { 0 }, ends { 0 };
    std::uint8_t pixels[4] {};
};

// Reads one RGBA pixel, with rows as long as the canvas is wide: (9, 7) on a canvas 64 wide is
// byte (7 * 64 + 9) * 4 = 1828. Coordinates are not checked and must lie on the canvas.
std::array<std::uint8_t, 4> CanvasPixel(const MyFont& font, int x, int y)
{
    int w = 0, h = 0;
    font.GetCanvasSize(w, h);
    const std::uint8_t* p = font.GetPixels() + (static_cast<std::size_t>(y) * w + x) * 4;
    return { p[0], p[1], p[2], p[3] };
}

} // namespace

TEST(MyFont, ReadsItsDescription)
{
    Folder folder;
    WriteSheet(folder / "ui/fonts/sheet.png", true);
    // One character set holds the odd entries together, so a bad line must not spoil its
    // neighbours. Z keeps 32 - 30 = 2 columns and 16 - 14 = 2 rows; Y loses the five columns and
    // rows before the sheet's edge. The empty entry at the end must not stop the load.
    folder.Write("ui/font.xml", Description("<SpaceCharWidth>5</SpaceCharWidth>", "<G>A 0 0 10 8</G><G>7 1 1 1 1</G><G>7 0 0 4 6</G><G>\xC3\xA9 0 0 3 3</G><G>Z 30 14 10 10</G><G>Y -5 -5 10 10</G><G>X 0 0</G><G></G>"));
    FallbackFont fallback;
    MyFont font(&fallback);
    ASSERT_TRUE(font.LoadDescription(folder / "ui/font.xml"));
    EXPECT_EQ(font.GetName(), "Digits");
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_EQ(font.GetKerning(), 2);
    // The size is ignored when matching, as a sheet has just one; the name is compared with regard
    // to case.
    EXPECT_TRUE(font.IsFont("Digits", 99));
    EXPECT_FALSE(font.IsFont("digits", 12));

    struct Case {
        // Unsigned, so that 0xC3 stays 195 and does not turn negative where char is signed.
        unsigned char c;
        int x, y, width, height;
    } cases[] = {
        { 'A', 0, 0, 10, 8 },
        { '7', 0, 0, 4, 6 }, // the later line for a character wins
        { 'Z', 30, 14, 2, 2 }, // rectangles are cut to the sheet
        { 'Y', 0, 0, 5, 5 },
        { 'X', 0, 0, 0, 0 }, // missing numbers read as 0
        { ' ', 0, 0, 5, 0 }, // the space's advance
        { 'q', 0, 0, 12, 0 }, // unknown characters advance by the default
        { 0xC3, 0, 0, 12, 0 }, // only single-byte characters have glyphs
    };
    for (const Case& c : cases) {
        const MyFont::Glyph& g = font.GetGlyph(c.c);
        // A character without a glyph of its own still gets an entry carrying its own code, not
        // that of a shared placeholder.
        EXPECT_EQ(g.character, c.c);
        EXPECT_EQ(std::make_tuple(g.x, g.y, g.width, g.height), std::make_tuple(c.x, c.y, c.width, c.height)) << c.c;
    }
}

TEST(MyFont, LoadFailsWithoutASheet)
{
    Folder folder;
    WriteSheet(folder / "ui/fonts/sheet.png", true);
    struct Case {
        const char* text;
        bool loads;
    } cases[] = {
        { "<Font><Name>x</Name><Bitmap>fonts/missing.png</Bitmap></Font>", false },
        { "<Font><Name>x</Name></Font>", false },
        { "<Font><Name>x</Name><Bitmap>/etc/passwd</Bitmap></Font>", false },
        { "<Font><Name>x", false },
        { "<Font><Bitmap>fonts/sheet.png</Bitmap></Font>", true },
    };
    // Each round overwrites the same description and starts with a new font, so nothing from an
    // earlier load can carry over. Only the sheet is indispensable: the last case has no name and
    // loads all the same.
    for (const Case& c : cases) {
        folder.Write("ui/font.xml", c.text);
        MyFont font(nullptr);
        EXPECT_EQ(font.LoadDescription(folder / "ui/font.xml"), c.loads) << c.text;
    }
    MyFont none(nullptr);
    EXPECT_FALSE(none.LoadDescription(folder / "ui/absent.xml"));
}

TEST(MyFont, MeasuresAndComposesWithKerning)
{
    Folder folder;
    WriteSheet(folder / "ui/fonts/sheet.png", true);
    folder.Write("ui/font.xml", Description(""));
    FallbackFont fallback;
    MyFont font(&fallback);
    ASSERT_TRUE(font.LoadDescription(folder / "ui/font.xml"));
    ASSERT_TRUE(font.SetCanvasSize(64, 16));

    int w = 0, h = 0;
    EXPECT_TRUE(font.MeasureText("AB", w, h));
    // Width is 10 + 2 + 12, with no kerning after the last glyph; height is that of the tallest
    // glyph, B's 10 rows.
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(24, 10));
    // Without a space width the gap is 12, with the kerning on both sides of it.
    EXPECT_TRUE(font.MeasureText("A B", w, h));
    EXPECT_EQ(w, 10 + 2 + 12 + 2 + 12);
    EXPECT_FALSE(font.MeasureText("", w, h));

    ASSERT_TRUE(font.PrepareText("AB", w, h));
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(24, 10));
    ASSERT_TRUE(font.RenderText(0));
    // A at 0-9 from sheet columns 0-9, B at 12-23 from columns 10-21; canvas rows count from
    // the top as the sheet's rows do.
    EXPECT_EQ(CanvasPixel(font, 0, 0), (std::array<std::uint8_t, 4> { 0, 0, 200, 255 }));
    EXPECT_EQ(CanvasPixel(font, 9, 7), (std::array<std::uint8_t, 4> { 9, 7, 200, 255 }));
    EXPECT_EQ(CanvasPixel(font, 10, 0)[3], 0); // the kerning gap
    // Glyphs are aligned at their top edges: B starts at sheet row 2 but lands on canvas row 0.
    // Its last pixel below is therefore column 10 + (23 - 12) = 21, row 2 + 9 = 11.
    EXPECT_EQ(CanvasPixel(font, 12, 0), (std::array<std::uint8_t, 4> { 10, 2, 200, 255 }));
    EXPECT_EQ(CanvasPixel(font, 23, 9), (std::array<std::uint8_t, 4> { 21, 11, 200, 255 }));
    EXPECT_EQ(CanvasPixel(font, 24, 0)[3], 0);

    // A glyph starting left of the canvas shows from its sixth column.
    ASSERT_TRUE(font.RenderText(-5));
    EXPECT_EQ(CanvasPixel(font, 0, 0)[0], 5);
    // B moves along with the offset, from column 12 to 12 - 5 = 7.
    EXPECT_EQ(CanvasPixel(font, 7, 0)[0], 10);
    // One beyond the right edge is cut there.
    ASSERT_TRUE(font.RenderText(58));
    // Column 63 shows A's column 63 - 58 = 5. B would start at 70, wholly outside the canvas.
    EXPECT_EQ(CanvasPixel(font, 63, 0)[0], 5);
    font.EndText();
    // Rendering needs a prepared text, and EndText has just given it up.
    EXPECT_FALSE(font.RenderText(0));
}

TEST(MyFont, TextsOfWiderCharactersGoToTheFallbackInArial)
{
    Folder folder;
    WriteSheet(folder / "ui/fonts/sheet.png", false); // a sheet without alpha is opaque
    folder.Write("ui/font.xml", Description(""));
    FallbackFont fallback;
    MyFont font(&fallback);
    ASSERT_TRUE(font.LoadDescription(folder / "ui/font.xml"));
    font.SetCanvasSize(64, 16);

    EXPECT_TRUE(font.SetFont("Digits", 14, 1));
    EXPECT_EQ(fallback.face, "Arial");
    // The size asked for is passed on, not the 12 of the description.
    EXPECT_EQ(fallback.size, 14);

    int w = 0, h = 0;
    // One character beyond a single byte sends the whole text over, the A included, so a text is
    // never composed from two fonts.
    ASSERT_TRUE(font.PrepareText("A\xC3\xA9", w, h));
    EXPECT_EQ(fallback.prepared, "A\xC3\xA9");
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(99, -20));
    EXPECT_EQ(font.GetPixels(), fallback.pixels);
    EXPECT_TRUE(font.RenderText(0));
    EXPECT_EQ(fallback.renders, 1);
    font.EndText();
    EXPECT_EQ(fallback.ends, 1);
    EXPECT_TRUE(font.MeasureText("\xC3\xA9", w, h));
    EXPECT_EQ(fallback.measured, "\xC3\xA9");

    // The choice is made anew for each prepared text. This one stays with the sheet, so its
    // EndText must not reach the fallback, whose count remains 1.
    ASSERT_TRUE(font.PrepareText("A", w, h));
    ASSERT_TRUE(font.RenderText(0));
    EXPECT_EQ(CanvasPixel(font, 3, 3), (std::array<std::uint8_t, 4> { 3, 3, 200, 255 }));
    font.EndText();
    EXPECT_EQ(fallback.ends, 1);
}

TEST(MyFont, DrawsThroughTheDisplay)
{
    std::string error;
    // Declared before the display, so it is destroyed after it and the context outlives what the
    // display created in it.
    auto gl = testsupport::HeadlessGL::Create(160, 48, &error);
    ASSERT_NE(gl, nullptr) << error;
    class Surface : public DisplaySurface {
    public:
        void GetClientSize(int& width, int& height) const override
        {
            width = 160;
            height = 48;
        }
    } surface;
    glesDisplay display;
    ASSERT_TRUE(display.Init(surface));
    auto fallback = CreateFreeTypeFontRasterizer();
    // Taken before the move: the display owns the rasterizer from then on, and the bitmap font
    // merely borrows it.
    ShapeFont* fallbackFont = fallback.get();
    display.AddFont(std::move(fallback));
    display.Init(256, 64, 50);
    CurrentDisplay = &display;

    Folder folder;
    WriteSheet(folder / "ui/fonts/sheet.png", true);
    folder.Write("ui/myfont1.xml", Description("<SpaceCharWidth>6</SpaceCharWidth>"));
    // The current folder is shared state, so the change is bracketed by push and pop.
    // LoadBitmapFonts is given no path and finds ui/myfont1.xml below the current folder.
    PushCurrentFolder();
    GetFileSystem()->SetCurrentFolder((folder / "").c_str());
    LoadBitmapFonts(fallbackFont);
    PopCurrentFolder();
    ASSERT_NE(display.FindFont("Digits", 12), nullptr);
    // One font object answers for both sizes.
    EXPECT_EQ(display.FindFont("Digits", 12), display.FindFont("Digits", 30));

    display.Clear(0xFF202020);
    display.BeginFrame();
    display.SetTextColors(0xFFFFFFFF, 0xFF000000);
    display.SetFont("Digits", 12, 0);
    display.DrawText("AB BA", 10, 10);
    display.SetFont("Digits", 14, 0);
    // The first character takes three bytes, so this line goes to the fallback. Its pixels are not
    // checked, only kept in the saved picture.
    display.DrawText("\xE5\x8F\xB0 AB", 10, 26);
    display.EndFrame();
    const testsupport::RgbaImage frame = gl->ReadFrame();
    frame.SavePng(testsupport::FramePath("myfont"));
    CurrentDisplay = nullptr;

    // The first A: its top-left pixel is sheet column 0, row 0; its bottom right column 9, row 7.
    EXPECT_EQ(frame.At(10, 10)[0], 0);
    EXPECT_EQ(frame.At(19, 17)[0], 9);
    EXPECT_EQ(frame.At(19, 17)[1], 7);
    EXPECT_EQ(frame.At(22, 10)[1], 2); // B's top row is sheet row 2
    // B makes the text ten rows high, so row 18 still belongs to it, and the clear pixels under A
    // must let the background through.
    EXPECT_EQ(frame.At(10, 18)[0], 0x20); // below A: the background
}
