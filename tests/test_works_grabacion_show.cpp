// The recording show screen: recordings read back with their linked records' current values
// (after edits on the composer and performer show screens), links and notes modified, the blank
// carrier refused, cancel, deletion, reduce/expand; and the refused deletion of a record that a
// recording links, on that record's own show screen.
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QPointer>

#include "shell/windowing/look.h"
#include "tests/screen_walk.h"
#include "tests/test_works_grabacion_support.h"

using namespace gt;

// Each test builds its own TempApp and catalogue, so no state carries over between them. A slot
// ending in _data supplies the rows that the slot of the same name reads with QFETCH.
class GrabacionShowTest : public QObject {
    Q_OBJECT
  private slots:
    void savedRecordingReadsBack();
    void showsLinkedRecordsAsTheyAreNow();
    void modifiesLinksAndNotes();
    void blankCarrierRefusedAndCancelRestores();
    void deletesRecording();
    void reduceExpandIsKept();
    void movementsGridGivesTheTextItsRoom();
    void linkedRecordDeletionRefused_data();
    void linkedRecordDeletionRefused();
    void setPicturesOnDoubleClick_data();
    void setPicturesOnDoubleClick();
};

// Saves a recording on the screen reached with first argument 0, then checks that the show screen
// reached with 2 reads every slot back.
void GrabacionShowTest::savedRecordingReadsBack() {
    TempApp app;
    // With false the catalogue has no recordings, so the one saved here is the only one the show
    // screen counts.
    Keys k = catalogue(app, false);
    FormMdi& mdi = app.enter();
    FormBasesDatos& hub = mdi.hub();
    // The hub's positions pick the single records each bring label takes: the composer, the work
    // (1) and the carrier (5). The gathered lists fill the three sets, and a non-empty list wins
    // over a position in RecordingSlots::bring.
    hub.PosicionCompositor() = 2;
    hub.reg[1].Posicion = 2;
    hub.reg[5].Posicion = 2;
    hub.ConjuntoOrquesta = {k.ebs};
    hub.ConjuntoDirector = {k.harnoncourt, k.gardiner};
    hub.ConjuntoInterprete = {k.argenta, k.otter};
    Screen* s = go(mdi, 0, 6);
    // Each click brings the hub's current choice into its slot. The notes are typed after all six
    // links are set.
    for (const char* lab :
         {"LabCompositor", "LabObra", "LabOrquesta", "LabDirector", "LabInterprete", "LabSoporte"})
        click(s, lab);
    w<QTextEdit>(s, "TxtNotas")->setPlainText("Venecia, 1990");
    click(s, "BtnGuardar");
    // The save confirmation must be the only message; a refusal would add its own text.
    QCOMPARE(app.messages.texts(), QStringList({"Se ha GUARDADO correctamente el Registro."}));

    s = go(mdi, 2, 6);
    QCOMPARE(s->objectName(), QStringLiteral("FormReg1MosGrabacion"));
    QCOMPARE(text(s, "LabNumRegSeleccion"), QStringLiteral("1"));
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Vivaldi"));
    QCOMPARE(text(s, "LabObraNombre"), QStringLiteral("Gloria"));
    QCOMPARE(text(s, "LabObraTotal"), QStringLiteral("00:30:00"));
    QCOMPARE(column(s, "FlexOrquesta", 0), QStringList({"English Baroque Soloists"}));
    // Directors appear in the order they were gathered, not in key order.
    QCOMPARE(column(s, "FlexDirectores", 0),
             QStringList({"Nikolaus Harnoncourt", "John Eliot Gardiner"}));
    QCOMPARE(column(s, "FlexInterpretes", 0),
             QStringList({"Nancy Argenta", "Anne Sofie von Otter"}));
    // The counter holds the number of performer rows filled, two here.
    QCOMPARE(text(s, "LabInterpreteNumeroInterprete"), QStringLiteral("2"));
    QCOMPARE(text(s, "LabSoporteDiscografica"), QStringLiteral("Decca"));
    QCOMPARE(w<QTextEdit>(s, "TxtNotas")->toPlainText(), QStringLiteral("Venecia, 1990"));
    // Viewing: no remove button, and a bring label changes nothing.
    QVERIFY(w<QPushButton>(s, "BtnEliImaCompositor")->isHidden());
    // Position 1 is a composer other than the Vivaldi brought from position 2, so an unchanged
    // surname shows the click was ignored.
    hub.PosicionCompositor() = 1;
    click(s, "LabCompositor");
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Vivaldi"));
}

// Linked records are read when the recording is shown, so edits made on the composer and performer
// screens appear without saving the recording again.
void GrabacionShowTest::showsLinkedRecordsAsTheyAreNow() {
    TempApp app;
    catalogue(app, true);
    FormMdi& mdi = app.enter();
    Screen* s = go(mdi, 2, 6);
    // The label reads 3, for the three recordings of the full catalogue, while the screen stands
    // on the first one (Bach).
    QCOMPARE(text(s, "LabNumRegSeleccion"), QStringLiteral("3"));
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Bach"));
    QCOMPARE(column(s, "FlexOrquesta", 0),
             QStringList({"English Baroque Soloists", "Monteverdi Choir"}));
    QCOMPARE(column(s, "FlexInterpretes", 0),
             QStringList({"Anne Sofie von Otter", "Nancy Argenta"}));
    QCOMPARE(w<QTextEdit>(s, "TxtNotas")->toPlainText(), QStringLiteral("Gardiner 1985"));
    moveTo(s, 3);
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Mozart"));
    QCOMPARE(column(s, "FlexDirectores", 0),
             QStringList({"John Eliot Gardiner", "Nikolaus Harnoncourt"}));
    QCOMPARE(text(s, "LabSoporteDiscografica"), QStringLiteral("Archiv"));

    // The composer and a performer edited on their own show screens.
    s = go(mdi, 2, 0);
    // Composer 1 is the one the first recording links.
    moveTo(s, 1);
    click(s, "BtnModificar");
    w<QLineEdit>(s, "TxtApellidos")->setText("Bach (J. S.)");
    click(s, "BtnGuardar");
    s = go(mdi, 2, 4);
    // Performer 2 is Nancy Argenta, second in the first recording's set and the only performer of
    // the second recording, so her instrument appears in both.
    moveTo(s, 2);
    click(s, "BtnModificar");
    w<QLineEdit>(s, "TxtInstrumento")->setText("Soprano lírica");
    click(s, "BtnGuardar");
    // Neither edit was refused.
    QVERIFY(app.messages.shown.empty());

    s = go(mdi, 2, 6);
    moveTo(s, 1);
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Bach (J. S.)"));
    // Column 1 is the instrument column, which only the performers' grid has.
    QCOMPARE(column(s, "FlexInterpretes", 1),
             QStringList({"Mezzosoprano", QString::fromUtf8("Soprano lírica")}));
    moveTo(s, 2);
    QCOMPARE(column(s, "FlexInterpretes", 1), QStringList({QString::fromUtf8("Soprano lírica")}));
}

// Edits the first recording: a new composer, performers replaced, directors removed and new notes.
// The stored rows must then match, and other recordings must keep their links.
void GrabacionShowTest::modifiesLinksAndNotes() {
    TempApp app;
    Keys k = catalogue(app, true);
    FormMdi& mdi = app.enter();
    FormBasesDatos& hub = mdi.hub();
    hub.PosicionCompositor() = 2;
    hub.ConjuntoInterprete = {k.argenta};
    Screen* s = go(mdi, 2, 6);
    click(s, "BtnModificar");
    // The director slot of recording 1 is linked, so editing shows its remove button.
    QVERIFY(!w<QPushButton>(s, "BtnEliImaDirector")->isHidden());
    click(s, "LabCompositor");
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Vivaldi"));
    // A non-empty gathered performer list replaces the whole set; it does not add to it.
    click(s, "LabInterprete");
    click(s, "BtnEliImaDirector");
    QCOMPARE(column(s, "FlexDirectores", 0), QStringList());
    w<QTextEdit>(s, "TxtNotas")->setPlainText("Londres, 1985");
    click(s, "BtnGuardar");
    QVERIFY(app.messages.shown.empty());

    const auto row = app.rows(QString("SELECT * FROM Grabacion WHERE Id = %1").arg(k.r1));
    QCOMPARE(row[0]["CompositorId"].toLongLong(), k.vivaldi);
    // The work was not brought again, so it keeps the stored mass.
    QCOMPARE(row[0]["ObraId"].toLongLong(), k.misa);
    QCOMPARE(row[0]["Notas"].toString(), QStringLiteral("Londres, 1985"));
    QCOMPARE(
        app.scalar(
               QString("SELECT COUNT(*) FROM GrabacionDirector WHERE GrabacionId = %1").arg(k.r1))
            .toInt(),
        0);
    // GROUP_CONCAT equals Argenta's key alone only when exactly one performer link remains.
    QCOMPARE(app.scalar(QString("SELECT GROUP_CONCAT(RegistroId) FROM GrabacionInterprete WHERE "
                                "GrabacionId = %1")
                            .arg(k.r1))
                 .toString(),
             QString::number(k.argenta));
    // The other recordings keep their links.
    QCOMPARE(
        app.scalar(
               QString("SELECT COUNT(*) FROM GrabacionDirector WHERE GrabacionId = %1").arg(k.r3))
            .toInt(),
        2);
    // Back to viewing, showing what was stored.
    QVERIFY(!w<QPushButton>(s, "BtnGuardar")->isEnabled());
    // Out of editing, the remove buttons are hidden again.
    QVERIFY(w<QPushButton>(s, "BtnEliImaCompositor")->isHidden());
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Vivaldi"));
    QCOMPARE(column(s, "FlexInterpretes", 0), QStringList({"Nancy Argenta"}));
}

// Removing the carrier makes the save fail with the identifier message and leaves the screen in
// editing. BtnDeshacer then restores both the carrier and the ensemble set that were removed.
void GrabacionShowTest::blankCarrierRefusedAndCancelRestores() {
    TempApp app;
    Keys k = catalogue(app, true);
    FormMdi& mdi = app.enter();
    Screen* s = go(mdi, 2, 6);
    click(s, "BtnModificar");
    click(s, "BtnEliImaSoporte");
    click(s, "BtnEliImaOrquesta");
    click(s, "BtnGuardar");
    QCOMPARE(app.messages.texts(), QStringList({"Debe introducir un IDENTIFICADOR."}));
    QVERIFY(w<QPushButton>(s, "BtnGuardar")->isEnabled());  // still editing
    // The refused save wrote nothing: the stored carrier is still Archiv.
    QCOMPARE(
        app.scalar(QString("SELECT SoporteId FROM Grabacion WHERE Id = %1").arg(k.r1)).toLongLong(),
        k.archiv);
    // Cancelling shows the stored links again and leaves editing, so BtnGuardar turns disabled.
    click(s, "BtnDeshacer");
    QCOMPARE(text(s, "LabSoporteDiscografica"), QStringLiteral("Archiv"));
    QCOMPARE(column(s, "FlexOrquesta", 0),
             QStringList({"English Baroque Soloists", "Monteverdi Choir"}));
    QVERIFY(!w<QPushButton>(s, "BtnGuardar")->isEnabled());
}

// BtnEliminar only marks the deletion, and BtnGuardar carries it out. The recording's link rows go
// with it.
void GrabacionShowTest::deletesRecording() {
    TempApp app;
    Keys k = catalogue(app, true);
    FormMdi& mdi = app.enter();
    Screen* s = go(mdi, 2, 6);
    moveTo(s, 2);
    click(s, "BtnEliminar");
    click(s, "BtnGuardar");
    QVERIFY(app.messages.shown.empty());
    QCOMPARE(app.scalar("SELECT COUNT(*) FROM Grabacion").toInt(), 2);
    QCOMPARE(
        app.scalar(
               QString("SELECT COUNT(*) FROM GrabacionInterprete WHERE GrabacionId = %1").arg(k.r2))
            .toInt(),
        0);
    // The hub counts two records left and one deletion made.
    QCOMPARE(mdi.hub().reg[6].Cont, 2);
    QCOMPARE(mdi.hub().reg[6].ContEli, 1);
    QCOMPARE(text(s, "LabNumRegSeleccion"), QStringLiteral("2"));
    // After the deletion the screen shows the recording before the deleted one.
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Bach"));  // the previous one
    // The records it linked are free now: Decca can go.
    s = go(mdi, 2, 5);
    // Decca's only user was recording 2, so its deletion is now allowed. The Soporte table drops
    // to one row.
    moveTo(s, 2);
    click(s, "BtnEliminar");
    click(s, "BtnGuardar");
    QVERIFY(app.messages.shown.empty());
    QCOMPARE(app.scalar("SELECT COUNT(*) FROM Soporte").toInt(), 1);
}

// The frame's reduced or expanded state is kept in the hub's MemoGraRedAmp, so the show screen,
// opened again after the entry screen, opens still reduced.
void GrabacionShowTest::reduceExpandIsKept() {
    TempApp app;
    catalogue(app, true);
    FormMdi& mdi = app.enter();
    Screen* s = go(mdi, 2, 6);
    QFrame* f = w<QFrame>(s, "Frame1");
    // Sizes are compared in twips, so they do not depend on the zoom in force.
    QCOMPARE(twips::height(f), 3870.0f);
    click(s, "BtnReducirAmpliar");
    QCOMPARE(twips::height(f), 2255.0f);
    QCOMPARE(twips::top(f), 4260.0f);
    QCOMPARE(text(s, "BtnReducirAmpliar"), QStringLiteral("Ampliar"));
    QVERIFY(mdi.hub().MemoGraRedAmp);
    s = go(mdi, 0, 6);
    s = go(mdi, 2, 6);
    f = w<QFrame>(s, "Frame1");
    QCOMPARE(twips::height(f), 2255.0f);
    QCOMPARE(text(s, "BtnReducirAmpliar"), QStringLiteral("Ampliar"));
    click(s, "BtnReducirAmpliar");
    QCOMPARE(twips::height(f), 3870.0f);
    QCOMPARE(twips::top(f), 3750.0f);
    QVERIFY(!mdi.hub().MemoGraRedAmp);
}

// "Nº" and "Tiempo" take the width of their numbers and the movement the rest; three movements
// need no scroll bar at zoom 1, and a movement the column still cuts shows whole in its tooltip.
void GrabacionShowTest::movementsGridGivesTheTextItsRoom() {
    TempApp app;
    Keys k = catalogue(app, true);
    const QString longMove = QStringLiteral(
        "Credo in unum Deum, Patrem omnipotentem, factorem caeli et terrae, visibilium omnium");
    // Movements and durations are stored '#'-separated with a closing '#', and durations are
    // unpadded h:m:s. "0:20:30" is shown as 00:20:30, 1230 seconds.
    app.exec(QStringLiteral("UPDATE Obra SET Movimientos = 'Kyrie#Gloria#%1#', Duraciones = "
                            "'0:10:0#0:20:30#0:5:0#', NumeroMovimientos = 3 WHERE Id = %2")
                 .arg(longMove)
                 .arg(k.misa));
    FormMdi& mdi = app.enter();
    Screen* s = go(mdi, 2, 6);
    // The first recording links this mass, so its movements fill the grid.
    QCOMPARE(text(s, "LabObraNombre"), QStringLiteral("Misa en si menor"));
    auto* grid = w<QTableWidget>(s, "FlexMovimientos");
    QCOMPARE(grid->rowCount(), 3);
    // Pending layout events run first, so the scroll bars reflect the final column widths.
    QCoreApplication::processEvents();
    QVERIFY(!grid->verticalScrollBar()->isVisibleTo(grid));
    QVERIFY(!grid->horizontalScrollBar()->isVisibleTo(grid));
    // "Nº" as wide as its title with a little room, far less than a default column.
    const int numberWidth = grid->columnWidth(0);
    const int title = grid->fontMetrics().horizontalAdvance(QString::fromUtf8("Nº"));
    // FittingHeader makes the column at least as wide as its title, and this bound keeps it from
    // growing to a default width.
    QVERIFY2(numberWidth < 3 * title, qPrintable(QString::number(numberWidth)));
    const int timeWidth = grid->columnWidth(2);
    QVERIFY(timeWidth >= grid->fontMetrics().horizontalAdvance(QStringLiteral("00:20:30")));
    QVERIFY(timeWidth < 2 * grid->fontMetrics().horizontalAdvance(QStringLiteral("00:20:30")));
    // The stretched movement column takes exactly what the other two leave, so there is no
    // horizontal bar.
    QCOMPARE(numberWidth + grid->columnWidth(1) + timeWidth, grid->viewport()->width());
    // A movement that fits has no tooltip; the cut one shows whole.
    QVERIFY(!QToolTip::isVisible());
    // "Kyrie" fits its column, so it has no tip. The long Credo is cut, and its tip holds the
    // whole text.
    QCOMPARE(walk::tipOf(grid, 0, 1), QString());
    QCOMPARE(walk::tipOf(grid, 2, 1), longMove);
}

void GrabacionShowTest::linkedRecordDeletionRefused_data() {
    // `users` is how many recordings link the record at `position`, and the refusal message states
    // that number.
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("users");
    QTest::newRow("compositor") << 0 << 1 << "Compositor" << 1;
    QTest::newRow("orquesta") << 2 << 1 << "Orquesta" << 2;
    QTest::newRow("director") << 3 << 2 << "Director" << 1;
    QTest::newRow("interprete") << 4 << 2 << "Interprete" << 2;
    QTest::newRow("soporte") << 5 << 1 << "Soporte" << 2;
}

// For each linked register, deleting a record some recording uses is refused with a warning, and
// nothing is marked for deletion. A record no recording uses is deleted normally.
void GrabacionShowTest::linkedRecordDeletionRefused() {
    QFETCH(int, reg);
    QFETCH(int, position);
    QFETCH(QString, table);
    QFETCH(int, users);
    TempApp app;
    catalogue(app, true);
    // One record that no recording uses, last in its table.
    app.insert(table, {{registers::at(reg).identifierColumns().first(), "Libre"}});
    FormMdi& mdi = app.enter();
    // Counted after the insert, so "Libre" stands at position `before`, last in its table.
    const int before = app.scalar("SELECT COUNT(*) FROM " + table).toInt();
    Screen* s = go(mdi, 2, reg);
    moveTo(s, position);
    click(s, "BtnEliminar");
    // The refusal comes on BtnEliminar itself, before any save.
    QCOMPARE(app.messages.texts(), QStringList({mdi.hub().MensaRegistroEnUso.arg(users)}));
    QCOMPARE(app.messages.shown[0].icon, QMessageBox::Warning);
    QVERIFY(!w<QPushButton>(s, "BtnGuardar")->isEnabled());  // no deletion pending
    QCOMPARE(app.scalar("SELECT COUNT(*) FROM " + table).toInt(), before);
    // The hub's count still matches the table, and no deletion was counted.
    QCOMPARE(mdi.hub().reg[reg].Cont, before);
    QCOMPARE(mdi.hub().reg[reg].ContEli, 0);
    // The free record goes.
    app.messages.clear();
    // This moves to "Libre", the last record.
    moveTo(s, before);
    click(s, "BtnEliminar");
    click(s, "BtnGuardar");
    QVERIFY(app.messages.shown.empty());
    QCOMPARE(app.scalar("SELECT COUNT(*) FROM " + table).toInt(), before - 1);
    QCOMPARE(app.scalar("SELECT COUNT(*) FROM " + table + " WHERE " +
                        registers::at(reg).identifierColumns().first() + " = 'Libre'")
                 .toInt(),
             0);
}

void GrabacionShowTest::setPicturesOnDoubleClick_data() {
    // `table` is the set grid that is double-clicked, and `caption` is the register name that ends
    // the window's title.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<bool>>("pictures");  // whether each member has a picture of its own
    QTest::newRow("performers") << "FlexInterpretes" << QString::fromUtf8("Intérprete")
                                << QStringList{"Anne Sofie von Otter", "Nancy Argenta"}
                                << QList<bool>{true, false};
    QTest::newRow("ensembles") << "FlexOrquesta"
                               << "Orquesta - Grupo"
                               << QStringList{"English Baroque Soloists", "Monteverdi Choir"}
                               << QList<bool>{false, true};
}

// A double click on a set's names shows the members' pictures with their names, in set order,
// in a window of the screen's look; closing it leaves the screen as it was.
void GrabacionShowTest::setPicturesOnDoubleClick() {
    // For each set, exactly one member is given a picture of its own, so the window must show one
    // real picture and one placeholder.
    QFETCH(QString, table);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(QList<bool>, pictures);
    TempApp app;
    Keys k = catalogue(app, true);
    const QString otter = makePicture(app.folder(), "otter.png", 60, 120);
    const QString choir = makePicture(app.folder(), "coro.png", 160, 80);
    app.exec(QString("UPDATE Interprete SET Imagen = '%1' WHERE Id = %2").arg(otter).arg(k.otter));
    app.exec(QString("UPDATE Orquesta SET Imagen = '%1' WHERE Id = %2").arg(choir).arg(k.choir));
    FormMdi& mdi = app.enter();
    Screen* s = go(mdi, 2, 6);
    QCOMPARE(s->objectName(), QStringLiteral("FormReg1MosGrabacion"));
    // The window does not exist before the double click.
    QVERIFY(!s->findChild<QDialog*>(QStringLiteral("FormConjuntoImagenes")));
    const QStringList before = column(s, table, 0);
    QCOMPARE(before, names);
    QTableWidget* list = w<QTableWidget>(s, table);
    // A double click on the second name: the view takes it on the row its press chose.
    const QPoint at = list->visualItemRect(list->item(1, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // A QPointer turns null when the window is destroyed, which lets the check after BtnCerrar
    // show that closing destroys the window.
    QPointer<QDialog> window = s->findChild<QDialog*>(QStringLiteral("FormConjuntoImagenes"));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isModal());
    QCOMPARE(window->windowTitle(), QString::fromUtf8("Imágenes del Conjunto: ") + caption);
    // The window takes the screen look's panel colour.
    QCOMPARE(window->palette().color(QPalette::Window), look::kPanel);
    for (int i = 0; i < names.size(); ++i) {
        QLabel* name = w<QLabel>(window, QString("LabConjunto_%1").arg(i));
        QVERIFY(name);
        QCOMPARE(name->text(), names[i]);
        auto* picture = w<PictureBox>(window, QString("ImagenConjunto_%1").arg(i));
        QVERIFY(picture && picture->isVisible());
        // A member without a picture shows the placeholder.
        QCOMPARE(picture->image() != PictureBox::placeholder(), pictures[i]);
        // The picture stands above its name, within its square.
        QVERIFY(picture->geometry().bottom() <= name->geometry().top());
        // Each picture stands further right than the one before it, so the members read left to
        // right in set order.
        if (i > 0)
            QVERIFY(twips::left(picture) >
                    twips::left(w<QWidget>(window, QString("ImagenConjunto_%1").arg(i - 1))));
    }
    // There is one label per member and none beyond.
    QVERIFY(!window->findChild<QLabel*>(QString("LabConjunto_%1").arg(names.size())));

    click(window, "BtnCerrar");
    QVERIFY(!window);
    // Closing returns to the same screen, with its grid, its record, its count and its viewing
    // state unchanged.
    QCOMPARE(current(mdi), s);
    QCOMPARE(column(s, table, 0), before);
    QCOMPARE(text(s, "LabNumRegSeleccion"), QStringLiteral("3"));
    QCOMPARE(text(s, "LabCompositorApellidos"), QStringLiteral("Bach"));
    QVERIFY(!w<QPushButton>(s, "BtnGuardar")->isEnabled());
    QVERIFY(app.messages.shown.empty());
}

QTEST_MAIN(GrabacionShowTest)
#include "test_works_grabacion_show.moc"
