// Layout projects: saving an attached project in both forms and loading it back into an empty
// one, the Desktop section, damaged and cut-short files, look-ups, moving, enabling and copying.

#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/PackedLayoutIO.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "tests/plinth/ui/UiTestSupport.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using uitest::ReportCatcher;
using uitest::UiFixture;
using uitest::XmlLayout;
using uitest::XmlObject;

namespace {

// Gives each test a current image cache and a picture at pics/face.png in the temporary folder,
// together with helpers that fill a project and compare two of them. Layouts are written to a
// neighbouring folder such as ui, so picture names have to be made relative and resolved again.
class ProjectTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ImageCache::SetCurrent(&cache);
        // A small picture beside the layouts, for the image records and the Desktop section.
        std::vector<std::uint8_t> pixels(8 * 4 * 4, 0x80);
        Bitmap picture;
        ASSERT_TRUE(picture.SetPixels(pixels.data(), 8, 4, Bitmap::FormatRGBA, true));
        std::filesystem::create_directories(folder.Path() / "pics");
        ASSERT_TRUE(picture.SaveToFile(folder / "pics/face.png"));
    }
    void TearDown() override
    {
        // The cache is a member of this fixture, so the global pointer is cleared before the
        // member is destroyed.
        ImageCache::SetCurrent(nullptr);
        UiFixture::TearDown();
    }

    // Builds an object of the given type, hands it to the project and returns its control for
    // further setting. The cast is unchecked, so Control must be the class that belongs to the
    // type number. The pointer is good only while the project keeps the object.
    template <typename Control>
    Control* Add(LayoutProject& project, int type, const std::string& name)
    {
        auto object = std::make_unique<LayoutObject>(&project, type, name);
        // Read before the move below, after which the local pointer is null.
        auto* control = static_cast<Control*>(object->GetControl());
        project.AddObject(std::move(object));
        return control;
    }

    // Four controls of different kinds with values away from their defaults; the first is
    // raised above the others so that drawing order and load order differ.
    void Populate(LayoutProject& project)
    {
        auto* panel = Add<VC_BitPanel>(project, ControlBitPanel, "Background");
        panel->SetBounds(0, 0, 640, 480);
        panel->SetColor({ 0.094f, 0.106f, 0.137f, 1 });
        panel->SetBevelStyle(VC_Panel::BevelFlat);
        ImageProperty glyph;
        // The cache hands out one bitmap for a path, which lets a saved and a loaded project be
        // compared by bitmap pointer.
        glyph.bitmap = cache.GetImage(folder / "pics/face.png");
        ASSERT_NE(glyph.bitmap, nullptr);
        glyph.u = 0.25f;
        // The alpha of 0.75 becomes 191, or 0xBF, in packed form (0.75 * 255 = 191.25), the value
        // the packed comparison expects. The other channels differ from 1 so that their loss
        // shows.
        glyph.color = { 0.5f, 0.25f, 1, 0.75f };
        glyph.stretch = true;
        panel->SetGlyph(glyph);
        auto* label = Add<VC_Label>(project, ControlLabel, "Title");
        label->SetBounds(12, 8, 300, 48);
        // The line break and the characters outside ASCII must survive both forms, and the hint
        // below adds characters that XML has to escape.
        label->SetCaption("台積電 2330\n成交 612.00");
        TextStyle font;
        font.fontName = "Noto Sans CJK TC";
        font.size = 22;
        font.textColor = { 0.902f, 0.91f, 0.933f, 1 };
        font.hAlign = TextStyle::AlignRight;
        label->SetFont(font);
        label->SetTruncateType(VC_Label::TruncateEllipsis);
        label->SetHint("a hint & <more>");
        label->SetShowHint(true);
        auto* button = Add<VC_Button>(project, ControlButton, "OkButton");
        button->SetBounds(500, 420, 120, 40);
        button->SetCaption("確認");
        button->SetSelectable(true);
        button->SetColor({ 0.176f, 0.357f, 0.843f, 1 });
        auto* check = Add<VC_CheckBox>(project, ControlCheckBox, "Volume");
        check->SetBounds(20, 100, 16, 16);
        check->SetCaption("量");
        check->SetChecked(true);
        check->SetCaptionPadding(6);
        // The one disabled control, so a loader that leaves everything enabled is noticed.
        check->SetEnabled(false);
        // The controls are attached first, then reordered. They were added as Background, Title,
        // OkButton, Volume; sending the panel to the back and the label to the front gives the
        // drawing order Background, OkButton, Volume, Title, which is the order a loaded project
        // must have.
        project.AttachToDesktop();
        panel->SendToBack();
        label->BringToFront();
    }

    // Walks the loaded project by index, which checks the order, and finds each partner in the
    // saved project by name, since the saved project still holds its objects in the order they
    // were added. With packed set, pictures are held to the poorer colour that form keeps.
    void ExpectSameObjects(LayoutProject& saved, LayoutProject& loaded, bool packed)
    {
        const std::vector<std::string> order = { "Background", "OkButton", "Volume", "Title" };
        ASSERT_EQ(loaded.GetCount(), 4);
        for (int i = 0; i < 4; ++i) {
            LayoutObject* read = loaded.GetObject(i);
            EXPECT_EQ(read->GetName(), order[static_cast<std::size_t>(i)]);
            LayoutObject* original = saved.FindObject(read->GetName());
            ASSERT_NE(original, nullptr);
            EXPECT_EQ(read->GetType(), original->GetType());
            // Both objects go through the same reset before their property records are compared.
            read->ResetProperties();
            original->ResetProperties();
            // Must be an ASSERT: the loop below uses one index for both lists.
            ASSERT_EQ(read->GetProperties().size(), original->GetProperties().size());
            for (std::size_t k = 0; k < read->GetProperties().size(); ++k) {
                PropertyRecord a = original->GetProperties()[k];
                PropertyRecord b = read->GetProperties()[k];
                EXPECT_EQ(a.key, b.key);
                if (a.type == PropertyRecord::TypeImage) {
                    // The same pointer is expected, not merely equal pixels, because both projects
                    // take their pictures from the one cache.
                    EXPECT_EQ(a.image.bitmap, b.image.bitmap) << a.key;
                    EXPECT_FLOAT_EQ(a.image.u, b.image.u);
                    EXPECT_EQ(a.image.stretch, b.image.stretch);
                    // The packed form keeps only the alpha of a picture's colour.
                    if (packed && a.image.bitmap) {
                        EXPECT_EQ(b.image.color.r, 1.0f) << a.key;
                        // White with the alpha of 0.75 that Populate gave: 0xBF on top and 0xFF in
                        // the three other channels.
                        EXPECT_EQ(ColorF::ToPackedRGBA(b.image.color), 0xBFFFFFFFu) << a.key;
                    }
                    // Pictures and colours are compared by their own values and skip the text
                    // comparison at the end of the loop.
                    continue;
                }
                if (a.type == PropertyRecord::TypeColor) {
                    // Colours are compared after packing, so differences too small to change the
                    // packed value are accepted.
                    EXPECT_EQ(PackColorTruncated(a.colorValue), PackColorTruncated(b.colorValue)) << a.key;
                    continue;
                }
                EXPECT_EQ(a.text, b.text) << read->GetName() << "." << a.key;
            }
        }
    }

    ImageCache cache;
};

} // namespace

TEST_F(ProjectTest, XmlRoundTripKeepsObjectsInDrawingOrderWithTheirValues)
{
    LayoutProject saved(&desktop());
    Populate(saved);
    // Gives the root panel a picture, so that the Desktop section has one to carry and the colour
    // check at the end of the test applies.
    desktop().GetRootPanel()->SetGlyph(static_cast<VC_BitPanel*>(saved.GetObject(0)->GetControl())->GetGlyph());
    const std::string path = folder / "ui/screen.xml";
    std::filesystem::create_directories(folder / "ui");
    ASSERT_TRUE(saved.SaveXml(path, true));
    const std::string text = TempFolder::Read(path);
    // The file begins with the UTF-8 byte order mark.
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    // The layout lies in ui and the picture in pics beside it, so the name is written relative to
    // the layout's own folder.
    EXPECT_NE(text.find("<Bitmap>../pics/face.png</Bitmap>"), std::string::npos);
    EXPECT_NE(text.find("<Desktop>"), std::string::npos);
    // This test gives the cursor panel no picture, and no Cursor element may be written for it.
    EXPECT_EQ(text.find("<Cursor>"), std::string::npos);

    LayoutProject loaded(&desktop());
    ReportCatcher reports;
    ASSERT_TRUE(loaded.LoadXml(path));
    // A message streamed into an expectation is evaluated only when the expectation fails, so
    // front() is not called on an empty list.
    EXPECT_TRUE(reports.reports.empty()) << reports.reports.front();
    ExpectSameObjects(saved, loaded, false);
    // Index 2 is Volume here, by drawing order; in the project that was saved the same check box
    // is at index 3.
    EXPECT_FALSE(loaded.GetObject(2)->GetControl()->IsEnabled());
    // The root panel was shown, and its colour cleared because it has a picture.
    EXPECT_TRUE(desktop().GetRootPanel()->IsVisible());
    EXPECT_EQ(desktop().GetRootPanel()->GetColor().a, 0.0f);
}

TEST_F(ProjectTest, PackedRoundTripKeepsFloatsExactlyAndPictureAlphasOnly)
{
    LayoutProject saved(&desktop());
    Populate(saved);
    const std::string path = folder / "ui/screen.dat";
    std::filesystem::create_directories(folder / "ui");
    ASSERT_TRUE(saved.SaveBinary(path));
    const std::string bytes = TempFolder::Read(path);
    // The header text has 23 characters and a closing zero, 24 bytes in all. The length is given
    // explicitly because a string built from the literal alone would stop before the zero.
    EXPECT_EQ(bytes.substr(0, 24), std::string("DO Duveziv Project File\0", 24));

    LayoutProject loaded(&desktop());
    ReportCatcher reports;
    ASSERT_TRUE(loaded.LoadBinary(path));
    EXPECT_TRUE(reports.reports.empty());
    ExpectSameObjects(saved, loaded, true);
}

// With the archive mounted, a layout may name pictures of the archive and of the user folder and
// nothing else: a name the archive lacks is not looked for among real files, and no name leads out
// of either folder.
TEST_F(ProjectTest, LayoutPicturesComeOnlyFromTheArchiveAndTheUserFolder)
{
    // The same bytes are used at every place below, so a case can differ only in where its name
    // leads, not in whether the picture can be decoded.
    const std::string png = TempFolder::Read(folder / "pics/face.png");
    ZipBuilder zip;
    zip.Add("media/ui/face.png", png, ZipBuilder::Stored);
    zip.Finish();
    zip.Save(folder / "media.zip");
    const std::string user = folder / "user";
    folder.Write("user/cache/face.png", png);
    folder.Write("work/stray.png", png);
    folder.Write("work/ui/stray.png", png);
    const auto working = std::filesystem::current_path();
    // Makes "stray.png" and "ui/stray.png" names of real files, so a fallback to the real working
    // folder would find them and fail the test.
    std::filesystem::current_path(folder.Path() / "work");
    IFileSystem* before = GetFileSystem();
    ZipFileSystem files;
    ASSERT_TRUE(files.Mount((folder / "media.zip").c_str(), "media", user.c_str()));
    SetFileSystem(&files);
    files.SetCurrentFolder("/media/ui/");

    // Relative names start from /media/ui/. "../ui/face.png" comes back to the same entry, while
    // "../../work/stray.png" climbs past media. The name through user/cache/../../work leads to a
    // file that does exist, so it must be refused for leaving the user folder and not for being
    // absent.
    const struct {
        std::string name;
        bool loaded;
    } cases[] = {
        { "face.png", true },
        { "../ui/face.png", true },       // climbs only within the archive
        { "stray.png", false },           // only a real file of the working folder
        { "ui/stray.png", false },
        { "../../work/stray.png", false },
        { user + "/cache/face.png", true },
        { user + "/cache/../../work/stray.png", false },
        { (folder.Path() / "work/stray.png").string(), false },
    };
    // EXPECT and not ASSERT, so a failing case does not skip the restoring below.
    for (const auto& c : cases)
        EXPECT_EQ(LoadLayoutPicture(c.name) != nullptr, c.loaded) << c.name;

    // The archive's file system is a local of this test and must not stay installed after it; the
    // working folder belongs to the whole process and is put back for the tests that follow.
    SetFileSystem(before);
    std::filesystem::current_path(working);
}

TEST_F(ProjectTest, PackedFilesWithAnotherHeaderOrVersionAreRefused)
{
    struct Case {
        std::string header;
        int version;
        bool accepted;
    };
    // Only the exact header together with version 1 is accepted. One letter too many, an empty
    // header or the next version must each be refused.
    const Case cases[] = {
        { "DO Duveziv Project File", 1, true },
        { "DO Duveziv Project File", 2, false },
        { "DO Duveziv Project Files", 1, false },
        { "", 1, false },
    };
    for (const Case& c : cases) {
        // The smallest packed layout: header, version and an object count of zero. With nothing
        // else in the file, the header and the version alone decide the outcome.
        PackedWriter out;
        out.WriteBinaryString(c.header);
        out.WriteInt32(c.version);
        out.WriteInt32(0);
        const std::string path = Write("header.dat", out.Bytes());
        LayoutProject project(&desktop());
        ReportCatcher reports;
        EXPECT_EQ(project.LoadBinary(path), c.accepted) << c.header << " " << c.version;
        // A report is expected exactly when the file is refused.
        EXPECT_EQ(reports.reports.empty(), c.accepted);
    }
}

TEST_F(ProjectTest, ACutShortPackedLayoutFailsAndLeavesTheProjectAsItWas)
{
    LayoutProject saved(&desktop());
    Populate(saved);
    desktop().GetCursorPanel()->SetGlyph(static_cast<VC_BitPanel*>(saved.GetObject(0)->GetControl())->GetGlyph());
    const std::string whole = folder / "whole.dat";
    ASSERT_TRUE(saved.SaveBinary(whole));
    const std::string bytes = TempFolder::Read(whole);

    LayoutProject project(&desktop());
    // An object from before the load shows whether a failed load leaves anything behind: the count
    // has to stay at 1 after every cut.
    project.AddObject(std::make_unique<LayoutObject>(&project, ControlPanel, "kept"));
    // Every cut inside the objects or the section fails; cutting exactly at the end of a record
    // sequence is a whole file.
    for (std::size_t cut = 28; cut < bytes.size(); cut += 13) {
        const std::string path = Write("cut.dat", bytes.substr(0, cut));
        ReportCatcher reports;
        EXPECT_FALSE(project.LoadBinary(path)) << "cut at " << cut;
        EXPECT_TRUE(reports.Mentions("ends inside")) << cut;
        EXPECT_EQ(project.GetCount(), 1);
    }
    // The uncut file loads into the same project, so the failures came from the cuts. Loading adds
    // to what is there: the kept object and the four from the file make 5.
    EXPECT_TRUE(project.LoadBinary(whole));
    EXPECT_EQ(project.GetCount(), 5);
}

TEST_F(ProjectTest, APackedDesktopSectionWithoutObjectsRestylesTheRootPanel)
{
    // An object without a project, used only to write a panel record in the packed form.
    LayoutObject source(nullptr, ControlBitPanel, "Desktop");
    auto* panel = static_cast<VC_BitPanel*>(source.GetControl());
    panel->SetBounds(0, 0, 1920, 1024);
    panel->SetColor({ 0.063f, 0.071f, 0.094f, 1 });
    PackedWriter out;
    out.WriteBinaryString(LayoutProject::PackedHeader);
    out.WriteInt32(1);
    // No objects follow the count, so the section's name comes next and then the panel's record.
    // The reader depends on this order.
    out.WriteInt32(0);
    out.WriteBinaryString("Desktop");
    source.WriteBinary(out);
    const std::string path = Write("desktop.dat", out.Bytes());

    LayoutProject project(&desktop());
    ASSERT_TRUE(project.LoadBinary(path));
    // The section's panel is applied to the desktop's root panel and does not become an object of
    // the project.
    EXPECT_EQ(project.GetCount(), 0);
    VC_BitPanel* root = desktop().GetRootPanel();
    EXPECT_TRUE(root->IsVisible());
    EXPECT_EQ(root->GetWidth(), 1920);
    EXPECT_EQ(PackColorTruncated(root->GetColor()), PackColorTruncated({ 0.063f, 0.071f, 0.094f, 1 }));
}

TEST_F(ProjectTest, XmlLoadingDropsObjectsWithoutAControlAndReportsWhatItSkips)
{
    // Five objects, of which Price and Face survive. An unknown property or a missing picture
    // costs only a report, while an unknown type costs the whole object. A missing type is read as
    // -1, and ControlTypeCount, 19, is the first number past the valid types.
    const std::string path = Write("odd.xml",
        XmlLayout({ XmlObject("Price", ControlLabel, { { "Caption", "612" }, { "Colour", "red" } }),
            "<Object><Name>NoType</Name></Object>", XmlObject("List", ControlTypeCount, {}), XmlObject("Odd", 42, {}),
            XmlObject("Face", ControlBitPanel, { { "Glyph", "<Bitmap>missing.png</Bitmap>" } }) }));
    LayoutProject project(&desktop());
    ReportCatcher reports;
    ASSERT_TRUE(project.LoadXml(path));
    ASSERT_EQ(project.GetCount(), 2);
    EXPECT_EQ(project.GetObject(0)->GetName(), "Price");
    EXPECT_TRUE(reports.Mentions("odd.xml: object \"Price\" (Label) has no property \"Colour\""));
    EXPECT_TRUE(reports.Mentions("\"NoType\" has the unknown control type -1"));
    EXPECT_TRUE(reports.Mentions("\"List\" has the unknown control type 19"));
    EXPECT_TRUE(reports.Mentions("\"Odd\" has the unknown control type 42"));
    EXPECT_TRUE(reports.Mentions("the picture \"missing.png\""));

    const std::string empty = Write("empty.xml", "<VCProject></VCProject>");
    // A layout without objects is still a success, and the two objects loaded before remain.
    EXPECT_TRUE(project.LoadXml(empty));
    EXPECT_EQ(project.GetCount(), 2);
}

TEST_F(ProjectTest, MalformedOrMissingXmlFailsWithAReport)
{
    const std::string whole = XmlLayout({ XmlObject("A", ControlPanel, {}) });
    // Three ways to fail: XML that ends halfway, text that is no XML, and a file that does not
    // exist. Each must name its path in a report and leave the project empty.
    const std::string paths[] = { Write("cut.xml", whole.substr(0, whole.size() / 2)), Write("junk.xml", "not xml at all"),
        folder / "absent.xml" };
    for (const std::string& path : paths) {
        LayoutProject project(&desktop());
        ReportCatcher reports;
        EXPECT_FALSE(project.LoadXml(path)) << path;
        EXPECT_EQ(project.GetCount(), 0);
        EXPECT_TRUE(reports.Mentions(path)) << path;
    }
}

TEST_F(ProjectTest, LookUpsAreExactAndIndexesAreChecked)
{
    LayoutProject project(&desktop());
    Populate(project);
    EXPECT_NE(project.FindObject("OkButton"), nullptr);
    EXPECT_EQ(project.FindObject("okbutton"), nullptr);
    // An index below zero or equal to the count gives null, so callers may probe past either end.
    EXPECT_EQ(project.GetObject(-1), nullptr);
    EXPECT_EQ(project.GetObject(project.GetCount()), nullptr);
    // Index 3 is Volume, the fourth control added; restacking the controls in Populate does not
    // renumber the project's objects.
    VC_Control* check = project.GetObject(3)->GetControl();
    EXPECT_EQ(project.FindObjectByControl(check), project.GetObject(3));
}

TEST_F(ProjectTest, PositionsMoveEveryControlByTheChangeOfOrigin)
{
    LayoutProject project(&desktop());
    Populate(project);
    std::vector<std::pair<int, int>> before;
    for (int i = 0; i < project.GetCount(); ++i)
        before.emplace_back(project.GetObject(i)->GetControl()->GetLeft(), project.GetObject(i)->GetControl()->GetTop());
    // From the origin 0, 0 this moves the controls by 10 and 20, and the offset adds 5 across, so
    // the origin ends at 15, 20. Title, placed at 12, 8, must then be at 27, 28.
    project.SetPosition(10, 20);
    project.Offset(5, 0);
    int x = 0, y = 0;
    project.GetPosition(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 20);
    for (int i = 0; i < project.GetCount(); ++i) {
        EXPECT_EQ(project.GetObject(i)->GetControl()->GetLeft(), before[static_cast<std::size_t>(i)].first + 15);
        EXPECT_EQ(project.GetObject(i)->GetControl()->GetTop(), before[static_cast<std::size_t>(i)].second + 20);
    }
    // Makes the present place the new origin without moving anything. SetPosition(0, 0) is then no
    // change; without this call it would take the controls back by 15 and 20.
    project.ClearOrigin();
    project.SetPosition(0, 0);
    EXPECT_EQ(project.GetObject(0)->GetControl()->GetLeft(), before[0].first + 15);
}

TEST_F(ProjectTest, EnablingRestoresWhatTheLayoutGave)
{
    const std::string path = Write("enabled.xml",
        XmlLayout({ XmlObject("On", ControlButton, {}), XmlObject("Off", ControlButton, { { "Enabled", "false" } }) }));
    LayoutProject project(&desktop());
    ASSERT_TRUE(project.LoadXml(path));
    // Switching the project off and on must not enable everything: Off was disabled by the layout
    // itself and has to stay so, while On comes back.
    project.SetEnabled(false);
    EXPECT_FALSE(project.GetObject(0)->GetControl()->IsEnabled());
    project.SetEnabled(true);
    EXPECT_TRUE(project.GetObject(0)->GetControl()->IsEnabled());
    EXPECT_FALSE(project.GetObject(1)->GetControl()->IsEnabled());
}

TEST_F(ProjectTest, ACopiedProjectHasNewControlsWithTheSameValues)
{
    LayoutProject project(&desktop());
    Populate(project);
    // Moved before copying, so the copy must take over an origin other than zero.
    project.SetPosition(7, 9);
    for (int i = 0; i < project.GetCount(); ++i)
        project.GetObject(i)->ResetProperties();
    const LayoutProject copy(project);
    int x = 0, y = 0;
    copy.GetPosition(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    ASSERT_EQ(copy.GetCount(), project.GetCount());
    for (int i = 0; i < copy.GetCount(); ++i) {
        // The copy needs controls of its own, and its objects must point to the copy and not to
        // the project they came from; otherwise changing one project would reach into the other.
        EXPECT_NE(copy.GetObject(i)->GetControl(), project.GetObject(i)->GetControl());
        EXPECT_EQ(copy.GetObject(i)->GetProject(), &copy);
        copy.GetObject(i)->ResetProperties();
        for (std::size_t k = 0; k < copy.GetObject(i)->GetProperties().size(); ++k)
            EXPECT_EQ(copy.GetObject(i)->GetProperties()[k].text, project.GetObject(i)->GetProperties()[k].text);
    }
}
