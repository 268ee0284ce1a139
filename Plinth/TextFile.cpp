#include "TextFile.h"

#include "TextEncoding.h"

#include <cstring>

namespace {

// Reads n bytes from where the file stands; the text ends at the first NUL.
std::string ReadBytes(IFileSystem& fs, FileHandle file, size_t n)
{
    std::string bytes(n, '\0');
    bytes.resize(fs.Read(bytes.data(), 1, n, file));
    return bytes;
}

std::string BeforeNul(std::string bytes)
{
    size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);
    return bytes;
}

} // namespace

bool ReadTextFile(FileHandle file, std::string& out, bool wantUtf8)
{
    IFileSystem& fs = *GetFileSystem();
    if (!file || fs.Seek(file, 0, 0) != 0)
        return false;
    char head[4] {};
    fs.Read(head, 1, sizeof head, file);
    fs.Seek(file, 0, 2);
    const int64_t size = fs.Tell(file);
    if (size < 0)
        return false;
    auto n = static_cast<size_t>(size);

    std::string text;
    if (Utf8BomLength(head) == 3) {
        n = n >= 3 ? n - 3 : 0;
        fs.Seek(file, 3, 0);
        std::string bytes = BeforeNul(ReadBytes(fs, file, n));
        if (wantUtf8) {
            text = std::move(bytes);
        } else {
            std::wstring wide;
            if (!Utf8ToWide(bytes, wide))
                return false;
            text = WideToNarrow(wide);
        }
    } else if (Utf16BomLength(head) == 2) {
        n = n >= 2 ? n - 2 : 0;
        fs.Seek(file, 2, 0);
        std::string bytes = ReadBytes(fs, file, n);
        std::wstring wide;
        if (!Utf16ToWide(bytes.data(), bytes.size(), wide))
            return false;
        if (size_t nul = wide.find(L'\0'); nul != std::wstring::npos)
            wide.resize(nul);
        if (wantUtf8)
            WideToUtf8(wide, text);
        else
            text = WideToNarrow(wide);
    } else {
        fs.Seek(file, 0, 0);
        text = BeforeNul(ReadBytes(fs, file, n));
        if (wantUtf8)
            WideToUtf8(NarrowToWide(text), text);
    }
    if (text.empty() && n != 0)
        return false;
    out = std::move(text);
    return true;
}

bool WriteTextFile(FileHandle file, const std::string& text, bool withBom)
{
    IFileSystem& fs = *GetFileSystem();
    if (!withBom)
        return text.empty() || fs.Write(text.data(), 1, text.size(), file) == text.size();
    static const char kMark[] = "\xEF\xBB\xBF";
    if (fs.Write(kMark, 1, 3, file) != 3)
        return false;
    std::string utf8;
    if (std::wstring wide = NarrowToWide(text); !wide.empty())
        WideToUtf8(wide, utf8);
    return utf8.empty() || fs.Write(utf8.data(), 1, utf8.size(), file) == utf8.size();
}
