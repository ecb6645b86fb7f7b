/*
 * Replaces files through a synced temp file and a rename, and reads whole files back into a
 * string. WriteFileAtomic runs the steps in a fixed order: WriteTemp, rename, SyncFolder, then the
 * flush to persistent storage. Between steps it asks a process-wide hook whether to go on, which
 * lets tests stop a write midway. Failures travel back as text built from errno, and a small
 * descriptor owner closes files on early returns.
 */
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/log/log.h"
#include "platform/store/persistent_storage.h"

namespace wisp {

namespace {

constexpr size_t kChunk = 64 * 1024;

std::function<bool(AtomicWriteStep)>& Hook() {
  static std::function<bool(AtomicWriteStep)> hook;
  return hook;
}

// With no hook set the write always goes on.
bool Continue(AtomicWriteStep step) { return !Hook() || Hook()(step); }

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

std::string SystemError(const std::string& what, const std::filesystem::path& p, int err) {
  return "cannot " + what + " " + Quoted(p) + ": " + std::strerror(err);
}

WriteResult Failure(std::string error) { return {false, std::move(error)}; }

// Closes the descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; the error of close() counts (delayed write errors surface there).
  int Close() {
    const int rc = ::close(fd_);
    // Cleared even when close() failed, so the destructor can't close a number that may by then
    // belong to another file.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Writes everything in chunks. 0 when done, an errno, or -1 when the hook stopped it.
int WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const size_t want = std::min(kChunk, text.size() - done);
    // write() may take fewer bytes than asked, so the loop advances by what it returned.
    const ssize_t n = ::write(fd, text.data() + done, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
    // Asked only while text remains: if each write is complete, 150 KiB goes out as 64, 64 and 22,
    // and the hook runs after the first two.
    if (done < text.size() && !Continue(AtomicWriteStep::TempPartlyWritten)) return -1;
  }
  return 0;
}

WriteResult Stopped(AtomicWriteStep step) {
  // Indexed by the enum's value, so the names must stay in the order of AtomicWriteStep.
  static const char* names[] = {"temp file partly written", "temp file synced", "renamed"};
  return Failure("write stopped by the test hook: " + std::string(names[static_cast<int>(step)]));
}

// Writes and syncs the temp file. Leaves it in place only when the hook stopped the write.
WriteResult WriteTemp(const std::filesystem::path& temp, std::string_view text) {
  // O_TRUNC empties a leftover temp file, and O_NOFOLLOW makes the open fail if the temp name is a
  // symbolic link. The mode is narrowed by the umask; the replaced file's own mode isn't carried
  // over.
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (fd.get() < 0) return Failure(SystemError("create the temp file", temp, errno));
  const int written = WriteAll(fd.get(), text);
  if (written == -1) return Stopped(AtomicWriteStep::TempPartlyWritten);
  std::string error;
  if (written != 0) error = SystemError("write", temp, written);
  else if (::fsync(fd.get()) != 0) error = SystemError("sync", temp, errno);
  // Close() stands first so that it runs even after an earlier error, while the message kept is
  // that of the first failure.
  if (fd.Close() != 0 && error.empty()) error = SystemError("close", temp, errno);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return Failure(error);
  }
  if (!Continue(AtomicWriteStep::TempSynced)) return Stopped(AtomicWriteStep::TempSynced);
  return {true, {}};
}

// Makes the rename itself durable. The new file is already in place, so a failure only warns.
void SyncFolder(const std::filesystem::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0)
    Log::Warning(SystemError("sync the folder", folder, errno) + " (the file is written; a power cut may undo it)");
}

}  // namespace

void SetAtomicWriteHookForTesting(std::function<bool(AtomicWriteStep)> hook) { Hook() = std::move(hook); }

WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text) {
  if (!path.has_filename()) return Failure("cannot write " + Quoted(path) + ": not a file name");
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // In the same folder as the target, because rename() can't cross file systems:
  // "saves/items.json" goes through "saves/.items.json.tmp".
  const std::filesystem::path temp = folder / ("." + path.filename().string() + ".tmp");
  if (WriteResult r = WriteTemp(temp, text); !r) return r;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved first, since unlink() may overwrite errno.
    const int err = errno;
    ::unlink(temp.c_str());
    return Failure(SystemError("replace", path, err));
  }
  // A stop here reports failure although the new text is already in place.
  if (!Continue(AtomicWriteStep::Renamed)) return Stopped(AtomicWriteStep::Renamed);
  SyncFolder(folder);
  PersistentStorage::Flush();
  return {true, {}};
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, ReadError* error) {
  auto fail = [&](const std::string& what, int err) -> std::optional<std::string> {
    if (error) *error = {err == ENOENT, SystemError(what, path, err)};
    return std::nullopt;
  };
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return fail("open", errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail("read", errno);
  // Opening a folder for reading succeeds, so it is turned away here with a plain reason.
  if (S_ISDIR(info.st_mode)) return fail("read", EISDIR);
  // At least one byte, because doubling zero would stay zero and a zero-length read would look
  // like the end of the file.
  std::string text(std::max<size_t>(static_cast<size_t>(info.st_size), 1), '\0');
  size_t used = 0;
  // Only a read of 0 bytes ends the loop, so a file of 100 bytes fills the buffer, doubles it to
  // 200, reads 0 and is trimmed back to 100.
  for (;;) {
    if (used == text.size()) text.resize(text.size() * 2);  // the file grew while we read
    const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("read", errno);
    }
    used += static_cast<size_t>(n);
  }
  text.resize(used);
  return text;
}

}  // namespace wisp
