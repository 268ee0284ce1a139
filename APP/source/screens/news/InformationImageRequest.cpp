#include "screens/news/InformationImageRequest.h"

#include "net/HTTPRequest.h"

void InformationImageRequest::Clear()
{
    picture = nullptr;
    if (download) {
        download->Release();
        download = nullptr;
    }
    url.clear();
}
