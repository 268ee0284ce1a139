// fetch: fetches one URL through the program's REST transport and prints what came back.
//
//   fetch [--raw] [--post] [NAME=VALUE ...] URL
//
// The settings files are read as the program reads them (QUORVEX_SETTINGS may name one that trusts
// the simulator's CA). Prints the request status, the HTTP code, the reply kind and its length (and
// the size of a picture); exits with 0 when the request succeeded.
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "shell/asynctask.h"

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

const char* KindName(int kind)
{
    switch (kind) {
    case HTTPRequest::TextResponse: return "text";
    case HTTPRequest::ImageResponse: return "image";
    case HTTPRequest::BinaryResponse: return "binary";
    default: return "none";
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: fetch [--raw] [--post] [NAME=VALUE ...] URL\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool raw = false;
    bool post = false;
    std::vector<std::pair<std::string, std::string>> params;
    std::string url;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--raw")
            raw = true;
        else if (argument == "--post")
            post = true;
        else if (argument.starts_with("--"))
            return Usage();
        else if (i == argc - 1)
            url = argument;
        else if (const size_t equals = argument.find('='); equals != std::string::npos)
            params.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        else
            return Usage();
    }
    if (url.empty())
        return Usage();

    TaskScheduler scheduler;
    scheduler.Start(1);
    HTTPConnectionImp connection(&scheduler);

    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    int status = 0;
    auto* request = new HTTPRequest(url, post ? 0 : 1, raw);
    for (const auto& [name, value] : params)
        request->SetParam(name, value, true);
    request->SetCallback([&](HTTPRequest* r) {
        std::lock_guard guard(lock);
        status = r->status;
        std::printf("status %d code %d kind %s length %d", r->status, r->code, KindName(r->responseKind), r->responseLength);
        if (r->responseKind == HTTPRequest::ImageResponse)
            std::printf(" size %dx%d", r->imageWidth, r->imageHeight);
        std::printf("\n");
        finished = true;
        done.notify_all();
    });
    if (!connection.Send(request)) {
        request->Release();
        std::fprintf(stderr, "fetch: the request could not be queued\n");
        return 1;
    }
    {
        std::unique_lock guard(lock);
        done.wait(guard, [&] { return finished; });
    }
    scheduler.Stop();
    return status == HTTPRequest::Succeeded ? 0 : 1;
}
