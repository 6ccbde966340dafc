// The online match states of ludo-shots (OnlineShots.cpp).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/headless/Harness.h"

namespace shots {

using ShootFn = std::function<bool(const std::string& path)>;
using OnlineShot = std::function<bool(platform::Harness&, const ShootFn&, const std::string& out)>;

std::map<std::string, OnlineShot> OnlineShots();

}  // namespace shots
