// The headers that the test programs share, parsed once and precompiled for them all:
// GoogleTest, the standard library and the host's interface. Nothing here may depend
// on a test program's own definitions.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/abi.h"
#include "frame/catalogue.h"
#include "host/conventions.h"
#include "host/layout.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/simulator.h"
