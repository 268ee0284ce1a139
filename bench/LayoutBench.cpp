// A screen of 300 controls (panels, labels, buttons, check boxes in a quote-board grid) read from
// an archive: the time to load and build it from its XML and from its packed form, and one frame
// of input routing plus drawing of it at 1920 x 1024 on the headless host.

#include "tests/support/ZipBuilder.h"

#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/FreeTypeFontRasterizer.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "tests/support/HeadlessGL.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1024;
constexpr int kColumns = 10;
constexpr int kRows = 30; // 300 controls

// The flags are written in hexadecimal without a prefix, so 0x310 becomes <Flags>310</Flags>. The
// filled text is about 135 characters, well inside the buffer.
std::string Font(int size, const char* colour, int flags)
{
    char text[256];
    std::snprintf(text, sizeof text, "<Font><Name>Noto Sans CJK TC</Name><Size>%d</Size><Color>%s</Color><ShadowColor>ff000000</ShadowColor><Flags>%x</Flags></Font>",
        size, colour, flags);
    return text;
}

// Rows of a quote board: a row panel, a name label, price labels, a button and a check box.
std::string BoardLayout()
{
    static const char* const names[] = { "台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台達電", "日月光" };
    std::string objects;
    char buffer[1024];
    for (int r = 0; r < kRows; ++r) {
        // Rows step by 33 for a height of 32, which leaves a one-pixel gap. The last row starts at
        // 8 + 29 * 33 = 965 and ends at 997, inside the 1024 screen; the last column starts at 8 +
        // 9 * 190 = 1718.
        const int top = 8 + r * 33;
        for (int c = 0; c < kColumns; ++c) {
            const int left = 8 + c * 190;
            // Runs from 0 to 299 across the board, so each object gets a name of its own.
            const int n = r * kColumns + c;
            if (c == 0) {
                std::snprintf(buffer, sizeof buffer, "<Object><Name>Row%d</Name><Type>2</Type><Property><Left>%d</Left><Top>%d</Top><Width>180</Width><Height>32</Height><Color>ff231b18</Color><BevelStyle>BEVEL_FLAT</BevelStyle></Property></Object>",
                    n, left, top);
            } else if (c == 8) {
                std::snprintf(buffer, sizeof buffer, "<Object><Name>Trade%d</Name><Type>0</Type><Property><Left>%d</Left><Top>%d</Top><Width>180</Width><Height>32</Height><Caption>下單 %d</Caption>%s<Color>ff322622</Color><BevelStyle>BEVEL_FLAT</BevelStyle></Property></Object>",
                    n, left, top, r, Font(16, "ffeee8e6", 0x20).c_str());
            } else if (c == 9) {
                // An 18-pixel box in a 32-pixel row is centred by the offset of 7. Odd rows start
                // unchecked and even rows checked.
                std::snprintf(buffer, sizeof buffer, "<Object><Name>Watch%d</Name><Type>4</Type><Property><Left>%d</Left><Top>%d</Top><Width>18</Width><Height>18</Height><Caption>自選</Caption>%s<Checked>%s</Checked><CaptionPadding>8</CaptionPadding></Property></Object>",
                    n, left, top + 7, Font(16, "ffeee8e6", 0).c_str(), r % 2 ? "true" : "false");
            } else {
                const char* colour = c % 3 == 0 ? "ff4a4ae8" : (c % 3 == 1 ? "ff6bb223" : "ffeee8e6");
                // Row 2, column 3 gives n = 23 and the caption "日月光 123.23". Since 100 + n differs
                // for every cell, no two labels share a text and each needs its own rendering.
                std::snprintf(buffer, sizeof buffer, "<Object><Name>Cell%d</Name><Type>10</Type><Property><Left>%d</Left><Top>%d</Top><Width>180</Width><Height>32</Height><Caption>%s %d.%02d</Caption>%s<TruncateType>TRUNCATE_ELLIPSIS</TruncateType></Property></Object>",
                    n, left, top, names[n % 8], 100 + n, n % 100, Font(18, colour, 0x310).c_str());
            }
            objects += buffer;
        }
    }
    return "<?xml version='1.0'?>\n<VCProject><Objects>" + objects + "</Objects></VCProject>\n";
}

// Reports the same size the headless GL host is created with, so layout coordinates and the
// drawing area agree.
class Surface : public DisplaySurface {
public:
    void GetClientSize(int& width, int& height) const override
    {
        width = kWidth;
        height = kHeight;
    }
};

// The board in an archive (XML and packed), mounted as the program mounts media.zip.
struct Archive {
    Archive()
    {
        // The process id keeps two runs at the same time from writing into, or deleting, each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("quorvex-layout-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string xml = BoardLayout();
        // The packed form as the program writes it.
        const std::string xmlPath = (folder / "board.xml").string();
        std::FILE* file = std::fopen(xmlPath.c_str(), "wb");
        std::fwrite(xml.data(), 1, xml.size(), file);
        std::fclose(file);
        {
            // This block ends the temporary manager and project before the archive is built. The
            // project is declared second, so it is destroyed first, while the desktop it refers to
            // still exists.
            UIManager manager;
            LayoutProject project(manager.GetDesktop());
            project.LoadXml(xmlPath);
            project.AttachToDesktop();
            project.SaveBinary((folder / "board.dat").string());
            project.DetachFromDesktop();
        }
        std::string packed;
        {
            std::FILE* in = std::fopen((folder / "board.dat").string().c_str(), "rb");
            char chunk[4096];
            // If the file can't be opened the loop is skipped and the packed text stays empty.
            for (std::size_t n; in && (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
                packed.append(chunk, n);
            if (in)
                std::fclose(in);
        }
        ZipBuilder zip;
        // Entries are stored under media/ and the archive is mounted with "media", so the
        // benchmarks ask for them as ui/board.xml and ui/board.dat.
        zip.Add("media/ui/board.xml", xml);
        zip.Add("media/ui/board.dat", packed);
        zip.Save((folder / "media.zip").string());
        // The earlier file system is kept before it is replaced, so the destructor can put it
        // back. The new one is installed even when mounting fails, so users of this struct check
        // mounted first.
        previous = GetFileSystem();
        mounted = fs.Mount((folder / "media.zip").string().c_str(), "media", nullptr);
        SetFileSystem(&fs);
    }
    ~Archive()
    {
        // Must come before the members are destroyed, or the global pointer would be left on a
        // dead fs. The error_code overload below reports a failed removal without throwing from
        // the destructor.
        SetFileSystem(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    ZipFileSystem fs;
    IFileSystem* previous { nullptr };
    bool mounted { false };
};

void LoadBoard(benchmark::State& state, bool packed)
{
    Archive archive;
    if (!archive.mounted) {
        state.SkipWithError("archive not mounted");
        return;
    }
    UIManager manager;
    for (auto _ : state) {
        // A new project each round makes every load start empty; its destruction is part of the
        // measured time. It is never attached, so no desktop work is counted.
        LayoutProject project(manager.GetDesktop());
        const bool loaded = packed ? project.LoadBinary("ui/board.dat") : project.LoadXml("ui/board.xml");
        // The count must be 30 * 10 = 300, so a partial load stops the run rather than passing for
        // a fast one. It also makes index 299 below the last valid object.
        if (!loaded || project.GetCount() != kRows * kColumns) {
            state.SkipWithError("the board did not load");
            break;
        }
        benchmark::DoNotOptimize(project.GetObject(299));
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void BM_LoadBoardXml(benchmark::State& state) { LoadBoard(state, false); }
void BM_LoadBoardPacked(benchmark::State& state) { LoadBoard(state, true); }

// One frame: the pointer crosses a row, presses and releases on a button, then the Desktop ticks
// and draws every control (texts from the display's text cache after the first frame).
void BM_BoardFrame(benchmark::State& state)
{
    Archive archive;
    // Declared before the display and the image cache, so the GL context is destroyed after both.
    auto gl = testsupport::HeadlessGL::Create(kWidth, kHeight);
    if (!gl || !archive.mounted) {
        state.SkipWithError("no headless host");
        return;
    }
    glesDisplay display;
    Surface surface;
    display.Init(surface);
    display.AddFont(CreateFreeTypeFontRasterizer());
    // The board has 241 distinct captions (210 labels, 30 buttons, one shared by the check boxes),
    // more than a text cache of 200 would hold; 1000 leaves room.
    display.Init(256, 256, 1000);
    CurrentDisplay = &display;
    ImageCache cache;
    ImageCache::SetCurrent(&cache);
    {
        UIManager manager;
        UIManager::SetCurrent(&manager);
        manager.Resize(kWidth, kHeight);
        LayoutProject project(manager.GetDesktop());
        project.LoadXml("ui/board.xml");
        project.AttachToDesktop();
        const auto frame = [&](int step) {
            // The middle of the row chosen by the step, wrapping after 30: step 31 is row 1, y =
            // 57.
            const int y = 8 + (step % kRows) * 33 + 16;
            // Ten moves, x = 20 to 1730, land 12 pixels inside each column's left edge, the last
            // one within the check box.
            for (int x = 20; x < kWidth; x += 190) {
                const int position[2] = { x, y };
                manager.HandleInput(UIManager::InputPointerMove, position, nullptr);
            }
            // The centre of the button column: 8 + 1520 + 90 = 1618.
            const int button[2] = { 8 + 8 * 190 + 90, y };
            manager.HandleInput(UIManager::InputPrimaryDown, button, nullptr);
            manager.HandleInput(UIManager::InputPrimaryUp, button, nullptr);
            // A fixed time step keeps the work of a frame independent of how long the previous one
            // took.
            manager.Update(0.016f);
            display.Clear(0xFF181210);
            display.BeginFrame();
            manager.Draw();
            display.EndFrame();
            // Waits for the queued GL commands, so their cost falls in the frame that issued them.
            glFinish();
        };
        // Three frames outside the measured loop fill the caches first.
        for (int warm = 0; warm < 3; ++warm)
            frame(warm);
        int step = 0;
        for (auto _ : state)
            frame(step++);
        project.DetachFromDesktop();
        // Cleared while the manager is still alive, as it is destroyed at the end of this block.
        UIManager::SetCurrent(nullptr);
    }
    ImageCache::SetCurrent(nullptr);
    CurrentDisplay = nullptr;
}

} // namespace

BENCHMARK(BM_LoadBoardXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoardPacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond);
