#pragma once
// Read-only work on the catalogue spread over the machine's cores: numbered tasks, each given a
// connection, taken in turn by one reader per core, so a core that is slowed down takes fewer.
// The readers are read-only connections of their own that map the file into memory (no copy of
// each page read); the first works on the calling thread and asks the progress check of the
// connection it was made from, and when that says no every reader stops.
#include <sqlite3.h>

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <vector>

class Connection;

class ParallelReads {
  public:
    explicit ParallelReads(Connection& conn);
    ~ParallelReads();
    ParallelReads(const ParallelReads&) = delete;
    ParallelReads& operator=(const ParallelReads&) = delete;

    // A task runs statements on `db` and returns the engine's code of the last (SQLITE_DONE or
    // SQLITE_OK when all went well). Runs tasks 0 .. count - 1: on the readers when `large`,
    // else one after the other on the calling thread and the connection itself. Throws the
    // DbError of the first failure (dberr::kCancelled when the progress check said no).
    void run(qint64 count, bool large, const std::function<int(sqlite3* db, qint64 task)>& task);

  private:
    int open(int wanted);
    static int askStop(void* self);
    static int askCaller(void* self);

    Connection& conn_;
    std::vector<sqlite3*> readers_;
    std::atomic<bool> stop_{false};
};
