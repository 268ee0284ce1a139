#pragma once
// A drawn text as a reader reads it: the word joiners that bind a caption left out, a no-break
// space a space. Tests of what a line says compare texts so; the binding itself has its own tests.
#include <string>

inline std::string AsRead(std::string text)
{
    for (std::size_t at; (at = text.find("\u2060")) != std::string::npos;)
        text.erase(at, 3);
    for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;)
        text.replace(at, 2, " ");
    return text;
}
