#pragma once
// The lock that keeps one running copy of the program per start directory.
#include <QString>
#include <functional>

// The start directory's lock, on the file "VX.MDB.lock" beside VX.MDB: at most
// one running copy holds it. It is let go of when the copy ends, however it
// ends, so a lock file left behind keeps no one out.
class DatabaseLock {
public:
    // The steps of taking the lock (no file found under the lock's name, so
    // one is about to be made; the file opened, locked, checked to be the one
    // still under the lock's name) and of letting go of it (the file removed,
    // the lock let go).
    enum class Step { Missing, Opened, Locked, Checked, Removed, Released };
    // afterStep, when given, is called after each step: between them another
    // copy may come or go, remove the file or put another in its place.
    explicit DatabaseLock(const QString& dbPath, std::function<void(Step)> afterStep = {});
    // Lets go of the lock and removes the lock file.
    ~DatabaseLock();
    // True when this copy holds the lock now; never waits for another copy.
    bool tryLock();
    // Why the last tryLock failed, as a clause for a message; empty when it did not.
    QString failureReason() const;

private:
    QString m_path;
    struct Impl;
    Impl* m_impl = nullptr;
};
