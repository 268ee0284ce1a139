// Loading a 200 KB XML layout into the document tree, against pugixml.
#include "Plinth/base/TreeNode.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Every contender reuses the memory it freed, as a running program's heap does: without this, the
// C library hands large freed blocks back to the system after each round and the next round pays a
// page fault for every page again, which on a virtual machine costs tens of microseconds a page and
// decides the comparison by the allocator's luck rather than by the readers' work.
[[maybe_unused]] const bool g_heapHeld = [] {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

// A layout project of the size of the largest screens: objects with their properties, text
// styles and pictures, a few nested panels and comments.
const std::string& Layout()
{
    static const std::string layout = [] {
        std::string text = "<?xml version='1.0'?>\r\n<VCProject>\r\n  <Name>StockPageUI</Name>\r\n  <Width>1920</Width>\r\n"
                           "  <Height>1024</Height>\r\n";
        for (int i = 0; text.size() < 200 * 1024; ++i) {
            const std::string n = std::to_string(i);
            if (i % 40 == 0)
                text += "  <!-- group " + n + " -->\r\n";
            text += "  <Object>\r\n    <Name>PriceLabel" + n + "</Name>\r\n    <Type>" + std::to_string(i % 19) + "</Type>\r\n"
                + "    <Left>" + std::to_string(i * 7 % 1900) + "</Left>\r\n    <Top>" + std::to_string(i * 13 % 1000)
                + "</Top>\r\n    <Width>120</Width>\r\n    <Height>32</Height>\r\n    <Visible>1</Visible>\r\n"
                + "    <Caption>Price &amp; volume " + n + "</Caption>\r\n    <TextStyle>\r\n      <Font>Microsoft JhengHei</Font>\r\n"
                + "      <Size>18</Size>\r\n      <Color>4294967295</Color>\r\n    </TextStyle>\r\n    <Image>\r\n"
                + "      <File>img/panel" + std::to_string(i % 30) + ".png</File>\r\n      <UV>0 0 1 0.5</UV>\r\n"
                + "      <Rotation>0</Rotation>\r\n    </Image>\r\n  </Object>\r\n";
        }
        return text + "</VCProject>\r\n";
    }();
    return layout;
}

const std::string& LayoutFile()
{
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "quorvex-bench-layout.xml").string();
        std::ofstream(file, std::ios::binary) << Layout();
        return file;
    }();
    return path;
}

void XmlTreeNodeParse(benchmark::State& state)
{
    const std::string& text = Layout();
    for (auto _ : state) {
        TreeNode root;
        bool ok = root.ParseXml(text);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void XmlPugiParse(benchmark::State& state)
{
    const std::string& text = Layout();
    for (auto _ : state) {
        pugi::xml_document document;
        auto result = document.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void XmlTreeNodeLoadFile(benchmark::State& state)
{
    const std::string& path = LayoutFile();
    for (auto _ : state) {
        TreeNode root;
        bool ok = root.LoadXml(path.c_str());
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Layout().size()));
}

void XmlPugiLoadFile(benchmark::State& state)
{
    const std::string& path = LayoutFile();
    for (auto _ : state) {
        pugi::xml_document document;
        auto result = document.load_file(path.c_str());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Layout().size()));
}

} // namespace

BENCHMARK(XmlTreeNodeParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(XmlPugiParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(XmlTreeNodeLoadFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(XmlPugiLoadFile)->Unit(benchmark::kMicrosecond);
