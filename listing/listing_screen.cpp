/*
 * Binds the listing screen to one register, chosen by global_, whose recordset and RegisterState
 * come from the data hub. List's items are read by the same index as the register's list entries:
 * the last is the picture, the rest are text columns. Listar takes the ticks and shows page 1,
 * Carga restores ticks, zoom and page from the RegisterState, and emptyState clears the screen
 * when nothing can be listed. All three share CamposListados, NumColumnas and the Ocupado guard
 * with the page code.
 */
#include "listing/listing_screen.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "listing/field_text.h"
#include "listing/listing_look.h"
#include "shell/windowing/picture_box.h"
#include "shell/windowing/twips.h"
#include "store/data_hub.h"
#include "store/record_store.h"

using namespace listing;

ListingScreen::ListingScreen(Context& ctx, int global, QWidget* parent)
    : Screen(ctx, registers::screenNumber(global, 3), parent),
      def_(registers::at(global)),
      global_(global) {
    // Resizing pads with false, so every list entry has a flag to index.
    QVector<bool>& flags = state().CamposListados;
    if (flags.size() != def_.listEntries.size()) flags.resize(def_.listEntries.size());
    // The controls come first because Form_Load writes to the counters.
    buildControls();
    buildCounters();
    Form_Load();
}

Recordset& ListingScreen::recordset() const {
    return ctx_.hub->Data[global_].recordset();
}

RegisterState& ListingScreen::state() const {
    return ctx_.hub->reg[global_];
}

int ListingScreen::textEntries() const {
    // The last list entry is the picture, so only the ones before it are text columns.
    return int(def_.listEntries.size()) - 1;
}

bool ListingScreen::pictures() const {
    // QVector::value gives false for an index out of range, such as -1 for an empty list.
    return state().CamposListados.value(textEntries());
}

QVector<int> ListingScreen::tickedEntries() const {
    QVector<int> chosen;
    for (int e = 0; e < textEntries(); ++e)
        if (list_->item(e)->checkState() == Qt::Checked) chosen << e;
    return chosen;
}

int ListingScreen::ticked() const {
    int n = 0;
    // Counts every item, the picture entry included.
    for (int i = 0; i < list_->count(); ++i) n += list_->item(i)->checkState() == Qt::Checked;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Loading, "Listar", the empty state

void ListingScreen::Form_Load() {
    const RegisterState& s = state();
    numRegSeleccion_->setText(QString::number(s.ContSel));
    numRegSeleccion1_->setText(QString::number(s.ContSel));
    numFiltros_->setText(QString::number(s.ContFil));
    numFiltros1_->setText(QString::number(s.ContFil));
    Ocupado = false;
    registroSuperior_ = 1;
}

void ListingScreen::clearPictures() {
    for (PictureBox* b : std::as_const(imagen_)) {
        b->clearPicture();
        b->hide();
    }
}

void ListingScreen::takeTicks() {
    QVector<bool>& flags = state().CamposListados;
    // Starts at 1 for the number column. The picture flag adds no column, so 3 ticked text entries
    // give 4 columns.
    NumColumnas = 1;
    for (int e = 0; e < textEntries(); ++e) {
        flags[e] = list_->item(e)->checkState() == Qt::Checked;
        if (flags[e]) ++NumColumnas;
    }
    flags[textEntries()] = list_->item(textEntries())->checkState() == Qt::Checked;
    // The grid keeps only column 0, at the number width, so columnsWidth gives each further column
    // kDefaultColumn.
    tabla_->setColumnCount(1);
    twips::setColumnWidth(tabla_, 0, kNumberColumn);
}

void ListingScreen::Listar() {
    const int n = ticked();
    numCampos_->setText(QString::number(n));
    if (recordset().RecordCount() == 0 || n == 0) {
        emptyState();
        return;
    }
    vscroll_->setEnabled(false);
    // Ocupado stays set while the bar is reset to page 1, so the change events of these setValue
    // calls fill no page.
    Ocupado = true;
    registroSuperior_ = 1;
    vscroll_->setMaximum(1);
    vscroll_->setValue(1);
    hscroll_->setEnabled(true);
    zoom5_->setEnabled(true);
    tabla_->setRowCount(0);
    clearPictures();
    takeTicks();
    state().MemoLisPosicion = 1;
    state().MemoLisPosicion2 = hscroll_->value();
    vscroll_->setEnabled(true);
    Ocupado = false;
    pageFill();
}

void ListingScreen::emptyState() {
    vscroll_->setEnabled(false);
    hscroll_->setEnabled(false);
    zoom5_->setEnabled(false);
    vscroll_->hide();
    label16_->show();
    lineImagen_->show();
    twips::setWidth(label16_, 1485);
    twips::setWidth(lineImagen_, 1680 - twips::left(lineImagen_));
    twips::setLeft(tabla_, kGridLeft);
    twips::setWidth(tabla_, kGridWidth);
    tabla_->setRowCount(0);
    tabla_->setColumnCount(0);
    clearPictures();
    NumColumnas = 0;
    // With no flag set, the next Carga goes through Listar.
    state().CamposListados.fill(false);
}

// ---------------------------------------------------------------------------------------------
// Refresh

void ListingScreen::Carga() {
    QVector<bool>& flags = state().CamposListados;
    if (!flags.contains(true)) {
        Listar();
        return;
    }
    NumColumnas = 0;
    vscroll_->setEnabled(false);
    Ocupado = true;
    vscroll_->setMaximum(1);
    vscroll_->setValue(1);
    hscroll_->setEnabled(true);
    zoom5_->setEnabled(true);
    tabla_->setRowCount(0);
    clearPictures();
    // value() gives false for any item beyond the stored flags.
    for (int e = 0; e < list_->count(); ++e)
        list_->item(e)->setCheckState(flags.value(e) ? Qt::Checked : Qt::Unchecked);
    numCampos_->setText(QString::number(ticked()));
    takeTicks();
    Ocupado = true;
    hscroll_->setEnabled(true);
    // The stored zoom is held within kMinZoom..kMaxZoom. Because Ocupado is set, pageFill returns
    // at once on this change and fills no page.
    hscroll_->setValue(qBound(kMinZoom, int(state().MemoLisPosicion2), kMaxZoom));
    const PageLayout lay = layoutAt(hscroll_->value());
    if (!setUpPageBar(lay)) return;
    Ocupado = false;
    const int max = int(lay.pages);
    const qint64 R = state().MemoLisPosicion;
    // The page of the last visit, or the last page when the selection has shrunk. The page is
    // filled even when the bar already stands there (no change event comes then).
    showPage(int(R > max ? max : (R >= 1 ? R : 1)));
}

// ---------------------------------------------------------------------------------------------
// Fields of a record

QString ListingScreen::entryText(int entry) const {
    const VocabItem& e = def_.listEntries[entry];
    // The list entry names the column, and shownValue formats the raw value by that field's
    // definition.
    return shownValue(def_.field(e.column), recordset().Field(e.column));
}

QString ListingScreen::picturePath() const {
    return recordset().Field(def_.listEntries.last().column);
}
