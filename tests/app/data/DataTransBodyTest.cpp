// The member service's request body: its JSON, checksum and encryption, checked against vectors that
// openssl and Python's hashlib computed independently.
#include "data/DataTransCipher.h"
#include "data/GameCenter.h"
#include "net/HTTPRequest.h"

#include "Plinth/base/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Params = std::vector<std::string>;

std::string Plain(const std::string& code, const std::string& encrypted)
{
    std::string body;
    EXPECT_TRUE(DecryptDataTrans(code, encrypted, body, 16));
    return body;
}

TEST(DataTransBody, LoginBodyEqualsTheIndependentVector)
{
    const Params params { "account", "demo", "1", "pwd", "quorvex-demo", "1", "productId", "00000000000000000001", "1",
        "deviceType", "W", "1", "deviceToken", "", "1", "deviceUUID", "5f0e6c1d2b3a49788796a5b4c3d2e1f0", "1" };
    std::string body;
    ASSERT_TRUE(GameCenter::BuildDataTransBody("NRV_O_01", params, body, 16, true));
    // openssl enc -aes-128-cbc -K <hex of the key text> -iv <hex of the chain text>, URL-safe Base64.
    EXPECT_EQ(body,
        "TM5tqOIXVeWv5h3VTlUjja3FqQFqsnAWP27qmPkxf2yqjqeY3Zy64ypEGAsMRkNsXQClRFAV1As8O1flZ-XmdedyO4YbZNFQFCveou6Z"
        "ylTHSOBwuqT_mhDxu71vwlndZ5cOGHE95I7UfAuWhiljyLDY8UoT66BefARMCj8tx3o-50IZ7lgo49pXJUXNevOo9I4-L-c8URHjN5oc"
        "R_B5PEQL4iW-f834_hhkZJOKZKQkCaqwX-EF874zRfnK82jRT-UH9r9t8wbqz9hpxlSy_g");
    EXPECT_EQ(Plain("NRV_O_01", body),
        R"({"account":"demo","pwd":"quorvex-demo","productId":"00000000000000000001","deviceType":"W",)"
        R"("deviceToken":"","deviceUUID":"5f0e6c1d2b3a49788796a5b4c3d2e1f0","checksum":"d5f8162f8faee4aec70484fb2d95523d"})");
}

TEST(DataTransBody, EveryValueIsEscapedAndOnlyWholeArraysGoUnquoted)
{
    // Sibling-service form (string values off): a real array is sent as it is, a lone bracket is a
    // string; quotes, backslashes, slashes and control characters are escaped in the body and enter
    // the checksum as they are; the third parameter is left out of the checksum.
    const Params params { "symbols", R"(["2330","2317"])", "1", "note", "a\"b\\c/d\x01\xE5\x8F\xB0", "1", "lone", "[", "0" };
    std::string body;
    ASSERT_TRUE(GameCenter::BuildDataTransBody("KST_Q_07", params, body, 16, false));
    EXPECT_EQ(Plain("KST_Q_07", body),
        "{\"symbols\":[\"2330\",\"2317\"],\"note\":\"a\\\"b\\\\c\\/d\\u0001\xE5\x8F\xB0\",\"lone\":\"[\","
        "\"checksum\":\"5449e0da2de16e22f7ee226a89b5264d\"}");
    EXPECT_EQ(body,
        "WdM5Le8hKu-eYrYxHwRFKUg-e9d2kY8btMHyLunWhb3duNArJiew-b8VzRKb0kH-1bnEAj0RmoN_hEzZp3PJaGn1m2PgIHqFHzS-GrfU"
        "GvkKDSXf0fm89d3W9d_1GOgSGVrrYDEnACMdtJxxj5qU7ZgCJSuNQ25P-8TvxBPMB5E");

    struct Case {
        const char* value;
        bool stringValues;
        const char* written;
    };
    const Case cases[] = {
        { "[1, 2]", false, "[1, 2]" },
        { "[1, 2]", true, "\"[1, 2]\"" },
        { "[1 2]", false, "\"[1 2]\"" },
        { "[\"a\"],\"x\":1", false, "\"[\\\"a\\\"],\\\"x\\\":1\"" },
        { "[{\"name\":\"g\",\"stockList\":[]}]", false, "[{\"name\":\"g\",\"stockList\":[]}]" },
        { "", false, "\"\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(GameCenter::BuildDataTransBody("X", { "v", c.value, "0" }, body, 16, c.stringValues));
        const std::string plain = Plain("X", body);
        EXPECT_EQ(plain.substr(0, plain.find(",\"checksum\"")), std::string("{\"v\":") + c.written);
    }
}

TEST(DataTransBody, ChecksumFlagsAndParameterHelpers)
{
    HTTPRequest request("https://127.0.0.1/", 0);
    GameCenter::AddParam(request, "a", "x", true);
    GameCenter::AddIntParam(request, "n", -5, false);
    GameCenter::AddDeviceParams(request, false);
    ASSERT_EQ(request.args.size(), 15u);
    EXPECT_EQ(Params(request.args.begin(), request.args.begin() + 6), (Params { "a", "x", "1", "n", "-5", "0" }));
    EXPECT_EQ(request.args[6], "deviceToken");
    EXPECT_EQ(request.args[9], "deviceUUID");
    EXPECT_EQ(Params(request.args.begin() + 12, request.args.end()), (Params { "deviceType", "W", "1" }));

    // Flag "0" keeps a value out of the checksum: these two bodies differ only in the value of n.
    std::string one, two;
    ASSERT_TRUE(GameCenter::BuildDataTransBody("T", { "a", "x", "1", "n", "1", "0" }, one, 16, true));
    ASSERT_TRUE(GameCenter::BuildDataTransBody("T", { "a", "x", "1", "n", "2", "0" }, two, 16, true));
    const std::string first = Plain("T", one);
    const std::string second = Plain("T", two);
    EXPECT_EQ(first.substr(first.find("checksum")), second.substr(second.find("checksum")));

    GameCenter::SetDataTransBody(request, "NRV_O_06", request.args, true);
    std::string txid, data;
    ASSERT_TRUE(request.FindParam("txid", txid));
    ASSERT_TRUE(request.FindParam("data", data));
    EXPECT_EQ(txid, "NRV_O_06");
    EXPECT_EQ(request.ParamCount(), 2);
    std::string name, value;
    ASSERT_TRUE(request.GetParamAt(0, name, value));
    EXPECT_EQ(name, "txid");
    // Setting the body again replaces both fields.
    GameCenter::SetDataTransBody(request, "NRV_O_07", request.args, true);
    EXPECT_EQ(request.ParamCount(), 2);
    ASSERT_TRUE(request.FindParam("txid", txid));
    EXPECT_EQ(txid, "NRV_O_07");
}

TEST(DataTransBody, PaddingAndDecryption)
{
    // 32 characters take a whole block of padding: 48 bytes, 64 Base64 characters.
    const std::string exact = "{\"a\":\"12\",\"checksum\":\"01234567\"}";
    ASSERT_EQ(exact.size(), 32u);
    const std::string encrypted = EncryptDataTrans("NRV_O_01", exact, 16);
    EXPECT_EQ(encrypted.size(), 64u);
    EXPECT_EQ(Base64Decode(encrypted).size(), 48u);
    EXPECT_EQ(Plain("NRV_O_01", encrypted), exact);

    // Either Base64 alphabet, pad characters and line breaks are read.
    std::string standard = Base64EncodeToString(Base64Decode(encrypted).data(), 48);
    standard.insert(20, "\r\n");
    std::string body;
    EXPECT_TRUE(DecryptDataTrans("NRV_O_01", standard, body, 16));
    EXPECT_EQ(body, exact);

    // The wrong transaction code, a cut text or a text that is not a whole block fails.
    EXPECT_FALSE(DecryptDataTrans("NRV_O_02", encrypted, body, 16));
    EXPECT_FALSE(DecryptDataTrans("NRV_O_01", encrypted.substr(0, 40), body, 16));
    EXPECT_FALSE(DecryptDataTrans("NRV_O_01", "", body, 16));
    EXPECT_EQ(EncryptDataTrans("NRV_O_01", "", 16), "");
}

} // namespace
