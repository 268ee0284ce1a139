// The engine's own BMP reader on any bytes.
#include "tests/fuzz/PictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::CheckPicture(ParseBmp, data, size);
    return 0;
}
