#pragma once
// Frames compared with stored golden images (tests/plinth/display/golden/<name>.png) within a tolerance,
// so that font hinting or driver rounding may move a few pixels but a misplaced, missing or
// recoloured element fails. Run with QUORVEX_UPDATE_GOLDEN=1 to write the goldens anew (then
// look at them before committing).

#include "Plinth/display/ImageCodecs.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace testsupport {

inline std::filesystem::path GoldenPath(const std::string& name)
{
    return std::filesystem::path(QUORVEX_SOURCE_DIR) / "tests/plinth/display/golden" / (name + ".png");
}

// A pixel mismatches when a channel differs by more than channelTolerance; at most
// mismatchFraction of the pixels may.
inline ::testing::AssertionResult MatchesGolden(const RgbaImage& frame, const std::string& name,
    int channelTolerance = 48, double mismatchFraction = 0.004)
{
    const std::filesystem::path path = GoldenPath(name);
    const char* update = std::getenv("QUORVEX_UPDATE_GOLDEN");
    if (update && *update == '1') {
        std::filesystem::create_directories(path.parent_path());
        if (!frame.SavePng(path.string()))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    ImageInfo info;
    std::vector<std::uint8_t> golden;
    if (!ReadPng(path.string(), info, false, &golden, false) || info.channels != 4)
        return ::testing::AssertionFailure() << "no golden image " << path << " (QUORVEX_UPDATE_GOLDEN=1 writes it)";
    if (info.width != frame.width || info.height != frame.height)
        return ::testing::AssertionFailure() << "golden is " << info.width << "x" << info.height << ", frame "
                                             << frame.width << "x" << frame.height;
    std::size_t mismatches = 0;
    int firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < golden.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(golden[i + c]) - int(frame.pixels[i + c])) > channelTolerance) {
                if (mismatches++ == 0) {
                    firstX = static_cast<int>((i / 4) % frame.width);
                    firstY = static_cast<int>((i / 4) / frame.width);
                }
                break;
            }
        }
    }
    const std::size_t allowed = static_cast<std::size_t>(mismatchFraction * frame.width * frame.height);
    if (mismatches > allowed)
        return ::testing::AssertionFailure() << mismatches << " pixels differ from " << path << " (" << allowed
                                             << " allowed), the first at " << firstX << "," << firstY;
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
