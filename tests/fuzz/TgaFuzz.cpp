// The engine's own TGA reader on any bytes.
#include "tests/fuzz/PictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::CheckPicture(ParseTga, data, size);
    return 0;
}
