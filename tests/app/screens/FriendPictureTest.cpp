// A friend's profile picture cut by the archive's square frame mask: the cached download is fitted to
// the mask's size and takes its alpha, so the corners of the rounded square are clear.
#include "net/FriendInfo.h"
#include "net/ImageDownloadCache.h"
#include "tests/app/screens/ScreenFixture.h"

#include "tests/support/TempFolder.h"

#include "Plinth/display/Bitmap.h"

class FriendPicture : public ScreenFixture {
protected:
    void TearDown() override
    {
        SetImageDownloadConnection(nullptr, {});
        ScreenFixture::TearDown();
    }
    TempFolder folder;
};

TEST_F(FriendPicture, TheCachedPictureTakesTheMasksSizeAndAlpha)
{
    SetImageDownloadConnection(nullptr, folder.Path().string() + "/");
    testsupport::RgbaImage photo;
    photo.width = 300;
    photo.height = 200;
    photo.pixels.assign(300 * 200 * 4, 200);
    ASSERT_TRUE(photo.SavePng(CacheFolderFile("fb7.jpg")));

    FriendInfo person;
    person.id = "7";
    person.pictureUrl = "https://pictures.invalid/7.jpg";
    ASSERT_TRUE(person.LoadPicture()) << "taken from the cache file, no download needed";
    Bitmap* picture = person.GetPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetWidth(), 128);
    ASSERT_EQ(picture->GetHeight(), 128);
    ASSERT_EQ(picture->GetFormat(), Bitmap::FormatRGBA);
    ASSERT_TRUE(picture->HasPixels());
    const auto alpha = [&](int x, int y) { return picture->GetPixels()[(static_cast<size_t>(y) * 128 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << "a rounded corner";
    EXPECT_EQ(alpha(127, 127), 0);
    EXPECT_EQ(alpha(64, 64), 255);
    EXPECT_EQ(alpha(64, 0), 255) << "the middle of an edge";
    EXPECT_EQ(person.cachedPictureUrl, person.pictureUrl);

    person.ReleasePicture();
    EXPECT_EQ(person.GetPicture(), nullptr);
}
