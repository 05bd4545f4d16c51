/*
 * Makes, lists, rotates and restores safety copies of the catalogue in a copies folder. Each copy
 * is a SQLite file written by VACUUM INTO, plus a text list with record counts per register and
 * each picture's stored file; the pictures themselves are kept once in a shared picture store.
 * write() makes a copy and then rotates. recover() first copies the current catalogue (as raw
 * bytes if the engine fails), then puts the chosen copy in its place and restores missing
 * pictures. Files are written under ".tmp" names, synced, then renamed, and step() reports each
 * stage to the hook setStepHook installs.
 */
#include "store/safety_copies.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <string>
#include <thread>
#include <unordered_set>

#include "store/engine.h"
#include "store/file_sync.h"
#include "store/jet_dialect.h"
#include "store/picture_paths.h"
#include "store/picture_store.h"
#include "store/registers.h"
#include "store/schema.h"

namespace copias {
namespace {

const QString kCatalogueName = QStringLiteral("DataOrmelia.mdb");
const QString kTemp = QStringLiteral(".tmp");
const QByteArray kListHeader = "Ormelia copia 1";

// One function-local static shared by every call; while it is empty, step() does nothing.
std::function<void(const char*)>& hook() {
    static std::function<void(const char*)> h;
    return h;
}
void step(const char* name) {
    if (hook()) hook()(name);
}

// Group 1 is eight digits of date and group 2 is six digits of time. Group 3 is the optional
// number freeName adds when two copies fall in the same second, e.g. a name ending "-2.mdb".
const QRegularExpression& copyName() {
    static const QRegularExpression re(
        QStringLiteral("^DataOrmelia-(\\d{8})-(\\d{6})(?:-(\\d+))?\\.mdb$"));
    return re;
}

// Drops the last four characters (".mdb" in every copy name), so "X.mdb" gets the list "X.txt".
QString listOf(const QString& copyPath) {
    return copyPath.left(copyPath.size() - 4) + QStringLiteral(".txt");
}

// A path of a list as the list escapes it (see picturestore::appendEscaped).
QString unescaped(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar c = s[++i];
        // "t", "n" and "r" after a backslash give their control characters, and any other escaped
        // character, the backslash included, stands for itself. A lone final backslash is kept as
        // it is.
        out += c == QLatin1Char('t')   ? QChar('\t')
               : c == QLatin1Char('n') ? QChar('\n')
               : c == QLatin1Char('r') ? QChar('\r')
                                       : c;
    }
    return out;
}

// Owns one connection opened with SQLITE_OPEN_NOMUTEX, so it must stay on the thread that uses it.
// Every failure throws a DbError built from the engine's message.
struct Db {
    sqlite3* db = nullptr;
    Db(const QString& path, int flags) {
        int rc =
            sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) fail(rc);
        jet::install(db);
    }
    ~Db() { sqlite3_close(db); }
    [[noreturn]] void fail(int rc) {
        // Uses the connection's message when open returned a handle, and otherwise the library's
        // generic text for the code.
        const QString m = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        throw DbError(errorNumberFor(rc, m), m);
    }
    void run(const QString& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc == SQLITE_OK) return;
        const QString m = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw DbError(errorNumberFor(rc, m), m);
    }
    // Each row's first column as text.
    QStringList texts(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK) fail(rc);
        QStringList out;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) out << columnText(st, 0);
        sqlite3_finalize(st);
        // Any end other than SQLITE_DONE (an interrupt or an I/O error, say) throws, but only
        // after the statement is finalized.
        if (rc != SQLITE_DONE) fail(rc);
        return out;
    }
};

// What the copy holds: records of each register and the distinct picture paths. Each table with
// pictures is read once, for both.
struct Contents {
    QVector<qint64> records;
    picturestore::Paths pictures;
};

// Goes through registers::all() in order, so records[i] is the count of register i. A register
// without a picture column is counted with count(*). One with pictures is scanned once, counting
// its rows and adding each path to Paths, which drops empty paths and repeats.
void readContents(Db& db, Contents* out) {
    Contents& c = *out;
    for (const RegisterDef& d : registers::all()) {
        const QString table = jet::quoteName(d.table);
        if (d.pictureColumn.isEmpty()) {
            c.records
                << db.texts(QStringLiteral("SELECT count(*) FROM ") + table).value(0).toLongLong();
            continue;
        }
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db.db,
                                    (QStringLiteral("SELECT ") + jet::quoteName(d.pictureColumn) +
                                     QStringLiteral(" FROM ") + table)
                                        .toUtf8()
                                        .constData(),
                                    -1, &st, nullptr);
        if (rc != SQLITE_OK) db.fail(rc);
        qint64 rows = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            // A NULL picture gives a null pointer: the row is counted but adds no path. The length
            // comes from sqlite3_column_bytes, so the text is not cut at an embedded zero byte.
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                c.pictures.add({text, size_t(sqlite3_column_bytes(st, 0))});
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) db.fail(rc);
        c.records << rows;
    }
}

// For example, counts 3 and 0 give the lines "Ormelia copia 1" and "Registros\t3\t0", followed by
// keep()'s picture lines as they are.
QByteArray listText(const QVector<qint64>& records, const std::string& pictureLines) {
    QByteArray out = kListHeader + '\n' + "Registros";
    for (qint64 n : records) out += '\t' + QByteArray::number(n);
    out += '\n';
    out.reserve(out.size() + qsizetype(pictureLines.size()));
    out.append(pictureLines.data(), qsizetype(pictureLines.size()));
    return out;
}

// A list's bytes and the stored file of each of its picture lines (the first field: a picture
// line has two, the path's own tabs being escaped).
struct ListedFiles {
    QByteArray text;
    std::vector<std::string_view> files;
};

// A list that cannot be opened gives empty text and no files. The views in files point into text,
// so they stay usable only while text is alive.
ListedFiles listedFiles(const QString& path) {
    ListedFiles out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    out.text = f.readAll();
    std::string_view rest(out.text.constData(), size_t(out.text.size()));
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t tab = line.find('\t');
        if (tab != std::string_view::npos && line.find('\t', tab + 1) == std::string_view::npos)
            out.files.push_back(line.substr(0, tab));
    }
    return out;
}

// VACUUM INTO a file and its fsync, on a connection and a thread of their own, so that the
// pictures are seen to meanwhile; a copy that fails elsewhere stops it.
class Snapshot {
  public:
    // The thread starts as soon as the object is made. finish() joins it and rethrows whatever
    // failed there. Destroying the object first sets stop_, so the copy ends early.
    Snapshot(const QString& source, const QString& target)
        : thread_([this, source, target] { run(source, target); }) {}
    ~Snapshot() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // May be called twice (writeCopy does so under a write-ahead log): the second call skips the
    // join but rethrows the same error again.
    void finish() {
        if (thread_.joinable()) thread_.join();
        if (error_) std::rethrow_exception(error_);
    }

  private:
    void run(const QString& source, const QString& target) {
        try {
            Db db(source, SQLITE_OPEN_READONLY);
            // Every 1000 virtual machine steps the handler returns stop_, and a nonzero return
            // interrupts VACUUM INTO, so the destructor's join does not wait for a whole copy.
            sqlite3_progress_handler(
                db.db, 1000,
                [](void* stop) { return int(static_cast<std::atomic<bool>*>(stop)->load()); },
                &stop_);
            db.run(QStringLiteral("VACUUM INTO ") + jet::quote(target));
            // Synced before writeCopy renames the copy, so the final name never points to a copy
            // only partly on disk.
            filesync::syncPath(target, false);
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    std::atomic<bool> stop_{false};
    std::exception_ptr error_;
    std::thread thread_;  // last: it starts once the members it uses are made
};

// Returns false when the list cannot be opened or does not start with the header, and list() then
// leaves that copy out. Every count starts at -1, so a missing or empty field (as in a raw copy's
// list) stays -1, and extra fields are ignored.
bool readList(const QString& path, Copy* c, bool withPictures) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The header and the records' line come first: without the pictures, nothing more is read.
    QList<QByteArray> lines;
    if (withPictures) {
        lines = f.readAll().split('\n');
    } else {
        // readLine keeps the line feed, and trimmed() removes it so the header compares equal to
        // kListHeader.
        for (int i = 0; i < 2 && !f.atEnd(); ++i) lines << f.readLine().trimmed();
    }
    if (lines.isEmpty() || lines[0] != kListHeader) return false;
    c->records = QVector<qint64>(registers::kCount, -1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        if (line.isEmpty()) continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts[0] == QLatin1String("Registros")) {
            for (int r = 0; r < registers::kCount && r + 1 < parts.size(); ++r)
                c->records[r] = parts[r + 1].isEmpty() ? -1 : parts[r + 1].toLongLong();
        } else if (parts.size() == 2) {
            // A picture line has exactly two fields, because the path's own tabs are escaped. The
            // key is the unescaped path and the value is the stored file.
            c->pictures.insert(unescaped(parts[1]), parts[0]);
        }
    }
    return true;
}

// Tries the stem with ".mdb", then "-2.mdb", "-3.mdb" and so on, until neither that copy nor its
// list exists. A stray list therefore also blocks a name.
QString freeName(const QString& copiesFolder, const QDateTime& now) {
    const QString stem =
        QStringLiteral("DataOrmelia-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".mdb");
    for (int n = 2; QFile::exists(copiesFolder + QLatin1Char('/') + name) ||
                    QFile::exists(listOf(copiesFolder + QLatin1Char('/') + name));
         ++n)
        name = stem + QStringLiteral("-%1.mdb").arg(n);
    return name;
}

// Leftovers of a copy that was stopped half way: temporary files, a list without its copy.
void removeLeftovers(const QString& copiesFolder) {
    // Lists whose copy is gone are removed. writeCopy renames the list before the copy, and rotate
    // removes the copy before the list, so a stop between the two steps leaves exactly such a
    // list.
    QDir dir(copiesFolder);
    for (const QString& f : dir.entryList({QStringLiteral("*") + kTemp}, QDir::Files))
        dir.remove(f);
    for (const QString& f : dir.entryList({QStringLiteral("DataOrmelia-*.txt")}, QDir::Files))
        if (!dir.exists(f.chopped(4) + QStringLiteral(".mdb"))) dir.remove(f);
    picturestore::removeLeftovers(copiesFolder + QLatin1Char('/') + kPictures);
}

void ensureFolder(const QString& folder) {
    // mkpath also succeeds for a folder that already exists, and the isDir check rejects a plain
    // file of that name. If errno is zero, EACCES is reported instead.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) return;
    throw DbError(filesync::writeErrorNumber(errno ? errno : EACCES),
                  QStringLiteral("no se puede crear la carpeta ") + folder);
}

QString sourceOf(const QString& catalogueFolder) {
    const QString named = catalogueFolder + QLatin1Char('/') + kCatalogueName;
    // canonicalFilePath follows links, so the copy and the replacement act on the real file. It is
    // empty when the file is missing, and then the plain path is used.
    const QString resolved = QFileInfo(named).canonicalFilePath();
    return resolved.isEmpty() ? named : resolved;
}

// A copy under its final name and its list, without the rotation. `raw` copies the file's
// bytes (a catalogue the engine cannot read): its list then says nothing of its records.
//
// The snapshot is written on a thread of its own while this one reads the catalogue's records
// and picture paths and stores the pictures. Both read the same state: the read transaction here
// begins before the snapshot and ends after it, and under a rollback journal no one can commit
// while a reader holds its lock. Under a write-ahead log writers go on, so there the records and
// paths are read from the finished snapshot instead.
QString writeCopy(const QString& catalogueFolder, const QString& copiesFolder, const QDateTime& now,
                  bool raw) {
    const QString source = sourceOf(catalogueFolder);
    const QString pictures = copiesFolder + QLatin1Char('/') + kPictures;
    ensureFolder(copiesFolder);
    // Leftovers go before freeName picks a name, so a stray list from a stopped copy does not push
    // the new name to "-2".
    removeLeftovers(copiesFolder);
    const QString name = freeName(copiesFolder, now);
    const QString target = copiesFolder + QLatin1Char('/') + name;
    const QString temp = target + kTemp;
    const QString list = listOf(target);
    auto writeList = [&](const QByteArray& text) {
        step("list");
        filesync::writeFile(list + kTemp, text);
        filesync::syncPath(list + kTemp, false);
    };
    try {
        step("snapshot");
        if (raw) {
            // keep() is given no paths, so it yields no picture lines, and the list holds only -1
            // counts.
            filesync::copyFile(source, temp);
            writeList(listText(QVector<qint64>(registers::kCount, -1),
                               picturestore::keep(catalogueFolder, pictures, {}, step)));
        } else {
            Db reader(source, SQLITE_OPEN_READONLY);
            reader.run(QStringLiteral("BEGIN"));
            // BEGIN alone takes no lock. This first read takes the shared lock, and it must come
            // before the Snapshot so that both read the same state.
            reader.texts(QStringLiteral("SELECT count(*) FROM sqlite_schema"));  // the lock
            const bool writersWait =
                reader.texts(QStringLiteral("PRAGMA journal_mode")).value(0).toLower() !=
                QLatin1String("wal");
            Snapshot snapshot(source, temp);
            Contents contents;
            if (writersWait) {
                readContents(reader, &contents);
            } else {
                // Under a write-ahead log the snapshot must be finished before its file is opened
                // to read the records and paths.
                snapshot.finish();
                Db copy(temp, SQLITE_OPEN_READONLY);
                readContents(copy, &contents);
            }
            writeList(listText(
                contents.records,
                picturestore::keep(catalogueFolder, pictures, contents.pictures.all(), step)));
            snapshot.finish();
        }
        // The list is named before the copy, so any copy under its final name has its list. A stop
        // between the two renames leaves a list alone, which removeLeftovers clears.
        filesync::renameOver(list + kTemp, list);
        step("rename");
        filesync::renameOver(temp, target);
        filesync::syncPath(copiesFolder, true);
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(list + kTemp);
        if (!QFile::exists(target)) QFile::remove(list);
        throw;
    }
    return name;
}

}  // namespace

void setStepHook(std::function<void(const char*)> h) {
    hook() = std::move(h);
}

QString folderBeside(const QString& catalogueFolder) {
    return catalogueFolder + QLatin1Char('/') + kFolder;
}

// Skips any file whose name does not match the pattern, whose date or time is not valid, or whose
// list is missing or has another header. records is resized to kCount, so every register has an
// entry.
QVector<Copy> list(const QString& copiesFolder, bool withPictures) {
    QVector<Copy> out;
    QDir dir(copiesFolder);
    for (const QString& f : dir.entryList({QStringLiteral("DataOrmelia-*.mdb")}, QDir::Files)) {
        const QRegularExpressionMatch m = copyName().match(f);
        if (!m.hasMatch()) continue;
        Copy c;
        c.name = f;
        c.path = dir.filePath(f);
        c.when = QDateTime(QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd")),
                           QTime::fromString(m.captured(2), QStringLiteral("HHmmss")));
        if (!c.when.isValid() || !readList(listOf(c.path), &c, withPictures)) continue;
        c.size = QFileInfo(c.path).size();
        c.records.resize(registers::kCount);
        out << c;
    }
    // Newest first; copies of the same second by their number.
    std::sort(out.begin(), out.end(), [](const Copy& a, const Copy& b) {
        if (a.when != b.when) return a.when > b.when;
        // Within one second, a longer name carries a number and was made later, so "-10" sorts
        // before "-9", and the unnumbered first copy sorts last.
        if (a.name.size() != b.name.size()) return a.name.size() > b.name.size();
        return a.name > b.name;
    });
    return out;
}

// Keeps the 10 newest copies, plus the oldest copy of each of the 12 months ending with now's
// month. While the kept copies together exceed ten times the catalogue's size, the oldest kept
// copy is dropped, but never one of the three newest and never below three kept. For example, with
// a 100 MB catalogue the limit is 1000 MB.
void rotate(const QString& copiesFolder, qint64 catalogueSize, const QDateTime& now) {
    QVector<Copy> all = list(copiesFolder, false);
    QVector<bool> keep(all.size(), false);
    for (qsizetype i = 0; i < all.size() && i < 10; ++i) keep[i] = true;
    for (int m = 0; m < 12; ++m) {
        const QDate month = now.date().addMonths(-m);
        qsizetype oldest = -1;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].when.date().year() == month.year() &&
                all[i].when.date().month() == month.month())
                oldest = i;  // newest first: the last one found is the oldest
        if (oldest >= 0) keep[oldest] = true;
    }
    qint64 total = 0;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (keep[i]) {
            total += all[i].size;
            ++kept;
        }
    for (qsizetype i = all.size() - 1; i >= 3 && total > 10 * catalogueSize && kept > 3; --i)
        if (keep[i]) {
            keep[i] = false;
            total -= all[i].size;
            --kept;
        }
    // With no copy going, no list is read and no picture removed.
    if (!keep.contains(false)) return;  // nothing goes: every stored picture is still listed
    // The pictures of the copies that go, less those a remaining copy lists. The newest is read
    // first: it usually lists them all, and no other list is read once none is left.
    std::vector<ListedFiles> going;
    std::unordered_set<std::string_view> pictures;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!keep[i]) {
            going.push_back(listedFiles(listOf(all[i].path)));
            pictures.insert(going.back().files.begin(), going.back().files.end());
        }
    // Remaining copies are read newest first, and the loop stops as soon as no candidate picture
    // is left.
    for (qsizetype i = 0; i < all.size() && !pictures.empty(); ++i)
        if (keep[i])
            for (const std::string_view f : listedFiles(listOf(all[i].path)).files)
                pictures.erase(f);
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!keep[i]) {
            // The copy first, then its list: a list alone is a leftover the next copy removes.
            QFile::remove(all[i].path);
            QFile::remove(listOf(all[i].path));
        }
    // Goes after the copies and lists are removed, and does nothing when every picture is still
    // listed.
    picturestore::remove(copiesFolder + QLatin1Char('/') + kPictures, pictures);
}

// Rotation runs only after a copy is written. A DbError from either step fills number and detail,
// and an out-of-memory failure sets only the number. If rotation fails, name is still set.
Outcome write(const QString& catalogueFolder, const QString& copiesFolder, const QDateTime& now) {
    Outcome o;
    try {
        o.name = writeCopy(catalogueFolder, copiesFolder, now, false);
        rotate(copiesFolder, QFileInfo(sourceOf(catalogueFolder)).size(), now);
    } catch (const DbError& e) {
        o.number = e.number;
        o.detail = e.detail;
    } catch (const std::bad_alloc&) {
        o.number = dberr::kOutOfMemory;
    }
    return o;
}

Outcome recover(const QString& catalogueFolder, const QString& copiesFolder, const QString& name,
                int* restored, const QDateTime& now) {
    Outcome o;
    if (restored) *restored = 0;
    QVector<Copy> copies = list(copiesFolder, false);
    auto chosen =
        std::find_if(copies.begin(), copies.end(), [&](const Copy& c) { return c.name == name; });
    // The chosen copy's list is read again, this time with its pictures, because list() read only
    // the header and counts.
    if (chosen == copies.end() || !readList(listOf(chosen->path), &*chosen, true)) {
        o.number = dberr::kCannotOpen;
        o.detail = QStringLiteral("no existe la copia ") + name;
        return o;
    }
    const QString target = sourceOf(catalogueFolder);
    const QString home = QFileInfo(target).absolutePath();
    // The temporary file sits beside the target, so the rename replaces it within one folder.
    const QString temp = home + QStringLiteral("/OrmeliaRecuperacion.mdb");
    try {
        step("pre-recovery");
        if (QFile::exists(target)) {
            try {
                o.name = writeCopy(catalogueFolder, copiesFolder, now, false);
            } catch (const DbError& e) {
                // These two errors end the recovery. Any other failure of the engine's copy is
                // retried as a raw copy of the file's bytes.
                if (e.number == dberr::kDiskFull || e.number == dberr::kReadOnly) throw;
                o.name = writeCopy(catalogueFolder, copiesFolder, now, true);
            }
        }
        step("replace");
        filesync::copyFile(chosen->path, temp);
        // A journal left beside the old file would be played back into the recovered one.
        QFile::remove(target + QStringLiteral("-journal"));
        filesync::renameOver(temp, target);
        filesync::syncPath(home, true);
    } catch (const DbError& e) {
        QFile::remove(temp);
        o.number = e.number;
        o.detail = e.detail;
        return o;
    }
    step("restore");
    const QString pictures = copiesFolder + QLatin1Char('/') + kPictures;
    // Only pictures missing on disk are restored, each written under ".tmp" and then renamed. A
    // picture that fails is skipped and does not change the outcome.
    for (auto it = chosen->pictures.constBegin(); it != chosen->pictures.constEnd(); ++it) {
        const QString file = picturepaths::resolve(catalogueFolder, it.key());
        if (QFileInfo::exists(file)) continue;
        try {
            QDir().mkpath(QFileInfo(file).absolutePath());
            filesync::copyFile(pictures + QLatin1Char('/') + it.value(), file + kTemp);
            filesync::renameOver(file + kTemp, file);
            if (restored) ++*restored;
        } catch (const DbError&) {
            QFile::remove(file + kTemp);  // left missing; the pictures screen lists it
        }
    }
    // Rotation comes last, so the pre-recovery copy made above also counts toward what is kept.
    rotate(copiesFolder, QFileInfo(target).size(), now);
    return o;
}

// The four bytes at offset 24, read big-endian. For example, 00 00 01 02 gives 258. A missing or
// shorter file gives 0.
quint32 changeCounter(const QString& catalogue) {
    QFile f(catalogue);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24)) return 0;
    const QByteArray b = f.read(4);
    if (b.size() != 4) return 0;
    return (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
           (quint32(quint8(b[2])) << 8) | quint32(quint8(b[3]));
}

bool lockedByOther(const QString& catalogue) {
    const int fd = ::open(QFile::encodeName(catalogue).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // SQLite's lock bytes: pending, reserved and the shared range.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    // F_GETLK asks whether a write lock on this range would conflict: l_type comes back F_UNLCK
    // when nothing would. Locks held by this process never conflict, so only another process's
    // locks count.
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// A catalogue is refused when another process locks it, when it cannot be written, or when its
// folder cannot be written. A file without the SQLite header, or one too short to read, passes the
// version test.
bool replaceable(const QString& catalogue) {
    const QFileInfo info(catalogue);
    if (lockedByOther(catalogue) || !info.isWritable() ||
        ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        return false;
    QFile f(catalogue);
    if (f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16) &&
        f.seek(60)) {
        const QByteArray b = f.read(4);
        const qint32 version =
            b.size() == 4 ? qint32((quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
                                   (quint32(quint8(b[2])) << 8) | quint8(b[3]))
                          : 0;
        // The big-endian number at offset 60 must not exceed schema::kVersion. For example, a
        // header value of 7 with kVersion 6 is refused.
        if (version > schema::kVersion) return false;
    }
    return true;
}

}  // namespace copias
