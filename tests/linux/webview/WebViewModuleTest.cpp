// The web view module as the program loads it: only a library with this program's entry and
// version is taken; the one the build puts beside the program is.

#include "linux/WebViewModuleLoader.h"
#include "shell/AppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(WebViewModule, OnlyTheProgramsOwnModuleIsTaken)
{
    EXPECT_EQ(LoadWebViewModule("/nonexistent/libquorvex_webview.so"), nullptr);
    EXPECT_EQ(LoadWebViewModule("libz.so.1"), nullptr) << "a library without the module's entry";
    const std::string built = GetExecutableFolder() + kWebViewModuleFile;
    if (!std::filesystem::exists(built))
        GTEST_SKIP() << "this build has no WebKitGTK: pages open in the user's browser";
    const WebViewModule* module = LoadWebViewModule(built);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->version, kWebViewModuleVersion);
    EXPECT_NE(module->open, nullptr);
    EXPECT_NE(module->pump, nullptr);
}

} // namespace
