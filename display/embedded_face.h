// SPDX-License-Identifier: GPL-3.0-or-later
// The substitute face built into the executable: the font files of Linux
// Libertine (regular and bold) as the font package ships them.
#pragma once

#include <cstddef>
#include <span>

namespace glomb {

// The family name the built-in files declare.
inline constexpr const char* kBuiltInFamily = "Linux Libertine O";

std::span<const unsigned char> BuiltInRegularFace();
std::span<const unsigned char> BuiltInBoldFace();

}  // namespace glomb
