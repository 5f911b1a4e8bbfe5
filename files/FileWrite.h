#pragma once
// Atomic replacement of the start of a binary file, and whole-file reading.
#include <cstdint>
#include <string>
#include <vector>

namespace bj {

struct FileWriteResult {
  bool ok = true;
  std::string error;  // what went wrong, for the player, when !ok
};

// Writes `data` over the first bytes of `path` through a temporary file in the same folder
// renamed over the old one; bytes the old file had beyond `data` are kept.
FileWriteResult WriteFileStartAtomic(const std::string& path, const std::vector<uint8_t>& data);

// The whole file, or nothing when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
bool FileReadable(const std::string& path);

}  // namespace bj
