// SPDX-License-Identifier: GPL-3.0-or-later
// The substitute face: the font files of Linux Libertine (regular and bold)
// as the font package ships them. Built into the executable by default; a
// build for a distribution (GLOMB_SYSTEM_FACE) reads the font package's
// files from their known place instead, so the system keeps one copy.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace glomb {

// The family name the substitute's files declare.
inline constexpr const char* kBuiltInFamily = "Linux Libertine O";

// The files as built in; empty where the face is read from the font package.
std::span<const unsigned char> BuiltInRegularFace();
std::span<const unsigned char> BuiltInBoldFace();

// Where the font package's files are read from; both null where the face is
// built in.
struct FaceFiles {
  const char* regular = nullptr;
  const char* bold = nullptr;
};
FaceFiles PackagedFaceFiles();

// Empty when `files` can be drawn with (or name nothing: the face is built
// in); otherwise one line for the player naming the first file that is
// missing or not a regular file, and `package`, which brings it.
std::string FaceFilesProblem(const FaceFiles& files, const char* package);

// The font package the face's files come from.
inline constexpr const char* kFacePackage = "fonts-linuxlibertine";

}  // namespace glomb
