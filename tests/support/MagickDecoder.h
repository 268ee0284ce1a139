#pragma once
// ImageMagick as the independent decoder and fixture maker of the picture tests. Debian's
// /usr/bin/convert is used by its full path, so that no other "convert" on the PATH answers.

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace magick {

inline bool Available()
{
    static const bool available = [] {
        FILE* pipe = ::popen("/usr/bin/convert -version 2>/dev/null", "r");
        if (!pipe)
            return false;
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        ::pclose(pipe);
        return read && std::string(line).find("ImageMagick") != std::string::npos;
    }();
    return available;
}

// A netpbm PAM file of RGB or RGBA pixels, top row first: the source ImageMagick converts.
inline std::string Pam(int width, int height, int channels, const std::vector<std::uint8_t>& pixels)
{
    std::string out = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) + "\nDEPTH "
        + std::to_string(channels) + "\nMAXVAL 255\nTUPLTYPE " + (channels == 4 ? "RGB_ALPHA" : "RGB") + "\nENDHDR\n";
    out.append(pixels.begin(), pixels.end());
    return out;
}

// Runs convert with the arguments (quoted by the caller); true when it succeeded.
inline bool Convert(const std::string& arguments)
{
    const std::string command = "/usr/bin/convert " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The picture's pixels as ImageMagick decodes them, top row first, in the map given ("rgb" or
// "rgba"), 8 bits a sample.
inline std::vector<std::uint8_t> Pixels(const std::string& path, const std::string& map)
{
    std::vector<std::uint8_t> bytes;
    const std::string command = "/usr/bin/convert '" + path + "[0]' -depth 8 " + map + ":- 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return bytes;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    ::pclose(pipe);
    return bytes;
}

} // namespace magick
