// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/executable_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace glomb {
namespace {

// The executable's own file, opened once and checked against what is
// loaded: its first page (the ELF header and the program headers, which
// name every segment's place and size) must read as it lies in memory.
int OpenedExecutable() {
  static int fd = -1;
  static std::once_flag once;
  // The check runs once per process and is not retried: when any step below fails, fd stays -1 and
  // every later call gets -1.
  std::call_once(once, [] {
    const void* header = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& ph = info->dlpi_phdr[i];
            if (ph.p_type == PT_LOAD && ph.p_offset == 0) {
              *static_cast<const void**>(data) = reinterpret_cast<const void*>(info->dlpi_addr + ph.p_vaddr);
              return 1;
            }
          }
          return 0;
        },
        &header);
    // No segment was mapped from offset 0, so there is no loaded header to compare against.
    if (!header) return;
    const int f = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (f < 0) return;
    const auto* ehdr = static_cast<const ElfW(Ehdr)*>(header);
    // The header plus the program header table. For example, e_phoff 64 with 13 entries of 56
    // bytes gives 64 + 728 = 792 bytes to compare.
    const std::size_t size = ehdr->e_phoff + static_cast<std::size_t>(ehdr->e_phnum) * ehdr->e_phentsize;
    unsigned char first[4096];
    // The bytes must fit the page buffer, be read in full, and equal what is loaded. A different
    // file, such as a loader's or an emulator's, fails here and is closed.
    if (size <= sizeof first && pread(f, first, size, 0) == static_cast<ssize_t>(size) &&
        std::memcmp(first, header, size) == 0) {
      fd = f;
      return;
    }
    close(f);
  });
  return fd;
}

}  // namespace

long FileOffsetOf(const void* at) {
  struct Find {
    std::uintptr_t address;
    long offset = -1;
  } find{reinterpret_cast<std::uintptr_t>(at)};
  // The executable is the first object listed.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* f = static_cast<Find*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
          // Only p_filesz counts, not the memory size, so bytes that exist only in memory get no
          // offset. With a segment at 0x400000 and p_offset 0x1000, address 0x400100 gives 0x1100.
          if (ph.p_type == PT_LOAD && f->address >= start && f->address < start + ph.p_filesz)
            f->offset = static_cast<long>(f->address - start + ph.p_offset);
        }
        // Stops after the first object, so an address inside a shared library keeps -1.
        return 1;
      },
      &find);
  return find.offset;
}

bool ReadFromExecutable(const void* at, void* into, std::size_t size) {
  const int fd = OpenedExecutable();
  const long offset = FileOffsetOf(at);
  if (fd < 0 || offset < 0) return false;
  auto* out = static_cast<unsigned char*>(into);
  std::size_t done = 0;
  // pread may return fewer bytes than asked, so the loop reads the rest. An end of file (0) or an
  // error returns false and leaves `into` partly written.
  while (done < size) {
    const ssize_t n = pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace glomb
