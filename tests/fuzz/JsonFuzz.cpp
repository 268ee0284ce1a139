// The JSON reader on any text (its grammar is tolerant on purpose): it reads what it can without a
// fault, and what it read is written out and read back.
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(fuzz::Text(data, size));
    TreeNode root;
    JsonDocument(&root).ParseObject(text);
    std::string written;
    JsonDocument(&root).AppendTo(written, 0);
    TreeNode again;
    JsonDocument(&again).ParseObject(written);
    return 0;
}
