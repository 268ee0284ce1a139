/*
 * Keeps one table of makers by class name, which registration fills and screen creation looks up.
 */
#include "screens/frame/MainFrameScreens.h"

#include <map>

namespace {

std::map<std::string, MainFrameScreenMaker>& Makers()
{
    // Constructed on first use, so a registration during static initialisation also finds it
    // ready.
    static std::map<std::string, MainFrameScreenMaker> makers;
    return makers;
}

} // namespace

void RegisterMainFrameScreen(const std::string& className, MainFrameScreenMaker make)
{
    Makers()[className] = make;
}

CustomUI* MakeMainFrameScreen(const std::string& className)
{
    auto it = Makers().find(className);
    return it != Makers().end() && it->second ? it->second() : nullptr;
}
