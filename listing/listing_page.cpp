// The listing's page and zoom arithmetic and the filling of the grid's rows.
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>

#include "listing/listing_look.h"
#include "listing/listing_screen.h"
#include "shell/windowing/dialogs.h"
#include "shell/windowing/picture_box.h"
#include "shell/windowing/twips.h"
#include "store/data_hub.h"
#include "store/record_store.h"

using namespace listing;

namespace {

// Cells are enabled and selectable but lack Qt::ItemIsEditable, so they cannot be edited; the grid
// owns an item once setItem takes it.
QTableWidgetItem* cell(const QString& text) {
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return it;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Page geometry

float ListingScreen::columnsWidth() const {
    // Columns the page will have: those of the grid keep their width (the user may have dragged
    // them), new ones take the default.
    float sum = 0;
    // At least one column is counted even with no ticks. Column 0 takes kNumberColumn only while
    // the grid has no columns, and columns past the grid's count take kDefaultColumn: four columns
    // on a one-column grid give its width plus three defaults.
    const int cols = qMax(NumColumnas, 1);
    for (int c = 0; c < cols; ++c) {
        if (c == 0 && c >= tabla_->columnCount())
            sum += kNumberColumn;
        else if (c < tabla_->columnCount())
            sum += twips::columnWidth(tabla_, c);
        else
            sum += kDefaultColumn;
    }
    return sum;
}

PageLayout ListingScreen::layoutAt(int zoom) const {
    return pageLayout(recordset().RecordCount(), zoom, pictures(), columnsWidth());
}

bool ListingScreen::setUpPageBar(const PageLayout& lay) {
    rows_ = lay.rows;
    // Counts the header row too, so 10 records per page make 11 grid rows.
    FilasPagina = rows_ + 1;
    Recordset& rs = recordset();
    if (rs.RecordCount() == 0) {
        vscroll_->setEnabled(false);
        return false;
    }
    vscroll_->setEnabled(true);
    rs.MoveLast();
    vscroll_->setMaximum(int(lay.pages));
    vscroll_->setVisible(lay.pageBarShown);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Page fill, zoom

void ListingScreen::pageFill() {
    // The setValue calls below raise a VScroll change that comes back here, and Ocupado makes that
    // nested call return at once.
    if (Ocupado) return;
    const int zoom = hscroll_->value();
    const PageLayout lay = layoutAt(zoom);
    if (lay.rows == 0) {  // not one row fits: overflowing columns at zoom 20
        // The zoom steps back below kMaxZoom, and that new value lays the page out again.
        hscroll_->setValue(kMaxZoom - 1);
        return;
    }
    Ocupado = true;
    // Read before setUpPageBar, whose new maximum can pull the value down.
    const int P = vscroll_->value();
    if (!setUpPageBar(lay)) return;
    const qint64 N = recordset().RecordCount();
    const int max = int(lay.pages);
    PaginaZoom = qBound(qint64(vscroll_->minimum()), PaginaZoom, qint64(max));
    // zoomChange sets labZoom_ only after calling here, so the label differs from the zoom just
    // after a zoom change. On a page move the top record follows from the page: 10 per page on
    // page 3 gives record 21.
    if (labZoom_->text().toInt() == zoom) {  // the page was moved
        vscroll_->setValue(max < P ? max : P);
        registroSuperior_ = rows_ * (vscroll_->value() - 1) + 1;
    } else {  // the zoom has just changed: the page holding the top record
        vscroll_->setValue(int(PaginaZoom));
    }
    const qint64 S = vscroll_->value();
    // Carga reopens this page on the next visit.
    state().MemoLisPosicion = qint32(S);
    Ocupado = false;
    if (NumColumnas == 0) return;

    clearPictures();
    tabla_->setRowCount(0);
    tabla_->setColumnCount(NumColumnas);
    // A full page while records remain beyond it, else the rest plus the header: 25 records at 10
    // per page on page 3 give 25 - 20 + 1 = 6 rows.
    const qint64 rows = N - rows_ * S > 0 ? FilasPagina : N - rows_ * (S - 1) + 1;
    label16_->hide();
    lineImagen_->hide();
    tabla_->hide();
    twips::setWidth(label16_, pictureColumn(zoom) - 15);
    twips::setWidth(lineImagen_, twips::width(fondo_));
    twips::setLeft(tabla_, gridLeft(pictures(), zoom));
    twips::setWidth(tabla_, gridWidth(pictures(), zoom, lay.pageBarShown));
    if (pictures()) {
        label16_->show();
        lineImagen_->show();
    }
    tabla_->show();
    tabla_->setRowCount(int(rows));
    twips::setRowHeight(tabla_, 0, kHeaderRow);
    auto header = [](const QString& text) {
        QTableWidgetItem* it = cell(text);
        it->setForeground(kNavy);
        return it;
    };
    tabla_->setItem(0, 0, header(ctx_.hub->EtiNumero));
    // The column advances only on ticked entries, so the headers pack left in list order, matching
    // the cells fillRows writes.
    for (int e = 0, col = 1; e < textEntries(); ++e)
        if (state().CamposListados[e])
            tabla_->setItem(0, col++, header(def_.listEntries[e].caption));
    try {
        fillRows(rows, zoom, rows_ * (S - 1));
    } catch (const DbError& e) {
        // Rows written before the error stay, and the error number is shown.
        progress_->setValue(0);
        dialogs::error(ctx_.window, ctx_.hub->MensaProducidoError + QString::number(e.number));
    }
    // The grid was placed while hidden and its columns set after: it decides again whether its
    // columns need the horizontal bar (an empty one stayed otherwise).
    tabla_->doItemsLayout();
}

// Grid row i holds the record at absolute position first + i - 1 and shows order number first + i:
// with first 20, row 1 gives position 20 and number 21.
void ListingScreen::fillRows(qint64 rows, int zoom, qint64 first) {
    Recordset& rs = recordset();
    const qint64 N = rs.RecordCount();
    const float rowHeight = kRowUnit * float(zoom), side = pictureSide(zoom);
    // The maximum is kept at 1 or more because Qt shows a busy bar when minimum and maximum are
    // both 0.
    progress_->setMaximum(int(qMax<qint64>(rows - 1, 1)));
    progress_->setValue(0);
    rs.setAbsolutePosition(0);
    for (int i = 1; i < rows; ++i) {
        progress_->setValue(i);
        twips::setRowHeight(tabla_, i, rowHeight);
        rs.setAbsolutePosition(long(first + i - 1));
        for (int e = 0, col = 1; e < textEntries(); ++e)
            if (state().CamposListados[e]) tabla_->setItem(i, col++, cell(entryText(e)));
        const QString path = pictures() ? picturePath() : QString();
        // Rows past the last picture box get no picture.
        if (!path.isEmpty() && i - 1 < imagen_.size()) {
            PictureBox* box = imagen_[i - 1];
            DialogoImagen.FileName = path;
            ctx_.store->CargarImagen(*box, DialogoImagen, int(side), int(side));
            // The box is placed and shown only if the dialog still holds a file name after the
            // load.
            if (!DialogoImagen.FileName.isEmpty()) {
                // The box is centred in the picture column and in its row, whose top is the grid
                // top plus the header plus i - 1 row heights.
                twips::setTop(box, kGridTop + kHeaderRow + rowHeight * float(i - 1) +
                                       (side - twips::height(box)) / 2);
                twips::setLeft(
                    box, kFondoLeft + 30 + (pictureColumn(zoom) - 15 - twips::width(box)) / 2);
                box->show();
            }
        }
        QTableWidgetItem* number = cell(QString::number(first + i));
        number->setBackground(kSilver);
        tabla_->setItem(i, 0, number);
    }
    // The loop leaves the recordset on the last record filled, so any other position means more
    // records follow.
    if (rs.AbsolutePosition() != N - 1) {  // records follow: a blank row says the listing goes on
        const int r = tabla_->rowCount();
        tabla_->setRowCount(r + 1);
        twips::setRowHeight(tabla_, r, rowHeight);
        QTableWidgetItem* more = cell(QString());
        more->setBackground(palette().color(QPalette::Button));
        tabla_->setItem(r, 0, more);
    }
    progress_->setValue(0);
}

void ListingScreen::zoomChange() {
    const int zoom = hscroll_->value();
    state().MemoLisPosicion2 = zoom;
    const PageLayout lay = layoutAt(zoom);
    if (lay.rows == 0) {
        hscroll_->setValue(kMaxZoom - 1);
        return;
    }
    // Page holding the top record, rounded up: record 21 at 8 per page gives 2 remainder 5, so
    // page 3 (records 17 to 24).
    PaginaZoom = registroSuperior_ / lay.rows + (registroSuperior_ % lay.rows ? 1 : 0);
    pageFill();
    labZoom_->setText(QString::number(zoom));
}

void ListingScreen::Zoom5() {
    // A value the bar already has raises no change, so this does nothing at zoom 5.
    hscroll_->setValue(5);
}

void ListingScreen::showPage(int page) {
    // Setting the same value raises no change, so the page is filled directly.
    if (vscroll_->value() == page)
        pageFill();
    else
        vscroll_->setValue(page);
}
