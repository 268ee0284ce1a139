/*
 * Holds what a request sends and builds its body on first use. Parameters alone become a
 * URL-encoded form; files or the multipart flag give a multipart body, which goes to a spool file
 * when there are files and the spool can be written whole, and stays in memory otherwise. The
 * bodyBuilt flag ties it together: once it is set, by a build or by a ready JSON or XML body,
 * GetBody and GetContentType return what is stored and later parameter changes no longer reach the
 * body.
 */
#include "net/HTTPRequest.h"

#include "net/ImageDownloadCache.h"
#include "net/UrlEncode.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/HexText.h"
#include "Plinth/base/IFileSystem.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr size_t CopyBlock = 4096;

std::string WithoutLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Breaks inside the text go too, with nothing put in their place: "a", CR, LF, "b" becomes
        // "ab".
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

// A boundary that no sender or reader can predict: the fixed twelve hyphens, then 64 random bits.
std::string NewBoundary()
{
    std::random_device device;
    uint8_t bytes[8];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const uint32_t word = device();
        std::memcpy(bytes + i, &word, 4);
    }
    return "------------" + LowerHex(bytes, sizeof bytes);
}

// The spool names cycle through ten, numbered from 01.
std::string NextSpoolName()
{
    static std::atomic<unsigned> counter { 0 };
    // The first nine calls give 01 to 09, the tenth gives 00 and the eleventh 01 again. The
    // counter is atomic, so simultaneous callers draw different counts.
    const unsigned number = (counter.fetch_add(1) + 1) % 10;
    char name[32];
    std::snprintf(name, sizeof name, "http_post_%02u.body", number);
    return name;
}

int64_t FileLength(IFileSystem& fs, FileHandle file)
{
    fs.Seek(file, 0, 2);
    const int64_t length = fs.Tell(file);
    // Back to the start, because BuildBody reads the file through the same handle right after
    // measuring it.
    fs.Seek(file, 0, 0);
    return length;
}

void Append(std::vector<uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

// The lines are built from the member `boundary`, since the argument has been moved from by then.
// This relies on `boundary` being declared before `line` and `closing`. For a boundary B they are
// "--B" and "--B--", each with CR LF.
HTTPRequest::MultipartLines::MultipartLines(std::string boundaryText)
    : boundary(std::move(boundaryText))
    , line("--" + boundary + "\r\n")
    , closing("--" + boundary + "--\r\n")
{
}

std::string HTTPRequest::MultipartLines::ParameterPart(const std::string& name, const std::string& value) const
{
    // The empty line ends the part's headers, and the last CR LF separates the value from the next
    // boundary line.
    return line + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

std::string HTTPRequest::MultipartLines::FileHeader(const FilePart& part) const
{
    return line + "Content-Disposition: form-data; name=\"" + part.name + "\"; filename=\"" + part.fileName
        + "\"\r\nContent-Type: image/jpeg\r\n\r\n";
}

HTTPRequest::HTTPRequest(std::string url, int isGet, bool rawResponse, bool multipart)
    : url(std::move(url))
    , isGet(isGet)
    , rawResponse(rawResponse)
    , multipart(multipart)
{
}

HTTPRequest::~HTTPRequest()
{
    ClearResponse();
}

int HTTPRequest::IndexOfParam(const std::string& name) const
{
    // Returns the number of the pair, not the position in the vector: in {a, 1, b, 2}, "b" sits at
    // 2 and gives 1, so its value is at 2 * 1 + 1 = 3.
    for (size_t i = 0; i + 1 < params.size(); i += 2) {
        if (params[i] == name)
            return static_cast<int>(i / 2);
    }
    return -1;
}

void HTTPRequest::SetParam(const std::string& name, const std::string& value, bool append)
{
    const int index = append ? -1 : IndexOfParam(name);
    if (index >= 0) {
        params[2 * index + 1] = value;
        return;
    }
    params.push_back(name);
    params.push_back(value);
}

bool HTTPRequest::AddFile(const std::string& name, const std::string& path, bool append, FilePart* added)
{
    // The file is opened before the list is touched, so a failure leaves the parts as they were.
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = fs.Open(path.c_str(), "rb");
    if (!file)
        return false;
    fs.Seek(file, 0, 2);
    const int64_t size = fs.Tell(file);
    fs.Close(file);

    FilePart* part = nullptr;
    if (!append) {
        auto found = std::find_if(fileParts.begin(), fileParts.end(), [&](const FilePart& p) { return p.name == name; });
        // A part of the same name is overwritten where it stands, so the order of the upload does
        // not change.
        if (found != fileParts.end())
            part = &*found;
    }
    if (!part)
        part = &fileParts.emplace_back();
    std::string folder;
    part->name = name;
    part->path = path;
    // A failed Tell (negative) counts as 0, and a length beyond the 32-bit range is capped at its
    // maximum.
    part->size = static_cast<int32_t>(std::clamp<int64_t>(size, 0, INT32_MAX));
    SplitPath(path, folder, part->fileName);
    if (added)
        *added = *part;
    return true;
}

void HTTPRequest::SetJsonBody(const std::string& text)
{
    contentType = "application/json; charset=UTF-8";
    isGet = 0;
    const std::string flat = WithoutLineBreaks(text);
    body.assign(flat.begin(), flat.end());
    bodyBuilt = true;
}

void HTTPRequest::SetXmlBody(const std::string& text)
{
    contentType = "text/xml; charset=UTF-8";
    isGet = 0;
    const std::string flat = WithoutLineBreaks(text);
    body.assign(flat.begin(), flat.end());
    // A body set directly is final, as for JSON: rebuilding it from the parameters would drop it.
    bodyBuilt = true;
}

void HTTPRequest::AppendBody(const std::string& text)
{
    // Leaves bodyBuilt alone, so this extends a body already set or built; BuildBody itself starts
    // from an empty one.
    Append(body, text);
}

void HTTPRequest::AppendBodyBytes(const void* bytes, size_t length)
{
    if (length > 0) {
        const auto* begin = static_cast<const uint8_t*>(bytes);
        body.insert(body.end(), begin, begin + length);
    }
}

const std::vector<uint8_t>& HTTPRequest::GetBody()
{
    // After a build that spooled the upload, the returned body is empty and the bytes are in
    // spoolFile.
    if (!bodyBuilt)
        BuildBody();
    return body;
}

const std::string& HTTPRequest::GetContentType()
{
    // The build must come first because it chooses the content type, and for multipart the
    // boundary named there has to be the one used in the body.
    if (!bodyBuilt)
        BuildBody();
    return contentType;
}

bool HTTPRequest::GetParamAt(int index, std::string& name, std::string& value) const
{
    if (index < 0 || index >= ParamCount())
        return false;
    name = params[2 * index];
    value = params[2 * index + 1];
    return true;
}

bool HTTPRequest::FindParam(const std::string& name, std::string& value) const
{
    const int index = IndexOfParam(name);
    if (index < 0)
        return false;
    value = params[2 * index + 1];
    return true;
}

bool HTTPRequest::GetImageSize(int& width, int& height) const
{
    if (responseKind != ImageResponse)
        return false;
    width = imageWidth;
    height = imageHeight;
    return true;
}

void HTTPRequest::ClearResponse()
{
    response.clear();
    // Clearing alone keeps the capacity; this asks for a large reply's memory to be given back.
    response.shrink_to_fit();
    responseKind = NoResponse;
    responseLength = 0;
    imageWidth = 0;
    imageHeight = 0;
    pixelType = 0;
}

std::string_view HTTPRequest::ResponseText() const
{
    // Tests the bytes rather than responseLength, since an image reply stored without pixels has a
    // length but no bytes. The returned view is valid only until the response changes.
    if (response.empty())
        return {};
    return { reinterpret_cast<const char*>(response.data()), static_cast<size_t>(responseLength) };
}

void HTTPRequest::BuildBody()
{
    body.clear();
    if (fileParts.empty() && !multipart) {
        std::string form;
        // Pairs are joined in the order they were added: {a, 1, b, 2} gives "a=1&b=2".
        for (size_t i = 0; i + 1 < params.size(); i += 2) {
            if (!form.empty())
                form += '&';
            form += UrlEncode(params[i], false);
            form += '=';
            form += UrlEncode(params[i + 1], false);
        }
        body.assign(form.begin(), form.end());
        contentType = "application/x-www-form-urlencoded; charset=UTF-8";
        bodyBuilt = true;
        return;
    }

    const MultipartLines lines(NewBoundary());
    for (size_t i = 0; i + 1 < params.size(); i += 2)
        Append(body, lines.ParameterPart(params[i], params[i + 1]));
    // On failure the spool attempt leaves the parameter parts in `body`, so the loop below can
    // append the files after them. A file that no longer opens is skipped on either path.
    if (!fileParts.empty() && !SpoolFileParts(lines)) {
        IFileSystem& fs = *GetFileSystem();
        for (FilePart& part : fileParts) {
            FileHandle file = fs.Open(part.path.c_str(), "rb");
            if (!file)
                continue;
            const int64_t length = FileLength(fs, file);
            part.size = static_cast<int32_t>(std::clamp<int64_t>(length, 0, INT32_MAX));
            // A negative length must not reach the size_t conversion, where it would turn into a
            // huge allocation.
            std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(length, 0)));
            // Cut to what was really read, so a short read does not pad the part with zeros.
            bytes.resize(fs.Read(bytes.data(), 1, bytes.size(), file));
            fs.Close(file);
            Append(body, lines.FileHeader(part));
            body.insert(body.end(), bytes.begin(), bytes.end());
            Append(body, "\r\n");
        }
    }
    // A spooled upload already ends with the closing line, and `body` must stay empty for it.
    if (spoolFile.empty())
        Append(body, lines.closing);
    contentType = "multipart/form-data; boundary=" + lines.boundary;
    isGet = 0;
    bodyBuilt = true;
}

bool HTTPRequest::SpoolFileParts(const MultipartLines& lines)
{
    IFileSystem& fs = *GetFileSystem();
    const std::string path = CacheFolderFile(NextSpoolName());
    FileHandle spool = fs.Open(path.c_str(), "wb");
    if (!spool)
        return false;
    // The parameter parts built so far go first, so the spool holds the same sequence as a body
    // built in memory.
    bool written = fs.Write(body.data(), 1, body.size(), spool) == body.size();
    std::vector<uint8_t> block(CopyBlock);
    for (const FilePart& part : fileParts) {
        FileHandle file = fs.Open(part.path.c_str(), "rb");
        if (!file)
            continue;
        const std::string header = lines.FileHeader(part);
        // Once a write has failed, `written` stays false and skips the later writes, while the
        // loop still closes each file it opens.
        written = written && fs.Write(header.data(), 1, header.size(), spool) == header.size();
        while (size_t count = fs.Read(block.data(), 1, block.size(), file))
            written = written && fs.Write(block.data(), 1, count, spool) == count;
        written = written && fs.Write("\r\n", 1, 2, spool) == 2;
        fs.Close(file);
    }
    written = written && fs.Write(lines.closing.data(), 1, lines.closing.size(), spool) == lines.closing.size();
    // Close stands on the left so that it runs even after a failed write; its own result counts
    // too, as buffered data may fail to reach the disk only then.
    written = fs.Close(spool) == 0 && written;
    if (!written) {
        // A short spool would go out as if it were the whole upload; build the body in memory instead.
        std::remove(path.c_str());
        return false;
    }
    // Set only when the spool is whole, because a non-empty spoolFile is what tells BuildBody to
    // leave out the closing line and Complete to delete the file.
    spoolFile = path;
    body.clear();
    return true;
}
