#pragma once
// A disk that can be made full, for the store's tests: an SQLite file system that passes
// everything to the real one and, while full, refuses what a full disk refuses (writes, and
// the growth of a -shm index that is not mapped yet), with the errors SQLite gets from a
// full disk. Installed as SQLite's default, so the store under test uses it unchanged.
namespace engine::testing {

class FullDisk {
 public:
  // Installs the file system (once per process) and starts with free space.
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void Fill();
  void Free();
};

}  // namespace engine::testing
