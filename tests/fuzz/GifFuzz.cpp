// The engine's own GIF reader on any bytes.
#include "tests/fuzz/PictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::CheckPicture(ParseGif, data, size);
    return 0;
}
