// The pictures a layout shows at rest, found for reading ahead: from the archive as the layout's
// loading finds them, each once, the same cached bitmaps the loaded layout draws.

#include "Plinth/base/FilePath.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/LayoutPictures.h"
#include "Plinth/ui/LayoutProject.h"
#include "tests/plinth/ui/UiTestSupport.h"
#include "tests/support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using uitest::UiFixture;

namespace {

// A button's four glyphs, a check box's box and mark and a panel's picture, one of them named
// twice; the panel's picture in a folder of its own, named from the layout's folder.
const char* const kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<VCProject><Objects>
<Object><Name>Back</Name><Type>3</Type><Property><Glyph><Bitmap>../pics/back.png</Bitmap></Glyph></Property></Object>
<Object><Name>Go</Name><Type>1</Type><Property><Glyph><Bitmap>go.png</Bitmap></Glyph><EnterGlyph><Bitmap>go_hover.png</Bitmap></EnterGlyph><DownGlyph><Bitmap>go_down.png</Bitmap></DownGlyph><DisableGlyph><Bitmap>go_off.png</Bitmap></DisableGlyph></Property></Object>
<Object><Name>Keep</Name><Type>5</Type><Property><Box><Bitmap>box.png</Bitmap></Box><Mark><Bitmap>mark.png</Bitmap></Mark></Property></Object>
<Object><Name>Again</Name><Type>3</Type><Property><Glyph><Bitmap>go.png</Bitmap></Glyph></Property></Object>
<Object><Name>Lost</Name><Type>3</Type><Property><Glyph><Bitmap>nowhere.png</Bitmap></Glyph></Property></Object>
</Objects></VCProject>
)";

// Each test runs against a small media.zip written into the temporary folder, mounted as the
// process-wide file system, with an image cache of its own made current. Both are reached through
// global pointers to members of this fixture, so TearDown has to withdraw them before the members
// go.
class LayoutPicturesTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ImageCache::SetCurrent(&cache);
        // Makes one grey picture and stores it under media/. Each call overwrites the same png.png
        // and reads it back at once, so only the zip entries differ. An ASSERT inside leaves just
        // the lambda, which is why it returns nothing.
        const auto picture = [this](const std::string& name, int width, int height) {
            // Four bytes for each pixel; the cast comes first so that the whole product is
            // computed as size_t.
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0x80);
            Bitmap bitmap;
            ASSERT_TRUE(bitmap.SetPixels(pixels.data(), width, height, Bitmap::FormatRGBA, true));
            ASSERT_TRUE(bitmap.SaveToFile(folder / "png.png"));
            zip.Add("media/" + name, TempFolder::Read(folder / "png.png"), ZipBuilder::Stored);
        };
        // 64000 pixels against 800 for the other pictures, a gap the least-pixels cases below
        // depend on.
        picture("pics/back.png", 320, 200);
        for (const char* name : { "ui/go.png", "ui/go_hover.png", "ui/go_down.png", "ui/go_off.png", "ui/box.png",
                 "ui/mark.png" })
            picture(name, 40, 20);
        // Stored in media/ui, so the layout's "../pics/back.png" leads to media/pics/back.png and
        // "go.png" to media/ui/go.png.
        zip.Add("media/ui/screen.xml", kLayout, ZipBuilder::Stored);
        zip.Finish();
        zip.Save(folder / "media.zip");
        before = GetFileSystem();
        ASSERT_TRUE(files.Mount((folder / "media.zip").c_str(), "media", (folder / "user").c_str()));
        SetFileSystem(&files);
        // The tests name the layout "ui/screen.xml" from here, and one of them checks that this
        // folder is current again afterwards.
        files.SetCurrentFolder("/media/");
    }
    void TearDown() override
    {
        SetFileSystem(before);
        ImageCache::SetCurrent(nullptr);
        UiFixture::TearDown();
    }

    // A null entry becomes "(null)", so it shows up as a wrong name in the comparison and is not
    // dereferenced.
    static std::vector<std::string> Names(const std::vector<Bitmap*>& pictures)
    {
        std::vector<std::string> names;
        for (const Bitmap* picture : pictures)
            names.push_back(picture ? picture->GetName() : "(null)");
        return names;
    }

    ImageCache cache;
    ZipBuilder zip;
    ZipFileSystem files;
    IFileSystem* before { nullptr };
};

} // namespace

TEST_F(LayoutPicturesTest, OnlyWhatTheControlsShowAtRestEachOnceAndLargeEnough)
{
    // The limit is inclusive: 800 still keeps the 40 by 20 pictures, 801 leaves only the 64000
    // pixels of back.png, and 64001 leaves nothing. go.png is named by two objects but expected
    // once; the hover, down and disabled glyphs, the check mark and the absent nowhere.png are
    // never expected.
    const struct {
        long long leastPixels;
        std::vector<std::string> names;
    } cases[] = {
        { 0, { "back.png", "go.png", "box.png" } },
        { 40 * 20, { "back.png", "go.png", "box.png" } },
        { 40 * 20 + 1, { "back.png" } },
        { 320 * 200 + 1, {} },
    };
    for (const auto& c : cases) {
        std::vector<std::string> names = Names(LayoutPictures("ui/screen.xml", c.leastPixels));
        // Both lists are sorted, so the order in which the pictures are found is not part of the
        // test.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.leastPixels;
    }
    EXPECT_EQ(GetCurrentFolder(), "/media/") << "the folder is put back";
    EXPECT_TRUE(LayoutPictures("ui/none.xml", 0).empty());
    // Comes last because the cases above need the cache.
    ImageCache::SetCurrent(nullptr);
    EXPECT_TRUE(LayoutPictures("ui/screen.xml", 0).empty()) << "no cache, nothing";
}

TEST_F(LayoutPicturesTest, TheyAreTheBitmapsTheLoadedLayoutDraws)
{
    const std::vector<Bitmap*> ahead = LayoutPictures("ui/screen.xml", 0);
    ASSERT_EQ(ahead.size(), 3u);
    // Taken before the layout loads, so the growth measured at the end is the loading's alone.
    const int cached = cache.GetCount();
    LayoutProject project(nullptr);
    ASSERT_TRUE(project.LoadXml("ui/screen.xml"));
    for (Bitmap* picture : ahead)
        EXPECT_EQ(cache.Find(picture->GetPath()), picture) << picture->GetName();
    // Loading the layout adds only the pictures not shown at rest, not second copies.
    EXPECT_EQ(cache.GetCount(), cached + 4);
}
