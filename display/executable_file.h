// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what is built into the executable (pictures, faces) from its file
// rather than through its mapping. A read through the mapping leaves the
// pages mapped into the process for the rest of its run, 64 kB around each
// page asked for; a read from the file leaves them in the page cache only.
#pragma once

#include <cstddef>

namespace glomb {

// Where in the executable's file the loaded bytes at `at` lie; -1 when they
// are not in it (the heap, say).
long FileOffsetOf(const void* at);

// Copies the `size` loaded bytes at `at` from the executable's file into
// `into`. False, with nothing promised of `into`, when that cannot be done:
// no /proc, bytes that are not in the file, or a file that is not the one
// loaded (a program started through a loader or an emulator, whose
// /proc/self/exe is that program).
bool ReadFromExecutable(const void* at, void* into, std::size_t size);

}  // namespace glomb
