/*
 * Puts a counting layer between SQLite and its default VFS. The constructor registers a copy of
 * the default VFS whose xOpen is replaced; a file opened through it carries a method table that
 * forwards calls to the real file. Writes, truncations and syncs first pass through Fails(), which
 * numbers them and decides whether the injected code is returned instead. The callbacks and the
 * FailingVfs methods share one static record, so a change made by FailFrom or Heal reaches files
 * that are already open.
 */
#include "support/FailingVfs.h"

#include <cstring>

#include <sqlite3.h>

#include "engine/core/Assert.h"

namespace hh::test {
namespace {

struct Injection {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    sqlite3_io_methods methods{};
    int operations = 0;
    // Negative means that nothing fails.
    int failFrom = -1;
    int code = SQLITE_OK;
    bool installed = false;
};

// Static because SQLite keeps pointers to the VFS and method table inside it; they must not move
// while registered or in use.
Injection s_Injection;

/// The shim's file: the real file's state lives right behind it.
struct ShimFile {
    // Must stay the first member: SQLite sees only a sqlite3_file*, and Real() casts that pointer
    // back to the shim.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

/// Counts a storage-changing operation and tells whether it must fail.
bool Fails() {
    // Numbers start at 0 and failed calls count too. With failFrom = 3, operations 0, 1 and 2 go
    // through and the fourth call is the first to fail.
    const int number = s_Injection.operations++;
    return s_Injection.failFrom >= 0 && number >= s_Injection.failFrom;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (Fails())
        return s_Injection.code;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Fails())
        return s_Injection.code;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Fails())
        return s_Injection.code == SQLITE_FULL ? SQLITE_IOERR_FSYNC : s_Injection.code;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // The memory behind the shim belongs to the real file; szOsFile, set in the constructor, makes
    // SQLite allocate enough for both.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Cleared first, so that an open which sets no real methods leaves SQLite nothing to close
    // through the shim.
    shim->base.pMethods = nullptr;
    const int code = s_Injection.real->xOpen(s_Injection.real, name, shim->real, flags, outFlags);
    if (shim->real->pMethods) // SQLite closes a file whose methods are set, even after a failed open
        shim->base.pMethods = &s_Injection.methods;
    return code;
}

// Memory mapping would let SQLite write pages past the shim; this VFS reports no fetch support (iVersion 2).
void FillMethods(sqlite3_io_methods& m) {
    m.iVersion = 2;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    m.xShmMap = ShmMap;
    m.xShmLock = ShmLock;
    m.xShmBarrier = ShmBarrier;
    m.xShmUnmap = ShmUnmap;
}

} // namespace

FailingVfs::FailingVfs(bool asDefault) {
    HH_ASSERT(!s_Injection.installed, "one FailingVfs at a time");
    s_Injection = Injection{};
    // Looked up before registering; afterwards, with asDefault, the lookup would find the shim
    // itself and opens would recurse.
    s_Injection.real = sqlite3_vfs_find(nullptr);
    HH_ASSERT(s_Injection.real, "SQLite has no default VFS");
    // The copy keeps the default's other callbacks, so deleting a file, for one, goes straight to
    // it and is not counted.
    s_Injection.vfs = *s_Injection.real;
    s_Injection.vfs.zName = Name;
    s_Injection.vfs.pNext = nullptr;
    s_Injection.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + s_Injection.real->szOsFile;
    s_Injection.vfs.xOpen = Open;
    FillMethods(s_Injection.methods);
    HH_ASSERT(sqlite3_vfs_register(&s_Injection.vfs, asDefault ? 1 : 0) == SQLITE_OK, "cannot register the failing VFS");
    s_Injection.installed = true;
}

FailingVfs::~FailingVfs() {
    // The record outlives this object, but the next FailingVfs overwrites it, so close connections
    // on this one before making another.
    sqlite3_vfs_unregister(&s_Injection.vfs);
    s_Injection.installed = false;
}

// The number is absolute, counted since construction. One that has already passed makes the next
// operation fail.
void FailingVfs::FailFrom(int operation, int code) {
    s_Injection.failFrom = operation;
    s_Injection.code = code;
}

// The count runs on, so later FailFrom numbers still include what came before.
void FailingVfs::Heal() { s_Injection.failFrom = -1; }

int FailingVfs::Operations() const { return s_Injection.operations; }

} // namespace hh::test
