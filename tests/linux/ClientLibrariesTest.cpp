// The client program starts without the web view's toolkits: WebKitGTK and GTK come with the web
// view module, loaded when a page first opens. The dynamic loader lists what the program needs
// without running it.

#include "linux/ExternalProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ClientLibraries, TheProgramLoadsNoBrowserToolkitAtStart)
{
    setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
    const ChildResult listed = RunAndCapture({ QUORVEX_CLIENT_PATH });
    unsetenv("LD_TRACE_LOADED_OBJECTS");
    ASSERT_TRUE(listed.started);
    ASSERT_NE(listed.output.find("libSDL2"), std::string::npos) << listed.output;
    for (const char* toolkit : { "libwebkit2gtk", "libjavascriptcoregtk", "libgtk-3", "libgdk-3", "libsoup" })
        EXPECT_EQ(listed.output.find(toolkit), std::string::npos) << toolkit << " in\n" << listed.output;
}

} // namespace
