/*
 * Installs a SQLite VFS that wraps the default one and counts file growth against a shared
 * allowance. Open puts a QuotaFile in front of the real handle, and from then on SQLite calls the
 * functions here, which pass the work to the real file. Write, Truncate and Delete also keep the
 * room left and the size of each file up to date. All of this state lives in the single global
 * disk, so only one QuotaVfs may be installed at a time.
 */
#include "support/quota_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>

namespace testing_support {
namespace {

struct Disk {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  // One method table shared by all open files; each handle's base points to it.
  sqlite3_io_methods methods{};
  std::int64_t room = 0;
  std::map<std::string, std::int64_t> sizes;  // by file name, what it holds now
};
Disk disk;

// Our handle, with the real one right behind it.
struct QuotaFile {
  sqlite3_file base;
  // Allocated by Open and freed by Close; it is the key into disk.sizes.
  std::string* name;
  // SQLite allocates szOsFile bytes per handle, which the constructor sets to this struct plus the
  // real VFS's own size, so the real handle starts right after this one.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
QuotaFile* Q(sqlite3_file* file) { return reinterpret_cast<QuotaFile*>(file); }

std::int64_t& SizeOf(QuotaFile* file) { return disk.sizes[*file->name]; }

// The size entry stays after closing, so that deleting the file later can still give its room
// back.
int Close(sqlite3_file* file) {
  auto* q = Q(file);
  const int rc = q->Real()->pMethods->xClose(q->Real());
  delete q->name;
  return rc;
}
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  return Q(file)->Real()->pMethods->xRead(Q(file)->Real(), out, amount, offset);
}
// Only bytes past the current end cost room. With a size of 4096, writing 4096 bytes at offset 0
// grows nothing, while the same write at offset 4096 needs 4096 bytes of room. A write that does
// not fit is refused whole, before the real file is touched, and the books change only when the
// real write succeeds.
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  auto* q = Q(file);
  std::int64_t& size = SizeOf(q);
  const std::int64_t growth = std::max<std::int64_t>(0, offset + amount - size);
  if (growth > disk.room) return SQLITE_FULL;
  const int rc = q->Real()->pMethods->xWrite(q->Real(), data, amount, offset);
  if (rc == SQLITE_OK) {
    disk.room -= growth;
    size += growth;
  }
  return rc;
}
// Cutting a file from 8192 to 4096 bytes gives 4096 back. A call that does not shorten the file
// leaves the count alone.
int Truncate(sqlite3_file* file, sqlite3_int64 to) {
  auto* q = Q(file);
  const int rc = q->Real()->pMethods->xTruncate(q->Real(), to);
  std::int64_t& size = SizeOf(q);
  if (rc == SQLITE_OK && to < size) {
    disk.room += size - to;
    size = to;
  }
  return rc;
}
int Sync(sqlite3_file* f, int flags) { return Q(f)->Real()->pMethods->xSync(Q(f)->Real(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* out) { return Q(f)->Real()->pMethods->xFileSize(Q(f)->Real(), out); }
int Lock(sqlite3_file* f, int level) { return Q(f)->Real()->pMethods->xLock(Q(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Q(f)->Real()->pMethods->xUnlock(Q(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Q(f)->Real()->pMethods->xCheckReservedLock(Q(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Q(f)->Real()->pMethods->xFileControl(Q(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Q(f)->Real()->pMethods->xSectorSize(Q(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) { return Q(f)->Real()->pMethods->xDeviceCharacteristics(Q(f)->Real()); }
// Shared memory for the write-ahead log's index goes straight through and is not counted against
// the room.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Q(f)->Real()->pMethods->xShmMap(Q(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Q(f)->Real()->pMethods->xShmLock(Q(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Q(f)->Real()->pMethods->xShmBarrier(Q(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Q(f)->Real()->pMethods->xShmUnmap(Q(f)->Real(), deleteFlag); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* q = Q(file);
  // SQLite calls xClose on a handle whose pMethods is set, even after a failed open, so this stays
  // null until the real file is open and the name is allocated.
  q->base.pMethods = nullptr;
  const int rc = disk.real->xOpen(disk.real, name, q->Real(), flags, outFlags);
  if (rc != SQLITE_OK || !q->Real()->pMethods) return rc;
  q->name = new std::string(name ? name : "");
  sqlite3_int64 size = 0;
  q->Real()->pMethods->xFileSize(q->Real(), &size);
  // What the file already holds is recorded without charging it to the room; only later growth
  // counts.
  disk.sizes[*q->name] = size;
  // Version 2 covers the shared memory methods. Version 3 would promise xFetch and xUnfetch, which
  // the table leaves null, and a real file of version 1 has no shared memory methods to forward
  // to.
  disk.methods.iVersion = std::min(2, q->Real()->pMethods->iVersion);
  q->base.pMethods = &disk.methods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  const int rc = disk.real->xDelete(disk.real, name, syncDir);
  if (rc == SQLITE_OK) {
    // A file that was never opened here has no entry; the lookup then creates a zero, which adds
    // nothing and is erased at once.
    disk.room += disk.sizes[name];
    disk.sizes.erase(name);
  }
  return rc;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return disk.real->xAccess(disk.real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return disk.real->xFullPathname(disk.real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return disk.real->xRandomness(disk.real, size, out); }
int Sleep(sqlite3_vfs*, int micro) { return disk.real->xSleep(disk.real, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return disk.real->xCurrentTime(disk.real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return disk.real->xGetLastError(disk.real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return disk.real->xCurrentTimeInt64(disk.real, out); }

}  // namespace

QuotaVfs::QuotaVfs(std::int64_t bytes) {
  // The default VFS must be looked up before ours is registered as the default, or the wrapper
  // would find itself.
  disk.real = sqlite3_vfs_find(nullptr);
  disk.room = bytes;
  disk.sizes.clear();
  disk.methods = sqlite3_io_methods{2,        Close,    Read,     Write,           Truncate, Sync,
                                    FileSize, Lock,     Unlock,   CheckReservedLock, FileControl, SectorSize,
                                    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap};
  disk.vfs = sqlite3_vfs{};
  disk.vfs.iVersion = 2;
  disk.vfs.szOsFile = static_cast<int>(sizeof(QuotaFile)) + disk.real->szOsFile;
  disk.vfs.mxPathname = disk.real->mxPathname;
  disk.vfs.zName = "brimvale-quota";
  disk.vfs.xOpen = Open;
  disk.vfs.xDelete = Delete;
  disk.vfs.xAccess = Access;
  disk.vfs.xFullPathname = FullPathname;
  disk.vfs.xRandomness = Randomness;
  disk.vfs.xSleep = Sleep;
  disk.vfs.xCurrentTime = CurrentTime;
  disk.vfs.xGetLastError = GetLastError;
  disk.vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes this the default, so databases opened without naming a VFS come under the quota.
  sqlite3_vfs_register(&disk.vfs, 1);
}

QuotaVfs::~QuotaVfs() {
  sqlite3_vfs_unregister(&disk.vfs);
  // Registering the real VFS again with 1 makes it the default once more; unregistering ours alone
  // would not settle which one SQLite picks.
  sqlite3_vfs_register(disk.real, 1);
}

// Replaces the room left without touching the recorded sizes. With 0, any growth fails while
// overwriting existing bytes still works.
void QuotaVfs::SetRoom(std::int64_t bytes) { disk.room = bytes; }
std::int64_t QuotaVfs::Room() const { return disk.room; }

}  // namespace testing_support
