// Notices to the player. For now one line on standard error; the notice in
// the window follows.
#include <cstdio>

#include "game/form.h"

namespace glomb {

void Form::Notify(const std::string& text) {
  std::fprintf(stderr, "glomb: %s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace glomb
