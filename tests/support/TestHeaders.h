// The headers nearly every test file reads, precompiled once for all the suites (tests/CMakeLists.txt).
// Only system headers belong here: a test still includes each header of ours that it uses, by its
// folder, so what a test depends on stays visible in the file itself.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
