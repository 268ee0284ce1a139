// The layout tools: the demo layouts of the archive drawn by the preview on the headless host, with
// their labels, buttons and check boxes in their states and one control of every type under
// scripted input, and the archive lint finding each kind of problem in an archive made for it.

#include "tests/support/ZipBuilder.h"

#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/PackedLayoutIO.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_RichEdit.h"
#include "tests/plinth/ui/UiTestSupport.h"
#include "tools/LayoutLint.h"
#include "tools/LayoutPreview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using uitest::ReportCatcher;

namespace {

// Uses the built archive beside the tests while it lives.
class ArchiveScope {
public:
    // Remembers the file system in use before replacing it. If the mount fails nothing is
    // replaced, and the caller has to look at mounted before relying on the archive.
    explicit ArchiveScope(const std::string& path) : m_previous(GetFileSystem())
    {
        mounted = m_archive.Mount(path.c_str(), "media", nullptr);
        if (mounted)
            SetFileSystem(&m_archive);
    }
    // Runs before the members are destroyed, so the global pointer has left m_archive by the time
    // it goes. After a failed mount this sets the same file system again.
    ~ArchiveScope() { SetFileSystem(m_previous); }
    // Not copyable, since a copy would put the previous file system back a second time, at the end
    // of its own life.
    ArchiveScope(const ArchiveScope&) = delete;
    ArchiveScope& operator=(const ArchiveScope&) = delete;

    bool mounted { false };

private:
    ZipFileSystem m_archive;
    IFileSystem* m_previous;
};

// Compares red, green and blue with a colour written as 0xRRGGBB and ignores alpha. Each channel
// may be off by the tolerance on its own: for 0x2d5bd7 the red is 45, so 39 to 51 passes with the
// default of 6.
bool Near(std::array<std::uint8_t, 4> pixel, std::uint32_t rgb, int tolerance = 6)
{
    const int expected[3] = { int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF };
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(pixel[static_cast<std::size_t>(c)]) - expected[c]) > tolerance)
            return false;
    }
    return true;
}

std::string Hex(std::array<std::uint8_t, 4> pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", pixel[0], pixel[1], pixel[2]);
    return text;
}

} // namespace

TEST(LayoutTools, TheDemoLayoutDrawsWithEveryControlInItsState)
{
    ArchiveScope archive("media.zip");
    ASSERT_TRUE(archive.mounted) << "media.zip is built beside the tests";
    ReportCatcher reports;
    int hoverLeft = 0, hoverTop = 0;
    std::size_t wrappedLines = 0;
    std::string ellipsisLine;
    int scaledSize = 0, followerLeft = 0, autoRight = 0;
    bool wrappedFits = true;
    LayoutPreview options;
    options.restMilliseconds = 500;
    // The project is at hand only inside the two callbacks, so they copy what the checks need into
    // the locals above, which are captured by reference. Those locals hold their final values once
    // RenderLayoutPreview has returned.
    options.prepare = [&](UIManager& manager, LayoutProject& project) {
        const VC_Control* hovered = project.FindObject("BitHover")->GetControl();
        hoverLeft = hovered->GetLeft();
        hoverTop = hovered->GetTop();
        // A point inside BitHover, 150 to the right of and 30 below its corner. The search for the
        // hint box further down starts from the same offsets.
        const int position[2] = { hoverLeft + 150, hoverTop + 30 };
        manager.HandleInput(UIManager::InputPointerMove, position, nullptr);
    };
    options.inspect = [&](UIManager&, LayoutProject& project) {
        auto* wrapped = static_cast<VC_Label*>(project.FindObject("WrapLabel")->GetControl());
        wrappedLines = wrapped->GetLines().size();
        for (const std::string& line : wrapped->GetLines()) {
            int w = 0, h = 0;
            // The canvas measures with the style set on it, so the label's own font has to be set
            // before the line is measured.
            wrapped->GetCanvas().SetTextStyle(wrapped->GetFont());
            wrapped->GetCanvas().MeasureText(line, w, h);
            wrappedFits = wrappedFits && w <= wrapped->GetWidth() + 20; // a trailing blank may reach past
        }
        const auto* ellipsis = static_cast<const VC_Label*>(project.FindObject("EllipsisLabel")->GetControl());
        ellipsisLine = ellipsis->GetLines().empty() ? "" : ellipsis->GetLines()[0];
        scaledSize = static_cast<const VC_Label*>(project.FindObject("ScaleLabel")->GetControl())->GetEffectiveFontSize();
        const VC_Control* autoSized = project.FindObject("AutoLabel")->GetControl();
        autoRight = autoSized->GetLeft() + autoSized->GetWidth();
        followerLeft = project.FindObject("FollowerLabel")->GetControl()->GetLeft();
    };
    testsupport::RgbaImage frame;
    std::string error;
    ASSERT_TRUE(RenderLayoutPreview("ui/demoui.xml", options, frame, error)) << error;
    const std::string png = testsupport::FramePath("demoui_1920x1024");
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(frame.SavePng(png));
    EXPECT_TRUE(reports.reports.empty()) << reports.reports.front();
    EXPECT_EQ(frame.width, 1920);
    EXPECT_EQ(frame.height, 1024);

    // The labels laid themselves out: wrapped within their width, cut with an ellipsis, scaled.
    EXPECT_GE(wrappedLines, 3u);
    EXPECT_TRUE(wrappedFits);
    ASSERT_GT(ellipsisLine.size(), 3u);
    EXPECT_EQ(ellipsisLine.substr(ellipsisLine.size() - 3), "...");
    // The scaled label must have shrunk below 28 without collapsing to 8 or less.
    EXPECT_LT(scaledSize, 28);
    EXPECT_GT(scaledSize, 8);
    // The follower's left edge comes from the right edge of the label that sizes itself, plus a
    // gap of 12, so it is right only if that label was sized first.
    EXPECT_EQ(followerLeft, autoRight + 12);

    // Colours of the look: window, header row, the toggled button's face, the hovered picture
    // button's face, a disabled picture button, and the hint box beside the pointer.
    const struct {
        // Fixed points in the 1920 by 1024 frame: moving a control in the demo layout means moving
        // its point here too.
        int x, y;
        std::uint32_t rgb;
        const char* what;
    } samples[] = {
        { 4, 1016, 0x101218, "window background" },
        { 960, 20, 0x222632, "header" },
        { 30, 990, 0x181b23, "label column" },
        { 1180, 188, 0x2d5bd7, "toggled button" },
        { 1180, 292, 0x2b3142, "hovered picture button" },
        { 1356, 292, 0x2d5bd7, "picture button held down" },
        { 1532, 292, 0x1b1e27, "disabled picture button" },
        { 1004, 614, 0x222632, "raised panel" },
    };
    for (const auto& s : samples)
        EXPECT_TRUE(Near(frame.At(s.x, s.y), s.rgb)) << s.what << " is " << Hex(frame.At(s.x, s.y));
    // The hint box ends just above the pointer's point and starts at it.
    int hintPixels = 0;
    // Scans the 20 rows above the pointer and 200 columns to its right, 4000 points in all. More
    // than 300 must have the hint's colour, which leaves room for its text and for a box smaller
    // than the area.
    for (int y = hoverTop + 10; y < hoverTop + 30; ++y) {
        // Near returns a bool, which adds 1 for a match and 0 otherwise.
        for (int x = hoverLeft + 150; x < hoverLeft + 350; ++x)
            hintPixels += Near(frame.At(x, y), 0xf2f2bf, 12);
    }
    EXPECT_GT(hintPixels, 300);
}

TEST(LayoutTools, TheControlsDemoShowsEveryControlType)
{
    ArchiveScope archive("media.zip");
    ASSERT_TRUE(archive.mounted) << "media.zip is built beside the tests";
    ReportCatcher reports;
    std::set<int> types;
    std::string selected;
    LayoutPreview options;
    options.restMilliseconds = 1000;
    options.prepare = [&](UIManager& manager, LayoutProject& project) {
        // Collects the types present in the loaded layout, for the check that each number below
        // ControlTypeCount occurs.
        for (int i = 0; i < project.GetCount(); ++i)
            types.insert(project.GetObject(i)->GetType());
        const auto at = [&manager](int type, int x, int y) {
            const int position[2] = { x, y };
            manager.HandleInput(type, position, nullptr);
        };
        // Focus the notes and drag from the first line to the third.
        const VC_Control* notes = project.FindObject("NoteEdit")->GetControl();
        // All pointer positions below are offsets from the edit's corner, so the layout may move
        // it without breaking the script.
        const int left = notes->GetLeft(), top = notes->GetTop();
        at(UIManager::InputPointerMove, left + 60, top + 10);
        at(UIManager::InputPrimaryDown, left + 60, top + 10);
        at(UIManager::InputPrimaryUp, left + 60, top + 10);
        // A frame is drawn between the finished click and the press that begins the drag.
        manager.Draw();
        at(UIManager::InputPrimaryDown, left + 60, top + 10);
        at(UIManager::InputPointerMove, left + 80, top + 40);
        // The drag goes down in two moves, from 10 through 40 to 62 below the top, and the button
        // is released where the last move ended.
        at(UIManager::InputPointerMove, left + 90, top + 62);
        at(UIManager::InputPrimaryUp, left + 90, top + 62);
        // The pointer rests on the popup menu's third item: the highlight lies behind its text.
        const VC_Control* menu = project.FindObject("OrderMenu")->GetControl();
        at(UIManager::InputPointerMove, menu->GetLeft() + 40, menu->GetTop() + 18 + 36 + 18);
    };
    options.inspect = [&](UIManager&, LayoutProject& project) {
        // Read after the scripted input, while the project still exists.
        selected = static_cast<VC_RichEdit*>(project.FindObject("NoteEdit")->GetControl())->GetSelectedTextAcrossLines();
    };
    testsupport::RgbaImage frame;
    std::string error;
    ASSERT_TRUE(RenderLayoutPreview("ui/controlsdemoui.xml", options, frame, error)) << error;
    ASSERT_TRUE(frame.SavePng(testsupport::FramePath("controlsdemo_1920x1024")));
    EXPECT_TRUE(reports.reports.empty()) << reports.reports.front();
    for (int type = 0; type < ControlTypeCount; ++type)
        EXPECT_TRUE(types.count(type)) << "control type " << type;
    // The drag selected from the first line into the third.
    EXPECT_NE(selected.find('\n'), std::string::npos) << selected;
}

TEST(LayoutTools, TheLintFindsEachKindOfProblem)
{
    TempFolder folder;
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 0x80);
    ASSERT_TRUE(WritePng(folder / "p.png", 4, 4, 4, 16, pixels.data(), false));
    const std::string png = TempFolder::Read(folder / "p.png");

    // Wraps a picture name in the element a Glyph property holds.
    const auto image = [](const std::string& name) { return "<Bitmap>" + name + "</Bitmap>"; };
    // An archive with nothing to complain about comes first, so that a lint which reports too much
    // fails here before the faulty archive is tried.
    ZipBuilder clean;
    clean.Add("media/ui/face.png", png, ZipBuilder::Stored);
    clean.Add("media/ui/good.xml",
        uitest::XmlLayout({ uitest::XmlObject("Face", ControlBitPanel, { { "Glyph", image("face.png") } }) }));
    clean.Add("media/ui/myfont1.xml", "<Font><Size>12</Size></Font>");
    clean.Add("media/string.txt", "1\tOK\t確認\t确认\n");
    clean.Save(folder / "clean.zip");
    LayoutLintResult result;
    ASSERT_TRUE(LintArchive(folder / "clean.zip", result));
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    // Only good.xml counts as a layout; the font description beside it is XML too, but must be
    // neither counted nor reported.
    EXPECT_EQ(result.layouts, 1);
    EXPECT_EQ(result.pictures, 1);

    // A packed layout cut inside its records.
    LayoutProject source(nullptr);
    PackedWriter packed;
    // Written by hand in the order of the packed form: header, version, an object count of 1, then
    // the object's name, its type and its record.
    packed.WriteBinaryString(LayoutProject::PackedHeader);
    packed.WriteInt32(1);
    packed.WriteInt32(1);
    packed.WriteBinaryString("Cut");
    packed.WriteInt32(ControlPanel);
    LayoutObject(&source, ControlPanel, "Cut").WriteBinary(packed);

    // Each entry carries a fault of its own: face.png lies in two folders, Upper.png has a capital
    // letter, bad.xml holds wrong names and types, broken.xml stops in the middle, and string.txt
    // repeats a text number.
    ZipBuilder bad;
    bad.Add("media/ui/face.png", png, ZipBuilder::Stored);
    bad.Add("media/pics/face.png", png, ZipBuilder::Stored);
    bad.Add("media/ui/Upper.png", png, ZipBuilder::Stored);
    bad.Add("media/ui/bad.xml",
        uitest::XmlLayout({ uitest::XmlObject("Face", ControlBitPanel, { { "Glyph", image("Face.PNG") }, { "Colour", "1" } }),
            uitest::XmlObject("Gone", ControlBitPanel, { { "Glyph", image("gone.png") } }),
            uitest::XmlObject("Grid", ControlTypeCount, {}), uitest::XmlObject("Odd", 99, {}) }));
    bad.Add("media/ui/broken.xml", "<VCProject><Objects><Object>");
    bad.Add("media/string.txt", "ID\tType\tText\n9\t104\t%.2f\n10\t104\tx\r\n9\t104\t%.3f\n");
    // Dropping the last nine bytes ends the file inside the object's record, while the header,
    // version and count stay whole.
    bad.Add("media/ui/cut.dat", packed.Bytes().substr(0, packed.Bytes().size() - 9));
    bad.Save(folder / "bad.zip");
    LayoutLintResult found;
    // The result is true although the archive is full of problems: they are listed in found, and
    // false is expected only for the archive that does not exist.
    ASSERT_TRUE(LintArchive(folder / "bad.zip", found));
    // Looks for a part of a problem's text, so the checks depend neither on the order of the
    // problems nor on their full wording.
    const auto mentions = [&found](const std::string& text) {
        for (const std::string& problem : found.problems) {
            if (problem.find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("/media/ui/bad.xml: the picture name \"Face.PNG\" is not lower case"));
    EXPECT_TRUE(mentions("has no property \"Colour\""));
    EXPECT_TRUE(mentions("names the picture \"gone.png\", which cannot be read"));
    EXPECT_TRUE(mentions("\"Grid\" has the unknown control type 19"));
    EXPECT_TRUE(mentions("the unknown control type 99"));
    EXPECT_TRUE(mentions("/media/ui/broken.xml: cannot be read"));
    EXPECT_TRUE(mentions("/media/ui/cut.dat: ends inside its records"));
    EXPECT_TRUE(mentions("face.png: the picture name is used in more than one folder"));
    EXPECT_TRUE(mentions("media/ui/Upper.png: the name is not lower case"));
    EXPECT_TRUE(mentions("string.txt: text 9 is listed on line 2 and again on line 4"));
    // Text 10 appears once and must not be reported; the closing blank keeps the search from
    // matching a longer number such as 104.
    EXPECT_FALSE(mentions("text 10 "));
    EXPECT_FALSE(LintArchive(folder / "absent.zip", found));
}
