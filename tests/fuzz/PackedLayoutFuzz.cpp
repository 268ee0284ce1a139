// Packed layouts on any bytes: the bytes read as the property records of one object (each record's
// value is formatted as its text), and the same bytes as the body of a packed layout file loaded
// whole. Loading reports what it skips; the reports are dropped here.
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/LayoutReport.h"
#include "Plinth/ui/PackedLayoutIO.h"
#include "Plinth/ui/PropertyRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        SetLayoutReportHook([](const std::string&, const std::string&) { });
        return true;
    }();
    (void)quiet;

    const std::string_view bytes = fuzz::Text(data, size);
    PackedReader records(bytes);
    for (int i = 0; i < 1024 && !records.AtEnd(); ++i) {
        PropertyRecord record;
        if (!record.ReadBinary(records))
            break;
    }

    PackedWriter header;
    header.WriteBinaryString(LayoutProject::PackedHeader);
    header.WriteInt32(1);
    const std::string file = header.Bytes() + std::string(bytes);
    fuzz::MemoryFile layout(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    LayoutProject project(nullptr);
    project.LoadBinary(layout.Path());
    return 0;
}
