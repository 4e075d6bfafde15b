# SPDX-License-Identifier: GPL-3.0-or-later
# Finds a clang++ that links libFuzzer (Debian: clang libclang-rt-14-dev)
# for the fuzz targets, which the game's own compiler need not be.
# LIBFUZZER_CXX names it (-DLIBFUZZER_CXX=/usr/bin/clang++-14 picks one);
# -DCMAKE_DISABLE_FIND_PACKAGE_LibFuzzer=ON leaves the fuzzers out.
find_program(LIBFUZZER_CXX NAMES clang++ clang++-16 clang++-15 clang++-14
             DOC "clang++ able to link -fsanitize=fuzzer, for the fuzz targets")
# A compiler can be there without its libFuzzer runtime: link a trivial
# target once per compiler and remember the answer.
if(LIBFUZZER_CXX AND NOT LIBFUZZER_CHECKED_CXX STREQUAL LIBFUZZER_CXX)
  set(_dir ${CMAKE_BINARY_DIR}${CMAKE_FILES_DIRECTORY}/libfuzzer_check)
  file(WRITE ${_dir}/check.cpp
       "extern \"C\" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n")
  execute_process(COMMAND ${LIBFUZZER_CXX} -fsanitize=fuzzer ${_dir}/check.cpp -o ${_dir}/check
                  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc EQUAL 0)
    set(LIBFUZZER_LINKS TRUE CACHE INTERNAL "")
  else()
    set(LIBFUZZER_LINKS FALSE CACHE INTERNAL "")
  endif()
  set(LIBFUZZER_CHECKED_CXX ${LIBFUZZER_CXX} CACHE INTERNAL "")
endif()
if(NOT LIBFUZZER_LINKS)
  set(LIBFUZZER_LINKS "")  # NOTFOUND for the check below
endif()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LibFuzzer REQUIRED_VARS LIBFUZZER_CXX LIBFUZZER_LINKS)
