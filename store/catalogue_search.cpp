/*
 * Searches every register for records whose texts hold all the typed words, each word a LIKE
 * pattern bound to its own numbered parameter. For registers other than recordings, findKeys runs
 * the statement built by statement over consecutive key ranges of kRangeRows and joins the ranges'
 * keys in order. For recordings, recordingKeys finds each word's matching records once per source,
 * reads the recordings' single links and set tables, and combines them in memory through KeySet
 * lookups. run counts every key found and, up to the limit, gives each a label and the caption
 * fieldOf finds for the first word.
 */
#include "store/catalogue_search.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "store/duplicates.h"
#include "store/engine.h"
#include "store/jet_dialect.h"
#include "store/parallel_reads.h"
#include "store/record_links.h"
#include "store/registers.h"

namespace search {
namespace {

// The texts searched in a register: one-line texts and notes, or only the one-line texts.
QStringList searchedColumns(int global, bool withNotes) {
    QStringList out;
    // Columns come in the register's field order, so texts and fieldOf report the first matching
    // field in that order.
    for (const FieldDef& f : registers::at(global).fields)
        if (f.kind == FieldKind::Text || (withNotes && f.kind == FieldKind::Notes)) out << f.column;
    return out;
}

// "(a LIKE ?n OR b LIKE ?n ...)" over `columns`, bare or after `prefix`.
QString anyColumn(const QStringList& columns, int parameter, const QString& prefix = {}) {
    QStringList terms;
    // Every column tests the same numbered parameter, so one bound pattern serves the whole OR
    // group.
    for (const QString& c : columns)
        terms << QStringLiteral("%1%2 LIKE ?%3").arg(prefix, jet::quoteName(c)).arg(parameter);
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The condition one word (parameter n) sets on a register's rows.
QString wordCondition(int global, int parameter) {
    // Registers other than recordings match only on their own texts, notes included.
    if (global != registers::kGrabacion) return anyColumn(searchedColumns(global, true), parameter);
    const QString g = registers::at(global).table;
    QStringList terms{anyColumn(searchedColumns(global, true), parameter, g + QLatin1Char('.'))};
    // For each linked register, links::existsSql wraps a test of its one-line texts, qualified by
    // its table name, so a recording also matches through the records it links.
    for (int linked = registers::kCompositor; linked <= registers::kSoporte; ++linked)
        terms << links::existsSql(linked,
                                  anyColumn(searchedColumns(linked, false), parameter,
                                            registers::at(linked).table + QLatin1Char('.')));
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Reads the searched texts of record `key` of a register: column -> text.
QList<QPair<QString, QString>> texts(Connection& conn, int global, qint64 key, bool withNotes) {
    const QStringList columns = searchedColumns(global, withNotes);
    QStringList quoted;
    for (const QString& c : columns) quoted << jet::quoteName(c);
    sqlite3_stmt* st = conn.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE Id = ?1")
            .arg(quoted.join(QStringLiteral(", ")), jet::quoteName(registers::at(global).table)));
    // The record is looked up by its Id column.
    sqlite3_bind_int64(st, 1, key);
    QList<QPair<QString, QString>> out;
    const int rc = sqlite3_step(st);
    // With no row for the key the returned list stays empty.
    if (rc == SQLITE_ROW)
        for (int i = 0; i < columns.size(); ++i) out.append({columns[i], columnText(st, i)});
    sqlite3_reset(st);
    // The statement comes from conn.prepare and is reset rather than finalized; an error code is
    // passed to conn.fail only after the reset.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) conn.fail(rc);
    return out;
}

// The caption a selection gives a field (for the recording, of the register it comes from).
QString captionOf(int global, const QString& column, int source = -1) {
    for (const VocabItem& v : registers::at(global).selFields)
        if (v.column == column && (source < 0 || v.sourceRegister == source)) return v.caption;
    return column;
}

// Returns the caption of the first field whose text matches pattern, or an empty string when none
// does. For a recording it checks its Notas text first, then each linked register's one-line texts
// of the records it links, in register order.
QString fieldOf(Connection& conn, int global, qint64 key, const QString& pattern) {
    if (global != registers::kGrabacion) {
        for (const auto& [column, text] : texts(conn, global, key, true))
            if (jet::like(text, pattern)) return captionOf(global, column);
        return {};
    }
    const links::Recording r = links::read(conn, key);
    if (jet::like(r.notas, pattern))
        return captionOf(global, QStringLiteral("Notas"), registers::kGrabacion);
    for (int linked = registers::kCompositor; linked <= registers::kSoporte; ++linked) {
        // A linked register kept in a set table gives every key in the recording's set; otherwise
        // its single key is taken, 0 standing for no link.
        QVector<qint64> keys = links::setTableOf(linked) ? r.set(linked) : QVector<qint64>{};
        if (!links::setTableOf(linked) && r.single(linked) != 0) keys << r.single(linked);
        for (qint64 k : keys)
            for (const auto& [column, text] : texts(conn, linked, k, false))
                if (jet::like(text, pattern)) return captionOf(global, column, linked);
    }
    return {};
}

// Large tables are read in ranges of keys, spread over the cores.
constexpr qint64 kRangeRows = 32768;

void bindPatterns(sqlite3_stmt* st, const std::vector<QByteArray>& patterns, int first = 0,
                  int count = -1) {
    // A negative count binds every pattern from first on. Parameters are numbered from 1 whatever
    // first is: first 2 with count 1 binds pattern 2 to ?1.
    if (count < 0) count = int(patterns.size()) - first;
    for (int i = 0; i < count; ++i) {
        const QByteArray& p = patterns[size_t(first + i)];
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the pattern need not outlive the
        // binding.
        sqlite3_bind_text(st, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    }
}

// Prepares `sql` on `db`, lets `bind` bind it and `row` read each row; the engine's last code.
int each(sqlite3* db, const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& bind,
         const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    // Each call prepares and finalizes its own statement on the handle it is given; a failed
    // prepare returns its code before any binding.
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (bind) bind(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    // SQLITE_DONE means every row was read; any other code ended the loop early and is returned as
    // is.
    return rc;
}

std::pair<qint64, qint64> keyRange(Connection& conn, int global) {
    sqlite3_stmt* st = conn.prepare(QStringLiteral("SELECT min(Id), max(Id) FROM %1")
                                        .arg(jet::quoteName(registers::at(global).table)));
    // {0, -1} stands for an empty table, which rangesOf turns into no ranges.
    std::pair<qint64, qint64> out{0, -1};
    const int rc = sqlite3_step(st);
    // min(Id) is NULL only when the table has no rows.
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        out = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
    sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) conn.fail(rc);
    return out;
}

qint64 rangesOf(std::pair<qint64, qint64> range) {
    // For keys 1 to 70000: (70000 - 1) / 32768 + 1 = 3 ranges, covering 1 to 32768, 32769 to 65536
    // and 65537 to 98304.
    return range.second < range.first ? 0 : (range.second - range.first) / kRangeRows + 1;
}

// The keys, in order, of a register's records holding every pattern.
std::vector<qint64> findKeys(Connection& conn, ParallelReads& reads, int global,
                             const std::vector<QByteArray>& patterns) {
    const int words = int(patterns.size());
    const auto range = keyRange(conn, global);
    const qint64 ranges = rangesOf(range);
    const QByteArray sql = statement(global, words, true).toUtf8();
    // One vector per range lets tasks write separate slots; as each range's statement orders by Id
    // and ranges ascend, joining them in range order keeps the keys ascending.
    std::vector<std::vector<qint64>> found(static_cast<size_t>(ranges));
    reads.run(ranges, ranges > 1, [&](sqlite3* db, qint64 r) {
        return each(
            db, sql,
            [&](sqlite3_stmt* st) {
                bindPatterns(st, patterns);
                // The two parameters after the words bound range r inclusively: with a lowest key
                // of 1, range 1 covers 32769 to 65536.
                sqlite3_bind_int64(st, words + 1, range.first + r * kRangeRows);
                sqlite3_bind_int64(st, words + 2, range.first + (r + 1) * kRangeRows - 1);
            },
            [&](sqlite3_stmt* st) { found[size_t(r)].push_back(sqlite3_column_int64(st, 0)); });
    });
    std::vector<qint64> keys;
    for (const std::vector<qint64>& part : found) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// A set of record keys asked about often: a bitmap while the keys are small enough.
class KeySet {
  public:
    // When keys are not empty and the largest is below 2^27, a bitmap indexed by key is kept,
    // sized to hold the largest; otherwise the keys are sorted for binary search.
    explicit KeySet(std::vector<qint64> keys) {
        const qint64 top = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
        if (top < (qint64(1) << 27) && !keys.empty()) {
            bits_.assign(size_t(top) + 1, false);
            // Negative keys are left out of the bitmap, and has answers false for them.
            for (qint64 k : keys)
                if (k >= 0) bits_[size_t(k)] = true;
        } else {
            std::sort(keys.begin(), keys.end());
            sorted_ = std::move(keys);
        }
    }
    bool has(qint64 key) const {
        // A non-empty bitmap means the constructor chose it; otherwise the sorted vector answers.
        if (!bits_.empty()) return key >= 0 && key < qint64(bits_.size()) && bits_[size_t(key)];
        return std::binary_search(sorted_.begin(), sorted_.end(), key);
    }

  private:
    std::vector<bool> bits_;
    std::vector<qint64> sorted_;
};

// The recordings holding every pattern, each in its own texts or in the one-line texts of a
// record it links. Rather than looking up each recording's links once per word, each register's
// records holding each word are found once, then the links are read once and matched against
// them.
std::vector<qint64> recordingKeys(Connection& conn, ParallelReads& reads,
                                  const std::vector<QByteArray>& patterns) {
    const int words = int(patterns.size());
    const int g = registers::kGrabacion;
    std::vector<int> linked;
    // A register's position in linked is its source index; index nLinked stands for the
    // recordings' own texts.
    for (int l = registers::kCompositor; l <= registers::kSoporte; ++l) linked.push_back(l);
    const int nLinked = int(linked.size());
    // Tasks: each linked register by each word, the recordings' own texts by each word, the
    // recordings' single links, then each set table.
    std::vector<QByteArray> sql;
    for (int l : linked)
        sql.push_back(QStringLiteral("SELECT Id FROM %1 WHERE %2")
                          .arg(jet::quoteName(registers::at(l).table),
                               anyColumn(searchedColumns(l, false), 1))
                          .toUtf8());
    // This last statement, at index nLinked, tests the recordings' own texts with notes included.
    sql.push_back(
        QStringLiteral("SELECT Id FROM %1 WHERE %2")
            .arg(jet::quoteName(registers::at(g).table), anyColumn(searchedColumns(g, true), 1))
            .toUtf8());
    // With nLinked 3 and 2 words, tasks 0 to 7 are word tasks (task t runs statement t / 2 with
    // word t % 2), task 8 reads the single links and tasks from 9 on read one set table each.
    const qint64 wordTasks = qint64(nLinked + 1) * words;
    const QVector<links::SetTable>& sets = links::setTables();
    const qint64 tasks = wordTasks + 1 + sets.size();
    std::vector<std::vector<qint64>> holding(
        static_cast<size_t>(wordTasks));  // [source * words + word]
    // One recording's key and the keys of its single compositor, obra and soporte links.
    struct Singles {
        qint64 key, compositor, obra, soporte;
    };
    std::vector<Singles> singles;
    std::vector<std::vector<std::pair<qint64, qint64>>> setLinks(static_cast<size_t>(sets.size()));
    // The flag passed to reads.run is set only when the searched tables span more ranges than
    // there are sources, that is when some table spans more than one range.
    qint64 spans = rangesOf(keyRange(conn, g));
    for (int l : linked) spans += rangesOf(keyRange(conn, l));
    reads.run(tasks, spans > nLinked + 1, [&](sqlite3* db, qint64 t) {
        if (t < wordTasks) {
            // Each task writes only its own slot of holding, or singles, or its own setLinks
            // entry.
            std::vector<qint64>& out = holding[size_t(t)];
            return each(
                db, sql[size_t(t / words)],
                [&](sqlite3_stmt* st) { bindPatterns(st, patterns, int(t % words), 1); },
                [&](sqlite3_stmt* st) { out.push_back(sqlite3_column_int64(st, 0)); });
        }
        // ORDER BY Id keeps singles sorted by key, which indexOf's binary search needs.
        if (t == wordTasks)
            return each(
                db, "SELECT Id, CompositorId, ObraId, SoporteId FROM Grabacion ORDER BY Id", {},
                [&](sqlite3_stmt* st) {
                    singles.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                                       sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3)});
                });
        // Tasks after the singles task map in order onto setTables().
        const qint64 s = t - wordTasks - 1;
        auto& out = setLinks[size_t(s)];
        return each(db,
                    QStringLiteral("SELECT GrabacionId, RegistroId FROM %1")
                        .arg(jet::quoteName(sets[s].table))
                        .toUtf8(),
                    {}, [&](sqlite3_stmt* st) {
                        out.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
                    });
    });
    std::vector<KeySet> sets_;  // [source * words + word]
    // Each source's matches for each word become a KeySet, indexed as holding is.
    for (std::vector<qint64>& keys : holding) sets_.emplace_back(std::move(keys));
    auto holds = [&](int source, int word, qint64 key) {
        return sets_[size_t(source * words + word)].has(key);
    };
    auto sourceOf = [&](int global) {
        return int(std::find(linked.begin(), linked.end(), global) - linked.begin());
    };
    // held[word][i]: recording singles[i] holds the word.
    std::vector<std::vector<char>> held(size_t(words), std::vector<char>(singles.size(), 0));
    for (size_t i = 0; i < singles.size(); ++i) {
        const Singles& r = singles[i];
        // A recording holds a word through its own texts or through the single compositor, obra or
        // soporte record it links.
        for (int w = 0; w < words; ++w)
            held[size_t(w)][i] = holds(nLinked, w, r.key) ||
                                 holds(sourceOf(registers::kCompositor), w, r.compositor) ||
                                 holds(sourceOf(registers::kObra), w, r.obra) ||
                                 holds(sourceOf(registers::kSoporte), w, r.soporte);
    }
    auto indexOf = [&](qint64 key) -> qint64 {
        auto it = std::lower_bound(singles.begin(), singles.end(), key,
                                   [](const Singles& r, qint64 k) { return r.key < k; });
        return it != singles.end() && it->key == key ? it - singles.begin() : -1;
    };
    // Set tables then add matches: each link whose record holds a word marks its recording,
    // located by binary search in singles; links to recordings absent from singles are skipped.
    for (qsizetype s = 0; s < sets.size(); ++s) {
        const int source = sourceOf(sets[s].global);
        for (const auto& [recording, record] : setLinks[size_t(s)])
            for (int w = 0; w < words; ++w)
                if (holds(source, w, record))
                    if (const qint64 i = indexOf(recording); i >= 0) held[size_t(w)][size_t(i)] = 1;
    }
    // A recording is kept only when it holds every word, and keys stay in Id order.
    std::vector<qint64> keys;
    for (size_t i = 0; i < singles.size(); ++i) {
        bool all = true;
        for (int w = 0; w < words && all; ++w) all = held[size_t(w)][i];
        if (all) keys.push_back(singles[i].key);
    }
    return keys;
}

}  // namespace

QStringList words(const QString& typed) {
    // Blanks at either end or repeated blanks give no empty words.
    return typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QString containsPattern(const QString& word) {
    QString out = QStringLiteral("*");
    for (const QChar c : word) {
        // Each wildcard character is wrapped in brackets so LIKE takes it literally: "a*b" becomes
        // "*a[*]b*".
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') ||
            c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out + QLatin1Char('*');
}

QString statement(int global, int words, bool ranged) {
    QStringList conditions;
    const QString table = jet::quoteName(registers::at(global).table);
    // The bounds take the two parameters after the words: with 2 words, BETWEEN ?3 AND ?4.
    if (ranged)
        conditions
            << QStringLiteral("%1.Id BETWEEN ?%2 AND ?%3").arg(table).arg(words + 1).arg(words + 2);
    // Words are joined with AND, word i testing parameter i + 1.
    for (int i = 0; i < words; ++i) conditions << wordCondition(global, i + 1);
    return QStringLiteral("SELECT %1.Id FROM %1 WHERE %2 ORDER BY %1.Id")
        .arg(table, conditions.join(QStringLiteral(" AND ")));
}

Result run(Connection& conn, const FormBasesDatos& hub, const QStringList& typed, int limit) {
    Result result;
    // No words gives an empty result with a total of 0.
    if (typed.isEmpty()) return result;
    std::vector<QByteArray> patterns;
    for (const QString& w : typed) patterns.push_back(containsPattern(w).toUtf8());
    ParallelReads reads(conn);
    for (int g = 0; g < registers::kCount; ++g) {
        const std::vector<qint64> keys = g == registers::kGrabacion
                                             ? recordingKeys(conn, reads, patterns)
                                             : findKeys(conn, reads, g, patterns);
        // The total counts every key found, including those past the limit.
        result.total += qint64(keys.size());
        for (qint64 key : keys) {
            // Once limit hits are shown, the remaining keys and registers are only counted.
            if (qint64(result.shown.size()) >= limit) break;
            // The field caption is looked up for the first word's pattern only.
            result.shown.push_back({g, key, duplicates::labelOf(conn, hub, g, key),
                                    fieldOf(conn, g, key, QString::fromUtf8(patterns.front()))});
        }
    }
    return result;
}

}  // namespace search
