/*
 * Runs a numbered batch of read tasks, either on the main connection or spread over up to four
 * read-only connections to the same file, each worker on its own thread. Tasks are claimed from a
 * shared atomic counter, and a shared stop flag halts every worker once a task fails or the
 * caller's progress check answers false.
 */
#include "store/parallel_reads.h"

#include <QString>
#include <algorithm>
#include <thread>

#include "store/engine.h"
#include "store/jet_dialect.h"

namespace {

bool succeeded(int rc) {
    return rc == SQLITE_DONE || rc == SQLITE_OK || rc == SQLITE_ROW;
}

}  // namespace

ParallelReads::ParallelReads(Connection& conn) : conn_(conn) {}

ParallelReads::~ParallelReads() {
    for (sqlite3* db : readers_) sqlite3_close(db);
}

int ParallelReads::open(int wanted) {
    while (int(readers_.size()) < wanted) {
        sqlite3* db = nullptr;
        // A reader that cannot open is not fatal: opening stops there and fewer workers run.
        if (sqlite3_open_v2(conn_.path().toUtf8().constData(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            break;
        }
        sqlite3_busy_timeout(db, 250);
        // As much as the engine allows: reading a page is then a look at memory.
        sqlite3_exec(db, "PRAGMA mmap_size = 1099511627776", nullptr, nullptr, nullptr);
        jet::install(db);
        // Only the first reader, used by worker 0 on the calling thread, asks the connection's
        // progress check; the others only read the stop flag, so askCaller runs on the calling
        // thread alone.
        sqlite3_progress_handler(db, 4000, readers_.empty() ? askCaller : askStop, this);
        readers_.push_back(db);
    }
    return int(readers_.size());
}

int ParallelReads::askStop(void* self) {
    return static_cast<ParallelReads*>(self)->stop_.load() ? 1 : 0;
}

int ParallelReads::askCaller(void* self) {
    auto* r = static_cast<ParallelReads*>(self);
    const std::function<bool()>& keepGoing = r->conn_.progressCheck();
    if (keepGoing && !keepGoing()) r->stop_ = true;
    return askStop(self);
}

void ParallelReads::run(qint64 count, bool large,
                        const std::function<int(sqlite3* db, qint64 task)>& task) {
    const int cores = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    // Small batches, and batches whose readers all fail to open, run one by one on the main
    // connection.
    const int workers = large && count > 0 ? open(int(std::min<qint64>(cores, count))) : 0;
    if (workers == 0) {
        for (qint64 i = 0; i < count; ++i)
            if (const int rc = task(conn_.db(), i); !succeeded(rc)) conn_.fail(rc);
        return;
    }
    stop_ = false;
    std::atomic<qint64> next{0};
    std::vector<int> results(size_t(workers), SQLITE_DONE);
    auto work = [&](int w) {
        // next++ hands each index to exactly one worker; a stop seen between tasks ends the loop.
        for (qint64 i; !stop_ && (i = next++) < count;) {
            const int rc = task(readers_[size_t(w)], i);
            if (!succeeded(rc)) {
                results[size_t(w)] = rc;
                stop_ = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) threads.emplace_back(work, w);
    work(0);
    for (std::thread& t : threads) t.join();
    // The calling thread's failure first: the others stopped because of it.
    for (int w = 0; w < workers; ++w)
        if (results[size_t(w)] != SQLITE_DONE) {
            const QString m = QString::fromUtf8(sqlite3_errmsg(readers_[size_t(w)]));
            throw DbError(errorNumberFor(results[size_t(w)], m), m);
        }
    // The flag set with no failed task means the progress check stopped the run.
    if (stop_) throw DbError(dberr::kCancelled, QStringLiteral("cancelado"));
}
