// STOMP frames on any text: read, the headers the client looks up taken, and what was read written
// out and read back to the same frame.
#include "tests/fuzz/FuzzInput.h"

#include "net/StompFrame.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StompFrame frame;
    frame.Parse(fuzz::Text(data, size));
    for (const char* name : { "subscription", "destination", "message-id", "content-length", "heart-beat" })
        frame.GetHeader(name);
    // Escaping keeps every header one line; the body keeps no line ends or 0 bytes once read.
    if (frame.command.find('\n') != std::string::npos)
        return 0;
    StompFrame again;
    again.Parse(frame.Serialize());
    if (frame.command != "CONNECT" && frame.command != "CONNECTED" && again.headers != frame.headers)
        std::abort();
    return 0;
}
