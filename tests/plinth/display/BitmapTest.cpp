// Bitmaps on the headless host: loading by file type with lazy textures, cropping, resizing,
// turning by the EXIF orientation, saving, and the per-window image cache with its texture
// release and lazy re-creation.

#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/NoisePixels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace {

using testsupport::HeadlessGL;
using Pixel = std::array<std::uint8_t, 4>;

// A temporary folder of its own for each test, with two subfolders so that equal file names can
// stand in different places. The process number and a running counter make the name unique across
// processes and within one.
class Folder {
public:
    Folder()
    {
        static std::atomic<int> counter { 0 };
        m_path = std::filesystem::temp_directory_path()
            / ("quorvex-bitmap-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path / "ui");
        std::filesystem::create_directories(m_path / "other");
    }
    ~Folder()
    {
        // The overload with an error code does not throw when something cannot be deleted; an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Reports the same 160 x 120 that the fixture asks of the headless context, so that picture
// coordinates and frame coordinates agree.
class Surface : public DisplaySurface {
public:
    void GetClientSize(int& width, int& height) const override
    {
        width = 160;
        height = 120;
    }
};

// Quadrants of four colours, top row first: red top-left, green top-right, blue bottom-left,
// white bottom-right.
std::vector<std::uint8_t> Quadrants(int width, int height, int channels)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
            // The middle column and row belong to the right and bottom halves: at a width of 100,
            // x = 49 is left and x = 50 is right. Tests that crop across the centre rely on this.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            // Red is set top-left and bottom-right, green in the whole right half, blue in the
            // whole bottom half. Bottom-right therefore gets all three and is white, while
            // bottom-left gets blue alone.
            p[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
            p[1] = (!bottom && right) || (bottom && right) ? 255 : 0;
            p[2] = bottom ? 255 : 0;
            if (channels == 4)
                p[3] = 255;
        }
    }
    return pixels;
}

// The pixel at picture coordinates (top-left origin) of a bottom-first buffer.
Pixel At(const Bitmap& bitmap, int x, int y)
{
    const int b = bitmap.GetFormat() == Bitmap::FormatRGBA ? 4 : 3;
    // Rows are stored from the bottom up, so y is turned round: in a picture 100 high, y = 0 reads
    // stored row 99. The caller must stay inside the picture and the pixels must be present, as
    // nothing is checked here.
    const std::uint8_t* p = bitmap.GetPixels().data()
        + (static_cast<std::size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetWidth() + x) * b;
    // A picture without alpha reports 255, so its pixels can be compared with the four-component
    // constants below.
    return { p[0], p[1], p[2], std::uint8_t(b == 4 ? p[3] : 255) };
}

const Pixel kRed { 255, 0, 0, 255 }, kGreen { 0, 255, 0, 255 }, kBlue { 0, 0, 255, 255 }, kWhite { 255, 255, 255, 255 };

// For pictures that went through a lossy format. Each colour may be off by up to 40, so 255
// matches 215 but not 214; alpha is not compared.
bool Close(const Pixel& a, const Pixel& b)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > 40)
            return false;
    }
    return true;
}

// The first three quarters of a file: its header reads, its pixel data is cut short.
std::vector<std::uint8_t> CutShort(const std::vector<std::uint8_t>& file)
{
    return { file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() * 3 / 4) };
}

// The C runtime's file system, installed for its lifetime, counting the opens for reading of the
// files whose path ends in the given name.
class ReadCounter : public IFileSystem {
public:
    explicit ReadCounter(std::string name)
        : m_name(std::move(name))
        , m_previous(GetFileSystem())
    {
        // Installed in the body, when all members are set, because an open may arrive from then
        // on.
        SetFileSystem(this);
    }
    ~ReadCounter() override { SetFileSystem(m_previous); }
    // A copy would put the previous file system back when it is destroyed, while the first counter
    // is still meant to be installed.
    ReadCounter(const ReadCounter&) = delete;
    ReadCounter& operator=(const ReadCounter&) = delete;

    FileHandle Open(const char* path, const char* mode) override
    {
        // Counts attempts, whether or not the open succeeds. Tests can therefore compare numbers
        // of reads, but one decode may add more than one.
        if (path && mode && mode[0] == 'r' && std::string_view(path).ends_with(m_name))
            ++m_reads;
        return IFileSystem::Open(path, mode);
    }
    int Count() const { return m_reads; }

private:
    std::string m_name;
    IFileSystem* m_previous;
    std::atomic<int> m_reads { 0 };
};

// Gives each test a fresh folder, context and display. Members are destroyed in reverse order, so
// the display goes while its context still exists, and the folder is deleted last.
class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        gl = HeadlessGL::Create(160, 120, &error);
        ASSERT_NE(gl, nullptr) << error;
        Surface surface;
        ASSERT_TRUE(display.Init(surface));
        CurrentDisplay = &display;
        saved = std::filesystem::current_path();
        // Makes relative names such as "ui/quad.png" resolve inside the test's folder. The working
        // directory belongs to the whole process, hence the saved one that TearDown restores
        // before the folder is deleted.
        std::filesystem::current_path(folder.Path());
        const auto pixels = Quadrants(100, 100, 4);
        ASSERT_TRUE(WritePng(folder / "ui/quad.png", 100, 100, 4, 400, pixels.data(), false));
        // Reads the same buffer with rows of 200 bytes, half a row of the 100-pixel picture, so
        // the result is alternating red and green lines. The tests use this file for its name and
        // its size of 50 x 20, not for its colours.
        ASSERT_TRUE(WritePng(folder / "other/quad.png", 50, 20, 4, 200, pixels.data(), false));
    }
    void TearDown() override
    {
        // The global points at a member of the fixture and must not outlive it.
        CurrentDisplay = nullptr;
        std::filesystem::current_path(saved);
    }

    Folder folder;
    std::filesystem::path saved;
    std::unique_ptr<HeadlessGL> gl;
    glesDisplay display;
};

} // namespace

TEST(BitmapFileType, ByTheTextAfterTheLastDot)
{
    // Letter case does not matter, and the text after the last dot need only begin with a known
    // type: "jpgx" counts as jpg, and "pics.png/readme" as png because its last dot is in the
    // folder name. "c.png.bak" gives 0, since the earlier dot is ignored.
    const std::pair<const char*, int> cases[] = {
        { "photo.JPEG", 5 }, { "a.jpg", 5 }, { "b.png", 4 }, { "c.png.bak", 0 }, { "d.webp", 6 }, { "noext", 0 },
        { "x.bmp", 1 }, { "y.TGA", 2 }, { "z.gif", 3 }, { "pics.png/readme", 4 }, { "e.jpgx", 5 },
    };
    for (auto [name, type] : cases)
        EXPECT_EQ(GetImageFileType(name), type) << name;
}

TEST_F(BitmapTest, SizeOnlyLoadThenLazyTexture)
{
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile("ui/quad.png", Bitmap::LoadSizeOnly));
    EXPECT_EQ(bitmap.GetWidth(), 100);
    EXPECT_EQ(bitmap.GetHeight(), 100);
    EXPECT_EQ(bitmap.GetType(), 4);
    EXPECT_EQ(bitmap.GetName(), "quad.png");
    EXPECT_EQ(std::filesystem::path(bitmap.GetPath()), std::filesystem::canonical(folder / "ui/quad.png"));
    EXPECT_EQ(bitmap.PeekTexture(), nullptr);
    EXPECT_FALSE(bitmap.HasPixels());

    // The first request decodes the file and uploads it; the load above read just the size.
    ShapeTexture* texture = bitmap.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 100);
    EXPECT_EQ(texture->GetBlendMode(), ShapeTexture::BlendAlpha);
    EXPECT_FALSE(bitmap.HasPixels()); // dropped once uploaded

    display.Clear(0xFF000000);
    display.BeginFrame();
    display.SetColor(0xFFFFFFFF);
    ASSERT_TRUE(display.DrawTextureAt(texture, 10, 10));
    bitmap.ReleaseTexture();
    EXPECT_EQ(bitmap.PeekTexture(), nullptr);
    ASSERT_NE(bitmap.GetTexture(), nullptr); // read again from the file
    // This 50 x 50 target lies over the green quadrant of the first drawing. Pixel (70, 20) shows
    // picture point (20, 20), red, and (100, 50) shows (80, 80), white, so neither colour can be
    // left over from before.
    const Rect half { 60, 10, 110, 60 };
    display.DrawTexture(bitmap.GetTexture(), nullptr, &half); // scaled to half size
    display.EndFrame();
    const auto frame = gl->ReadFrame();
    ASSERT_TRUE(frame.SavePng(testsupport::FramePath("bitmap_lazy_texture")));
    EXPECT_EQ(frame.At(10, 10), kRed);
    EXPECT_EQ(frame.At(109, 109), kWhite);
    EXPECT_EQ(frame.At(70, 20), kRed);
    EXPECT_EQ(frame.At(100, 50), kWhite);
}

TEST_F(BitmapTest, MisnamedFilesAndFailures)
{
    const auto pixels = Quadrants(8, 8, 3);
    // JPEG data under a .png name: the loader has to go by the content, and the type reported
    // afterwards is 5, not the 4 that the name suggests.
    ASSERT_TRUE(WriteJpeg(folder / "ui/fake.png", 8, 8, 3, 24, pixels.data(), 90, false));
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile("ui/fake.png", Bitmap::LoadKeepPixels));
    EXPECT_EQ(bitmap.GetType(), 5);
    EXPECT_EQ(bitmap.GetFormat(), Bitmap::FormatRGB);
    EXPECT_TRUE(bitmap.HasPixels());
    EXPECT_NE(bitmap.PeekTexture(), nullptr);
    // Three channels have no alpha, so the texture is drawn opaque, unlike that of the
    // four-channel picture in the test above.
    EXPECT_EQ(bitmap.PeekTexture()->GetBlendMode(), ShapeTexture::BlendOpaque);

    Bitmap missing;
    EXPECT_FALSE(missing.LoadFromFile("ui/none.png", Bitmap::LoadDecode));
    EXPECT_EQ(missing.GetTexture(), nullptr);
    EXPECT_FALSE(missing.LoadFromFile("", Bitmap::LoadDecode));
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load below opens it.
    std::ofstream(folder / "ui/text.bmp") << "not a picture at all";
    EXPECT_FALSE(missing.LoadFromFile("ui/text.bmp", Bitmap::LoadDecode));
    EXPECT_EQ(missing.GetLastError(), "Not a BMP format.");
    EXPECT_FALSE(missing.LoadFromFile("ui/absent.bmp", Bitmap::LoadDecode));
    EXPECT_EQ(missing.GetLastError(), "File not found.");
}

TEST_F(BitmapTest, APictureThatCannotBeDecodedIsReadAgainOnlyOnceItsFileOrTextureChanges)
{
    // A picture whose header reads but whose pixel data is cut short: its size is known, its
    // texture cannot be made. Asked for at every frame, it must not be decoded at every frame.
    const auto noise = Noise(64, 64, 3);
    std::vector<std::uint8_t> whole;
    ASSERT_TRUE(EncodePng(64, 64, 3, 64 * 3, noise.data(), false, whole));
    const auto cut = CutShort(whole);
    const std::string path = folder / "ui/cut.png";
    // Written in place, as another program writes a file (the same inode, other times).
    const auto writeFile = [&](const std::vector<std::uint8_t>& bytes) {
        // Here too the stream is a temporary: it closes, and so flushes, before the next read.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    writeFile(cut);
    ReadCounter reads("cut.png");
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile("ui/cut.png", Bitmap::LoadSizeOnly));
    EXPECT_EQ(bitmap.GetWidth(), 64);
    // Reads needed for the size alone. They are taken off so that the cost of one failed decode
    // can be measured by itself below.
    const int sized = reads.Count();
    // The frames that follow a failed decode.
    const auto frames = [&] {
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(bitmap.GetTexture(), nullptr);
        // Reading ahead must respect the remembered failure as well, otherwise it would open the
        // file again behind the drawing's back. The read counts after each call of this lambda
        // cover it too.
        EXPECT_FALSE(bitmap.DecodeAhead());
    };
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
    const int decode = reads.Count() - sized; // the reader tries the other format too
    ASSERT_GT(decode, 0);
    frames();
    EXPECT_EQ(reads.Count(), sized + decode) << "the failing file is read at every frame";

    // Its texture released (as a viewer does to show a file written again), the file is read once
    // more; still cut, it fails once more and again not at every frame.
    bitmap.ReleaseTexture();
    // The first of the three requests reads the file again and fails, the other two read nothing.
    // That makes two failed decodes in total.
    frames();
    EXPECT_EQ(reads.Count(), sized + 2 * decode);

    // The whole picture written under the same name: the next frame reads it and shows it.
    writeFile(whole);
    ShapeTexture* texture = bitmap.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 64);
    EXPECT_GT(reads.Count(), sized + 2 * decode);

    // Loaded again, the bitmap reads its file anew; other pixels or another file do too.
    writeFile(cut);
    Bitmap other;
    ASSERT_TRUE(other.LoadFromFile("ui/cut.png", Bitmap::LoadSizeOnly));
    EXPECT_EQ(other.GetTexture(), nullptr);
    // New pixels must clear the remembered failure; otherwise the texture would stay missing
    // although there is now something to build it from.
    ASSERT_TRUE(other.SetPixels(noise.data(), 64, 64, Bitmap::FormatRGB, true));
    EXPECT_NE(other.GetTexture(), nullptr);
    Bitmap another;
    ASSERT_TRUE(another.LoadFromFile("ui/cut.png", Bitmap::LoadSizeOnly));
    EXPECT_EQ(another.GetTexture(), nullptr);
    ASSERT_TRUE(another.LoadFromFile("ui/quad.png", Bitmap::LoadSizeOnly));
    EXPECT_NE(another.GetTexture(), nullptr);
}

TEST_F(BitmapTest, ACachedPictureThatFailedShowsItsFileOnceADownloadReplacesIt)
{
    // A cut download left in the cache: the picture the cache hands out stays blank. The next
    // download replaces the file (a new file renamed over it, as every save does) and asks the
    // cache for the picture again, which hands back the same bitmap: it shows the new file.
    const auto noise = Noise(48, 32, 3);
    std::vector<std::uint8_t> whole;
    ASSERT_TRUE(EncodePng(48, 32, 3, 48 * 3, noise.data(), false, whole));
    const std::string path = folder / "other/preview.png";
    ASSERT_TRUE(ReplaceFileContents(path, CutShort(whole)));
    ImageCache cache;
    Bitmap* shown = cache.GetImage(path);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTexture(), nullptr);
    EXPECT_EQ(shown->GetTexture(), nullptr);

    ASSERT_TRUE(ReplaceFileContents(path, whole));
    // The same address must come back, because others may still hold the pointer handed out
    // earlier; the bitmap itself notices that its file has changed.
    ASSERT_EQ(cache.GetImage(path), shown);
    ShapeTexture* texture = shown->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 48);
    EXPECT_EQ(texture->GetImageHeight(), 32);
}

TEST_F(BitmapTest, CropKeepsTheStartInsideThePicture)
{
    // A negative start moves to 0 and the size stays, so -10 with width 20 gives 20, not 10. A
    // size that runs past the edge is cut: 90 + 20 leaves 10. The third case covers x 40 to 59 and
    // y 45 to 54, across the centre, so it begins red and ends white.
    struct Case { int x, y, w, h; int width, height; Pixel topLeft, bottomRight; } cases[] = {
        { -10, -10, 20, 20, 20, 20, kRed, kRed },
        { 90, 90, 20, 20, 10, 10, kWhite, kWhite },
        { 40, 45, 20, 10, 20, 10, kRed, kWhite },
    };
    for (const auto& c : cases) {
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromFile("ui/quad.png", Bitmap::LoadSizeOnly));
        // The picture was loaded for its size alone, so the crop has to fetch the pixels from the
        // file itself.
        ASSERT_TRUE(bitmap.Crop(c.x, c.y, c.w, c.h, true)) << c.x;
        EXPECT_EQ(bitmap.GetWidth(), c.width);
        EXPECT_EQ(bitmap.GetHeight(), c.height);
        EXPECT_EQ(At(bitmap, 0, 0), c.topLeft) << c.x;
        EXPECT_EQ(At(bitmap, c.width - 1, c.height - 1), c.bottomRight) << c.x;
        ASSERT_NE(bitmap.PeekTexture(), nullptr);
        EXPECT_EQ(bitmap.PeekTexture()->GetImageWidth(), c.width);
    }
    Bitmap outside;
    ASSERT_TRUE(outside.LoadFromFile("ui/quad.png", Bitmap::LoadKeepPixels));
    // Columns run from 0 to 99, so x = 100 is the first one outside and nothing would be left to
    // crop.
    EXPECT_FALSE(outside.Crop(100, 0, 5, 5, true));
}

TEST_F(BitmapTest, ResizeLogicallyOrByResampling)
{
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile("ui/quad.png", Bitmap::LoadDecode));
    ShapeTexture* texture = bitmap.GetTexture();
    // Without resampling just the reported size changes. The texture stays the same object with
    // its 100 pixels, so the bitmap's width and the texture's image width may differ.
    ASSERT_TRUE(bitmap.Resize(150, 150, false));
    EXPECT_EQ(bitmap.GetWidth(), 150);
    EXPECT_EQ(bitmap.GetTexture(), texture); // drawn stretched
    EXPECT_EQ(texture->GetImageWidth(), 100);

    Bitmap rebuilt;
    ASSERT_TRUE(rebuilt.LoadFromFile("ui/quad.png", Bitmap::LoadKeepPixels));
    // Resampling to the size the picture already has is refused with false, so a caller must not
    // take false to mean that the picture is unusable.
    EXPECT_FALSE(rebuilt.Resize(100, 100, true));
    ASSERT_TRUE(rebuilt.Resize(50, 30, true));
    EXPECT_EQ(rebuilt.GetTexture()->GetImageWidth(), 50);
    EXPECT_EQ(At(rebuilt, 0, 0), kRed);
    EXPECT_EQ(At(rebuilt, 49, 29), kWhite);
    EXPECT_EQ(At(rebuilt, 49, 0), kGreen);
    EXPECT_EQ(At(rebuilt, 0, 29), kBlue);
}

TEST_F(BitmapTest, FlipAndQuarterTurns)
{
    // 3 x 2: top row a b c, bottom row d e f.
    const std::uint8_t top[] = { 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0 };
    // Writes the picture as text, top row first with a slash after each row. The red value 1
    // becomes a, 2 becomes b and so on up to f.
    auto order = [](const Bitmap& b) {
        std::string s;
        for (int y = 0; y < b.GetHeight(); ++y) {
            for (int x = 0; x < b.GetWidth(); ++x)
                s += char('a' + At(b, x, y)[0] - 1);
            s += '/';
        }
        return s;
    };
    // Flip is a set of bits, 1 for left-right and 2 for up-down, so 3 is a half turn. Rotate90
    // counts clockwise quarter turns, and odd counts swap the sides: clockwise, the left column a,
    // d becomes the top row read from below, "da".
    struct Case { const char* what; int flip; int rotate; const char* expected; } cases[] = {
        { "as stored", 0, 0, "abc/def/" },
        { "mirrored", 1, 0, "cba/fed/" },
        { "upside down", 2, 0, "def/abc/" },
        { "half turn", 3, 0, "fed/cba/" },
        { "clockwise", 0, 1, "da/eb/fc/" },
        { "counter-clockwise", 0, 3, "cf/be/ad/" },
        { "half turn by rotation", 0, 2, "fed/cba/" },
    };
    for (const auto& c : cases) {
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.SetPixels(top, 3, 2, Bitmap::FormatRGB, true));
        // A zero makes no call at all, so the first case checks SetPixels alone: its last
        // argument, true, says that the rows come top first.
        if (c.flip) {
            ASSERT_TRUE(bitmap.Flip(c.flip));
        }
        if (c.rotate) {
            ASSERT_TRUE(bitmap.Rotate90(c.rotate));
        }
        EXPECT_EQ(order(bitmap), c.expected) << c.what;
    }
    Bitmap empty;
    EXPECT_FALSE(empty.Flip(1));
    EXPECT_FALSE(empty.Rotate90(1));
}

TEST_F(BitmapTest, JpegOrientationTurnsThePicture)
{
    // 40 x 30 quadrants with EXIF orientation 6: read as 30 x 40 turned clockwise, so the red
    // top-left quadrant ends at the top right.
    const auto pixels = Quadrants(40, 30, 3);
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(40, 30, 3, 120, pixels.data(), 95, false, jpeg));
    const std::uint8_t exif[] = { 0xFF, 0xE1, 0, 36, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 0x2A, 0, 0, 0, 8,
        0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0 };
    // Goes in after the first two bytes, the start-of-image marker with which a JPEG begins; the
    // other segments follow it.
    jpeg.insert(jpeg.begin() + 2, std::begin(exif), std::end(exif));
    std::ofstream(folder / "ui/turned.jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());

    Bitmap sized;
    ASSERT_TRUE(sized.LoadFromFile("ui/turned.jpg", Bitmap::LoadSizeOnly));
    // The swapped sides must already be known from a size-only load, or a layout made from them
    // would change once the picture is decoded.
    EXPECT_EQ(sized.GetWidth(), 30);
    EXPECT_EQ(sized.GetHeight(), 40);
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile("ui/turned.jpg", Bitmap::LoadKeepPixels));
    EXPECT_EQ(bitmap.GetWidth(), 30);
    EXPECT_EQ(bitmap.GetHeight(), 40);
    // A clockwise turn takes (x, y) of the 40 x 30 original to (29 - y, x). The red point (5, 4)
    // thus lands on (25, 5), and the green (35, 4) on (25, 35). JPEG is lossy, hence the
    // comparison with a tolerance.
    EXPECT_TRUE(Close(At(bitmap, 25, 5), kRed));
    EXPECT_TRUE(Close(At(bitmap, 25, 35), kGreen));
    EXPECT_TRUE(Close(At(bitmap, 5, 5), kBlue));
    EXPECT_TRUE(Close(At(bitmap, 5, 35), kWhite));
}

TEST_F(BitmapTest, SavesByTypeAndFailedSavesChangeNothing)
{
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile("ui/quad.png", Bitmap::LoadKeepPixels));
    // GIF can be recognised by name but not written. The refusal must leave the bitmap's name
    // alone and no file behind.
    EXPECT_FALSE(bitmap.SaveToFile("out.gif"));
    EXPECT_EQ(bitmap.GetName(), "quad.png");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.gif"));
    for (const char* name : { "out.png", "out.bmp", "out.webp", "out.jpg" }) {
        ASSERT_TRUE(bitmap.SaveToFile(name)) << name;
        // A successful save makes the bitmap take on the new file's name and type, so each pass
        // starts from the name of the one before.
        EXPECT_EQ(bitmap.GetName(), name);
        EXPECT_EQ(bitmap.GetType(), GetImageFileType(name));
        Bitmap back;
        ASSERT_TRUE(back.LoadFromFile(name, Bitmap::LoadKeepPixels)) << name;
        EXPECT_EQ(back.GetWidth(), 100);
        EXPECT_TRUE(Close(At(back, 10, 10), kRed)) << name;
        EXPECT_TRUE(Close(At(back, 90, 90), kWhite)) << name;
    }
    Bitmap empty;
    EXPECT_FALSE(empty.SaveToFile("empty.png"));
    EXPECT_FALSE(bitmap.SaveBmp(folder / "missing/x.bmp"));
    EXPECT_EQ(bitmap.GetLastError(), "save bmp " + (folder / "missing/x.bmp") + " failed.");
}

namespace {

// Global because the callback is a plain function and carries no state. It outlives the single
// test, so a test clears it before counting. After event 1 the stored pointer refers to a
// destroyed bitmap, so just the event number is compared then.
std::vector<std::pair<int, Bitmap*>> g_events;
void Record(int event, Bitmap* bitmap) { g_events.emplace_back(event, bitmap); }

} // namespace

TEST_F(BitmapTest, ImageCacheSharesPicturesByResolvedPath)
{
    ImageCache cache;
    // The first cache to be created becomes the current one without being asked.
    EXPECT_EQ(CurrentImageCache, &cache);
    cache.SetCallback(Record);
    g_events.clear();
    // The detour through "other/.." resolves to the same file as "ui/quad.png", so both names must
    // give one bitmap. Comparing the names as written would load the picture twice.
    Bitmap* first = cache.GetImage("other/../ui/quad.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.GetImage("ui/quad.png"), first);
    // Same name in another folder: another picture.
    Bitmap* other = cache.GetImage("other/quad.png");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->GetWidth(), 50);
    EXPECT_EQ(cache.GetImage("ui/missing.png"), nullptr);
    EXPECT_EQ(cache.GetImage(""), nullptr);
    // Failed requests leave no entry: the two pictures count, the missing file and the empty name
    // do not.
    EXPECT_EQ(cache.GetCount(), 2);

    // Textures come lazily, go together, and come back with the loaded event.
    ASSERT_NE(first->GetTexture(), nullptr);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0], std::make_pair(0, first));
    cache.ReleaseTextures();
    EXPECT_EQ(first->PeekTexture(), nullptr);
    ASSERT_NE(first->GetTexture(), nullptr);
    EXPECT_EQ(g_events.size(), 2u);

    // Nameless bitmaps are listed by address, once.
    auto nameless = std::make_unique<Bitmap>();
    // Ownership passes to the cache here; the Clear(false) below destroys this bitmap, which is
    // the one event counted there.
    Bitmap* raw = nameless.release();
    EXPECT_TRUE(cache.Add(raw));
    // Adding it a second time also reports success but makes no second entry; with two, clearing
    // would destroy the same bitmap twice.
    EXPECT_TRUE(cache.Add(raw));
    EXPECT_EQ(cache.GetCount(), 3);

    // Destroying a listed bitmap unlists it with event 1.
    g_events.clear();
    delete other;
    EXPECT_EQ(cache.GetCount(), 2);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].first, 1);

    // Clearing without force keeps pinned pictures.
    first->SetPinned(true);
    g_events.clear();
    cache.Clear(false);
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(g_events.size(), 1u);
    EXPECT_EQ(cache.Find("ui/quad.png"), first);
    cache.Clear(true);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(g_events.size(), 2u);
}

TEST_F(BitmapTest, PicturesNotDrawnForAWhileGiveTheirTexturesBackUntilDrawnAgain)
{
    SetManualMilliseconds(1000);
    // Puts the real clock back even when an ASSERT leaves the test. It is declared before the
    // cache, so the cache is destroyed while the manual clock still runs.
    struct ClockBack {
        ~ClockBack() { SetMillisecondSource(nullptr); }
    } clockBack;
    ImageCache cache;
    cache.SetCallback(Record);
    Bitmap* large = cache.GetImage("ui/quad.png"); // 100 x 100
    Bitmap* small = cache.GetImage("other/quad.png"); // 50 x 20
    ASSERT_TRUE(large && small);
    constexpr std::uint32_t kIdle = 10000;
    // The least size is counted in pixels. The large picture has exactly 10000 and qualifies, the
    // small one has 50 x 20 = 1000 and keeps its texture.
    constexpr long long kLeast = 100 * 100;
    ASSERT_TRUE(large->GetTexture() && small->GetTexture());

    AdvanceManualMilliseconds(kIdle - 1);
    EXPECT_EQ(cache.ReleaseIdleTextures(TimeGetTime(), kIdle, kLeast), 0) << "not idle long enough";
    EXPECT_NE(large->PeekTexture(), nullptr);

    // Now exactly 10000 ms have passed since the textures were asked for: the limit itself counts
    // as idle, 9999 did not.
    AdvanceManualMilliseconds(1);
    large->SetPinned(true);
    EXPECT_EQ(cache.ReleaseIdleTextures(TimeGetTime(), kIdle, kLeast), 0) << "pinned";
    large->SetPinned(false);
    EXPECT_EQ(cache.ReleaseIdleTextures(TimeGetTime(), kIdle, kLeast), 1);
    EXPECT_EQ(large->PeekTexture(), nullptr) << "idle and large: released";
    EXPECT_NE(small->PeekTexture(), nullptr) << "below the least size: kept";

    // Drawn again, the picture is read from its file again and counts as used from then.
    g_events.clear();
    ShapeTexture* again = large->GetTexture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetImageWidth(), 100);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0], std::make_pair(0, large));
    // The count began anew at the request above, so 5000 ms are too few, although the picture was
    // first drawn 15000 ms ago.
    AdvanceManualMilliseconds(kIdle / 2);
    EXPECT_EQ(cache.ReleaseIdleTextures(TimeGetTime(), kIdle, kLeast), 0);
    EXPECT_NE(large->PeekTexture(), nullptr);

    // A picture made from pixels alone keeps them and can be made again too; the clock wraps.
    auto made = std::make_unique<Bitmap>();
    const std::vector<std::uint8_t> pixels(100 * 100 * 4, 0x80);
    ASSERT_TRUE(made->SetPixels(pixels.data(), 100, 100, Bitmap::FormatRGBA, true));
    Bitmap* fromPixels = made.release();
    ASSERT_TRUE(cache.Add(fromPixels));
    SetManualMilliseconds(0xFFFFFFFFu - 100);
    ASSERT_NE(fromPixels->GetTexture(), nullptr);
    // Asking for a texture that still exists also renews its time of last use, so both pictures
    // start from the same moment before the wrap.
    ASSERT_NE(large->GetTexture(), nullptr);
    // The clock wraps from 0xFFFFFFFF - 100 to 9899. The unsigned difference is still 10000,
    // whereas comparing the two times directly would make the last use lie in the future.
    AdvanceManualMilliseconds(kIdle);
    EXPECT_EQ(cache.ReleaseIdleTextures(TimeGetTime(), kIdle, kLeast), 2) << "across the wrap";
    // There is no file to read here, so this works only because the release kept the pixels.
    ASSERT_NE(fromPixels->GetTexture(), nullptr);
    EXPECT_EQ(fromPixels->GetTexture()->GetImageWidth(), 100);
}

TEST_F(BitmapTest, TheCurrentCacheFollowsItsWindow)
{
    auto a = std::make_unique<ImageCache>();
    ImageCache b;
    EXPECT_EQ(CurrentImageCache, a.get()); // the second does not take over
    ImageCache::SetCurrent(&b);
    EXPECT_EQ(CurrentImageCache, &b);
    ImageCache::SetCurrent(a.get());
    a.reset();
    // When the current cache is destroyed the pointer becomes null. It does not fall back to b,
    // although b still exists; a window has to set its own cache again.
    EXPECT_EQ(CurrentImageCache, nullptr);
}

TEST_F(BitmapTest, OnlyAPictureWithAFileAndNeitherTextureNorPixelsIsReadAhead)
{
    Bitmap sizeOnly, drawn, kept, fromPixels, missing;
    ASSERT_TRUE(sizeOnly.LoadFromFile("ui/quad.png", Bitmap::LoadSizeOnly));
    ASSERT_TRUE(drawn.LoadFromFile("ui/quad.png", Bitmap::LoadSizeOnly));
    ASSERT_NE(drawn.GetTexture(), nullptr);
    ASSERT_TRUE(kept.LoadFromFile("ui/quad.png", Bitmap::LoadKeepPixels));
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 0x80);
    ASSERT_TRUE(fromPixels.SetPixels(pixels.data(), 4, 4, Bitmap::FormatRGBA, true));
    ASSERT_TRUE(missing.LoadFromFile("ui/quad.png", Bitmap::LoadSizeOnly));
    std::filesystem::remove(folder / "ui/gone.png");
    std::filesystem::copy_file(folder / "ui/quad.png", folder / "ui/gone.png");
    ASSERT_TRUE(missing.LoadFromFile("ui/gone.png", Bitmap::LoadSizeOnly));
    // Removed after the size was read, so the bitmap has a path and a size but the read ahead
    // finds no file.
    std::filesystem::remove(folder / "ui/gone.png");

    const struct {
        const char* what;
        // A reference, so the loop changes the bitmaps declared above, and the checks after it see
        // the result.
        Bitmap& bitmap;
        bool readAhead;
    } cases[] = {
        { "size only", sizeOnly, true },
        { "drawn already", drawn, false },
        { "pixels kept on purpose", kept, false },
        { "made from pixels", fromPixels, false },
        { "file gone", missing, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bitmap.DecodeAhead(), c.readAhead) << c.what;
        // The flag means pixels that were read in advance and may be dropped again. Pixels kept on
        // request or given by the caller do not set it, though HasPixels is true for them.
        EXPECT_EQ(c.bitmap.IsDecodedAhead(), c.readAhead) << c.what;
    }
    EXPECT_EQ(sizeOnly.PeekTexture(), nullptr) << "no texture off the drawing thread";
    ASSERT_NE(kept.GetTexture(), nullptr);
    EXPECT_TRUE(kept.HasPixels()) << "kept pixels stay kept";
}

TEST_F(BitmapTest, PixelsReadAheadAreOnlyUploadedWhenFirstDrawnAndThenLetGo)
{
    ImageCache cache;
    cache.SetCallback(Record);
    Bitmap* ahead = cache.GetImage("ui/quad.png");
    Bitmap* drawn = cache.GetImage("other/quad.png");
    ASSERT_TRUE(ahead && drawn);
    ASSERT_NE(drawn->GetTexture(), nullptr);
    Bitmap stranger; // of no cache: not read
    ASSERT_TRUE(stranger.LoadFromFile("ui/quad.png", Bitmap::LoadSizeOnly));

    // The list may hold entries that need no work: a picture with a texture, one the cache does
    // not list and a null are all passed over.
    cache.DecodeAhead({ ahead, drawn, &stranger, nullptr });
    // The reading goes on in the background, so the checks below would depend on timing without
    // this wait.
    cache.WaitForDecodeAhead();
    EXPECT_TRUE(ahead->IsDecodedAhead());
    EXPECT_EQ(ahead->PeekTexture(), nullptr);
    EXPECT_FALSE(drawn->HasPixels());
    EXPECT_FALSE(stranger.HasPixels());

    g_events.clear();
    ShapeTexture* texture = ahead->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 100);
    EXPECT_EQ(texture->GetBlendMode(), ShapeTexture::BlendAlpha);
    EXPECT_FALSE(ahead->HasPixels()) << "let go once uploaded, as a decode there would";
    EXPECT_FALSE(ahead->IsDecodedAhead());
    ASSERT_EQ(g_events.size(), 1u);
    // The loaded event comes with the upload, not with the reading ahead, so listeners hear of it
    // once, when the texture exists.
    EXPECT_EQ(g_events[0], std::make_pair(0, ahead));

    display.Clear(0xFF000000);
    display.BeginFrame();
    display.SetColor(0xFFFFFFFF);
    ASSERT_TRUE(display.DrawTextureAt(texture, 10, 10));
    display.EndFrame();
    const auto frame = gl->ReadFrame();
    // All four corners are compared, so rows or columns swapped on the way through the pixels read
    // ahead would show.
    EXPECT_EQ(frame.At(10, 10), kRed);
    EXPECT_EQ(frame.At(109, 10), kGreen);
    EXPECT_EQ(frame.At(10, 109), kBlue);
    EXPECT_EQ(frame.At(109, 109), kWhite);

    // While the window waits, what was read ahead can be uploaded at once.
    ahead->ReleaseTexture();
    cache.DecodeAhead({ ahead });
    cache.WaitForDecodeAhead();
    EXPECT_EQ(cache.UploadDecodedAhead(), 1);
    EXPECT_NE(ahead->PeekTexture(), nullptr);
    EXPECT_FALSE(ahead->HasPixels());
    // The first call has used up what was waiting, so a repeated call finds nothing and uploads
    // nothing twice.
    EXPECT_EQ(cache.UploadDecodedAhead(), 0);
}

TEST_F(BitmapTest, PixelsReadAheadAndNotDrawnGoAfterTheIdleTime)
{
    SetManualMilliseconds(1000);
    struct ClockBack {
        ~ClockBack() { SetMillisecondSource(nullptr); }
    } clockBack;
    ImageCache cache;
    Bitmap* picture = cache.GetImage("ui/quad.png");
    ASSERT_NE(picture, nullptr);
    constexpr std::uint32_t kIdle = 10000;
    // Taken at 1000, while the pixels arrive at 1005. A plain unsigned difference would then be
    // close to 2^32 and look like a very long idle time.
    const std::uint32_t sweepBegan = TimeGetTime();
    AdvanceManualMilliseconds(5);
    cache.DecodeAhead({ picture });
    cache.WaitForDecodeAhead();
    ASSERT_TRUE(picture->IsDecodedAhead());

    // A sweep whose clock was read before the pixels came counts them as fresh.
    cache.ReleaseIdleTextures(sweepBegan, kIdle, 0);
    EXPECT_TRUE(picture->IsDecodedAhead());
    // 9999 ms after the arrival at 1005; one more makes the limit. The time counts from when the
    // pixels came, as they have not been drawn yet.
    AdvanceManualMilliseconds(kIdle - 1);
    cache.ReleaseIdleTextures(TimeGetTime(), kIdle, 0);
    EXPECT_TRUE(picture->IsDecodedAhead());
    AdvanceManualMilliseconds(1);
    cache.ReleaseIdleTextures(TimeGetTime(), kIdle, 0);
    EXPECT_FALSE(picture->HasPixels());
    EXPECT_FALSE(picture->IsDecodedAhead());

    // Drawn after all, it is read from its file as ever.
    ShapeTexture* texture = picture->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 100);

    // Textures may go sooner than pixels read ahead, each after its own time.
    Bitmap* other = cache.GetImage("other/quad.png");
    ASSERT_NE(other, nullptr);
    cache.DecodeAhead({ other });
    cache.WaitForDecodeAhead();
    ASSERT_TRUE(other->IsDecodedAhead());
    AdvanceManualMilliseconds(kIdle / 2);
    // The second argument is the limit for textures, here 2500 ms, and the last one the limit for
    // pixels read ahead, 10000 ms. After 5000 ms the first has passed and the second has not. In
    // the calls without a last argument, one limit served for both.
    EXPECT_EQ(cache.ReleaseIdleTextures(TimeGetTime(), kIdle / 4, 0, kIdle), 1);
    EXPECT_EQ(picture->PeekTexture(), nullptr) << "a texture not drawn for the short time";
    EXPECT_TRUE(other->IsDecodedAhead()) << "read ahead: kept for the longer time";
    AdvanceManualMilliseconds(kIdle / 2);
    cache.ReleaseIdleTextures(TimeGetTime(), kIdle / 4, 0, kIdle);
    EXPECT_FALSE(other->IsDecodedAhead());
}

TEST_F(BitmapTest, PicturesLeavingTheCacheOrTheCacheItselfStopTheirReadingAhead)
{
    const auto pixels = Quadrants(200, 200, 4);
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("ui/many" + std::to_string(i) + ".png");
        ASSERT_TRUE(WritePng(folder / names.back(), 200, 200, 4, 800, pixels.data(), false));
    }
    // Each round ends the reading in another way: single pictures removed and the rest awaited,
    // the cache cleared, or the cache destroyed.
    for (int round = 0; round < 3; ++round) {
        ImageCache cache;
        std::vector<Bitmap*> pictures;
        for (const std::string& name : names)
            pictures.push_back(cache.GetImage(name));
        ASSERT_EQ(std::count(pictures.begin(), pictures.end(), nullptr), 0);
        cache.DecodeAhead(pictures);
        // Taken out and destroyed while waiting or being read: the worker lets it be.
        for (int i : { 0, 5, 11 }) {
            EXPECT_TRUE(cache.Remove(pictures[i]));
            // Remove hands the bitmap back to the caller, who has to delete it. It comes first, so
            // that the cache has let go of the picture before its memory does.
            delete pictures[i];
        }
        if (round == 0) {
            cache.WaitForDecodeAhead();
            // Neighbours of the removed pictures: taking entries out must not make the worker skip
            // the ones next to them.
            for (int i : { 1, 4, 10 })
                EXPECT_TRUE(pictures[i]->IsDecodedAhead()) << names[i];
        } else if (round == 1) {
            cache.Clear(false); // destroys the rest, waiting or not
        }
        // Round 2: the cache goes with its list still being read.
    }
}
