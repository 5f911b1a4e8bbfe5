/*
 * Each case builds its own temporary folder, puts files, links or fifos in it, calls the file
 * writer or a reader, and compares what is on disk with what the call reported. Writes go through
 * WriteFileStartAtomic, which overwrites a file's first bytes by way of a temporary file beside
 * it, so many tests also count the folder's entries to catch a leftover. The read tests cover the
 * bounded reader and the settings and probability table readers built on it. Several cases depend
 * on process state: the effective user, process numbers, and children that must be reaped before
 * the checks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "TempDir.h"
#include "files/FileWrite.h"
#include "files/ProbTables.h"
#include "files/SettingsRecord.h"

namespace bj {
namespace {

using test::Exists;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Names starting with a dot are included, so a leftover ".NAME.PID.tmp" shows up; "." and ".." are
// not. The iterator gives no fixed order, so callers compare the size, or a list of one name.
std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

// New data goes in from byte 0 and the file never shrinks: three bytes over {9, 9, 9, 8, 7} leave
// the 8 and 7, and empty data leaves all five old bytes. Over two old bytes the file grows to
// three.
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
  // A file renamed into place is a new one with its own mode, so the writer has to carry the old
  // mode over. Unlike the mode given at creation, chmod ignores the umask, so the starting point
  // is exactly 0640.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileStartAtomic(path, {2}).ok);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileWrite, WritesThroughASymbolicLink) {
  TempDir dir;
  const std::string target = dir.File("real.dat");
  const std::string link = dir.File("link.dat");
  WriteBytes(target, {9, 9, 9, 9});
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(WriteFileStartAtomic(link, {1, 2}).ok);
  // Both checks are needed: renaming onto the link's own path would turn link.dat into a regular
  // file and leave the four 9s in real.dat.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2, 9, 9}));
}

TEST(FileWrite, FailureIsReportedAndCreatesNothing) {
  TempDir dir;
  // A regular file used as a parent folder gives the second row its error. It is also the one
  // entry expected at the end, which shows that "missing" was not created.
  WriteBytes(dir.File("plain"), {1});
  struct Row {
    std::string path;
    const char* reason;
    std::string folder;  // the folder that cannot be written
  };
  const Row rows[] = {
      {dir.File("missing/f.dat"), "No such file or directory", dir.File("missing")},
      {dir.File("plain/f.dat"), "Not a directory", dir.File("plain")},
  };
  for (const Row& row : rows) {
    const FileWriteResult r = WriteFileStartAtomic(row.path, {1, 2, 3});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(row.reason), std::string::npos) << r.error;
    // The reason is the bare system text, compared whole, while the error line need only contain
    // it.
    EXPECT_EQ(r.reason, row.reason);
    EXPECT_EQ(r.folder, row.folder);
    EXPECT_FALSE(Exists(row.path));
  }
  EXPECT_EQ(FolderEntries(dir.path()).size(), 1u);
}

// A name so long that no temporary name can be made beside it: the old file must survive.
TEST(FileWrite, FailureLeavesTheOldFileIntact) {
  TempDir dir;
  // Common file systems allow 255 bytes in a name. The 252 here fit, but the leading dot, the
  // process number and ".tmp" take the temporary name past the limit.
  const std::string path = dir.File(std::string(252, 'b'));  // ".NAME.tmp" is 257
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
  // Mode 0555 forbids new names in the folder but leaves f.dat itself writable, so the failure
  // comes from creating the temporary file. The mode is put back right after the write, since the
  // folder's contents cannot be deleted under 0555.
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
  // An empty result is all ReadWholeFile gives for a missing file or a folder, so it cannot be
  // told from an empty file; FileReadable makes that distinction.
  EXPECT_TRUE(ReadWholeFile(path).empty());
  EXPECT_FALSE(FileReadable(path));
  EXPECT_FALSE(FileReadable(dir.path())) << "a folder is not a file to read";
  std::vector<uint8_t> big(10000);
  // 31 is odd, so the pattern runs through all 256 byte values, zero included, before it repeats.
  // Index 9 gives 279, stored as 23.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31);
  WriteBytes(path, big);
  EXPECT_TRUE(FileReadable(path));
  EXPECT_EQ(ReadWholeFile(path), big);
  EXPECT_TRUE(ReadWholeFile(dir.path()).empty());
}

// Things at a data file's name that are not a file to read: each is refused at once (a FIFO
// with no writer would block an ordinary open forever), never swallowed whole.
struct Oddity {
  const char* name;
  // A plain function pointer, so the lambdas capture nothing. An ASSERT inside one returns from
  // the lambda alone; the test goes on with the failure recorded.
  void (*make)(const std::string& path);
  const char* reason;
};
const Oddity kOddities[] = {
    {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "not a regular file"},
    {"link to /dev/zero",
     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "not a regular file"},
    {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
     "not a regular file"},
    {"record file over 16 MB",
     [](const std::string& p) {
       // The file must exist before resize_file can grow it. Growing usually leaves a hole instead
       // of writing 16 MB, and one byte over the limit tests the exact edge.
       WriteBytes(p, {1});
       std::filesystem::resize_file(p, kRecordReadLimit + 1);
     },
     "larger than 16 MB"},
};

TEST(FileRead, OnlyARegularFileOfBoundedSizeIsRead) {
  for (const Oddity& odd : kOddities) {
    TempDir dir;
    const std::string path = dir.File("Bjinit.dat");
    odd.make(path);
    const FileReadResult r = ReadFileBounded(path, kRecordReadLimit);
    EXPECT_FALSE(r.ok()) << odd.name;
    // Refused and missing are separate outcomes: something is at this name, so it must not pass
    // for a first run.
    EXPECT_FALSE(r.missing) << odd.name;
    EXPECT_EQ(r.problem, odd.reason) << odd.name;
    EXPECT_TRUE(r.bytes.empty()) << odd.name;
    EXPECT_FALSE(FileReadable(path)) << odd.name;
    std::string problem;
    // ReadSettings falls back to a default record and hands on the bounded reader's reason
    // unchanged.
    EXPECT_EQ(ReadSettings(path, &problem), SettingsRecord{}) << odd.name;
    EXPECT_EQ(problem, odd.reason) << odd.name;
  }
  TempDir dir;
  const FileReadResult missing = ReadFileBounded(dir.File("none"), kRecordReadLimit);
  EXPECT_TRUE(missing.missing);
  EXPECT_TRUE(missing.problem.empty()) << "a missing file is the first run, not a problem";
  // A link to a regular file is read through.
  WriteBytes(dir.File("real"), {1, 2, 3});
  std::filesystem::create_symlink(dir.File("real"), dir.File("link"));
  // The limit is inclusive: three bytes pass a limit of 3 and fail a limit of 2.
  EXPECT_EQ(ReadFileBounded(dir.File("link"), 3).bytes, (std::vector<uint8_t>{1, 2, 3}));
  // The message gives the limit in whole megabytes, so a limit of two bytes reads as 0.
  EXPECT_EQ(ReadFileBounded(dir.File("link"), 2).problem, "larger than 0 MB");
}

// Only things made in the test's folder: a writer that regressed must not replace a device.
TEST(FileWrite, RefusesATargetThatIsNotARegularFile) {
  struct Row {
    const char* name;
    void (*make)(const std::string& path);
    const char* reason;
  };
  const Row rows[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "cannot replace"},
      {"link to a fifo",
       [](const std::string& p) {
         ASSERT_EQ(::mkfifo((p + ".fifo").c_str(), 0600), 0);
         std::filesystem::create_symlink(p + ".fifo", p);
       },
       "cannot replace"},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "Is a directory"},
  };
  for (const Row& row : rows) {
    TempDir dir;
    const std::string path = dir.File("f.dat");
    row.make(path);
    // Counted after make, because the linked fifo leaves two names in the folder and the other
    // rows leave one.
    const std::size_t entries = FolderEntries(dir.path()).size();
    const FileWriteResult r = WriteFileStartAtomic(path, {1, 2, 3});
    EXPECT_FALSE(r.ok) << row.name;
    EXPECT_NE(r.error.find(row.reason), std::string::npos) << row.name << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    EXPECT_TRUE(r.folder.empty()) << row.name << ": the file is at fault, not the folder";
    EXPECT_EQ(FolderEntries(dir.path()).size(), entries) << row.name << ": nothing is created";
    // is_regular_file follows links, so this also catches a fifo that was replaced behind its
    // link.
    EXPECT_FALSE(std::filesystem::is_regular_file(path)) << row.name;
  }
}

TEST(FileWrite, TheTemporaryNameIsOnePerProcessAndAStaleOneIsReplaced) {
  TempDir dir;
  const std::string path = dir.File("Bjinit.dat");
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(TemporaryNameFor(path), dir.File(".Bjinit.dat." + pid + ".tmp"));
  // A bare name gets "./" as its folder, which keeps the temporary file beside its target; a
  // rename cannot cross file systems.
  EXPECT_EQ(TemporaryNameFor("Bjinit.dat"), "./.Bjinit.dat." + pid + ".tmp");
  WriteBytes(path, {9, 9, 9});
  // Left by a writer killed before its rename; a link there must not be written through.
  WriteBytes(dir.File("other"), {7});
  // The link sits at the very name this process will use. Opening it without removing it first
  // would put the record into "other", whose {7} is checked below.
  std::filesystem::create_symlink(dir.File("other"), TemporaryNameFor(path));
  ASSERT_TRUE(WriteFileStartAtomic(path, {1}).ok);
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{1, 9, 9}));
  EXPECT_EQ(ReadBytes(dir.File("other")), (std::vector<uint8_t>{7}));
  EXPECT_FALSE(Exists(TemporaryNameFor(path)));
  // Far longer than the three-byte record: reusing this file without truncating it would leave 5s
  // behind the data.
  WriteBytes(TemporaryNameFor(path), std::vector<uint8_t>(100000, 5));
  ASSERT_TRUE(WriteFileStartAtomic(path, {2}).ok);
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{2, 9, 9}));
  EXPECT_EQ(FolderEntries(dir.path()).size(), 2u) << "only the file and the unrelated one";
}

// A writer killed between creating its temporary file and renaming it leaves the file behind;
// the next write removes it once its process has gone, and nothing else.
TEST(FileWrite, TemporaryFilesOfProcessesThatHaveGoneAreRemoved) {
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  // _exit skips exit handlers and stream flushing, so the child neither runs the test program's
  // teardown nor prints buffered output a second time.
  if (gone == 0) ::_exit(0);
  // Until it is reaped, an ended child still holds its process number and would look alive to a
  // probe by signal.
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  // The parent stands for another live writer. This process's own number would not do, since that
  // name is the one the write itself uses.
  const std::string running = std::to_string(::getppid());

  TempDir dir;
  const std::string path = dir.File("Bjinit.dat");
  WriteBytes(path, {9, 9});
  // Near misses of the orphan's name. The last four have no number, a non-numeric one, zero, which
  // is no process's number here, or no leading dot.
  const std::vector<std::string> kept = {
      ".Bjinit.dat." + running + ".tmp",               // its writer may still rename it
      ".BJprob.dat." + std::to_string(gone) + ".tmp",  // another target's
      ".Bjinit.dat.tmp",
      ".Bjinit.dat.x1.tmp",
      ".Bjinit.dat.0.tmp",
      "Bjinit.dat.1.tmp",
  };
  for (const std::string& name : kept) WriteBytes(dir.File(name), {7});
  const std::string orphan = ".Bjinit.dat." + std::to_string(gone) + ".tmp";
  WriteBytes(dir.File(orphan), {7, 7});

  ASSERT_TRUE(WriteFileStartAtomic(path, {1}).ok);
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{1, 9}));
  EXPECT_FALSE(Exists(dir.File(orphan)));
  for (const std::string& name : kept) EXPECT_TRUE(Exists(dir.File(name))) << name;
  // The six kept files and the target, seven in all.
  EXPECT_EQ(FolderEntries(dir.path()).size(), kept.size() + 1);
}

// Two copies of the program, or two threads, writing one file at once: every write succeeds
// and the file ends as one of the two records, whole.
TEST(FileWrite, TwoWritersOfOneTargetNeverFail) {
  constexpr int kWrites = 200;
  // Both records are as long as the file, so every write replaces all of it and keeping the old
  // rest cannot mix them. Any blend of 0xAA and 0xBB would be a torn write.
  const std::vector<uint8_t> first(64, 0xAA);
  const std::vector<uint8_t> second(64, 0xBB);
  // Failures are counted and returned, not asserted, because an expectation failing in the forked
  // child would not reach the parent's test result.
  auto writeMany = [](const std::string& path, const std::vector<uint8_t>& record) {
    int failures = 0;
    for (int i = 0; i < kWrites; ++i) failures += WriteFileStartAtomic(path, record).ok ? 0 : 1;
    return failures;
  };
  // Two threads share a process number and so a temporary name, which the writer must keep them
  // from fighting over; two processes have different names but must leave each other's alone.
  // Processes come first, so the fork happens before this test starts a thread.
  for (const bool processes : {true, false}) {
    SCOPED_TRACE(processes ? "two processes" : "two threads");
    TempDir dir;
    const std::string path = dir.File("Bjinit.dat");
    WriteBytes(path, first);
    int failures = 0;
    if (processes) {
      // The child sends one byte as it starts and the parent waits for it, so that the two write
      // loops overlap.
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(ready[0]);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
        ::_exit(writeMany(path, second) == 0 ? 0 : 1);
      }
      ::close(ready[1]);
      char byte = 0;
      // With the parent's own write end closed, a child that died before writing yields 0 here
      // instead of an endless wait.
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      ::close(ready[0]);
      failures = writeMany(path, first);
      int status = 0;
      // The child must have finished before the file and the folder are examined, or its temporary
      // file could still be there.
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";
    } else {
      // Written by the other thread and read after join, so it needs no lock.
      int otherFailures = 0;
      std::thread other([&] { otherFailures = writeMany(path, second); });
      failures = writeMany(path, first);
      other.join();
      failures += otherFailures;
    }
    EXPECT_EQ(failures, 0);
    const std::vector<uint8_t> result = ReadBytes(path);
    EXPECT_TRUE(result == first || result == second);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"Bjinit.dat"});
  }
}

TEST(FileWrite, ADanglingLinkStaysALinkAndItsTargetIsWritten) {
  struct Row {
    const char* name;
    // A relative text is resolved from the folder that holds the link, not from the working
    // directory.
    std::string (*link)(const TempDir& dir);  // what the link holds
  };
  const Row rows[] = {
      {"absolute", [](const TempDir& dir) { return dir.File("sub/real.dat"); }},
      {"relative", [](const TempDir&) { return std::string("sub/real.dat"); }},
  };
  for (const Row& row : rows) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_symlink(row.link(dir), dir.File("link.dat"));
    // Two hops, chain.dat to link.dat to sub/real.dat, with nothing at the end yet. The writer has
    // to follow each link itself to the missing name, and neither link may be replaced.
    std::filesystem::create_symlink("link.dat", dir.File("chain.dat"));
    ASSERT_TRUE(WriteFileStartAtomic(dir.File("chain.dat"), {4, 5}).ok) << row.name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.dat"))) << row.name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("chain.dat"))) << row.name;
    EXPECT_EQ(ReadBytes(dir.File("sub/real.dat")), (std::vector<uint8_t>{4, 5})) << row.name;
  }
}

TEST(FileWrite, KeepsTheOwnerOfTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the super-user may give a file away";
  TempDir dir;
  const std::string path = dir.File("f.dat");
  WriteBytes(path, {1});
  // Numeric ids need no account behind them, and two different numbers would expose a swapped user
  // and group.
  ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  ASSERT_TRUE(WriteFileStartAtomic(path, {2}).ok);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

// A stored record whose rules no casino option sets or whose cells are not numbers is shown as
// nothing stored, as a missing file is.
TEST(ProbTablesFile, NonsenseIsNothingStored) {
  ProbTables good;
  Rules rules;
  good.StoreRules(rules);
  good.Tables.HardStrategy[3][12] = 0.25f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    // The special values come in as parameters because a function pointer cannot carry captured
    // variables.
    void (*spoil)(ProbTables& t, float nan, float inf);
  };
  const Row rows[] = {
      {"decks -3", [](ProbTables& t, float, float) { t.NumDecks = -3; }},
      {"decks 9", [](ProbTables& t, float, float) { t.NumDecks = 9; }},
      {"peek Z", [](ProbTables& t, float, float) { t.PeekRule = 'Z'; }},
      {"hit soft 17 x", [](ProbTables& t, float, float) { t.HitSoft17 = 'x'; }},
      {"double any cards 0", [](ProbTables& t, float, float) { t.DoubleAnyCards = 0; }},
      {"double any total ?", [](ProbTables& t, float, float) { t.DoubleAnyTotal = '?'; }},
      {"double after split 1", [](ProbTables& t, float, float) { t.DoubleAfterSplit = 1; }},
      {"split aces 3", [](ProbTables& t, float, float) { t.SplitAcesRule = 3; }},
      {"double min total 8", [](ProbTables& t, float, float) { t.DoubleMinTotal = 8; }},
      {"NaN hard cell", [](ProbTables& t, float n, float) { t.Tables.HardStrategy[1][5] = n; }},
      {"infinite soft cell",
       [](ProbTables& t, float, float i) { t.Tables.SoftStrategy[10][20] = i; }},
      {"-inf double cell",
       [](ProbTables& t, float, float i) { t.Tables.SoftDoubleStrategy[2][13] = -i; }},
      {"NaN pair cell",
       [](ProbTables& t, float n, float) { t.Tables.PairSplitStrategy[4][8] = n; }},
  };
  TempDir dir;
  const std::string path = dir.File(kProbFileName);
  // Starts non-empty, so the check after the first read proves that the reader clears it.
  std::string problem = "x";
  EXPECT_EQ(ReadStoredProbTables(path, &problem), ProbTables{});
  EXPECT_TRUE(problem.empty()) << "a missing file is not a problem";
  ASSERT_TRUE(WriteProbTables(path, good).ok);
  EXPECT_EQ(ReadStoredProbTables(path, &problem), good);
  EXPECT_TRUE(problem.empty()) << problem;
  ASSERT_TRUE(WriteProbTables(path, ProbTables{}).ok);
  EXPECT_EQ(ReadStoredProbTables(path, &problem), ProbTables{});
  EXPECT_TRUE(problem.empty()) << "all zeros is how nothing stored looks";
  for (const Row& row : rows) {
    // A fresh copy per row, so that a single field is wrong each time.
    ProbTables bad = good;
    row.spoil(bad, nan, inf);
    EXPECT_FALSE(ProbTablesUsable(bad)) << row.name;
    // The writer does not judge the record: the bad one reaches the disk, and refusing it is left
    // to the reader.
    ASSERT_TRUE(WriteProbTables(path, bad).ok);
    EXPECT_EQ(ReadStoredProbTables(path, &problem), ProbTables{}) << row.name;
    EXPECT_FALSE(problem.empty()) << row.name;
  }
  // mkfifo fails when the name is already taken.
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ReadStoredProbTables(path, &problem), ProbTables{});
  EXPECT_EQ(problem, "not a regular file");
}

}  // namespace
}  // namespace bj
