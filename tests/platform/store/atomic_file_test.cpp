/*
 * Checks that replacing a file leaves a reader with the whole old contents or the whole new ones,
 * whatever stops the write. The plain tests call WriteFileAtomic and ReadFile in a fresh folder
 * and compare contents and error texts. The parameterised tests install a step hook and stop a
 * write at a chosen step, once by making the hook return false and once by killing a forked child.
 * The hook is shared state that outlives a call, so it has to be cleared before a later write can
 * run to its end.
 */
#include "platform/store/atomic_file.h"

#include <csignal>

#include "store_test_support.h"

namespace wisp {
namespace {

class AtomicFile : public testing::StoreTest {
 protected:
  void TearDown() override {
    // Clearing here covers a test that a failed ASSERT ended early, since its hook would otherwise
    // stop writes in later tests.
    SetAtomicWriteHookForTesting(nullptr);
    StoreTest::TearDown();
  }
  std::filesystem::path file() const { return dir / "iData.json"; }
  // The temp file is a sibling of the target, named with a leading dot and ".tmp". Being in the
  // same folder keeps both on one filesystem, which an atomic rename needs.
  std::filesystem::path temp() const { return dir / ".iData.json.tmp"; }
  // Big enough to be written in several chunks, so a write can stop part way.
  static std::string Big(char c) { return std::string(300 * 1024, c); }
};

TEST_F(AtomicFile, WritesReplacesAndReadsBack) {
  ASSERT_TRUE(WriteFileAtomic(file(), "first"));
  EXPECT_EQ(ReadFile(file()), "first");
  // The lengths go 5 bytes, 307200 bytes, then 0, so a replacement that kept the tail of a longer
  // old file would show up.
  ASSERT_TRUE(WriteFileAtomic(file(), Big('n')));
  EXPECT_EQ(ReadFile(file()), Big('n'));
  ASSERT_TRUE(WriteFileAtomic(file(), ""));
  EXPECT_EQ(ReadFile(file()), "");
  EXPECT_FALSE(std::filesystem::exists(temp()));
  EXPECT_TRUE(log.empty());
}

TEST_F(AtomicFile, ReadingAMissingFileSaysSo) {
  ReadError error;
  EXPECT_EQ(ReadFile(file(), &error), std::nullopt);
  EXPECT_TRUE(error.missing);
  EXPECT_EQ(error.message, "cannot open \"" + file().string() + "\": No such file or directory");
}

TEST_F(AtomicFile, ReadingAFolderIsAnErrorNotAMissingFile) {
  std::filesystem::create_directory(file());
  ReadError error;
  EXPECT_EQ(ReadFile(file(), &error), std::nullopt);
  EXPECT_FALSE(error.missing);
  // On POSIX a folder can be opened for reading and fails only at the read, hence "cannot read"
  // here and "cannot open" for a missing file.
  EXPECT_EQ(error.message, "cannot read \"" + file().string() + "\": Is a directory");
}

TEST_F(AtomicFile, FailedWritesSayWhyAndLeaveTheOldFile) {
  ASSERT_TRUE(WriteFileAtomic(file(), "old"));
  const auto missingFolder = dir / "nope" / "iData.json";
  WriteResult r = WriteFileAtomic(missingFolder, "new");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, "cannot create the temp file \"" + (dir / "nope" / ".iData.json.tmp").string() +
                         "\": No such file or directory");

  // The temp file can be created beside the folder, so this failure comes at the last step, the
  // rename onto a directory.
  const auto folderInTheWay = dir / "folder";
  std::filesystem::create_directory(folderInTheWay);
  r = WriteFileAtomic(folderInTheWay, "new");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, "cannot replace \"" + folderInTheWay.string() + "\": Is a directory");
  EXPECT_FALSE(std::filesystem::exists(dir / ".folder.tmp"));  // its temp file is cleaned up
  EXPECT_EQ(ReadFile(file()), "old");
}

// Where a write can be cut short, and which file a reader finds afterwards.
struct Interruption {
  const char* name;
  AtomicWriteStep step;
  // True only for Renamed, because the rename is the moment at which readers switch from the old
  // file to the new one.
  bool newFileInPlace;
};
void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }

class AtomicFileInterrupted : public AtomicFile, public ::testing::WithParamInterface<Interruption> {};

INSTANTIATE_TEST_SUITE_P(Steps, AtomicFileInterrupted,
                         ::testing::Values(Interruption{"TempPartlyWritten", AtomicWriteStep::TempPartlyWritten, false},
                                           Interruption{"TempSynced", AtomicWriteStep::TempSynced, false},
                                           Interruption{"Renamed", AtomicWriteStep::Renamed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AtomicFileInterrupted, StoppedWriteLeavesOneWholeFileAndReportsFailure) {
  ASSERT_TRUE(WriteFileAtomic(file(), Big('o')));
  // Returning true lets the write go on and false stops it at that step.
  SetAtomicWriteHookForTesting([](AtomicWriteStep s) { return s != GetParam().step; });
  // False does not prove that the old contents are still there: stopped at Renamed, the write
  // reports failure with the new file already in place.
  EXPECT_FALSE(WriteFileAtomic(file(), Big('n')));
  EXPECT_EQ(ReadFile(file()), GetParam().newFileInPlace ? Big('n') : Big('o'));

  // The next write goes over whatever temp file the interrupted one left.
  SetAtomicWriteHookForTesting(nullptr);
  ASSERT_TRUE(WriteFileAtomic(file(), "after"));
  EXPECT_EQ(ReadFile(file()), "after");
  EXPECT_FALSE(std::filesystem::exists(temp()));
}

TEST_P(AtomicFileInterrupted, KilledWriterLeavesOneWholeFile) {
  ASSERT_TRUE(WriteFileAtomic(file(), Big('o')));
  RunInChildThatDies([&] {
    // Set inside the child, the hook changes only the child's copy of memory, so the parent's
    // later calls run without it.
    SetAtomicWriteHookForTesting([](AtomicWriteStep s) {
      if (s == GetParam().step) raise(SIGKILL);
      return true;
    });
    WriteFileAtomic(file(), Big('n'));
  });
  EXPECT_EQ(ReadFile(file()), GetParam().newFileInPlace ? Big('n') : Big('o'));
  // SIGKILL gives the child no chance to clean up, so the partial temp file is still there to be
  // measured against the full 307200 bytes.
  if (GetParam().step == AtomicWriteStep::TempPartlyWritten) {
    EXPECT_LT(std::filesystem::file_size(temp()), Big('n').size());  // the crash really cut a write short
  }
}

}  // namespace
}  // namespace wisp
