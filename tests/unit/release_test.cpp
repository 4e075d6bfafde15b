// SPDX-License-Identifier: GPL-3.0-or-later
// The version is written once, in CMake's project(): what the game reports,
// the installed metainfo and man page (made from it at build time), the
// Debian changelog's newest entry and the newest release in NEWS must all
// name it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "core/command_line.h"

namespace glomb {
namespace {

// The first match of `pattern`'s first group in a line of `path`, or
// "<none in PATH>".
std::string FirstMatch(const std::string& path, const std::regex& pattern) {
  std::ifstream in(path);
  if (!in) return "<cannot read " + path + ">";
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, pattern)) return m[1];
  return "<none in " + path + ">";
}

TEST(Release, EveryPlaceThatNamesTheVersionNamesTheProjectsVersion) {
  const std::string source = GLOMB_SOURCE_DIR;
  struct Place {
    std::string path;
    std::regex version;  // its first group is the newest version named
  };
  const Place places[] = {
      // glomb (1.0.0-1) unstable; ... : the upstream version, without an
      // epoch or the Debian revision.
      {source + "/debian/changelog", std::regex(R"re(^glomb \((?:[0-9]+:)?([^)]*)-[^-)]+\) )re")},
      {source + "/NEWS", std::regex(R"re(^Glomb ([0-9][^ ]*) \()re")},
      {GLOMB_METAINFO, std::regex(R"re(<release version="([^"]*)")re")},
      {GLOMB_MAN_PAGE, std::regex(R"re(^\.TH GLOMB 6 [-0-9]+ "Glomb ([^"]*)")re")},
  };
  for (const Place& p : places) EXPECT_EQ(FirstMatch(p.path, p.version), ProgramVersion()) << p.path;
}

}  // namespace
}  // namespace glomb
