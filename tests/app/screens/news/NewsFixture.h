#pragma once
// The news and information pages as they run in a window: the platform's web view, desktop
// hand-over and detached windows recorded, the member service's replies sealed as it sends them,
// pictures downloaded through the recording connection and answered with PNG bytes.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/app/screens/dialogs/FakePlatform.h"

#include "net/HTTPRequest.h"
#include "net/ImageDownloadCache.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TreeNode.h"
#include "shell/Settings.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

class NewsPlatform : public FakePlatform {
public:
    struct Detached {
        int kind;
        std::string name;
        std::string args;
    };

    bool OpenDocument(const std::string& link) override
    {
        documents.push_back(link);
        return true;
    }
    void OpenDetachedWindow(int kind, const std::string& name, const std::string& args) override
    {
        detached.push_back({ kind, name, args });
    }

    std::vector<std::string> documents;
    std::vector<Detached> detached;
};

class NewsScreenFixture : public ScreenFixture {
protected:
    static constexpr const char* kPlayerBase = "https://127.0.0.1:47443/files/files/";

    void SetUp() override
    {
        ScreenFixture::SetUp();
        PrepareHub();
        Settings::Instance().Set("video.player_base", kPlayerBase);
        SetImageDownloadConnection(&connection, UserFolder());
    }
    // A window of another size, its data hub prepared as the first one's.
    void HostAt(int width, int height)
    {
        Host(width, height);
        PrepareHub();
    }
    void PrepareHub()
    {
        hub().marketDataToken.Set("market-token");
        // The token is fresh: the hub's tick keeps it.
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        // The hub's own periodic requests stay away: only the pages' go out.
        hub().masterListCountdown = 1e9f;
        hub().tradingDayCountdown = 1e9f;
        hub().tokenAgeCountdown = 0;
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        SetImageDownloadConnection(nullptr, {});
        Settings::Instance().Set("video.player_base", "");
    }

    // The transaction code of a request; empty for a request of another service.
    static std::string Txid(const HTTPRequest& request)
    {
        std::string code;
        request.FindParam("txid", code);
        return code;
    }
    // The requests sent and not yet answered, by transaction code (or URL for the others).
    std::vector<std::string> Pending() const
    {
        std::vector<std::string> out;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            const std::string code = Txid(*request);
            out.push_back(code.empty() ? request->url : code);
        }
        return out;
    }
    // The oldest request of the transaction answered with the member service's reply.
    void AnswerMember(const std::string& txid, const std::string& json)
    {
        for (auto it = connection.sent.begin(); it != connection.sent.end(); ++it) {
            if (Txid(**it) != txid)
                continue;
            RefPtr<HTTPRequest> request = *it;
            connection.sent.erase(it);
            connection.Answer(*request, RecordingConnection::Sealed(json, txid));
            return;
        }
        ADD_FAILURE() << "no request for " << txid;
    }
    // The oldest picture download answered with a PNG of the size (its reply stored by the cache).
    void AnswerPicture(int width, int height)
    {
        RefPtr<HTTPRequest> request = connection.Next();
        ASSERT_TRUE(request);
        const std::vector<std::uint8_t> png = Png(width, height);
        request->response = png;
        request->responseLength = static_cast<int32_t>(png.size());
        request->status = HTTPRequest::Succeeded;
        request->code = 200;
        request->callback(request.Get());
    }
    // A picture already in the download cache under the address.
    static void CachePicture(const std::string& address, int width, int height)
    {
        const std::vector<std::uint8_t> png = Png(width, height);
        std::ofstream(DownloadCachePath(address), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // A grey RGB PNG.
    static std::vector<std::uint8_t> Png(int width, int height)
    {
        std::vector<std::uint8_t> raw;
        for (int y = 0; y < height; ++y) {
            raw.push_back(0);
            raw.insert(raw.end(), static_cast<std::size_t>(width) * 3, 0x80);
        }
        uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
        std::vector<std::uint8_t> packed(packedSize);
        compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
        packed.resize(packedSize);
        std::vector<std::uint8_t> out { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        const auto chunk = [&out](const char* kind, const std::vector<std::uint8_t>& data) {
            const auto put32 = [&out](std::uint32_t v) {
                for (int shift = 24; shift >= 0; shift -= 8)
                    out.push_back(static_cast<std::uint8_t>(v >> shift));
            };
            put32(static_cast<std::uint32_t>(data.size()));
            const std::size_t start = out.size();
            out.insert(out.end(), kind, kind + 4);
            out.insert(out.end(), data.begin(), data.end());
            put32(static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
        };
        std::vector<std::uint8_t> header;
        for (std::uint32_t v : { static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height) }) {
            for (int shift = 24; shift >= 0; shift -= 8)
                header.push_back(static_cast<std::uint8_t>(v >> shift));
        }
        header.insert(header.end(), { 8, 2, 0, 0, 0 });
        chunk("IHDR", header);
        chunk("IDAT", packed);
        chunk("IEND", {});
        return out;
    }

    // A press, moves and a release on the control, in window coordinates (the engine's input).
    void Drag(int x, int y, int dx, int dy)
    {
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            context->OnMouseMove(0, x + dx * i / steps, y + dy * i / steps);
            Frames(1);
        }
        context->OnMouseUp(0, x + dx, y + dy);
        Frames(1);
    }
    void Tap(int x, int y) { Drag(x, y, 0, 0); }

    NewsPlatform platform;
};
