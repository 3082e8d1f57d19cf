#pragma once

namespace hh::test {

/// An SQLite VFS over the default one whose writes, syncs and truncations start failing on demand with a chosen
/// result code: the injected storage failure of the save tests. One may exist at a time; open a store on it with
/// SaveStore::Open(file, FailingVfs::Name).
class FailingVfs {
public:
    static constexpr const char* Name = "hh-failing";

    /// As the default VFS it is used by every connection opened without a VFS name while it lives.
    explicit FailingVfs(bool asDefault = false);
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    /// The write, sync or truncation numbered `operation` (counted by Operations()) and every one after it fail
    /// with `code` (SQLITE_FULL: the disk is full).
    void FailFrom(int operation, int code);
    /// Every write, sync or truncation from now on fails.
    void FailAll(int code) { FailFrom(Operations(), code); }
    /// The storage works again.
    void Heal();
    /// Writes, syncs and truncations asked for so far, failed or not.
    int Operations() const;
};

} // namespace hh::test
