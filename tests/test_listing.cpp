// The composer listing (screen 22): pages, zoom with the top record kept, overflowing columns,
// the picture column, the empty state, the counters and the return after a visit elsewhere.
#include "listing/page_layout.h"
#include "tests/screen_walk.h"
#include "tests/test_listing_support.h"

using namespace lt;

class ListingTest : public QObject {
    Q_OBJECT
  private slots:
    void pages_data();
    void pages();
    void rowsAndNumberColumn();
    void cutCellsShowWholeInTooltip();
    void zoomKeepsTopRecord();
    void zoomFiveButton();
    void overflowingColumns();
    void overflowAtZoomTwentyFallsToNineteen();
    void picturesCentredInTheirSquares_data();
    void picturesCentredInTheirSquares();
    void onePageHidesBarAndWidensGrid();
    void nothingTickedEmpties();
    void emptySelectionGivesEmptyState();
    void returnShowsSameFieldsZoomPage();
    void returnToShrunkSelection_data();
    void returnToShrunkSelection();
    void returnThroughTheTabs();
    void countersOnLoad();
    void pageMovesCurrentRecord();
};

// Each row fixes the record count, zoom and page, and what the grid must then hold. At zoom 1 a
// page holds 20 records, so 45 records make 3 pages: pages 1 and 2 have the header, 20 records and
// a continuation row (22), and page 3 has the header and 41-45 (6). At zoom 3 a page holds Int(20
// / 3) = 6 records, so 40 records make 7 pages and page 7 starts at 6 × 6 + 1 = 37. At zoom 11 one
// record fills a page, so page 39 of 40 still continues.
void ListingTest::pages_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("gridRows");  // header and data rows, the continuation row included
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<bool>("continues");
    // "continues" is true only when later pages exist, which is why the last page of each
    // selection has no continuation row.
    QTest::newRow("45 z1 p1") << 45 << 1 << 1 << 3 << 22 << qint64(1) << qint64(20) << true;
    QTest::newRow("45 z1 p2") << 45 << 1 << 2 << 3 << 22 << qint64(21) << qint64(40) << true;
    QTest::newRow("45 z1 p3") << 45 << 1 << 3 << 3 << 6 << qint64(41) << qint64(45) << false;
    QTest::newRow("40 z1 p2") << 40 << 1 << 2 << 2 << 21 << qint64(21) << qint64(40) << false;
    QTest::newRow("40 z3 p7") << 40 << 3 << 7 << 7 << 5 << qint64(37) << qint64(40) << false;
    QTest::newRow("40 z11 p40") << 40 << 11 << 40 << 40 << 2 << qint64(40) << qint64(40) << false;
    QTest::newRow("40 z11 p39") << 40 << 11 << 39 << 40 << 3 << qint64(39) << qint64(39) << true;
}

// Runs once per row of pages_data and checks the bar, the grid, the numbers, the continuation row
// and the stored position together.
void ListingTest::pages() {
    QFETCH(int, records);
    QFETCH(int, zoom);
    QFETCH(int, page);
    QFETCH(int, pageCount);
    QFETCH(int, gridRows);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(bool, continues);
    TempApp app;
    composers(app, records);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    QVERIFY(s);
    QCOMPARE(s->objectName(), QStringLiteral("FormReg1LisCompositor"));
    listar(s, {"Nombre", "Apellidos"});
    // The zoom is set before the page, because changing the zoom moves the page bar to keep the
    // top record (see zoomKeepsTopRecord) and would overwrite a page set first.
    w<QScrollBar>(s, "HScroll")->setValue(zoom);
    w<QScrollBar>(s, "VScroll")->setValue(page);
    auto* v = w<QScrollBar>(s, "VScroll");
    // Pages count from 1, so the bar's maximum is the page count and its value is the page itself.
    QCOMPARE(v->maximum(), pageCount);
    QCOMPARE(v->value(), page);
    // The page bar is shown only when there is more than one page.
    QCOMPARE(v->isVisible(), pageCount > 1);
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    QCOMPARE(t->rowCount(), gridRows);
    QList<qint64> n = numbers(s);
    QCOMPARE(n.first(), first);
    QCOMPARE(n.last(), last);
    // Together with the first and last checks, this size check means the numbers shown run without
    // gaps.
    QCOMPARE(qint64(n.size()), last - first + 1);
    QCOMPARE(lt::continues(s), continues);
    // The page and the zoom are also kept in the first register's entry of the hub, in
    // MemoLisPosicion and MemoLisPosicion2.
    QCOMPARE(mdi.hub().reg[0].MemoLisPosicion, page);
    QCOMPARE(mdi.hub().reg[0].MemoLisPosicion2, zoom);
    // Every data row is 300 x zoom twips high, the header 300.
    QCOMPARE(t->rowHeight(0) * 15, 300);
    // Pixels times 15 gives twips at display zoom 1. The loop starts after the header and includes
    // the continuation row, so that row is as high as a record's row.
    for (int r = 1; r < t->rowCount(); ++r) QCOMPARE(t->rowHeight(r) * 15, 300 * zoom);
}

// Two composers are listed with four fields; the second composer has no years and no notes.
void ListingTest::rowsAndNumberColumn() {
    TempApp app;
    app.insert("Compositor", {{"Nombre", "Johann Sebastian"},
                              {"Apellidos", "Bach"},
                              {"Fecha1", 1685},
                              {"Fecha2", 1750},
                              {"Notas", "Primera línea\nSegunda línea"}});
    app.insert("Compositor", {{"Nombre", "Anónimo"}, {"Apellidos", "X"}});
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Apellidos", "Fecha 1", "Fecha 2", "Notas"});
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    // Column 0 is the "Nº" number column, so four ticked fields give five columns; the header and
    // the two records give three rows.
    QCOMPARE(t->columnCount(), 5);
    QCOMPARE(t->rowCount(), 3);
    const QStringList header = {QString::fromUtf8("Nº"), "Apellidos", "Fecha 1", "Fecha 2",
                                "Notas"};
    for (int c = 0; c < header.size(); ++c) {
        QCOMPARE(text(s, 0, c), header[c]);
        // Every header cell, the number column's included, is drawn in navy (0, 0, 128).
        QCOMPARE(t->item(0, c)->foreground().color(), QColor(0, 0, 128));
    }
    // 495 twips is 33 pixels at zoom 1.
    QCOMPARE(t->columnWidth(0) * 15, 495);
    QCOMPARE(text(s, 1, 0), QStringLiteral("1"));
    // Number cells sit on grey (192, 192, 192), which sets them apart from field cells.
    QCOMPARE(t->item(1, 0)->background().color(), QColor(192, 192, 192));
    QCOMPARE(text(s, 1, 1), QStringLiteral("Bach"));
    QCOMPARE(text(s, 1, 2), QStringLiteral("1685"));
    // A multi-line note is kept whole, its line break included.
    QCOMPARE(text(s, 1, 4), QString::fromUtf8("Primera línea\nSegunda línea"));
    // Years of 0 are empty cells.
    QCOMPARE(text(s, 2, 2), QString());
    QCOMPARE(text(s, 2, 3), QString());
    // The field counter counts only ticked fields; the number column is not counted.
    QCOMPARE(w<QLabel>(s, "LabNumCampos")->text(), QStringLiteral("4"));
    // One flag per list entry in list order: index 0 (Nombre) and index 5 stay false, and the four
    // ticked fields are true.
    QCOMPARE(mdi.hub().reg[0].CamposListados,
             QVector<bool>({false, true, true, true, true, false}));
    // Once the listing is done, the progress bar is back at 0.
    QCOMPARE(w<QProgressBar>(s, "ProgressBar")->value(), 0);
}

// A cell whose text its column cuts shows it whole in its tooltip; one that fits shows none.
void ListingTest::cutCellsShowWholeInTooltip() {
    TempApp app;
    const QString longName = QString::fromUtf8("Giovanni Pierluigi da Palestrina di San Pietro");
    app.insert("Compositor", {{"Nombre", "Johann Sebastian"}, {"Apellidos", "Bach"}});
    app.insert("Compositor", {{"Nombre", longName}, {"Apellidos", "Palestrina"}});
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Nombre", "Apellidos"});
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    // The test does not fix the row order, so it looks for "Bach" in the surname column of row 1
    // and swaps the row indexes when it is not there.
    int bach = 1, palestrina = 2;
    if (text(s, 1, 2) != QStringLiteral("Bach")) std::swap(bach, palestrina);
    QCOMPARE(text(s, palestrina, 1), longName);
    // No tooltip is shown before any cell is asked for one.
    QVERIFY(!QToolTip::isVisible());
    QCOMPARE(walk::tipOf(t, bach, 1), QString());
    // The surname "Palestrina" fits its column, so only the long name in column 1 of that row gets
    // a tip.
    QCOMPARE(walk::tipOf(t, palestrina, 2), QString());
    QCOMPARE(walk::tipOf(t, palestrina, 1), longName);
}

void ListingTest::zoomKeepsTopRecord() {
    TempApp app;
    composers(app, 45);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Nombre"});
    auto* v = w<QScrollBar>(s, "VScroll");
    auto* h = w<QScrollBar>(s, "HScroll");
    // At zoom 1, page 2 starts at record 21, which becomes the top record.
    v->setValue(2);
    QCOMPARE(s->RegistroSuperior(), qint64(21));
    // Zoom 5 gives Int(20 / 5) = 4 records a page; record 21 lies on page 6 (21-24), so the page
    // bar moves there.
    h->setValue(5);
    QCOMPARE(s->rowsPerPage(), qint64(4));
    QCOMPARE(v->value(), 6);
    QCOMPARE(numbers(s), QList<qint64>({21, 22, 23, 24}));
    QCOMPARE(w<QLabel>(s, "LabZoom")->text(), QStringLiteral("5"));
    // Zoom 11 holds one record a page, so record 21 is page 21.
    h->setValue(11);
    QCOMPARE(v->value(), 21);
    QCOMPARE(numbers(s), QList<qint64>({21}));
    // Back at zoom 1, record 21 again opens page 2.
    h->setValue(1);
    QCOMPARE(v->value(), 2);
    QCOMPARE(numbers(s).first(), qint64(21));
    // Zoom 3 holds 6 a page: page 4 (19-24) holds record 21, which stays the one kept.
    h->setValue(3);
    QCOMPARE(v->value(), 4);
    QCOMPARE(numbers(s).first(), qint64(19));
    QCOMPARE(s->RegistroSuperior(), qint64(21));
    // A page move chooses the new top record.
    v->setValue(5);
    // At zoom 3, page 5 starts at 4 × 6 + 1 = 25.
    QCOMPARE(s->RegistroSuperior(), qint64(25));
    // Record 25 lies on page 2 (21-40) at zoom 1, so the kept record now comes from the page move
    // and not from the earlier 21.
    h->setValue(1);
    QCOMPARE(v->value(), 2);
}

void ListingTest::zoomFiveButton() {
    TempApp app;
    composers(app, 30);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    // The button already carries its caption before anything is listed.
    QCOMPARE(w<QPushButton>(s, "BtnAImagen")->text(), QStringLiteral("Zoom 5"));
    listar(s, {"Nombre"});
    QTest::mouseClick(w<QPushButton>(s, "BtnAImagen"), Qt::LeftButton);
    QCOMPARE(w<QScrollBar>(s, "HScroll")->value(), 5);
    QCOMPARE(w<QLabel>(s, "LabZoom")->text(), QStringLiteral("5"));
    // At zoom 5 a page holds 4 records, so 30 records make 8 pages.
    QCOMPARE(w<QScrollBar>(s, "VScroll")->maximum(), 8);
    QCOMPARE(mdi.hub().reg[0].MemoLisPosicion2, 5);
}

void ListingTest::overflowingColumns() {
    // All five text fields fit at the default width; widened by the user they overflow, and a
    // page then holds Int(19 / zoom) records.
    TempApp app;
    composers(app, 45);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Nombre", "Apellidos", "Fecha 1", "Fecha 2", "Notas"});
    // At the default widths nothing overflows and a page holds 20 records.
    QCOMPARE(s->rowsPerPage(), qint64(20));
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    t->setColumnWidth(5, 400);  // the user drags the notes column wider
    // This page move refills the grid after the widening; the checks below show the new count
    // after it.
    w<QScrollBar>(s, "VScroll")->setValue(2);
    // Int(19 / 1) = 19 records a page once the columns overflow.
    QCOMPARE(s->rowsPerPage(), qint64(19));
    // 45 records at 19 a page make 3 pages (19 + 19 + 7).
    QCOMPARE(w<QScrollBar>(s, "VScroll")->maximum(), 3);
    // Page 2 starts at 19 + 1 = 20 and ends at 38.
    QCOMPARE(numbers(s).first(), qint64(20));
    QCOMPARE(numbers(s).last(), qint64(38));
    // The header, 19 records and the continuation row make 21 rows.
    QCOMPARE(t->rowCount(), 21);
    QCOMPARE(t->columnWidth(5), 400);  // the dragged width stays
    w<QScrollBar>(s, "HScroll")->setValue(2);
    // At zoom 2 an overflowing page holds Int(19 / 2) = 9 records.
    QCOMPARE(s->rowsPerPage(), qint64(9));
}

void ListingTest::overflowAtZoomTwentyFallsToNineteen() {
    // The work register has 15 text fields: ticked together they overflow from the first page.
    TempApp app;
    for (int i = 1; i <= 45; ++i)
        app.insert("Obra", {{"Nombre", QString("Obra %1").arg(i)}, {"Autor", "Bach"}});
    FormMdi& mdi = app.enter();
    // Screen 23 is the works listing, and its position is kept in the hub's second register entry,
    // reg[1].
    ListingScreen* s = openListing(mdi, 23);
    QVERIFY(s);
    QStringList all;
    // Every entry of the works list is ticked except the last, which removeLast drops.
    for (const VocabItem& e : registers::at(registers::kObra).listEntries) all << e.caption;
    all.removeLast();
    listar(s, all);
    QCOMPARE(s->rowsPerPage(), qint64(19));
    QCOMPARE(w<QTableWidget>(s, "Tabla")->rowCount(), 21);
    auto* h = w<QScrollBar>(s, "HScroll");
    // At zoom 19 an overflowing page holds Int(19 / 19) = 1 record.
    h->setValue(19);
    QCOMPARE(s->rowsPerPage(), qint64(1));
    // Zoom 20 would give Int(19 / 20) = 0 records a page, so the bar is held at 19. The stored
    // zoom is 19 as well, and one record is still listed.
    h->setValue(20);
    QCOMPARE(h->value(), 19);
    QCOMPARE(mdi.hub().reg[1].MemoLisPosicion2, 19);
    QCOMPARE(numbers(s).size(), 1);
}

void ListingTest::picturesCentredInTheirSquares_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("zoom 1") << 1;
    QTest::newRow("zoom 4") << 4;
    QTest::newRow("zoom 20") << 20;
}

void ListingTest::picturesCentredInTheirSquares() {
    QFETCH(int, zoom);
    TempApp app;
    // The wide picture is 2:1 and the tall one 1:2, so each one's fit in a square can be checked
    // against the square's side.
    const QString wide = makePicture(app.folder(), "wide.png", 200, 100);
    const QString tall = makePicture(app.folder(), "tall.png", 50, 100);
    app.insert("Compositor", {{"Apellidos", "Ancho"}, {"Imagen", wide}});
    // Record 2 has an empty picture path and record 4 names a file that does not exist.
    app.insert("Compositor", {{"Apellidos", "Sin"}, {"Imagen", ""}});
    app.insert("Compositor", {{"Apellidos", "Alto"}, {"Imagen", tall}});
    app.insert("Compositor", {{"Apellidos", "Roto"}, {"Imagen", app.folder() + "/none.png"}});
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Imagen"});
    w<QScrollBar>(s, "HScroll")->setValue(zoom);
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    QCOMPARE(t->columnCount(), 1);
    // The square is one row's height, 300 × zoom twips, less 15 twips (one pixel at zoom 1).
    const float side = 300.0f * zoom - 15;
    // A picture column alone does not overflow, so a page holds Int(20 / zoom) records: 20 at zoom
    // 1, 5 at zoom 4, 1 at zoom 20.
    const int rows = int(20 / zoom);
    QCOMPARE(qint64(rows), s->rowsPerPage());
    struct Expect {
        int box;
        float w, h;
    };
    // Box 0 holds the wide picture: full side across, half a side down. Box 2 holds the tall one:
    // half a side across, full side down. Each keeps its picture's proportions.
    QVector<Expect> shown = {{0, side, side / 2}, {2, side / 2, side}};
    for (const Expect& e : shown) {
        // At zoom 20 a page holds one record, so box 2 is not checked.
        if (e.box >= rows) continue;
        // Picture boxes are named by their row within the page, counting from 0.
        auto* b = w<PictureBox>(s, qPrintable(QString("Imagen_%1").arg(e.box)));
        QVERIFY(b->isVisible());
        QVERIFY(b->Stretch());
        QCOMPARE(twips::width(b), e.w);
        QCOMPARE(twips::height(b), e.h);
        // Centred in the square of its row, in the picture column (widened for its title).
        QCOMPARE(twips::left(b) + twips::width(b) / 2,
                 195 + (listing::pictureColumn(zoom) - 15) / 2);
        // 450 is the grid's top (150) plus the 300-twip header, so box n's square starts 300 ×
        // zoom × n below that.
        QCOMPARE(twips::top(b) + twips::height(b) / 2, 450 + 300.0f * zoom * e.box + side / 2);
    }
    // Boxes 1 and 3 (the empty path and the missing file) stay hidden.
    for (int box : {1, 3})
        QVERIFY(!w<PictureBox>(s, qPrintable(QString("Imagen_%1").arg(box)))->isVisible());
    // The picture column's caption is never narrower than 645 twips, so at small zooms it is wider
    // than the square.
    QCOMPARE(twips::width(w<QLabel>(s, "Label16")), qMax(side, 645.0f));
    QVERIFY(w<QLabel>(s, "Label16")->isVisible());
    // The grid starts after the picture column, which is at least 660 twips wide: at zoom 1 that
    // is 195 + 660 = 855.
    QCOMPARE(twips::left(t), 195 + qMax(300.0f * zoom, 660.0f));
    // The unreadable picture's row is listed all the same.
    if (rows >= 4) QCOMPARE(numbers(s), QList<qint64>({1, 2, 3, 4}));
}

void ListingTest::onePageHidesBarAndWidensGrid() {
    TempApp app;
    // Twelve records fit on one page at zoom 1, so the page bar is hidden.
    composers(app, 12);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Nombre", "Imagen"});
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    QVERIFY(!w<QScrollBar>(s, "VScroll")->isVisible());
    // Zoom 1: the picture column is as wide as its title needs (660), not one row's 300.
    QCOMPARE(twips::left(t), 855.0f);
    // With the bar hidden, the grid reaches to where the bar would end (9885 + 240).
    QCOMPARE(twips::width(t), 9885.0f - 855 + 240);
    // Without pictures the grid spans the area.
    listar(s, {"Nombre"});
    QCOMPARE(twips::left(t), 195.0f);
    // 9930 = 9885 + 240 - 195: from the left margin to the end of the bar's room.
    QCOMPARE(twips::width(t), 9930.0f);
    QVERIFY(!w<QLabel>(s, "Label16")->isVisible());
    // Several pages: the bar is shown and the grid ends at it.
    w<QScrollBar>(s, "HScroll")->setValue(2);
    QVERIFY(w<QScrollBar>(s, "VScroll")->isVisible());
    QCOMPARE(twips::width(t), 9930.0f - 240);
}

void ListingTest::nothingTickedEmpties() {
    TempApp app;
    composers(app, 30);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Nombre", "Imagen"});
    w<QScrollBar>(s, "HScroll")->setValue(3);
    // Listing with nothing ticked clears the grid, even after a zoom change.
    listar(s, {});
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    QCOMPARE(t->rowCount(), 0);
    QCOMPARE(t->columnCount(), 0);
    // The grid goes back to its place at load (1695, as in countersOnLoad) and ends at 1695 + 8430
    // = 10125, the end of the bar's room.
    QCOMPARE(twips::left(t), 1695.0f);
    QCOMPARE(twips::width(t), 8430.0f);
    QCOMPARE(twips::width(w<QLabel>(s, "Label16")), 1485.0f);
    QCOMPARE(twips::left(w<QWidget>(s, "LineImagen")) + twips::width(w<QWidget>(s, "LineImagen")),
             1680.0f);
    QVERIFY(!w<QScrollBar>(s, "VScroll")->isVisible());
    // With nothing listed, both the zoom bar and the zoom-5 button are disabled.
    QVERIFY(!w<QScrollBar>(s, "HScroll")->isEnabled());
    QVERIFY(!w<QPushButton>(s, "BtnAImagen")->isEnabled());
    QCOMPARE(w<QLabel>(s, "LabNumCampos")->text(), QStringLiteral("0"));
    QVERIFY(!mdi.hub().reg[0].CamposListados.contains(true));
    // A later return shows the empty state.
    show(mdi, 15);
    s = openListing(mdi, 22);
    t = w<QTableWidget>(s, "Tabla");
    QCOMPARE(t->rowCount(), 0);
    QCOMPARE(t->columnCount(), 0);
    QVERIFY(!w<QScrollBar>(s, "HScroll")->isEnabled());
}

void ListingTest::emptySelectionGivesEmptyState() {
    TempApp app;
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    // With no composers the listing is empty and no message box is shown.
    listar(s, {"Nombre"});
    QCOMPARE(w<QTableWidget>(s, "Tabla")->rowCount(), 0);
    QVERIFY(!w<QScrollBar>(s, "HScroll")->isEnabled());
    QVERIFY(app.messages.shown.empty());
}

void ListingTest::returnShowsSameFieldsZoomPage() {
    TempApp app;
    composers(app, 45);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Apellidos", "Notas"});
    // Zoom 2 holds 10 records a page, so page 3 lists 21-30.
    w<QScrollBar>(s, "HScroll")->setValue(2);
    w<QScrollBar>(s, "VScroll")->setValue(3);
    QCOMPARE(numbers(s).first(), qint64(21));
    // Visiting screen 1 leaves the listing; it is opened again below.
    show(mdi, 1);
    s = openListing(mdi, 22);
    QListWidget* list = w<QListWidget>(s, "List");
    // Only list entries 1 (Apellidos) and 4 (Notas) come back ticked.
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->checkState() == Qt::Checked, i == 1 || i == 4);
    QCOMPARE(w<QScrollBar>(s, "HScroll")->value(), 2);
    QCOMPARE(w<QLabel>(s, "LabZoom")->text(), QStringLiteral("2"));
    QCOMPARE(w<QScrollBar>(s, "VScroll")->value(), 3);
    QCOMPARE(numbers(s), QList<qint64>({21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    QCOMPARE(text(s, 0, 1), QStringLiteral("Apellidos"));
    // The grid is refilled from the records themselves and not left empty, since record 21's
    // surname and notes show.
    QCOMPARE(text(s, 1, 1), QStringLiteral("A21"));
    QCOMPARE(text(s, 1, 2), QStringLiteral("Notas 21"));
    QCOMPARE(w<QLabel>(s, "LabNumCampos")->text(), QStringLiteral("2"));
    QCOMPARE(s->RegistroSuperior(), qint64(21));
}

void ListingTest::returnToShrunkSelection_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("page");
    QTest::addColumn<qint64>("first");
    QTest::newRow("two pages left") << 15 << 2 << qint64(11);
    QTest::newRow("one page left") << 7 << 1 << qint64(1);
}

void ListingTest::returnToShrunkSelection() {
    QFETCH(int, remaining);
    QFETCH(int, page);
    QFETCH(qint64, first);
    TempApp app;
    composers(app, 45);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Nombre"});
    // Zoom 2 with page 4 shows records 31-40, past the end of either shrunk selection.
    w<QScrollBar>(s, "HScroll")->setValue(2);
    w<QScrollBar>(s, "VScroll")->setValue(4);
    show(mdi, 15);
    // The selection shrinks meanwhile.
    FormBasesDatos& hub = mdi.hub();
    // The first register's data source is narrowed to the first "remaining" records and refreshed,
    // and its selection count is set to match.
    hub.Data[0].RecordSource =
        QStringLiteral("SELECT * FROM Compositor WHERE Id <= %1").arg(remaining);
    hub.Data[0].Refresh();
    hub.reg[0].ContSel = remaining;
    s = openListing(mdi, 22);
    // The page kept is held to the last page that still exists. At 10 a page, 15 records make 2
    // pages starting at 11, and 7 records make one page starting at 1.
    QCOMPARE(w<QScrollBar>(s, "VScroll")->value(), page);
    QCOMPARE(numbers(s).first(), first);
    QCOMPARE(numbers(s).last(), qint64(remaining));
    // The page shown is the last one, so it has no continuation row.
    QVERIFY(!continues(s));
    QCOMPARE(w<QLabel>(s, "LabNumRegSeleccion")->text(), QString::number(remaining));
}

void ListingTest::returnThroughTheTabs() {
    TempApp app;
    composers(app, 45);
    FormMdi& mdi = app.enter();
    FormSolapas& nav = mdi.solapas();
    // Tab 3 of the first register's strip shows screen 22, the composer listing.
    nav.tabStrip("TabRegistros1")->setTab(3);
    QCOMPARE(int(mdi.VentanaMostrandose), 22);
    auto* s = qobject_cast<ListingScreen*>(nav.currentScreen());
    QVERIFY(s);
    listar(s, {"Nombre"});
    // Page 3 at zoom 1 lists records 41-45.
    w<QScrollBar>(s, "VScroll")->setValue(3);
    nav.tabStrip("TabNivel1")->setTab(2);  // the report
    QCOMPARE(int(mdi.VentanaMostrandose), 57);
    // Going back through the first tab of TabNivel1 reopens the listing at the page it was on.
    nav.tabStrip("TabNivel1")->setTab(0);
    QCOMPARE(int(mdi.VentanaMostrandose), 22);
    s = qobject_cast<ListingScreen*>(nav.currentScreen());
    QVERIFY(s);
    QCOMPARE(w<QScrollBar>(s, "VScroll")->value(), 3);
    QCOMPARE(numbers(s).first(), qint64(41));
}

void ListingTest::countersOnLoad() {
    TempApp app;
    composers(app, 9);
    FormMdi& mdi = app.enter();
    // The filter count is set before the screen opens, because the counters are read when it
    // loads.
    mdi.hub().reg[0].ContFil = 2;
    ListingScreen* s = openListing(mdi, 22);
    QCOMPARE(w<QLabel>(s, "LabNumRegSeleccion")->text(), QStringLiteral("9"));
    QCOMPARE(w<QLabel>(s, "LabNumRegSeleccion1")->text(), QStringLiteral("9"));
    QCOMPARE(w<QLabel>(s, "LabNumFiltros")->text(), QStringLiteral("2"));
    QCOMPARE(w<QLabel>(s, "LabNumFiltros1")->text(), QStringLiteral("2"));
    // LabCampos shows the number of list entries (six for composers), not the number ticked.
    QCOMPARE(w<QLabel>(s, "LabCampos")->text(), QStringLiteral("6"));
    QCOMPARE(w<QLabel>(s, "LabNumRegSeleccion")->toolTip(),
             QString::fromUtf8("Nº de Registros Seleccionados"));
    QCOMPARE(w<QPushButton>(s, "BtnListar")->toolTip(), QStringLiteral("Listar los Registros"));
    QCOMPARE(w<QPushButton>(s, "BtnImprimir")->text(), QStringLiteral("Imprimir"));
    QCOMPARE(w<QLabel>(s, "LabZoom")->toolTip(), QString::fromUtf8("Nº de Zoom"));
    QCOMPARE(w<QListWidget>(s, "List")->toolTip(), QStringLiteral("Campos"));
    QTableWidget* t = w<QTableWidget>(s, "Tabla");
    QCOMPARE(twips::left(t), 1695.0f);
    QCOMPARE(twips::top(t), 150.0f);
    // 6300 twips is 21 rows of 300: a header and 20 records at zoom 1.
    QCOMPARE(twips::height(t), 6300.0f);
    auto* v = w<QScrollBar>(s, "VScroll");
    QCOMPARE(twips::left(v), 9885.0f);
    QCOMPARE(twips::width(v), 240.0f);
    QCOMPARE(w<QScrollBar>(s, "HScroll")->minimum(), 1);
    // The zoom runs from 1 to 20.
    QCOMPARE(w<QScrollBar>(s, "HScroll")->maximum(), 20);
}

void ListingTest::pageMovesCurrentRecord() {
    TempApp app;
    composers(app, 45);
    FormMdi& mdi = app.enter();
    ListingScreen* s = openListing(mdi, 22);
    listar(s, {"Nombre"});
    // Page 2 at zoom 1 lists records 21-40.
    w<QScrollBar>(s, "VScroll")->setValue(2);
    // After a page fill the recordset stands on the last record listed.
    QCOMPARE(mdi.hub().Data[0].recordset().AbsolutePosition(), 39L);
    // The name read from the current record is record 40's.
    QCOMPARE(mdi.hub().BDReg1ComNom(), QStringLiteral("N40"));
}

QTEST_MAIN(ListingTest)
#include "test_listing.moc"
