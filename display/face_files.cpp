// SPDX-License-Identifier: GPL-3.0-or-later
// The substitute face where it is not built in: the font package's files,
// opened at their known paths. Fontconfig is no help for the first frame
// (it reads its whole configuration first), and the paths are the package's
// own, so asking it would only add the wait.
#include "display/embedded_face.h"
#include "core/language.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glomb {

#ifdef GLOMB_PACKAGED_FACE_REGULAR
std::span<const unsigned char> BuiltInRegularFace() { return {}; }
std::span<const unsigned char> BuiltInBoldFace() { return {}; }
FaceFiles PackagedFaceFiles() { return {GLOMB_PACKAGED_FACE_REGULAR, GLOMB_PACKAGED_FACE_BOLD}; }
#else
FaceFiles PackagedFaceFiles() { return {}; }
#endif

std::string FaceFilesProblem(const FaceFiles& files, const char* package) {
  for (const char* path : {files.regular, files.bold}) {
    if (!path) continue;
    // Opened as the text will open it: without waiting on a pipe or a device.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int error = errno;
    struct stat st;
    const bool regular = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0) close(fd);
    if (regular) continue;
    const std::string why = fd < 0 ? std::strerror(error) : Tr("not a regular file");
    return Fill(Tr("the font file %s cannot be read (%s); install the package %s, which brings it"),
                {path, why, package});
  }
  return {};
}

}  // namespace glomb
