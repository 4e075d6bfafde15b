// Placeholder until the pictures of this half are drawn.
#include "tools/art/common.h"

namespace art {
void DrawBackgroundArt() {}
}  // namespace art
