/*
 * Finds records of a register whose label equals a given one, and groups of stored records that
 * share a label. findEqual narrows candidates through the sort-key indexes of the label's sorted
 * texts, then reads each candidate by key and compares comparable labels. Recordings instead
 * compare a text signature of their three single links and their sets, built the same way in SQL
 * (signatureSql) and in C++ (signatureOf). groups makes one pass keeping only hashes, sorts them,
 * and re-reads just the rows whose hash is shared. Each statement comes from the connection's
 * prepare cache and is reset before the error check that may throw.
 */
#include "store/duplicates.h"

#include <sqlite3.h>

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "store/data_hub.h"
#include "store/engine.h"
#include "store/jet_dialect.h"
#include "store/record_label.h"
#include "store/registers.h"
#include "store/schema.h"

namespace duplicates {
namespace {

// Each name is quoted for the dialect and joined with ", ", ready to follow SELECT; the order of
// `columns` becomes the order of the result columns.
QString columnList(const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns) quoted << jet::quoteName(c);
    return quoted.join(QStringLiteral(", "));
}

// Maps each column name to the text of result column `first + i`: callers that select Id first
// pass 1, those selecting only the columns pass 0.
QHash<QString, QString> rowValues(sqlite3_stmt* st, const QStringList& columns, int first) {
    QHash<QString, QString> values;
    for (int i = 0; i < columns.size(); ++i) values.insert(columns[i], columnText(st, first + i));
    return values;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as `low + '\x01'` may be
// destroyed right after binding.
void bindBlob(sqlite3_stmt* st, int i, const QByteArray& b) {
    sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The links of a recording as one comparable text: the three single keys, then each set's keys
// in order. `alias` names the recording table in the statement.
QString signatureSql(const QString& alias) {
    // The single keys come first and in this order so the text matches signatureOf part for part.
    QStringList parts{alias + QStringLiteral(".CompositorId"), alias + QStringLiteral(".ObraId"),
                      alias + QStringLiteral(".SoporteId")};
    // Each set becomes its RegistroId values in Orden order joined by commas, and coalesce turns a
    // set with no rows into '' as signatureOf's empty join does; with one set table holding keys 3
    // and 9, CompositorId 5, ObraId 7 and SoporteId 0 give 5/7/0/3,9.
    for (const links::SetTable& t : links::setTables())
        parts << QStringLiteral(
                     "coalesce((SELECT group_concat(RegistroId, ',') FROM (SELECT RegistroId "
                     "FROM %1 WHERE GrabacionId = %2.Id ORDER BY Orden)), '')")
                     .arg(t.table, alias);
    return parts.join(QStringLiteral(" || '/' || "));
}

// Builds in memory the text signatureSql builds in the statement: keys as decimal numbers, each
// set's keys in stored order joined by ',', parts joined by '/'. A change to one format must be
// made to the other, or no recording matches.
QString signatureOf(const links::Recording& r) {
    QStringList parts{QString::number(r.compositor), QString::number(r.obra),
                      QString::number(r.soporte)};
    for (const links::SetTable& t : links::setTables()) {
        QStringList keys;
        for (qint64 k : r.set(t.global)) keys << QString::number(k);
        parts << keys.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char('/'));
}

// Rows and done pass; any other code throws through the connection, so callers reset the statement
// first.
void step(Connection& conn, int rc) {
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) conn.fail(rc);
}

}  // namespace

// Every value is trimmed before the label is composed, so leading or trailing spaces in a field
// never make two labels differ; labels::comparable then gives the text equality is judged on.
QString comparableLabel(const FormBasesDatos& hub, int global,
                        const QHash<QString, QString>& values) {
    QHash<QString, QString> trimmed;
    for (auto it = values.begin(); it != values.end(); ++it)
        trimmed.insert(it.key(), it.value().trimmed());
    return labels::comparable(labels::compose(hub, global, trimmed));
}

namespace {

// True when `column` is among the register's sort fields, the columns whose key index
// keysWithLetters can read.
bool isSorted(const RegisterDef& d, const QString& column) {
    for (const VocabItem& s : d.sortFields)
        if (s.column == column) return true;
    return false;
}

// The keys, in order, of the records whose `column` holds the letters of `value` (case and
// accents aside), read from the index on the column's sort key alone: every such text has a key
// that is their primary key or starts with it and the zero byte before the accents, the range
// [P, P + 01). At most `limit` keys (none: every one); `*complete` says whether all were read.
std::vector<qint64> keysWithLetters(Connection& conn, const RegisterDef& d, const QString& column,
                                    const QString& value, qint64 limit, bool* complete) {
    // `low` is the value's sort key P; the bound P + 01 ends the range just past every key that
    // extends P with a zero byte.
    const QByteArray low = jet::sortKey(value.trimmed(), true);
    sqlite3_stmt* st =
        conn.prepare(QStringLiteral("SELECT Id FROM %1 WHERE %2 >= ?1 AND %2 < ?2 LIMIT ?3")
                         .arg(jet::quoteName(d.table), jet::quoteName(schema::keyColumn(column))));
    bindBlob(st, 1, low);
    bindBlob(st, 2, low + '\x01');
    // A LIMIT of -1 means no limit in SQLite, so a zero or negative `limit` reads every key.
    sqlite3_bind_int64(st, 3, limit > 0 ? limit : -1);
    std::vector<qint64> keys;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) keys.push_back(sqlite3_column_int64(st, 0));
    // Reset before step() may throw, so the cached statement is never left running.
    sqlite3_reset(st);
    step(conn, rc);
    *complete = limit <= 0 || qint64(keys.size()) < limit;
    // Sorted by key so std::set_intersection in findEqual can merge the lists and candidates are
    // tried lowest first.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// Prefers a sorted column marked as identifier, then any sorted column, then the first label
// column; gives an empty string when the register has no label columns, which findEqual takes as
// no match.
QString probeColumn(int global) {
    const RegisterDef& d = registers::at(global);
    const QStringList columns = labels::columnsOf(global);
    for (const QString& c : columns)
        if (isSorted(d, c) && d.field(c) && d.field(c)->identifier) return c;
    for (const QString& c : columns)
        if (isSorted(d, c)) return c;
    return columns.value(0);
}

Match findEqual(Connection& conn, const FormBasesDatos& hub, int global,
                const QHash<QString, QString>& values) {
    const RegisterDef& d = registers::at(global);
    const QString probe = probeColumn(global);
    if (probe.isEmpty()) return {};
    // The register's key columns are refreshed before the indexes on them are read; any result but
    // SQLITE_OK throws.
    const int rc = schema::freshenKeys(conn.db(), d);
    if (rc != SQLITE_OK) conn.fail(rc);
    const QStringList columns = labels::columnsOf(global);
    bool complete = true;
    std::vector<qint64> candidates =
        keysWithLetters(conn, d, probe, values.value(probe), 0, &complete);
    // Many records share the probe's letters (a common surname): those that also share the
    // letters of another sorted text of the label are fewer, and both lists come from indexes
    // alone, where reading each record would cost a step into the table. A second list much
    // longer than the first (that text empty in most records) is not worth reading whole.
    constexpr size_t kFew = 32;
    for (const QString& other : columns) {
        // Narrowing stops once 32 or fewer candidates remain, since reading that many rows by key
        // is cheap.
        if (candidates.size() <= kFew) break;
        if (other == probe || !isSorted(d, other)) continue;
        // The limit is four times the current list: with 1000 candidates a text shared by 4000 or
        // more records stops at 4000 keys, comes back incomplete and is skipped.
        const std::vector<qint64> also = keysWithLetters(conn, d, other, values.value(other),
                                                         qint64(candidates.size()) * 4, &complete);
        if (!complete) continue;
        std::vector<qint64> both;
        std::set_intersection(candidates.begin(), candidates.end(), also.begin(), also.end(),
                              std::back_inserter(both));
        // Both lists are sorted, so the intersection is sorted too and a later text can narrow it
        // again.
        candidates = std::move(both);
    }
    if (candidates.empty()) return {};
    sqlite3_stmt* st = conn.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE Id = ?1")
                                        .arg(columnList(columns), jet::quoteName(d.table)));
    // The wanted comparable label is computed once; each candidate's stored texts pass through the
    // same comparableLabel, so trimming and comparison rules agree.
    const QString wanted = comparableLabel(hub, global, values);
    for (qint64 key : candidates) {  // in order: the first equal is the lowest key
        sqlite3_bind_int64(st, 1, key);
        const int r = sqlite3_step(st);
        QHash<QString, QString> stored;
        // A key whose row is not found gives no values and is passed over rather than failing.
        if (r == SQLITE_ROW) stored = rowValues(st, columns, 0);
        sqlite3_reset(st);
        step(conn, r);
        // The match carries the label composed from the stored, untrimmed texts.
        if (r == SQLITE_ROW && comparableLabel(hub, global, stored) == wanted)
            return {key, labels::compose(hub, global, stored)};
    }
    return {};
}

// Only recordings with the same three single keys are read, in Id order, and the first whose whole
// signature equals r's wins, so the lowest matching key is returned. A key of 0 stands for no
// match; the label is built from r's links, not the stored row.
Match findEqualRecording(Connection& conn, const FormBasesDatos& hub, const links::Recording& r) {
    sqlite3_stmt* st = conn.prepare(
        QStringLiteral("SELECT g.Id, %1 FROM Grabacion g WHERE g.CompositorId = ?1 AND "
                       "g.ObraId = ?2 AND g.SoporteId = ?3 ORDER BY g.Id")
            .arg(signatureSql(QStringLiteral("g"))));
    sqlite3_bind_int64(st, 1, r.compositor);
    sqlite3_bind_int64(st, 2, r.obra);
    sqlite3_bind_int64(st, 3, r.soporte);
    const QString wanted = signatureOf(r);
    qint64 key = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (columnText(st, 1) == wanted) {
            key = sqlite3_column_int64(st, 0);
            break;
        }
    sqlite3_reset(st);
    step(conn, rc);
    if (key == 0) return {};
    return {key, recordingLabel(conn, hub, r)};
}

// Recordings get their label from their links read by key; other registers compose it from the
// row's label columns, and a key with no row gives an empty string.
QString labelOf(Connection& conn, const FormBasesDatos& hub, int global, qint64 key) {
    if (global == registers::kGrabacion) return recordingLabel(conn, hub, links::read(conn, key));
    const QStringList columns = labels::columnsOf(global);
    sqlite3_stmt* st =
        conn.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE Id = ?1")
                         .arg(columnList(columns), jet::quoteName(registers::at(global).table)));
    sqlite3_bind_int64(st, 1, key);
    const int rc = sqlite3_step(st);
    const QString label =
        rc == SQLITE_ROW ? labels::compose(hub, global, rowValues(st, columns, 0)) : QString();
    sqlite3_reset(st);
    step(conn, rc);
    return label;
}

// Joins the labels of the kCompositor, kObra and kSoporte links with " - ", skipping zero keys and
// blank labels: labels "A", "" and "B" give "A - B".
QString recordingLabel(Connection& conn, const FormBasesDatos& hub, const links::Recording& r) {
    QStringList parts;
    for (int g : {registers::kCompositor, registers::kObra, registers::kSoporte})
        if (r.single(g) != 0) {
            const QString label = labelOf(conn, hub, g, r.single(g)).trimmed();
            if (!label.isEmpty()) parts << label;
        }
    return parts.join(QStringLiteral(" - "));
}

// One pass keeps a hash of each record's comparable label (16 bytes a record, whatever the
// texts), sorting puts equal hashes together, and only records sharing a hash are read again and
// grouped by their texts.
QSet<QString> storedLabels(Connection& conn, const FormBasesDatos& hub, int global,
                           const std::function<bool(qint64)>& keepGoing) {
    // Reads every row once and keeps the set of distinct comparable labels, so memory grows with
    // the number of distinct labels.
    const QStringList columns = labels::columnsOf(global);
    sqlite3_stmt* st =
        conn.prepare(QStringLiteral("SELECT Id, %1 FROM %2")
                         .arg(columnList(columns), jet::quoteName(registers::at(global).table)));
    QSet<QString> out;
    qint64 read = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        out.insert(comparableLabel(hub, global, rowValues(st, columns, 1)));
        // keepGoing is asked every 1000 rows with the count read so far, and an empty function is
        // never asked; the statement is reset before kCancelled is thrown.
        if (++read % 1000 == 0 && keepGoing && !keepGoing(read)) {
            sqlite3_reset(st);
            throw DbError(dberr::kCancelled, QStringLiteral("cancelado"));
        }
    }
    sqlite3_reset(st);
    step(conn, rc);
    return out;
}

std::vector<Group> groups(Connection& conn, const FormBasesDatos& hub, int global,
                          const std::function<bool(qint64)>& keepGoing) {
    // Recordings are compared on their SQL signature, every other register on its comparable
    // label.
    const bool recording = global == registers::kGrabacion;
    const QStringList columns = labels::columnsOf(global);
    const QString table = jet::quoteName(registers::at(global).table);
    const QString signature = signatureSql(QStringLiteral("g"));
    const QString select =
        recording ? QStringLiteral("SELECT g.Id, %1 FROM Grabacion g").arg(signature)
                  : QStringLiteral("SELECT Id, %1 FROM %2").arg(columnList(columns), table);
    // The comparable text of the current row of `st`, and (for a record) its label.
    auto comparable = [&](sqlite3_stmt* st, QString* label) {
        // For recordings the label stays empty here and is filled from labelOf once the groups are
        // known.
        if (recording) return columnText(st, 1);
        const QHash<QString, QString> stored = rowValues(st, columns, 1);
        if (label) *label = labels::compose(hub, global, stored);
        return comparableLabel(hub, global, stored);
    };
    std::vector<std::pair<size_t, qint64>> hashed;
    sqlite3_stmt* st = conn.prepare(select);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Only a hash and the key are kept per row, so the first pass holds no texts.
        hashed.emplace_back(qHash(comparable(st, nullptr)), sqlite3_column_int64(st, 0));
        if (hashed.size() % 1000 == 0 && keepGoing && !keepGoing(qint64(hashed.size()))) {
            sqlite3_reset(st);
            throw DbError(dberr::kCancelled, QStringLiteral("cancelado"));
        }
    }
    sqlite3_reset(st);
    step(conn, rc);
    // Pairs sort by hash then key, so each run of equal hashes lists its keys in ascending order.
    std::sort(hashed.begin(), hashed.end());
    std::vector<Group> out;
    sqlite3_stmt* one = conn.prepare(
        select +
        QStringLiteral(" WHERE %1Id = ?1").arg(recording ? QStringLiteral("g.") : QString()));
    for (size_t i = 0; i < hashed.size();) {
        size_t end = i + 1;
        while (end < hashed.size() && hashed[end].first == hashed[i].first) ++end;
        if (end - i > 1) {
            QHash<QString, size_t> groupOf;
            std::vector<Group> run;
            for (size_t k = i; k < end; ++k) {
                sqlite3_bind_int64(one, 1, hashed[k].second);
                const int r = sqlite3_step(one);
                QString label, same;
                if (r == SQLITE_ROW) same = comparable(one, &label);
                sqlite3_reset(one);
                step(conn, r);
                if (r != SQLITE_ROW) continue;
                // Rows sharing a hash but not the text fall into separate groups, so a hash
                // collision never merges different labels; each group keeps the label of its
                // first, lowest key.
                auto it = groupOf.find(same);
                if (it == groupOf.end()) {
                    groupOf.insert(same, run.size());
                    run.push_back({label, {hashed[k].second}});
                } else {
                    run[*it].keys.push_back(hashed[k].second);
                }
            }
            for (Group& g : run)
                if (g.keys.size() > 1) out.push_back(std::move(g));
        }
        i = end;
    }
    if (recording)
        for (Group& g : out) g.label = labelOf(conn, hub, global, g.keys.front());
    // Groups are ordered by the sort key of their label, and groups with equal keys by their
    // lowest record key.
    std::stable_sort(out.begin(), out.end(), [](const Group& a, const Group& b) {
        const QByteArray ka = jet::sortKey(a.label), kb = jet::sortKey(b.label);
        return ka != kb ? ka < kb : a.keys.front() < b.keys.front();
    });
    return out;
}

}  // namespace duplicates
