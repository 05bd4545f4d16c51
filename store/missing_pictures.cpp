/*
 * Finds records whose picture path names no regular file, searches a folder for files with the
 * same names, and rewrites the stored paths. count walks each register that has a picture column,
 * checking each distinct stored path once; search turns its Missing list into Changes only where a
 * name is found exactly once; apply writes one side of those Changes in one transaction, so undo
 * replays the same list.
 */
#include "store/missing_pictures.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/engine.h"
#include "store/jet_dialect.h"
#include "store/picture_paths.h"
#include "store/registers.h"

namespace missingpictures {
namespace {

// The file name of a stored path, whichever separators it was written with.
QString fileNameOf(const QString& stored) {
    // `cut` is -1 when neither separator appears, so the whole text is the name.
    const qsizetype cut =
        qMax(stored.lastIndexOf(QLatin1Char('/')), stored.lastIndexOf(QLatin1Char('\\')));
    return stored.mid(cut + 1);
}

}  // namespace

Census count(Connection& c, const QString& catalogueFolder) {
    Census out;
    // Both counters are indexed by register number and sized for every register.
    out.withPicture = out.missing = QVector<qint64>(registers::kCount, 0);
    // Each distinct path looked up once, by its bytes: a million records make no text of a path
    // but for the missing ones.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, bool, Hash, std::equal_to<>> present;
    const picturepaths::Resolver resolve(catalogueFolder);
    for (const RegisterDef& d : registers::all()) {
        if (d.pictureColumn.isEmpty()) continue;
        const QStringList names = d.nameColumns();
        QStringList columns;
        for (const QString& n : names) columns << jet::quoteName(n);
        const QString picture = jet::quoteName(d.pictureColumn);
        sqlite3_stmt* st = c.prepare(
            QStringLiteral("SELECT Id, %1, %2 FROM %3 WHERE %1 <> '' ORDER BY Id")
                .arg(picture, columns.join(QStringLiteral(", ")), jet::quoteName(d.table)));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++out.withPicture[d.global];
            const std::string_view stored(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                          size_t(sqlite3_column_bytes(st, 1)));
            auto known = present.find(stored);
            if (known == present.end()) {
                struct stat info {};
                // Only a regular file counts: a folder or an unresolvable path leaves the record
                // missing.
                const bool file =
                    ::stat(resolve(stored).c_str(), &info) == 0 && S_ISREG(info.st_mode);
                known = present.emplace(std::string(stored), file).first;
            }
            if (known->second) continue;
            ++out.missing[d.global];
            QStringList parts;
            // Name columns start at result column 2; blank parts are dropped and the rest joined
            // with spaces.
            for (int i = 0; i < names.size(); ++i) {
                const QString t = columnText(st, 2 + i).trimmed();
                if (!t.isEmpty()) parts << t;
            }
            out.list.append({d.global, sqlite3_column_int64(st, 0), parts.join(QLatin1Char(' ')),
                             columnText(st, 1)});
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) c.fail(rc);
    }
    return out;
}

QVector<Change> search(const QVector<Missing>& missing, const QString& folder,
                       const QString& catalogueFolder) {
    // Names are matched exactly, case included, against file names anywhere under `folder`, hidden
    // files and subfolders included.
    QSet<QString> wanted;
    for (const Missing& m : missing) wanted.insert(fileNameOf(m.stored));
    QHash<QString, QStringList> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (wanted.contains(name)) found[name] << it.filePath();
    }
    QVector<Change> out;
    for (const Missing& m : missing) {
        const QStringList& files = found.value(fileNameOf(m.stored));
        if (files.size() != 1) continue;  // none, or no telling which
        out.append(
            {m.global, m.key, m.stored, picturepaths::toStored(catalogueFolder, files.first())});
    }
    return out;
}

void apply(Connection& c, const QVector<Change>& changes, bool undo) {
    // One transaction: a failed update rolls back every change already made.
    c.transaction([&] {
        for (const Change& ch : changes) {
            const RegisterDef& d = registers::at(ch.global);
            sqlite3_stmt* st =
                c.prepare(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Id = ?2")
                              .arg(jet::quoteName(d.table), jet::quoteName(d.pictureColumn)));
            // With `undo` each change's `before` is written back, reversing an earlier apply of
            // the same list.
            const QByteArray path = (undo ? ch.before : ch.after).toUtf8();
            sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, ch.key);
            const int rc = sqlite3_step(st);
            sqlite3_reset(st);
            if (rc != SQLITE_DONE) c.fail(rc);
        }
    });
}

}  // namespace missingpictures
