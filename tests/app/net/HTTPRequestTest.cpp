// Request records: parameters, files, and the bodies built from them.
#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string BodyText(HTTPRequest& request)
{
    const std::vector<uint8_t>& body = request.GetBody();
    return std::string(body.begin(), body.end());
}

std::string BoundaryOf(HTTPRequest& request)
{
    const std::string prefix = "multipart/form-data; boundary=";
    const std::string& type = request.GetContentType();
    return type.starts_with(prefix) ? type.substr(prefix.size()) : std::string();
}

class RequestBody : public testing::Test {
protected:
    void SetUp() override { SetImageDownloadConnection(nullptr, folder.Path().string()); }
    void TearDown() override { SetImageDownloadConnection(nullptr, {}); }

    TempFolder folder;
};

} // namespace

TEST(HTTPRequestRecord, StartsEmptyWithItsDefaults)
{
    HTTPRequest request("https://h/p", 1, true, false);
    EXPECT_EQ(request.GetRefCount(), 1);
    EXPECT_EQ(request.GetUrl(), "https://h/p");
    EXPECT_EQ(request.windowId, -1);
    EXPECT_EQ(request.userValue, -1);
    EXPECT_EQ(request.status, 0);
    EXPECT_EQ(request.code, 0);
    EXPECT_EQ(request.responseKind, 0);
    EXPECT_TRUE(request.rawResponse);
    EXPECT_FALSE(request.bodyBuilt);
}

TEST(HTTPRequestRecord, ParametersReplaceOrAppendByName)
{
    HTTPRequest request("https://h/p", 1);
    request.SetParam("a", "1");
    request.SetParam("a", "2");
    request.SetParam("b", "x", true);
    request.SetParam("b", "y", true);
    ASSERT_EQ(request.ParamCount(), 3);
    std::string name, value;
    ASSERT_TRUE(request.GetParamAt(0, name, value));
    EXPECT_EQ(name + "=" + value, "a=2");
    ASSERT_TRUE(request.GetParamAt(2, name, value));
    EXPECT_EQ(name + "=" + value, "b=y");
    EXPECT_FALSE(request.GetParamAt(-1, name, value));
    EXPECT_FALSE(request.GetParamAt(3, name, value));
    ASSERT_TRUE(request.FindParam("b", value));
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(request.FindParam("B", value));
}

TEST(HTTPRequestRecord, ImageSizeOnlyForImageReplies)
{
    HTTPRequest request("https://h/p", 1);
    int width = 0, height = 0;
    EXPECT_FALSE(request.GetImageSize(width, height));
    request.responseKind = HTTPRequest::ImageResponse;
    request.imageWidth = 4;
    request.imageHeight = 3;
    ASSERT_TRUE(request.GetImageSize(width, height));
    EXPECT_EQ(width * 10 + height, 43);
    request.ClearResponse();
    EXPECT_EQ(request.responseKind, 0);
    EXPECT_EQ(request.imageWidth, 0);
}

TEST_F(RequestBody, FormBodyEncodesNamesAndValues)
{
    HTTPRequest request("https://h/p", 1);
    request.SetParam("a", "x y");
    request.SetParam("b", "\xC3\xA9");
    EXPECT_EQ(BodyText(request), "a=x+y&b=%C3%A9");
    EXPECT_EQ(request.GetContentType(), "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(request.isGet, 1);

    HTTPRequest empty("https://h/p", 0);
    EXPECT_EQ(BodyText(empty), "");
    EXPECT_EQ(empty.GetContentType(), "application/x-www-form-urlencoded; charset=UTF-8");
}

TEST_F(RequestBody, BodyIsFinalOnceBuilt)
{
    HTTPRequest request("https://h/p", 1);
    request.SetParam("a", "1");
    request.GetContentType();
    request.SetParam("b", "2");
    EXPECT_EQ(BodyText(request), "a=1");

    HTTPRequest json("https://h/p", 1);
    json.SetJsonBody("{\r\n\"a\": 1,\n\"b\": 2\r}");
    json.SetParam("c", "3");
    EXPECT_EQ(BodyText(json), "{\"a\": 1,\"b\": 2}");
    EXPECT_EQ(json.GetContentType(), "application/json; charset=UTF-8");
    EXPECT_EQ(json.isGet, 0);

    HTTPRequest xml("https://h/p", 1);
    xml.SetXmlBody("<a>\r\n1</a>");
    xml.SetParam("c", "3");
    EXPECT_EQ(BodyText(xml), "<a>1</a>");
    EXPECT_EQ(xml.GetContentType(), "text/xml; charset=UTF-8");
}

TEST_F(RequestBody, MultipartWithoutFilesIsBuiltInMemory)
{
    HTTPRequest none("https://h/p", 1, false, true);
    const std::string noneBoundary = BoundaryOf(none);
    EXPECT_EQ(BodyText(none), "--" + noneBoundary + "--\r\n");
    EXPECT_EQ(none.isGet, 0);

    HTTPRequest request("https://h/p", 1, false, true);
    request.SetParam("a", "1 2");
    request.SetParam("b", "");
    const std::string boundary = BoundaryOf(request);
    EXPECT_EQ(BodyText(request),
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1 2\r\n"
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n\r\n"
        "--" + boundary + "--\r\n");
    EXPECT_TRUE(request.spoolFile.empty());
}

TEST_F(RequestBody, BoundariesAreRandomPerBody)
{
    HTTPRequest first("https://h/p", 0, false, true);
    HTTPRequest second("https://h/p", 0, false, true);
    const std::string a = BoundaryOf(first);
    const std::string b = BoundaryOf(second);
    EXPECT_EQ(a.size(), 28u);
    EXPECT_TRUE(a.starts_with("------------"));
    EXPECT_NE(a, b);
}

TEST_F(RequestBody, FilePartsAreSpooledWithTheirExactBytes)
{
    std::string content(10000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    const std::string path = folder.Write("in/Photo.jpg", content);

    HTTPRequest request("https://h/p", 1);
    request.SetParam("id", "7");
    FilePart part;
    ASSERT_TRUE(request.AddFile("photo", path, false, &part));
    EXPECT_EQ(part.fileName, "Photo.jpg");
    EXPECT_EQ(part.size, 10000);
    EXPECT_FALSE(request.AddFile("other", folder / "missing.jpg"));
    ASSERT_EQ(request.fileParts.size(), 1u);

    EXPECT_TRUE(request.GetBody().empty());
    const std::string boundary = BoundaryOf(request);
    ASSERT_FALSE(request.spoolFile.empty());
    EXPECT_TRUE(request.spoolFile.starts_with(GetDownloadCacheFolder()));
    EXPECT_EQ(TempFolder::Read(request.spoolFile),
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n7\r\n"
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"Photo.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n\r\n" + content + "\r\n--" + boundary + "--\r\n");
    EXPECT_EQ(request.isGet, 0);
}

TEST_F(RequestBody, UnreadableFilesAreLeftOutAndAnUnwritableSpoolFallsBackToMemory)
{
    const std::string path = folder.Write("a.bin", "AB");
    const std::string gone = folder.Write("gone.bin", "XY");
    HTTPRequest request("https://h/p", 0);
    ASSERT_TRUE(request.AddFile("a", path));
    ASSERT_TRUE(request.AddFile("g", gone, true));
    std::filesystem::remove(gone);
    // A file where the user folder should be: no spool can be created below it.
    SetImageDownloadConnection(nullptr, folder.Write("blocker", "x"));

    const std::string body = BodyText(request);
    const std::string boundary = BoundaryOf(request);
    EXPECT_TRUE(request.spoolFile.empty());
    EXPECT_EQ(body,
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"a\"; filename=\"a.bin\"\r\n"
        "Content-Type: image/jpeg\r\n\r\nAB\r\n--" + boundary + "--\r\n");
}
