# SPDX-License-Identifier: GPL-3.0-or-later
# Finds Cairo through pkg-config (Debian: libcairo2-dev), as the imported
# target PkgConfig::CAIRO. A module of its own so that Cairo, like every
# other optional library, can be switched off with
# -DCMAKE_DISABLE_FIND_PACKAGE_Cairo=ON.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo)
endif()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Cairo REQUIRED_VARS CAIRO_LINK_LIBRARIES VERSION_VAR CAIRO_VERSION)
