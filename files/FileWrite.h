#pragma once
// Atomic replacement of the start of a binary file, and bounded reading of regular files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bj {

struct FileWriteResult {
  bool ok = true;
  std::string error;   // what went wrong, for the player, when !ok
  std::string reason;  // the cause alone, when !ok: "Permission denied", "not a regular file"
  std::string folder;  // when the folder is what cannot be written (or reached): that folder
};

// A record file larger than this is not one of ours: it is treated as unreadable.
constexpr std::size_t kRecordReadLimit = std::size_t{16} << 20;

// Writes `data` over the first bytes of `path` through a temporary file in the same folder
// renamed over the old one; bytes the old file had beyond `data` are kept. Only a regular file
// (or a link to one, or a dangling link, whose target is then created) is replaced. The
// temporary file is ".NAME.PID.tmp" beside the target, one per process, so two programs
// writing one file never share it; the writes of one process follow one another. One left by
// a crash is removed: this process's own name, and any whose process no longer runs.
FileWriteResult WriteFileStartAtomic(const std::string& path, const std::vector<uint8_t>& data);

// The temporary name the atomic write of this process, or of process `pid`, uses for `target`.
std::string TemporaryNameFor(const std::string& target);
std::string TemporaryNameFor(const std::string& target, int pid);

struct FileReadResult {
  std::vector<uint8_t> bytes;
  bool missing = false;  // no such file: the usual first run, nothing to report
  std::string problem;   // why the file was not read, when it exists and could not be
  bool refused = false;  // it opened, but is not a regular file or is too large
  bool ok() const { return !missing && problem.empty(); }
};

// Opens without blocking and reads a regular file of at most `limit` bytes; anything else (a
// device, a FIFO, a folder, a larger file) is not read and `problem` says why.
FileReadResult ReadFileBounded(const std::string& path, std::size_t limit);

// The whole file (at most kRecordReadLimit bytes), or nothing when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
bool FileReadable(const std::string& path);

}  // namespace bj
