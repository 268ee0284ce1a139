// layoutpreview: draws one layout file to a PNG picture on the headless OpenGL ES host.
//
//   layoutpreview [--archive media.zip] [--size WIDTHxHEIGHT] [--pointer X,Y] LAYOUT OUT.png
//
// The layout is looked up in the archive first (names relative to its "media" folder, such as
// "ui/demoui.xml"), then as a file; without --archive, "media.zip" beside the program is used when
// it is there. --pointer moves the pointer there and lets it rest half a second, so the control
// below shows its hover state and its hint. Problems in the layout are printed; exits with 0 when
// the picture was written.
#include "tools/LayoutPreview.h"

#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/ui/UIManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: layoutpreview [--archive media.zip] [--size WIDTHxHEIGHT] [--pointer X,Y] LAYOUT OUT.png\n");
    return 2;
}

std::string BesideProgram(const char* name)
{
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / name).string();
}

} // namespace

int main(int argc, char** argv)
{
    std::string archive;
    std::string layout;
    std::string out;
    LayoutPreview options;
    bool pointer = false;
    int pointerX = 0, pointerY = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--archive" && i + 1 < argc) {
            archive = argv[++i];
        } else if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 || options.height <= 0)
                return Usage();
        } else if (arg == "--pointer" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%d,%d", &pointerX, &pointerY) != 2)
                return Usage();
            pointer = true;
        } else if (layout.empty()) {
            layout = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return Usage();
        }
    }
    if (layout.empty() || out.empty())
        return Usage();
    // The picture goes where the caller meant, whatever folder the archive makes current.
    out = std::filesystem::absolute(out).string();
    if (archive.empty() && std::filesystem::exists(BesideProgram("media.zip")))
        archive = BesideProgram("media.zip");
    if (!archive.empty() && !MountFileSystem(archive.c_str(), "media", nullptr)) {
        std::fprintf(stderr, "layoutpreview: cannot mount %s\n", archive.c_str());
        return 1;
    }
    if (pointer) {
        options.restMilliseconds = 500;
        options.prepare = [pointerX, pointerY](UIManager& manager, LayoutProject&) {
            const int position[2] = { pointerX, pointerY };
            manager.HandleInput(UIManager::InputPointerMove, position, nullptr);
        };
    }
    testsupport::RgbaImage frame;
    std::string error;
    if (!RenderLayoutPreview(layout, options, frame, error)) {
        std::fprintf(stderr, "layoutpreview: %s\n", error.c_str());
        return 1;
    }
    if (!frame.SavePng(out)) {
        std::fprintf(stderr, "layoutpreview: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %dx%d\n", out.c_str(), frame.width, frame.height);
    return 0;
}
