/*
 * Puts an SQLite file system of its own in front of the default one, so that tests can make real
 * database files fail on demand. The constructor registers it as the default; from then on Open
 * opens the real file and hands SQLite a method table that leads back here. Read, Write and
 * Truncate consult the current fault before passing the call on, and Open does so for ReadOnly.
 * All state is at file scope, so only one FailingDisk may exist at a time.
 */
#include "support/FailingDisk.h"

#include <sqlite3.h>

#include <cstring>

namespace testing_support {

namespace {
FailingDisk::Fault g_Fault = FailingDisk::Fault::None;
sqlite3_vfs* g_Real = nullptr;
sqlite3_vfs g_Failing;
sqlite3_io_methods g_Methods;

// An open file: ours first, the real file system's after it.
struct File {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file pointer, and Of
    // casts that back to File.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

int Read(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
    if (g_Fault == FailingDisk::Fault::IoError) {
        return SQLITE_IOERR_READ;
    }
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xRead(real, into, amount, offset);
}

int Write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
    // Refused before the real file is touched, so what it held stays as it was.
    if (g_Fault == FailingDisk::Fault::Full) {
        return SQLITE_FULL;
    }
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xWrite(real, from, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // The size is not looked at, so shrinking a file fails as well as growing it.
    if (g_Fault == FailingDisk::Fault::Full) {
        return SQLITE_FULL;
    }
    sqlite3_file* real = Of(file)->real();
    return real->pMethods->xTruncate(real, size);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if (g_Fault == FailingDisk::Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // CREATE goes together with READWRITE, as SQLite allows it only with that flag; a missing
        // file therefore fails to open. The other flags pass through unchanged.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    File* ours = Of(file);
    int code = g_Real->xOpen(g_Real, name, ours->real(), flags, outFlags);
    if (code != SQLITE_OK) {
        // A null method table tells SQLite that the file never opened and must not be closed.
        ours->base.pMethods = nullptr;
        return code;
    }
    // Every method the real file has, but reads, writes and growth go through the fault first.
    g_Methods = *ours->real()->pMethods;
    g_Methods.xRead = Read;
    g_Methods.xWrite = Write;
    g_Methods.xTruncate = Truncate;
    // The real methods can't be left in the table as copied: they would be given our File and take
    // it for their own structure. Each forwarder passes the real file instead.
    g_Methods.xClose = [](sqlite3_file* f) {
        return Of(f)->real()->pMethods->xClose(Of(f)->real());
    };
    g_Methods.xSync = [](sqlite3_file* f, int how) {
        return Of(f)->real()->pMethods->xSync(Of(f)->real(), how);
    };
    g_Methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    };
    g_Methods.xLock = [](sqlite3_file* f, int lock) {
        return Of(f)->real()->pMethods->xLock(Of(f)->real(), lock);
    };
    g_Methods.xUnlock = [](sqlite3_file* f, int lock) {
        return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), lock);
    };
    g_Methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
    };
    g_Methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
    };
    g_Methods.xSectorSize = [](sqlite3_file* f) {
        return Of(f)->real()->pMethods->xSectorSize(Of(f)->real());
    };
    g_Methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    };
    g_Methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
        return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), region, size, extend, p);
    };
    g_Methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
    };
    g_Methods.xShmBarrier = [](sqlite3_file* f) {
        Of(f)->real()->pMethods->xShmBarrier(Of(f)->real());
    };
    g_Methods.xShmUnmap = [](sqlite3_file* f, int remove) {
        return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), remove);
    };
    // SQLite looks at these two only from version 3 of the table on, so they can be null once the
    // version is held to 2.
    g_Methods.xFetch = nullptr;
    g_Methods.xUnfetch = nullptr;
    if (g_Methods.iVersion > 2) {
        g_Methods.iVersion = 2;  // no memory-mapped reads: every read goes through the fault
    }
    ours->base.pMethods = &g_Methods;
    return SQLITE_OK;
}
}  // namespace

FailingDisk::FailingDisk() {
    // Has to be looked up before registering, while the default is still the real file system.
    g_Real = sqlite3_vfs_find(nullptr);
    g_Failing = *g_Real;
    g_Failing.zName = "failing-disk";
    // SQLite allocates this many bytes for each open file, so it must cover our part and the real
    // one behind it.
    g_Failing.szOsFile = static_cast<int>(sizeof(File)) + g_Real->szOsFile;
    g_Failing.xOpen = Open;
    g_Failing.pNext = nullptr;
    // The 1 makes it the default, so code that names no file system gets it without being changed.
    sqlite3_vfs_register(&g_Failing, 1);
}

FailingDisk::~FailingDisk() {
    sqlite3_vfs_unregister(&g_Failing);
    // The fault outlives the object, so it is cleared for the next FailingDisk to start without
    // one.
    g_Fault = Fault::None;
}

void FailingDisk::Set(Fault fault) {
    // Full and IoError reach files that are already open at their next call; ReadOnly only affects
    // files opened afterwards.
    g_Fault = fault;
}

}  // namespace testing_support
