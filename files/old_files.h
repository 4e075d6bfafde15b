// SPDX-License-Identifier: GPL-3.0-or-later
// Earlier copies of the game kept the players' files beside the executable.
// Once, at the first start that finds none in the data directory, they are
// copied there; the old files stay where they are, untouched.
#pragma once

#include <filesystem>
#include <string>

namespace glomb {

// Copies `oldDir`'s GlombList and those of its players' files that are the
// game's own into `dataHome`, each in one step, the roster last: a copy cut
// short leaves no roster behind, and the next start copies again. A file
// the data home already holds is never written over. Nothing happens when
// `dataHome` already has a roster or `oldDir` has none; a roster there that
// cannot be read (damaged, a link, not a file) is left where it is and said
// so. Returns what went wrong, empty when nothing did.
std::string CopyOldFiles(const std::filesystem::path& oldDir, const std::filesystem::path& dataHome);

}  // namespace glomb
