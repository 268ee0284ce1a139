// Every screen suite runs with the screen makers the program registers at start-up: the main frame
// makes its pages, the stock page frames their analysis tabs, the market pages their hosted screens
// and a login opens the main frame, as in the program.
#include "app/ScreenRegistry.h"

#include <gtest/gtest.h>

namespace {

class RegisteredScreens : public ::testing::Environment {
public:
    void SetUp() override { RegisterScreenMakers(); }
};

const ::testing::Environment* const registeredScreens = ::testing::AddGlobalTestEnvironment(new RegisteredScreens);

} // namespace
