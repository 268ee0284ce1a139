// The resource archive: the input mounted as "media.zip", then every entry opened and read whole,
// by line and by byte, as the loaders do.
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/base/ZipFileSystem.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::MemoryFile file(data, size);
    ZipFileSystem archive;
    if (!file.IsOpen() || !archive.Mount(file.Path().c_str(), "media", nullptr))
        return 0;
    std::vector<std::string> names;
    for (const auto& [key, entry] : archive.Entries())
        names.push_back(key);
    for (const std::string& name : names) {
        FileHandle handle = archive.Open(name.c_str(), "rb");
        if (!handle)
            continue;
        // The size a loader would allocate for.
        if (archive.Seek(handle, 0, 2) == 0) {
            const std::int64_t length = archive.Tell(handle);
            archive.Seek(handle, 0, 0);
            if (length > 0 && length <= (std::int64_t(64) << 20)) {
                std::vector<char> whole(static_cast<std::size_t>(length));
                archive.Read(whole.data(), 1, whole.size(), handle);
            }
        }
        archive.Close(handle);

        handle = archive.Open(name.c_str(), "rb");
        char line[256];
        for (int i = 0; i < 64 && archive.GetLine(line, sizeof line, handle); ++i)
            archive.GetChar(handle);
        archive.Eof(handle);
        archive.Close(handle);
    }
    return 0;
}
