/*
 * Formats into a small stack buffer first and formats a second time, straight into the string,
 * only when the text did not fit.
 */
#include "shell/StringPrintf.h"

#include <cstdarg>
#include <cstdio>

std::string StringPrintf(const char* format, ...)
{
    char small[128];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    // The terminating zero needs a byte, so 127 characters is the longest text taken from here;
    // zero or an error leaves the result empty.
    if (length > 0 && static_cast<size_t>(length) < sizeof small) {
        out.assign(small, static_cast<size_t>(length));
    } else if (length > 0) {
        out.resize(static_cast<size_t>(length));
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}
