// The standard headers most files of the engine and the application read, precompiled once per build
// tree for every layer library (quorvex_layer, cmake/QuorvexTargets.cmake). Files do not include it:
// each still includes the standard headers it uses, and a build without precompiled headers
// (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON) shows one that does not.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
