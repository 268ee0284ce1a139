#include "Plinth/base/TextFile.h"

#include "Plinth/base/TextEncoding.h"

#include <algorithm>

namespace {

std::string BeforeNul(std::string_view bytes)
{
    return std::string(bytes.substr(0, std::min(bytes.find('\0'), bytes.size())));
}

} // namespace

bool ReadTextFile(FileHandle file, std::string& out, bool wantUtf8)
{
    IFileSystem& fs = *GetFileSystem();
    if (!file || fs.Seek(file, 0, 2) != 0)
        return false;
    const int64_t size = fs.Tell(file);
    if (size < 0 || fs.Seek(file, 0, 0) != 0)
        return false;
    // One read of the whole file (an archive entry then inflates straight into it); the mark
    // is looked at afterwards. It asks for a byte more than the size, so that a whole read ends
    // at the end of the file: one that stops short of it failed (a file the system will not
    // read), and one of a file that shrank meanwhile gives what is left.
    std::string bytes(static_cast<size_t>(size) + 1, '\0');
    const size_t got = fs.Read(bytes.data(), 1, bytes.size(), file);
    if (got < bytes.size() && !fs.Eof(file))
        return false;
    bytes.resize(std::min(got, static_cast<size_t>(size)));
    const std::string_view all(bytes);
    char head[4] {};
    all.copy(head, sizeof head);

    std::string text;
    size_t n = all.size();
    if (Utf8BomLength(head) == 3) {
        n -= 3;
        std::string body = BeforeNul(all.substr(3));
        if (wantUtf8) {
            text = std::move(body);
        } else {
            std::wstring wide;
            if (!Utf8ToWide(body, wide))
                return false;
            text = WideToNarrow(wide);
        }
    } else if (Utf16BomLength(head) == 2) {
        n -= 2;
        std::wstring wide;
        if (!Utf16ToWide(all.data() + 2, n, wide))
            return false;
        if (size_t nul = wide.find(L'\0'); nul != std::wstring::npos)
            wide.resize(nul);
        if (wantUtf8)
            WideToUtf8(wide, text);
        else
            text = WideToNarrow(wide);
    } else {
        text = BeforeNul(all);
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
