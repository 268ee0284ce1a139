// The test programs' main. CTest runs one suite per process; a suite whose every test skipped itself
// (a program or a display it needs is missing) ends with 77, which CTest reports as skipped rather
// than passed. A suite with a failure fails as usual.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result == 0 && run.skipped_test_count() > 0 && run.successful_test_count() == 0)
        return 77;
    return result;
}
