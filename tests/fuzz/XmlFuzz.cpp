// The XML reader of layouts and profiles on any text, and what it read written out and read back.
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/base/TreeNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TreeNode root;
    if (!root.ParseXml(fuzz::Text(data, size)))
        return 0;
    std::string written;
    root.AppendXml(written, 0);
    TreeNode again;
    again.ParseXml(written);
    return 0;
}
