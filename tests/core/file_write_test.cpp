#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "files/FileWrite.h"

namespace bj {
namespace {

using test::Exists;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

TEST(FileWrite, ReplacesTheStartAndKeepsTheRest) {
  struct Row {
    std::vector<uint8_t> old;  // empty: no file
    std::vector<uint8_t> data;
    std::vector<uint8_t> expected;
  };
  const Row rows[] = {
      {{}, {1, 2, 3}, {1, 2, 3}},
      {{9, 9}, {1, 2, 3}, {1, 2, 3}},
      {{9, 9, 9}, {1, 2, 3}, {1, 2, 3}},
      {{9, 9, 9, 8, 7}, {1, 2, 3}, {1, 2, 3, 8, 7}},
      {{9, 9, 9, 8, 7}, {}, {9, 9, 9, 8, 7}},
  };
  for (const Row& row : rows) {
    TempDir dir;
    const std::string path = dir.File("f.dat");
    if (!row.old.empty()) WriteBytes(path, row.old);
    const FileWriteResult r = WriteFileStartAtomic(path, row.data);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ReadBytes(path), row.expected);
    EXPECT_EQ(FolderEntries(dir.path()).size(), 1u) << "no temporary file is left behind";
  }
}

TEST(FileWrite, KeepsThePermissionsOfTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("f.dat");
  WriteBytes(path, {1});
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileStartAtomic(path, {2}).ok);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileWrite, WritesThroughASymbolicLink) {
  TempDir dir;
  const std::string target = dir.File("real.dat");
  const std::string link = dir.File("link.dat");
  WriteBytes(target, {9, 9, 9, 9});
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(WriteFileStartAtomic(link, {1, 2}).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2, 9, 9}));
}

TEST(FileWrite, FailureIsReportedAndCreatesNothing) {
  TempDir dir;
  WriteBytes(dir.File("plain"), {1});
  struct Row {
    std::string path;
    const char* reason;
  };
  const Row rows[] = {
      {dir.File("missing/f.dat"), "No such file or directory"},
      {dir.File("plain/f.dat"), "Not a directory"},
  };
  for (const Row& row : rows) {
    const FileWriteResult r = WriteFileStartAtomic(row.path, {1, 2, 3});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(row.reason), std::string::npos) << r.error;
    EXPECT_FALSE(Exists(row.path));
  }
  EXPECT_EQ(FolderEntries(dir.path()).size(), 1u);
}

// A name so long that no temporary name can be made beside it: the old file must survive.
TEST(FileWrite, FailureLeavesTheOldFileIntact) {
  TempDir dir;
  const std::string path = dir.File(std::string(250, 'b'));
  const std::vector<uint8_t> old = {5, 6, 7, 8};
  WriteBytes(path, old);
  ASSERT_EQ(ReadBytes(path), old);
  const FileWriteResult r = WriteFileStartAtomic(path, {1, 2});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(FolderEntries(dir.path()).size(), 1u);
}

TEST(FileWrite, ReadOnlyFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  TempDir dir;
  const std::string path = dir.File("f.dat");
  WriteBytes(path, {4, 4});
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const FileWriteResult r = WriteFileStartAtomic(path, {1});
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{4, 4}));
}

TEST(FileRead, WholeFileOrNothing) {
  TempDir dir;
  const std::string path = dir.File("f.dat");
  EXPECT_TRUE(ReadWholeFile(path).empty());
  EXPECT_FALSE(FileReadable(path));
  EXPECT_FALSE(FileReadable(dir.path())) << "a folder is not a file to read";
  std::vector<uint8_t> big(10000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31);
  WriteBytes(path, big);
  EXPECT_TRUE(FileReadable(path));
  EXPECT_EQ(ReadWholeFile(path), big);
  EXPECT_TRUE(ReadWholeFile(dir.path()).empty());
}

}  // namespace
}  // namespace bj
