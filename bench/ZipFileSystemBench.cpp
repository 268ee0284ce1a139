// Reading every entry of a 20 MB archive through the archive file system, against zlib's raw
// inflate of the same entries from memory.
#include "Plinth/base/ZipFileSystem.h"

#include "tests/support/ZipBuilder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::string content;
    // Being empty is also how ZlibInflateAlone tells that it should copy the entry instead of
    // inflating it.
    std::string compressed; // raw deflate, empty when stored
};

struct Archive {
    std::string path;
    std::vector<Entry> entries;
    // Total uncompressed size of the entries. Both benchmarks report throughput against it, which
    // makes their figures comparable.
    size_t bytes { 0 };
};

// Layout and table text (deflated) and picture-like noise (stored), about 20 MB on disk.
const Archive& TheArchive()
{
    // Built on the first call and then shared. Both benchmarks call this before their timed loop,
    // so building is not measured.
    static const Archive archive = [] {
        Archive a;
        a.path = (std::filesystem::temp_directory_path() / "quorvex-bench-media.zip").string();
        ZipBuilder zip;
        uint32_t seed = 7;
        // A linear congruential generator that relies on 32-bit wraparound. The fixed seed gives
        // the same contents on every run.
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        size_t archiveSize = 0;
        for (int i = 0; archiveSize < 20u * 1024 * 1024; ++i) {
            Entry entry;
            // Every fourth entry is a picture: 3, 7, 11 and so on.
            if (i % 4 == 3) {
                entry.name = "media/img/picture" + std::to_string(i) + ".png";
                entry.content.resize(96 * 1024);
                // The top byte is used because the low bits of such a generator repeat after short
                // periods, which would make the noise less random.
                for (char& c : entry.content)
                    c = static_cast<char>(next() >> 24);
                zip.Add(entry.name, entry.content, ZipBuilder::Stored);
            } else {
                entry.name = "media/ui/screen" + std::to_string(i) + ".xml";
                // The size is checked before each append, so the text ends at most one object past
                // 256 KiB, well inside the 512 KiB read buffers.
                while (entry.content.size() < 256 * 1024)
                    entry.content += "<Object><Name>Label" + std::to_string(next() % 5000) + "</Name><Left>"
                        + std::to_string(next() % 1920) + "</Left><Top>" + std::to_string(next() % 1024) + "</Top></Object>\r\n";
                entry.compressed = ZipBuilder::Deflate(entry.content);
                zip.Add(entry.name, entry.content, ZipBuilder::Deflated);
            }
            // The size has to be taken before the entry is moved into the list below.
            a.bytes += entry.content.size();
            archiveSize = zip.Bytes().size();
            a.entries.push_back(std::move(entry));
        }
        zip.Save(a.path);
        return a;
    }();
    return archive;
}

void ZipReadEveryEntry(benchmark::State& state)
{
    const Archive& archive = TheArchive();
    ZipFileSystem fs;
    if (!fs.Mount(archive.path.c_str(), "media", nullptr)) {
        state.SkipWithError("mount failed");
        return;
    }
    // Larger than any entry, so a single Read call can ask for a whole file. It is allocated once,
    // outside the timing.
    std::vector<char> buffer(512 * 1024);
    for (auto _ : state) {
        for (const auto& entry : archive.entries) {
            // The name already starts with "media/", so the path opened is, for example,
            // "/media/ui/screen0.xml".
            FileHandle file = fs.Open(("/" + entry.name).c_str(), "rb");
            size_t got = fs.Read(buffer.data(), 1, buffer.size(), file);
            benchmark::DoNotOptimize(got);
            fs.Close(file);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(archive.bytes));
}

void ZlibInflateAlone(benchmark::State& state)
{
    const Archive& archive = TheArchive();
    std::vector<char> buffer(512 * 1024);
    for (auto _ : state) {
        for (const auto& entry : archive.entries) {
            if (entry.compressed.empty()) {
                std::memcpy(buffer.data(), entry.content.data(), entry.content.size());
            } else {
                z_stream stream {};
                // Negative window bits select raw deflate, with no zlib header or checksum, as zip
                // entries store it. Setup and inflateEnd run for each entry and count towards its
                // time.
                inflateInit2(&stream, -MAX_WBITS);
                // The cast is needed because next_in is declared non-const by default; inflate
                // only reads from it.
                stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.compressed.data()));
                stream.avail_in = static_cast<uInt>(entry.compressed.size());
                stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
                stream.avail_out = static_cast<uInt>(buffer.size());
                // Z_FINISH asks for everything in one call, which works because the whole input is
                // present and the output buffer holds the largest entry.
                inflate(&stream, Z_FINISH);
                inflateEnd(&stream);
            }
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(archive.bytes));
}

} // namespace

BENCHMARK(ZipReadEveryEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibInflateAlone)->Unit(benchmark::kMillisecond);
