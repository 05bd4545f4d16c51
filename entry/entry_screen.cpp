/*
 * Adds records to one register, one at a time or from a CSV file. Each box, the notes and the
 * picture write their current value into the register state's MemoAna map as they change, and
 * Carga puts them back when the screen is shown again. Guardar checks the record, writes it and
 * counts it, while importFrom previews a file and inserts all its rows in one transaction. Both
 * call added, which replaces lastSaved_ with the new keys. Deshacer takes back one record when
 * lastSaved_ holds at most one key, and the whole import through undoImport when it holds more.
 */
#include "entry/entry_screen.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "entry/csv_import.h"
#include "entry/field_box.h"
#include "entry/import_dialog.h"
#include "shell/windowing/busy.h"
#include "shell/windowing/dialogs.h"
#include "shell/windowing/look.h"
#include "shell/windowing/picture_box.h"
#include "shell/windowing/twips.h"
#include "store/data_hub.h"
#include "store/record_label.h"
#include "store/record_links.h"

// The constructor connects the picture and the buttons. Choosing or removing a picture records its
// file name under "Imagen" as pending. The tab order then runs from the lowest of the last field
// box and the notes box to Guardar, then Importar when present, then Deshacer.
EntryScreen::EntryScreen(Context& ctx, int global, QWidget* parent)
    : RecordScreen(ctx, registers::screenNumber(global, 0), global, parent) {
    buildPanel();
    connect(picture().Imagen, &PictureBox::DblClick, this, [this] {
        picture().choose();
        setPending(QStringLiteral("Imagen"), picture().fileName());
    });
    connect(picture().BtnImagenEliminar, &QPushButton::clicked, this, [this] {
        picture().remove();
        setPending(QStringLiteral("Imagen"), picture().fileName());
    });
    connect(BtnGuardar, &QPushButton::clicked, this, &EntryScreen::Guardar);
    connect(BtnDeshacer, &QPushButton::clicked, this, &EntryScreen::Deshacer);
    // With no field boxes, the notes box is the last control. It also wins whenever its top is
    // lower on the screen.
    QWidget* last = boxes().isEmpty() ? static_cast<QWidget*>(notesBox()) : boxes().last();
    if (notesBox()->geometry().top() > last->geometry().top()) last = notesBox();
    setTabOrder(last, BtnGuardar);
    if (BtnImportar) {
        connect(BtnImportar, &QPushButton::clicked, this, &EntryScreen::Importar);
        setTabOrder(BtnGuardar, BtnImportar);
        setTabOrder(BtnImportar, BtnDeshacer);
    } else {
        setTabOrder(BtnGuardar, BtnDeshacer);
    }
    showCounters();
}

void EntryScreen::buildPanel() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    look::setBackColor(Frame1, look::kPanel);
    twips::place(Frame1, 300, 3750, 3000, 3870);
    auto heading = [&](const QString& text, float top) {
        auto* l = look::caption(Frame1, text, 0, top, 3000, 255);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    look::setBold(heading(QStringLiteral("REGISTROS"), 120));
    heading(QString::fromUtf8("Añadir"), 420);
    const QString fields = QString::number(def().fieldCount);
    // Each group is a centred title, a record counter (which is returned) and a counter showing
    // the field count, both set 90 twips right of the title's left edge.
    auto group = [&](const QString& title, float left, const QString& counterName,
                     const QString& counterTip, const QString& fixedName, const QString& fixedTip) {
        look::caption(Frame1, title, left, 840, 1320, 255)->setAlignment(Qt::AlignCenter);
        QLabel* c = look::counter(Frame1, counterName, QStringLiteral("R"), counterTip, left + 90,
                                  1200, 900);
        QLabel* f =
            look::counter(Frame1, fixedName, QStringLiteral("C"), fixedTip, left + 90, 1620, 900);
        f->setText(fields);
        return c;
    };
    LabNumRegNuevos =
        group(QStringLiteral("Nuevo"), 120, QStringLiteral("LabNumRegNuevos"),
              QString::fromUtf8("Nº de Registros Nuevos"), QStringLiteral("LabNumCamposNuevo"),
              QString::fromUtf8("Nº de Campos por Registro Nuevo"));
    LabNumRegTotal =
        group(QStringLiteral("Total"), 1560, QStringLiteral("LabNumRegTotal"),
              QString::fromUtf8("Nº Total de Registros"), QStringLiteral("LabNumCamposTotal"),
              QString::fromUtf8("Nº de Campos por Registro"));
    BtnGuardar = new QPushButton(QStringLiteral("Guardar"), Frame1);
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    BtnGuardar->setToolTip(QStringLiteral("Guardar el Registro"));
    // Every register but the recording, whose records are links, can import: "Importar" takes
    // the right half of the row of "Guardar".
    if (def().global == registers::kGrabacion) {
        // Guardar here fills the row's full width of 2400, and BtnImportar stays null. The
        // constructor checks for that before connecting it.
        twips::place(BtnGuardar, 300, 2400, 2400, 405);
    } else {
        twips::place(BtnGuardar, 300, 2400, 1140, 405);
        BtnImportar = new QPushButton(hub().EtiImportar, Frame1);
        BtnImportar->setObjectName(QStringLiteral("BtnImportar"));
        BtnImportar->setToolTip(hub().EtiImportarAyuda);
        twips::place(BtnImportar, 1560, 2400, 1140, 405);
    }
    BtnDeshacer = new QPushButton(QStringLiteral("Deshacer"), Frame1);
    BtnDeshacer->setObjectName(QStringLiteral("BtnDeshacer"));
    BtnDeshacer->setToolTip(QString::fromUtf8("Eliminar el último Registro"));
    // Deshacer stays disabled until added enables it after a save or an import.
    BtnDeshacer->setEnabled(false);
    twips::place(BtnDeshacer, 300, 2940, 2400, 405);
}

void EntryScreen::showCounters() {
    LabNumRegTotal->setText(QString::number(state().Cont));
    LabNumRegNuevos->setText(QString::number(state().ContNew));
}

// Keys are the object names of the boxes, of the notes box, and "Imagen". A later value for the
// same key replaces the earlier one.
void EntryScreen::setPending(const QString& key, const QString& value) {
    state().MemoAna.insert(key, value);
}

// A key never set gives an empty string, so restorePending blanks any box with nothing pending.
QString EntryScreen::pending(const QString& key) const {
    return state().MemoAna.value(key);
}

void EntryScreen::boxChanged(FieldBox* b) {
    RecordScreen::boxChanged(b);
    setPending(b->objectName(), b->text());
}

// The whole text is selected on focus, so typing replaces it.
void EntryScreen::boxFocused(FieldBox* b) {
    b->selectAll();
}

void EntryScreen::notesChanged() {
    setPending(notesBox()->objectName(), notesBox()->text());
}

void EntryScreen::restorePending() {
    for (FieldBox* b : boxes()) b->setText(pending(b->objectName()));
    notesBox()->setText(pending(notesBox()->objectName()));
}

// Shows the screen again with its counters and the values pending from before. Deshacer is
// disabled, so after a reload nothing earlier can be taken back.
void EntryScreen::Carga() {
    BtnDeshacer->setEnabled(false);
    showCounters();
    restorePending();
    const bool shown = picture().showStored(pending(QStringLiteral("Imagen")));
    // A new record takes only a picture that can be shown: one gone since it was chosen is
    // dropped.
    if (!shown) picture().remove();
    // The picture's delete button is visible only while a picture is shown.
    picture().BtnImagenEliminar->setVisible(shown);
    recomposeName();
    typeNext();
}

void EntryScreen::typeNext() {
    if (QWidget* first = firstControl()) first->setFocus(Qt::OtherFocusReason);
}

// Clears the boxes and the picture but keeps MemoAna. Limpiar also empties MemoAna, so nothing
// typed comes back on the next Carga.
void EntryScreen::clearFields() {
    clearBoxes();
    picture().setName(QString());
    picture().remove();
}

void EntryScreen::Limpiar() {
    clearFields();
    state().MemoAna.clear();
    typeNext();
}

// After the failure is reported, Carga redraws the counters and the pending values, and then
// Limpiar throws them away. The typed record is lost.
void EntryScreen::failedSave(int number, const QString& detail) {
    reportFailure(number, detail);
    Carga();
    Limpiar();
}

// The three checks run in order, and any one can stop the save before anything is written. A
// DbError or a failed allocation goes to failedSave. A failure flagged through ErrorDatos is
// reported, and the fields are cleared the same way.
void EntryScreen::Guardar() {
    if (!identifierPresent()) return;
    if (!yearsReady()) return;
    if (!newOrConfirmed()) return;
    const int g = global();
    DataControl& data = hub().Data[g];
    try {
        // The whole table replaces the register's selection; the new record goes after the last.
        data.RecordSource = FormBasesDatos::wholeTable(g);
        data.Refresh();
        Recordset& rs = data.recordset();
        // MoveLast is called only on a table that is not empty.
        if (rs.RecordCount() > 0) rs.MoveLast();
        writeNew();
    } catch (const DbError& e) {
        failedSave(e.number, e.detail);
        return;
    } catch (const std::bad_alloc&) {
        failedSave(dberr::kOutOfMemory, {});
        return;
    }
    if (store().ErrorDatos) {
        store().reportError();
        Carga();
        Limpiar();
        return;
    }
    const auto& keys = data.recordset().keys();
    // The last key of the whole table is taken to be the new record's key. An empty table passes
    // no keys, and added still counts one record.
    added(keys.empty() ? std::vector<qint64>() : std::vector<qint64>{keys.back()});
    dialogs::information(ctx_.window, hub().MensaGrabadoBien);
    picture().BtnImagenEliminar->hide();
    Limpiar();
}

// Collects a value for each column in labels::columnsOf(global()) that has a field definition and
// for which valueOf returns true, then asks findEqual for a stored record holding the same values.
duplicates::Match EntryScreen::equalRecord() {
    QHash<QString, QString> values;
    for (const QString& column : labels::columnsOf(global()))
        if (const FieldDef* f = def().field(column)) {
            QString v;
            if (valueOf(*f, &v)) values.insert(column, v);
        }
    return duplicates::findEqual(*hub().Data[global()].connection(), hub(), global(), values);
}

bool EntryScreen::newOrConfirmed() {
    duplicates::Match same;
    try {
        same = equalRecord();
    } catch (const DbError&) {
        return true;  // the save itself meets the failure and reports it
    }
    // A key of 0 means no equal record was found. Otherwise the user must answer Yes, and No is
    // the default button.
    if (same.key == 0) return true;
    return dialogs::message(ctx_.window, hub().MensaRegistroIgual.arg(same.label),
                            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

void EntryScreen::added(std::vector<qint64> keys) {
    RegisterState& s = state();
    // A save counts its record even when its key could not be read back.
    const qint32 n = qMax<qint32>(1, qint32(keys.size()));
    s.Cont += n;
    s.ContNew += n;
    showCounters();
    hub().resetSelection(global());
    // lastSaved_ now holds only this save's or this import's keys, so Deshacer can take back
    // nothing older.
    lastSaved_ = std::move(keys);
    BtnDeshacer->setEnabled(true);
}

void EntryScreen::Importar() {
    DialogoImportar.Name = QStringLiteral("DialogoImportar");
    DialogoImportar.DialogTitle = hub().EtiImportarTitulo;
    DialogoImportar.Filter = hub().EtiFormatoCsvAbrir;
    // ShowOpen returns false when no file was chosen, and then nothing happens.
    if (!DialogoImportar.ShowOpen(this)) return;
    importFrom(DialogoImportar.FileName);
}

// Returns true only when rows were inserted. Reading, preparing, marking repeats, the preview and
// the insertion each return false on failure, each with its own message, except that a preview
// left empty returns false silently. A failed refresh after the insertion is reported, but the
// call still returns true, since the rows are stored and counted.
bool EntryScreen::importFrom(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    csvimport::Plan plan;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            dialogs::error(ctx_.window, hub().MensaImportarIlegible.arg(shown));
            return false;
        }
        const QByteArray bytes = file.readAll();
        // readAll can return part of the file without throwing, so the device's error is checked
        // as well.
        if (file.error() != QFileDevice::NoError) {
            dialogs::error(ctx_.window, hub().MensaImportarIlegible.arg(shown));
            return false;
        }
        plan = csvimport::prepare(bytes, def(), hub(), shown);
    } catch (const std::bad_alloc&) {
        dialogs::error(ctx_.window, hub().MensaImportarIlegible.arg(shown));
        return false;
    }
    // A non-empty problem from prepare stops the import with that text as a warning, before the
    // database is touched.
    if (!plan.problem.isEmpty()) {
        dialogs::warning(ctx_.window, plan.problem);
        return false;
    }
    const int g = global();
    DataControl& data = hub().Data[g];
    try {
        // Rows that repeat a stored record or an earlier row are shown apart in the preview;
        // like the reading of the file, a few index steps a row.
        csvimport::markRepeats(*data.connection(), def(), hub(), plan);
    } catch (const DbError& e) {
        dialogs::error(ctx_.window, hub().MensaImportarFallida.arg(e.number));
        return false;
    }
    {
        // The preview lives in its own block and is destroyed before the insertion starts. Its
        // parent is the main window when there is one, or else this screen.
        ImportDialog preview(hub(), plan, path, ctx_.window ? ctx_.window : this);
        if (dialogs::exec(preview) != QDialog::Accepted) return false;
        // With ChkRepetidas unchecked, the rows marked as repeats are dropped. If nothing is left,
        // the import ends there.
        if (!preview.ChkRepetidas->isChecked()) csvimport::leaveOutRepeats(plan);
        if (plan.rows.empty()) return false;
    }
    std::vector<qint64> keys;
    try {
        // All rows or none: a failure or "Cancelar" in the progress window rolls them all back.
        busy::Watch watch(hub().MensaImportando, hub().EtiCancelar);
        const qint64 total = qint64(plan.rows.size());
        // The callback returns whatever watch.keepGoing gives for done out of total rows.
        keys = csvimport::insert(*data.connection(), def(), plan,
                                 [&](qint64 done) { return watch.keepGoing(done, total); });
    } catch (const DbError& e) {
        // Cancelling is told as information rather than as an error.
        if (e.number == dberr::kCancelled)
            dialogs::information(ctx_.window, hub().MensaImportarCancelado);
        else
            dialogs::error(ctx_.window, hub().MensaImportarFallida.arg(e.number));
        return false;
    } catch (const std::bad_alloc&) {
        dialogs::error(ctx_.window, hub().MensaImportarFallida.arg(dberr::kOutOfMemory));
        return false;
    }
    // The count is taken before the keys are moved into added.
    const qint64 count = qint64(keys.size());
    added(std::move(keys));
    try {
        // The whole table replaces the register's selection, as after a save.
        data.RecordSource = FormBasesDatos::wholeTable(g);
        data.Refresh();
    } catch (const DbError& e) {
        reportFailure(e.number, e.detail);
    }
    dialogs::information(ctx_.window, hub().MensaImportado.arg(count));
    return true;
}

// collectFields fills campos and returns the number of fields it put there, and both are passed on
// to GuardarCampos.
void EntryScreen::writeNew() {
    Campos campos;
    const int n = collectFields(campos);
    store().GuardarCampos(global(), n, true, campos);
}

void EntryScreen::Deshacer() {
    // Only more than one key goes to undoImport, so an import of exactly one row is taken back by
    // the single-record path below.
    if (lastSaved_.size() > 1) {
        undoImport();
        return;
    }
    // With no key, lastSaved is 0, and the check after the search returns before anything is
    // deleted.
    const qint64 lastSaved = lastSaved_.empty() ? 0 : lastSaved_.front();
    const int g = global();
    DataControl& data = hub().Data[g];
    BtnDeshacer->setEnabled(false);
    long before = 0;
    try {
        // The record saved last is the last of the whole table; find it by its key, so nothing
        // else is ever taken back.
        auto find = [&] {
            const auto& keys = data.recordset().keys();
            // The search runs from the end, since the record saved last is expected there. It
            // returns -1 when the key is absent.
            for (long i = long(keys.size()) - 1; i >= 0; --i)
                if (keys[size_t(i)] == lastSaved) return i;
            return -1L;
        };
        long at = find();
        // If the key is not in the current recordset, the whole table is reloaded and searched
        // once more.
        if (at < 0) {
            data.RecordSource = FormBasesDatos::wholeTable(g);
            data.Refresh();
            at = find();
        }
        // Deshacer is already disabled, so returning here leaves it off even though nothing was
        // taken back.
        if (at < 0 || lastSaved == 0) return;
        const int users = links::recordingsUsing(ctx_, g, lastSaved);
        if (users > 0) {
            dialogs::warning(ctx_.window, hub().MensaRegistroEnUso.arg(users));
            return;
        }
        data.recordset().setAbsolutePosition(at);
        // The record count before deleting, used afterwards to tell whether a record really went.
        before = data.recordset().RecordCount();
    } catch (const DbError& e) {
        reportFailure(e.number, e.detail);
        return;
    }
    store().EliminarRegistro(g);
    if (store().ErrorDatos) {
        store().reportError();
        return;
    }
    // An unchanged count means nothing was deleted, so the counters and lastSaved_ are left as
    // they were.
    if (data.recordset().RecordCount() == before) return;
    lastSaved_.clear();
    RegisterState& s = state();
    --s.Cont;
    --s.ContNew;
    // The selection now covers the whole table, so it counts as many records as Cont.
    s.ContSel = s.Cont;
    showCounters();
}

// Asks for confirmation with the number of imported keys. Any answer but Yes leaves everything
// unchanged, with Deshacer still enabled.
void EntryScreen::undoImport() {
    const int g = global();
    const auto n = qint64(lastSaved_.size());
    if (dialogs::message(ctx_.window, hub().MensaDeshacerImportacion.arg(n), QMessageBox::Question,
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    BtnDeshacer->setEnabled(false);
    DataControl& data = hub().Data[g];
    qint64 deleted = 0;
    try {
        int users = 0;
        // Uses are summed over every imported key, and a single use anywhere blocks the whole
        // undo.
        for (qint64 key : lastSaved_) users += links::recordingsUsing(ctx_, g, key);
        if (users > 0) {
            dialogs::warning(ctx_.window, hub().MensaRegistroEnUso.arg(users));
            return;
        }
        // All of them or none, by key, so nothing else is ever taken back.
        std::shared_ptr<Connection> conn = data.connection();
        conn->transaction([&] {
            sqlite3_stmt* st =
                conn->prepare(QStringLiteral("DELETE FROM \"%1\" WHERE Id = ?1").arg(def().table));
            for (qint64 key : lastSaved_) {
                sqlite3_bind_int64(st, 1, key);
                const int rc = sqlite3_step(st);
                // The statement is reset after each step so it can run again for the next key. The
                // step's result code is kept beforehand.
                sqlite3_reset(st);
                if (rc != SQLITE_DONE) conn->fail(rc);
                // A key whose row is already gone adds 0 here.
                deleted += sqlite3_changes(conn->db());
            }
        });
    } catch (const DbError& e) {
        reportFailure(e.number, e.detail);
        return;
    }
    lastSaved_.clear();
    RegisterState& s = state();
    // The counts fall by the rows actually deleted, not by the number of keys. For example, 250
    // imported keys with 3 rows already gone lower Cont by 247.
    s.Cont -= qint32(deleted);
    s.ContNew -= qint32(deleted);
    s.ContSel = s.Cont;
    showCounters();
    // The whole table is reloaded so the register's selection no longer holds the deleted records.
    // A failure here is only reported, because the counters are already updated.
    try {
        data.RecordSource = FormBasesDatos::wholeTable(g);
        data.Refresh();
    } catch (const DbError& e) {
        reportFailure(e.number, e.detail);
    }
}
