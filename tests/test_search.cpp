// The search of the whole catalogue and the duplicate list: the words against a plain evaluation
// on tricky texts, across what a recording links, the limit of lines shown, and the windows
// driven as a user does (Ctrl+F, "Buscar...", "Duplicados...", Enter on a result).
#include <sqlite3.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>

#include "info/duplicates_window.h"
#include "info/search_window.h"
#include "shell/form_mdi.h"
#include "shell/form_solapas.h"
#include "shell/windowing/screen.h"
#include "store/catalogue_search.h"
#include "store/data_hub.h"
#include "store/duplicates.h"
#include "store/jet_dialect.h"
#include "tests/record_screens.h"
#include "tests/test_works_grabacion_support.h"

namespace {

// Names and phrases used both as stored values and as queries: accented and unaccented pairs, case
// variants, an apostrophe, characters that have a meaning in LIKE or GLOB patterns (*, ?, [a-c],
// #, %), an emoji and an empty string; the static list is built once and shared by reference.
const QStringList& trickyTexts() {
    static const QStringList t = {"Dvořák",     "DVORAK",    "Núñez",      "Nunez",
                                  "año",        "ano",       "O'Brien",    "o'brien mayor",
                                  "*",          "a*b",       "ab",         "?",
                                  "¿Qué?",      "#1",        "n.º 1",      "[a-c]",
                                  "a-c",        "b",         "Ärger",      "straße",
                                  "Élan vital", "",          "Sinfonía 9", "sinfonia 10",
                                  "🎻 cuerdas",  "Ana María", "maría",      "100%"};
    return t;
}

// Repeats "Manuscrito i " 300 times and appends one tricky text picked by i modulo the list size;
// for example, i = 7 gives that prefix followed by "o'brien mayor", so the matching text sits
// several thousand characters into the note.
QString longNote(int i) {
    return QString("Manuscrito %1 ").arg(i).repeated(300) + trickyTexts()[i % trickyTexts().size()];
}

// Every word of `words` is, folded, inside one of `texts` folded.
bool holdsAll(const QStringList& texts, const QStringList& words) {
    for (const QString& w : words) {
        bool found = false;
        // Both sides go through jet::folded, so case and accents are compared the way the search
        // compares them; once found is true it stays true. An empty word list makes the function
        // return true.
        for (const QString& t : texts) found = found || jet::folded(t).contains(jet::folded(w));
        if (!found) return false;
    }
    return true;
}

// Keeps the order in which run returned the shown hits of one register, so comparing with a
// key-sorted list checks order as well as membership; hits beyond the shown ones are not seen.
std::vector<qint64> keysOf(const search::Result& r, int global) {
    std::vector<qint64> out;
    for (const search::Hit& h : r.shown)
        if (h.global == global) out.push_back(h.key);
    return out;
}

// One string per top-level row, its columns joined with " | ", so a whole list can be compared
// with expected text in a single QCOMPARE.
QStringList lines(QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
        out << cells.join(" | ");
    }
    return out;
}

}  // namespace

// Each slot is a QtTest case; the slots ending in _data supply the rows that the slot of the same
// name reads with QFETCH.
class SearchTest : public QObject {
    Q_OBJECT
  private slots:
    void wordsMatchAPlainEvaluation_data();
    void wordsMatchAPlainEvaluation();
    void recordingMatchesAcrossItsLinks();
    void recordingsMatchTheirStatement_data();
    void recordingsMatchTheirStatement();
    void atMost500LinesShown();
    void searchWindowOpensTheShowScreen();
    void typingStopsARunningSearch();
    void duplicateGroupsAreListedAndOpened();
    void equalRecordAmongManySharingASurname();
};

// With keyStep 0 no Id is given and the database assigns the keys; 5003 sets explicit ids 1, 5004,
// 10007 and so on.
void SearchTest::wordsMatchAPlainEvaluation_data() {
    QTest::addColumn<int>("keyStep");
    QTest::newRow("keys in a row") << 0;
    QTest::newRow("keys far apart, read in ranges by every core") << 5003;
}

// Composers with tricky names and long notes: each query finds exactly the records a plain
// folded comparison finds, in key order, with the field of the first word.
void SearchTest::wordsMatchAPlainEvaluation() {
    QFETCH(int, keyStep);
    TempApp app;
    const QStringList& t = trickyTexts();
    QMap<qint64, QStringList> texts;
    // There are 56 composers, twice the 28 tricky texts. For i = 0 the Nombre is t[1] "DVORAK" and
    // the Apellidos is t[0] "Dvořák", with empty notes. Every third record has no notes; the rest
    // carry a long note.
    for (int i = 0; i < t.size() * 2; ++i) {
        const QStringList values{t[(i * 5 + 1) % t.size()], t[i % t.size()],
                                 i % 3 == 0 ? QString() : longNote(i)};
        QVariantMap row{{"Nombre", values[0]}, {"Apellidos", values[1]}, {"Notas", values[2]}};
        if (keyStep > 0) row.insert("Id", 1 + i * keyStep);
        // Keyed by the key that insert returns, so the QMap holds the exact stored texts per
        // record in ascending key order.
        texts.insert(app.insert("Compositor", row), values);
    }
    LoadedHub h(app);
    Connection& conn = *h.hub.Data[0].connection();
    // The expected sets come from a plain contains, so queries such as "*", "?", "[", "%" and
    // "a-c" must match literally. "x y z" has three words, and "9 sinfonía" checks that word order
    // does not matter.
    const QStringList queries = {
        "dvorak",     "DVOŘÁK", "nunez",     "núñez",        "año",    "ano",   "o'brien",
        "*",          "a*b",    "?",         "¿qué",         "#",      "#1",    "[",
        "[a-c]",      "a-c",    "ärger",     "STRASSE",      "straße", "élan",  "sinfonia 9",
        "9 sinfonía", "🎻",      "maria ana", "manuscrito 7", "100%",   "x y z", "n.º"};
    for (const QString& q : queries) {
        // The same word list drives both the expectation and search::run, so the split of the
        // query itself is not what this case checks.
        const QStringList words = search::words(q);
        std::vector<qint64> want;
        // QMap iteration is in ascending key order, so want is already sorted the way the shown
        // hits must be.
        for (auto it = texts.begin(); it != texts.end(); ++it)
            if (holdsAll(it.value(), words)) want.push_back(it.key());
        const search::Result r = search::run(conn, h.hub, words);
        QVERIFY2(keysOf(r, registers::kCompositor) == want, qPrintable(q));
        // Only composers exist in this catalogue, so the total across all registers equals the
        // number of composer matches.
        QCOMPARE(r.total, qint64(want.size()));
        for (const search::Hit& hit : r.shown) {
            const QStringList v = texts.value(hit.key);
            const QString first = jet::folded(words.first());
            // The expected field is the first of Nombre, Apellidos and Notas, in that order, that
            // holds the first word. For "dvorak" on the record with keyStep 0 and i = 0, that is
            // Nombre ("DVORAK") even though Apellidos also holds it.
            const QString field = jet::folded(v[0]).contains(first)   ? "Nombre"
                                  : jet::folded(v[1]).contains(first) ? "Apellidos"
                                                                      : "Notas";
            QCOMPARE(hit.field, field);
            // The label is Nombre, a blank and Apellidos, with a leading blank when Nombre is
            // empty.
            QCOMPARE(hit.label, v[0] + " " + v[1]);
        }
    }
    // An empty word list finds nothing, although holdsAll would accept every record for it.
    QCOMPARE(search::run(conn, h.hub, {}).total, 0);
}

// "karajan dvorak" finds the recordings of Dvořák conducted by Karajan and no other; a word
// in the recording's notes counts too.
void SearchTest::recordingMatchesAcrossItsLinks() {
    TempApp app;
    const qint64 dvorak =
        app.insert("Compositor", {{"Nombre", "Antonín"}, {"Apellidos", "Dvořák"}});
    const qint64 brahms =
        app.insert("Compositor", {{"Nombre", "Johannes"}, {"Apellidos", "Brahms"}});
    const qint64 ninth = app.insert("Obra", {{"Nombre", "Sinfonía"}, {"Numero", "9"}});
    const qint64 karajan =
        app.insert("Director", {{"Nombre", "Herbert von"}, {"Apellidos", "Karajan"}});
    const qint64 kubelik = app.insert("Director", {{"Nombre", "Rafael"}, {"Apellidos", "Kubelík"}});
    const qint64 bpo = app.insert("Orquesta", {{"Nombre", "Berliner Philharmoniker"}});
    const qint64 dg = app.insert("Soporte", {{"Discografica", "DG"}, {"NumeroCatalogo", "1"}});
    // Each recording gets the ninth symphony, the DG support and the given notes, plus one
    // conductor and the Berliner orchestra linked at Orden 0 through the link tables.
    auto rec = [&](qint64 c, qint64 conductor, const char* notes) {
        const qint64 r = app.insert(
            "Grabacion",
            {{"CompositorId", c}, {"ObraId", ninth}, {"SoporteId", dg}, {"Notas", notes}});
        app.exec(QString("INSERT INTO GrabacionDirector (GrabacionId, Orden, RegistroId) VALUES "
                         "(%1, 0, %2)")
                     .arg(r)
                     .arg(conductor));
        app.exec(QString("INSERT INTO GrabacionOrquesta (GrabacionId, Orden, RegistroId) VALUES "
                         "(%1, 0, %2)")
                     .arg(r)
                     .arg(bpo));
        return r;
    };
    // Recording a has Karajan as conductor; b has Kubelík, with Karajan only in its notes; c is by
    // Brahms.
    const qint64 a = rec(dvorak, karajan, "");
    const qint64 b = rec(dvorak, kubelik, "Karajan la escuchó");
    const qint64 c = rec(brahms, karajan, "");
    LoadedHub h(app);
    Connection& conn = *h.hub.Data[0].connection();
    auto recordings = [&](const QString& q) {
        return keysOf(search::run(conn, h.hub, search::words(q)), registers::kGrabacion);
    };
    // a matches "karajan" through its conductor link and b through its notes; c lacks "dvorak".
    QCOMPARE(recordings("karajan dvorak"), (std::vector<qint64>{a, b}));
    QCOMPARE(recordings("KUBELIK sinfonia"), (std::vector<qint64>{b}));
    // Every recording links the same orchestra, so all three come back in key order.
    QCOMPARE(recordings("philharmoniker"), (std::vector<qint64>{a, b, c}));
    // "dg" matches the support's Discografica.
    QCOMPARE(recordings("karajan brahms dg"), (std::vector<qint64>{c}));
    QCOMPARE(recordings("karajan mozart"), std::vector<qint64>{});
    const search::Result r = search::run(conn, h.hub, search::words("karajan dvorak"));
    QStringList fields;
    for (const search::Hit& hit : r.shown)
        if (hit.global == registers::kGrabacion) fields << hit.label + " / " + hit.field;
    // The field is prefixed with the source of the first word's match: DIR for the linked
    // conductor, GRA for the recording's own notes. The label joins the composer, the work with
    // "Nº" and its number, and the support's label and catalogue number.
    QCOMPARE(fields, (QStringList{
                         QString::fromUtf8("Antonín Dvořák - Sinfonía Nº 9 - DG 1 / DIR Apellidos"),
                         QString::fromUtf8("Antonín Dvořák - Sinfonía Nº 9 - DG 1 / GRA Notas")}));
    // The registers come in their order: the composer, then the recordings.
    const search::Result all = search::run(conn, h.hub, {"dvorak"});
    // One composer plus the two Dvořák recordings; Brahms's recording has no word "dvorak"
    // anywhere.
    QCOMPARE(all.total, 3);
    QCOMPARE(all.shown.front().global, registers::kCompositor);
    QCOMPARE(all.shown.back().global, registers::kGrabacion);
}

void SearchTest::recordingsMatchTheirStatement_data() {
    // Both rows set explicit ids: keyStep 1 gives 1 to 12, while 7001 spreads them.
    QTest::addColumn<int>("keyStep");
    QTest::newRow("keys in a row") << 1;
    QTest::newRow("keys far apart, read by every core") << 7001;
}

// Recordings linking records of every kind, some links to records that are gone: the search
// finds exactly the recordings that the one statement of the register (each word in the
// recording's notes or in a text of a record it links) finds.
void SearchTest::recordingsMatchTheirStatement() {
    QFETCH(int, keyStep);
    TempApp app;
    const QStringList names = {"Dvořák", "Karajan", "Núñez", "Böhm", "Sinfonía", "Abbado"};
    auto name = [&](int i) { return names[i % names.size()]; };
    const char* tables[] = {"Compositor", "Director", "Interprete"};
    // Twelve records in each of six tables, with names cycled at different offsets so each table
    // mixes the names differently.
    for (const char* t : tables)
        for (int i = 0; i < 12; ++i)
            app.insert(t,
                       {{"Id", 1 + i * keyStep}, {"Nombre", name(i)}, {"Apellidos", name(i + 2)}});
    for (int i = 0; i < 12; ++i) {
        app.insert("Obra", {{"Id", 1 + i * keyStep}, {"Nombre", name(i + 1)}, {"Numero", i}});
        app.insert("Orquesta", {{"Id", 1 + i * keyStep}, {"Nombre", name(i + 3)}});
        app.insert("Soporte", {{"Id", 1 + i * keyStep}, {"Discografica", name(i + 4)}});
    }
    // A negative index means no link (key 0). Indices are taken modulo 13, but only indices 0 to
    // 11 exist, so index 12 points at a record that is not there; with keyStep 1, key(12) is 13.
    auto key = [&](int i) { return i < 0 ? 0 : 1 + qint64(i % 13) * keyStep; };  // 13: gone
    for (int r = 0; r < 40; ++r) {
        // r * 5 % 14 - 1 runs from -1 to 12, so composer links can be missing, present or gone.
        // Supports cycle through none, the first and the second record. Only every fourth
        // recording has notes.
        const qint64 g = app.insert("Grabacion", {{"Id", 1 + r * keyStep},
                                                  {"CompositorId", key(r * 5 % 14 - 1)},
                                                  {"ObraId", key(r * 7 % 13)},
                                                  {"SoporteId", key(r % 3 - 1)},
                                                  {"Notas", r % 4 ? QString() : name(r)}});
        // Each recording has r % 3 links in each set. The strlen term shifts the target per set:
        // 17 for the orchestra and director tables, 19 for performers.
        for (const char* set : {"GrabacionOrquesta", "GrabacionDirector", "GrabacionInterprete"})
            for (int k = 0; k < r % 3; ++k)
                app.exec(QString("INSERT INTO %1 (GrabacionId, Orden, RegistroId) VALUES (%2, "
                                 "%3, %4)")
                             .arg(set)
                             .arg(g)
                             .arg(k)
                             .arg(key(r * 3 + k * 5 + int(strlen(set)))));
    }
    LoadedHub h(app);
    Connection& conn = *h.hub.Data[0].connection();
    for (const char* typed :
         {"dvorak", "karajan böhm", "nunez abbado", "bohm", "zz", "a", "sinfonía karajan"}) {
        const QString q = QString::fromUtf8(typed);
        const QStringList words = search::words(q);
        sqlite3_stmt* st =
            conn.prepare(search::statement(registers::kGrabacion, int(words.size())));
        for (int i = 0; i < words.size(); ++i)
            sqlite3_bind_text(st, i + 1, search::containsPattern(words[i]).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        std::vector<qint64> want;
        while (sqlite3_step(st) == SQLITE_ROW) want.push_back(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
        QVERIFY2(keysOf(search::run(conn, h.hub, words), registers::kGrabacion) == want,
                 qPrintable(q));
    }
}

// 620 composers and 30 performers, all "Juan", give a total of 650 while the shown lines stop at
// 500. Composers come first and the table is fresh, so a last shown key of 500 means the first 500
// composers in key order, with no performers.
void SearchTest::atMost500LinesShown() {
    TempApp app;
    app.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 620) "
        "INSERT INTO Compositor (Nombre, Apellidos) SELECT 'Juan', 'Pérez ' || i FROM n");
    app.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
        "INSERT INTO Interprete (Nombre, Apellidos) SELECT 'Juan', 'Gómez ' || i FROM n");
    LoadedHub h(app);
    const search::Result r = search::run(*h.hub.Data[0].connection(), h.hub, {"juan"});
    QCOMPARE(r.total, 650);
    QCOMPARE(int(r.shown.size()), 500);
    QCOMPARE(r.shown.back().key, 500);
}

// Ctrl+F on a screen and "Buscar..." on the report open the same window; what is typed is
// looked for after a pause; Enter on a result shows the record on its show screen, with all the
// register's records selected, and the window stays open.
void SearchTest::searchWindowOpensTheShowScreen() {
    TempApp app;
    // Two composers spelled as Dvořák and Dvorak, plus a performer whose surname contains
    // "dvorak"; Bach and Brahms must not appear.
    for (const char* s : {"Bach", "Dvořák", "Brahms", "Dvorak"})
        app.insert("Compositor", {{"Nombre", "N"}, {"Apellidos", s}});
    app.insert("Interprete", {{"Nombre", "Ana"}, {"Apellidos", "Dvorakova"}});
    FormMdi& mdi = app.enter();
    // Set before the search so that the checks after Enter show it is replaced (ContFil back to
    // 0).
    mdi.hub().reg[0].ContFil = 2;  // a selection in force before
    rs::leave(mdi);
    Screen* report = mdi.solapas().currentScreen();
    QVERIFY(report);
    auto* buscar = rs::w<QPushButton>(report, "BtnBuscar");
    auto* duplicados = rs::w<QPushButton>(report, "BtnDuplicados");
    QCOMPARE(buscar->text(), QString("Buscar..."));
    QCOMPARE(duplicados->text(), QString("Duplicados..."));
    // The two buttons sit side by side, Buscar to the left, at the same top and inside the report.
    QVERIFY(buscar->geometry().right() < duplicados->geometry().left());
    QCOMPARE(buscar->geometry().top(), duplicados->geometry().top());
    QVERIFY(buscar->geometry().bottom() < report->height());
    buscar->click();
    auto* win = mdi.findChild<SearchWindow*>("FormBuscar");
    QVERIFY(win && win->isVisible());
    rs::keys(win->TxtBuscar, "dvorak");
    // The search starts only after the typing pause, so the list is polled until it fills.
    QTRY_VERIFY(win->ListResultados->topLevelItemCount() > 0);
    // Columns are the register's name, the record's label and the field of the first word.
    QCOMPARE(lines(win->ListResultados),
             (QStringList{QString::fromUtf8("Compositor | N Dvořák | Apellidos"),
                          "Compositor | N Dvorak | Apellidos",
                          QString::fromUtf8("Intérprete | Ana Dvorakova | Apellidos")}));
    QCOMPARE(win->LabResultados->text(), mdi.hub().EtiBuscarResultados.arg(3));
    win->ListResultados->setFocus();
    // Row 1 is "N Dvorak", the fourth composer inserted, which is why the position checked below
    // is 4 and the selection holds all four composers.
    win->ListResultados->setCurrentItem(win->ListResultados->topLevelItem(1));
    QTest::keyClick(win->ListResultados, Qt::Key_Return);
    Screen* shown = mdi.solapas().currentScreen();
    QVERIFY(shown);
    QCOMPARE(shown->number(), registers::screenNumber(registers::kCompositor, 2));
    QCOMPARE(rs::box(shown, "TxtApellidos")->text(), QString("Dvorak"));
    QCOMPARE(mdi.hub().reg[0].ContSel, 4);
    QCOMPARE(mdi.hub().reg[0].ContFil, 0);
    QCOMPARE(mdi.hub().reg[0].Posicion, 4);
    QVERIFY(win->isVisible());
    // The performer from the same list: another register's show screen.
    QTest::keyClick(win->ListResultados, Qt::Key_Down);
    QTest::keyClick(win->ListResultados, Qt::Key_Return);
    QCOMPARE(mdi.solapas().currentScreen()->number(),
             registers::screenNumber(registers::kInterprete, 2));
    // Ctrl+F from the main window brings the same window back with its words selected.
    win->close();
    QApplication::setActiveWindow(&mdi);
    QTest::keyClick(mdi.solapas().currentScreen(), Qt::Key_F, Qt::ControlModifier);
    // A single SearchWindow child after Ctrl+F shows the closed window is reused rather than
    // created again.
    QCOMPARE(mdi.findChildren<SearchWindow*>().size(), 1);
    QVERIFY(win->isVisible());
    QCOMPARE(win->TxtBuscar->selectedText(), QString("dvorak"));
    // Words nothing holds.
    win->TxtBuscar->setText("zzz");
    // Buscar is called directly, without waiting for the pause, so the checks that follow run at
    // once.
    win->Buscar();
    QCOMPARE(win->ListResultados->topLevelItemCount(), 0);
    QCOMPARE(win->LabResultados->text(), mdi.hub().EtiBuscarNinguno);
}

// Keys typed while the progress window of a search is up stop that search, reach the words as if
// typed in the box, and the search of the new words follows after the pause; keys that do not
// type (Esc, Enter) are left to the progress window.
void SearchTest::typingStopsARunningSearch() {
    TempApp app;
    // 3000 composers with keys i * 100; every one holds "juan", so the search runs long enough for
    // its progress window to appear.
    app.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO Compositor (Id, Nombre, Apellidos, Notas) SELECT i * 100, 'Juan', "
        "'Pérez ' || i, 'nota ' || i FROM n");  // keys read in ranges by every core
    FormMdi& mdi = app.enter();
    rs::leave(mdi);
    auto* win = SearchWindow::open(mdi.context());
    win->TxtBuscar->setText("juan");
    // Counts how many times the answerer is handed a progress dialog; keys are sent only the first
    // time.
    int shown = 0;
    {
        ProgressAnswerer typing([&](QProgressDialog& progress) {
            if (shown++ == 0) {
                QTest::keyClick(&progress, Qt::Key_Return);  // not typing: the search goes on
                // Space, 7, 7, Backspace, 7 leaves " 77", so the box ends as "juan 77". int(k[0])
                // serves as the key code because the ASCII codes of space and digits equal
                // Qt::Key_Space and Qt::Key_7.
                for (const char* k : {" ", "7", "7", "Backspace", "7"}) {
                    const bool back = QByteArray(k) == "Backspace";
                    QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : int(k[0]),
                                    Qt::NoModifier, back ? QString() : QString(k));
                    QApplication::sendEvent(&progress, &press);
                }
            }
            return false;
        });
        // The call sits inside the block so the answerer is active while the search runs and is
        // destroyed right after.
        win->Buscar();
    }
    QCOMPARE(shown, 1);
    QCOMPARE(win->TxtBuscar->text(), QString("juan 77"));
    // Right after the stopped search the list is empty: the stopped run shows nothing and the new
    // one waits for the pause.
    QCOMPARE(win->ListResultados->topLevelItemCount(), 0);
    QTRY_VERIFY(win->ListResultados->topLevelItemCount() > 0);
    int holding77 = 0;
    // Counts the numbers 1 to 3000 whose digits hold "77" (77, 177, 770 to 779, and so on); "Pérez
    // i" and "nota i" are the only texts with digits, since keys are not searched as text.
    for (int i = 1; i <= 3000; ++i) holding77 += QString::number(i).contains("77");
    QCOMPARE(win->LabResultados->text(), mdi.hub().EtiBuscarResultados.arg(holding77));
}

// Groups of records sharing a label (case and accents aside) in every register; a double click
// shows the group's first record with the selection holding the group.
void SearchTest::duplicateGroupsAreListedAndOpened() {
    TempApp app;
    const qint64 a = app.insert("Compositor", {{"Nombre", "Antonín"}, {"Apellidos", "Dvořák"}});
    app.insert("Compositor", {{"Nombre", "Johannes"}, {"Apellidos", "Brahms"}});
    // Same label as a once case, accents and the trailing blank are set aside.
    const qint64 c = app.insert("Compositor", {{"Nombre", "antonin "}, {"Apellidos", "DVORAK"}});
    // The expected list below has one composer group of 2, so the comparison keeps ñ apart from n.
    app.insert("Compositor", {{"Nombre", "Antoñín"}, {"Apellidos", "Dvorak"}});  // ñ: another
    const qint64 w1 = app.insert("Obra", {{"Nombre", "Misa"}, {"Numero", "2"}, {"Autor", "x"}});
    // Differs from w1 only in case and Autor, so Autor is not part of the compared label; the
    // third work differs by Numero.
    const qint64 w2 = app.insert("Obra", {{"Nombre", "misa"}, {"Numero", "2"}, {"Autor", "y"}});
    app.insert("Obra", {{"Nombre", "Misa"}, {"Numero", "3"}, {"Autor", "x"}});
    FormMdi& mdi = app.enter();
    rs::leave(mdi);
    Screen* report = mdi.solapas().currentScreen();
    rs::click(report, "BtnDuplicados");
    auto* win = mdi.findChild<DuplicatesWindow*>("FormDuplicados");
    QVERIFY(win && win->isVisible());
    // Columns are the register, the first record's label and the group's size.
    QCOMPARE(lines(win->ListDuplicados),
             (QStringList{QString::fromUtf8("Compositor | Antonín Dvořák | 2"),
                          QString::fromUtf8("Obra | Misa Nº 2 | 2")}));
    QTreeWidgetItem* work = win->ListDuplicados->topLevelItem(1);
    // Emitting itemActivated stands for the double click or Enter on the row.
    emit win->ListDuplicados->itemActivated(work, 0);
    Screen* shown = mdi.solapas().currentScreen();
    QCOMPARE(shown->number(), registers::screenNumber(registers::kObra, 2));
    QCOMPARE(mdi.hub().reg[registers::kObra].ContSel, 2);
    // The recordset holds exactly the group's keys in key order, with the first one current.
    QCOMPARE(mdi.hub().Data[registers::kObra].recordset().keys(), (std::vector<qint64>{w1, w2}));
    QCOMPARE(mdi.hub().Data[registers::kObra].recordset().currentKey(), w1);
    // Called directly for register 0, the composers; the group lists a and c in key order, without
    // the Antoñín record.
    QCOMPARE(duplicates::groups(*mdi.hub().Data[0].connection(), mdi.hub(), 0).front().keys,
             (std::vector<qint64>{a, c}));
}

// Many composers share a surname, most with no first name: the record equal to a typed one (case,
// accents and outer blanks aside) is the one of lowest key that a plain comparison of every
// record finds, whichever of the label's texts narrows the look-up.
void SearchTest::equalRecordAmongManySharingASurname() {
    TempApp app;
    const QStringList first = {"Johann Sebastian",
                               "Carl Philipp Emanuel",
                               "",
                               "Anna Magdalena",
                               "johann sebastian",
                               "Wilhelm Friedemann",
                               "José",
                               "Jose",
                               "jóse"};
    QMap<qint64, QHash<QString, QString>> stored;
    for (int i = 0; i < 400; ++i) {
        // Every fifth record takes the next of the nine first names and the rest have none.
        // Telemann goes where i % 7 == 3; otherwise odd i store "BACH" and even i "Bach". For
        // example, i = 0 is "Johann Sebastian Bach", i = 3 is "Telemann" with no first name, and i
        // = 5 is "Carl Philipp Emanuel BACH".
        const QString nombre = i % 5 == 0 ? first[size_t(i / 5) % first.size()] : QString();
        const QString apellidos = i % 7 == 3 ? "Telemann" : i % 2 ? "BACH" : "Bach";
        stored.insert(app.insert("Compositor", {{"Nombre", nombre}, {"Apellidos", apellidos}}),
                      {{"Nombre", nombre}, {"Apellidos", apellidos}});
    }
    LoadedHub h(app);
    Connection& conn = *h.hub.Data[0].connection();
    // "Johann" alone matches no stored first name, "Nadie" matches nothing, and "Bäch" checks that
    // accents are set aside in the surname too.
    const QList<QPair<QString, QString>> typed = {{"Johann Sebastian", "Bach"},
                                                  {" JOHANN SEBASTIAN ", "bach"},
                                                  {"", "Bach"},
                                                  {"Jose", "Bach"},
                                                  {"Anna Magdalena", "Telemann"},
                                                  {"Johann", "Bach"},
                                                  {"", "Telemann"},
                                                  {"Wilhelm Friedemann", "Bäch"},
                                                  {"Nadie", "Nadie"}};
    for (const auto& [nombre, apellidos] : typed) {
        const QHash<QString, QString> values{{"Nombre", nombre}, {"Apellidos", apellidos}};
        const QString wanted = duplicates::comparableLabel(h.hub, registers::kCompositor, values);
        qint64 want = 0;
        // Ascending QMap order plus the stop at the first match make want the lowest equal key, or
        // 0 when none is equal.
        for (auto it = stored.begin(); it != stored.end() && want == 0; ++it)
            if (duplicates::comparableLabel(h.hub, registers::kCompositor, it.value()) == wanted)
                want = it.key();
        const duplicates::Match m =
            duplicates::findEqual(conn, h.hub, registers::kCompositor, values);
        QVERIFY2(m.key == want, qPrintable(nombre + " " + apellidos));
        // The returned label is built from the stored values as written, not from the typed ones.
        if (want != 0) QCOMPARE(m.label, stored[want]["Nombre"] + " " + stored[want]["Apellidos"]);
    }
}

QTEST_MAIN(SearchTest)
#include "test_search.moc"
