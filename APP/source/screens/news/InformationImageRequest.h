#pragma once
// A picture named by an item's content that is still being fetched: its address, the picture once
// the download cache has it, and the download while it runs.
#include <string>

class Bitmap;
class HTTPRequest;

class InformationImageRequest {
public:
    explicit InformationImageRequest(std::string address) : url(std::move(address)) { }
    ~InformationImageRequest() { Clear(); }
    InformationImageRequest(const InformationImageRequest&) = delete;
    InformationImageRequest& operator=(const InformationImageRequest&) = delete;

    // Forgets the picture (the cache keeps it), lets go of the download and empties the address.
    void Clear();

    std::string url;
    Bitmap* picture { nullptr };
    HTTPRequest* download { nullptr };
};
