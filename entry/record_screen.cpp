/*
 * Builds the data entry screen for one register from its definition and keeps its boxes in step
 * with what is typed. build() lays boxes out in rows from the top, putting consecutive numeric
 * boxes with the same caption on one row. It then adds the notes box, then a bottom row for boxes
 * whose field comes after the notes in the field list. Tab follows that same path and ends at the
 * picture and its delete button. Typing runs boxChanged, which cleans numeric boxes, recolours
 * identifiers and refreshes the name shown by the picture; the other methods check, collect, clear
 * and lock the values.
 */
#include "entry/record_screen.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "entry/field_box.h"
#include "shell/windowing/accessible.h"
#include "shell/windowing/appearance.h"
#include "shell/windowing/dialogs.h"
#include "shell/windowing/look.h"
#include "shell/windowing/picture_box.h"
#include "shell/windowing/twips.h"
#include "store/data_hub.h"
#include "store/field_rules.h"

namespace {

// A caption written with leading blanks ("  Fecha") keeps its text and stands left by their
// width, so its words line up with the other captions. The width is that of the type at zoom 1,
// in twips, so the place is the same at every zoom.
void alignWords(QLabel* caption) {
    const QString text = caption->text();
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == QLatin1Char(' ')) ++blanks;
    if (blanks == 0) return;
    QFont type = caption->font();
    type.setPixelSize(qRound(appearance::kFontPoints * 96 / 72));
    const qreal width = QFontMetricsF(type).horizontalAdvance(text.left(blanks));
    // Example: two leading blanks measuring 8 pixels move the caption left by 8 × twips::kPerPixel
    // twips, while the blanks stay in the text.
    twips::setLeft(caption, twips::left(caption) - float(width * twips::kPerPixel));
}

// Units shown after a box.
QString unitOf(const QString& control) {
    return control == QLatin1String("TxtFrecuencia") ? QStringLiteral("MHz") : QString();
}

float widthOf(const BoxDef& b) {
    // Numeric boxes take 480 twips for up to two digits and 720 otherwise. Text boxes take 105
    // twips a character, kept between 1200 and the full box span: 20 characters give 2100, and 5
    // characters are raised to 1200.
    if (b.numeric) return b.maxLength <= 2 ? 480 : 720;
    return qBound(1200.0f, float(b.maxLength) * 105,
                  RecordScreen::kBoxRight - RecordScreen::kBoxLeft);
}

// A box is placed under the notes when its field follows the notes in the table.
bool afterNotes(const RegisterDef& d, const BoxDef& b) {
    bool notesSeen = false;
    for (const FieldDef& f : d.fields) {
        if (f.kind == FieldKind::Notes) notesSeen = true;
        if (f.column == b.column) return notesSeen;
    }
    return false;
}

// A diagonal gradient from the top-left to the bottom-right corner, stretched by the picture box
// over the area it is placed on.
QImage background() {
    QImage img(454, 526, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0, QColor(0xD8, 0xDC, 0xE4));
    g.setColorAt(1, QColor(0xB8, 0xC0, 0xCC));
    p.fillRect(img.rect(), g);
    return img;
}

}  // namespace

RecordScreen::RecordScreen(Context& ctx, int number, int global, QWidget* parent)
    : Screen(ctx, number, parent), def_(registers::at(global)), picture_(ctx, this) {
    ownTabOrder_ = true;
    build();
}

void RecordScreen::build() {
    ImagenFondo = new PictureBox(this, QStringLiteral("ImagenFondo"));
    ImagenFondo->setStretch(true);
    ImagenFondo->setImage(background());
    // Reaches 120 twips past the captions on the left and past the boxes on the right. lower()
    // puts it beneath the widgets made before it.
    twips::place(ImagenFondo, kCaptionLeft - 120, 120, kBoxRight - kCaptionLeft + 240, 7890);
    ImagenFondo->lower();
    // A decoration: it takes no input and a screen reader leaves it out.
    ImagenFondo->setAttribute(Qt::WA_TransparentForMouseEvents);

    QList<QWidget*> order;
    QList<FieldBox*> below;
    float top = kRowTop, nextLeft = kBoxLeft;
    const BoxDef* previous = nullptr;
    for (const BoxDef& b : def_.boxes) {
        auto* w = new FieldBox(b, this);
        boxes_ << w;
        accessible::name(w, def_.spokenCaption(b));
        look::setBoxColor(w, b.identifier ? look::kBlanco : look::kGris);
        if (b.identifier) w->setToolTip(hub().EtiIdentificador);
        if (b.numeric) w->setToolTip(hub().EtiNumerico);
        connect(w, &QLineEdit::textChanged, this, [this, w] { boxChanged(w); });
        connect(w, &FieldBox::GotFocus, this, [this, w] { boxFocused(w); });
        if (afterNotes(def_, b)) {
            below << w;
            continue;
        }
        order << w;
        // Two numeric boxes in a row with the same caption share one row and one caption, the
        // second placed right of the first.
        const bool sameRow =
            previous && previous->numeric && b.numeric && previous->caption == b.caption;
        if (!sameRow) {
            if (previous) top += kRowStep;
            auto* c = look::caption(this, b.caption, kCaptionLeft, top, kCaptionWidth, kBoxHeight,
                                    QStringLiteral("LabCampo") + b.control.mid(3));
            look::setForeColor(c, look::kAzul);
            alignWords(c);
            nextLeft = kBoxLeft;
        }
        twips::place(w, nextLeft, top, widthOf(b), kBoxHeight);
        // 120 twips of gap before the next box on the row. A unit label takes 600 twips plus the
        // same gap.
        nextLeft += widthOf(b) + 120;
        const QString unit = unitOf(b.control);
        if (!unit.isEmpty()) {
            look::caption(this, unit, nextLeft, top, 600, kBoxHeight, QStringLiteral("LabUnidad"));
            nextLeft += 720;
        }
        previous = &b;
    }

    // The notes start one row under the last upper row, or at the first row when every box goes
    // below, with 90 twips more of space. They reach down to kNotesBottom.
    const float notesTop = (previous ? top + kRowStep : kRowTop) + 90;
    notesCaption_ = look::caption(this, QStringLiteral("Notas"), kCaptionLeft, notesTop,
                                  kCaptionWidth, kBoxHeight, QStringLiteral("LabCampoNotas"));
    look::setForeColor(notesCaption_, look::kAzul);
    notes_ = new NotesBox(registers::kNotesMax, this);
    accessible::caption(notesCaption_, notes_);
    look::setBoxColor(notes_, look::kGris);
    twips::place(notes_, kBoxLeft, notesTop, kBoxRight - kBoxLeft, kNotesBottom - notesTop);
    connect(notes_, &NotesBox::Change, this, [this] { notesChanged(); });
    connect(notes_, &NotesBox::GotFocus, this, [this] { notesFocused(); });
    order << notes_;

    float bottomLeft = kBoxLeft;
    for (FieldBox* w : below) {
        auto* c = look::caption(this, w->def().caption, kCaptionLeft, kBottomRowTop, kCaptionWidth,
                                kBoxHeight, QStringLiteral("LabCampo") + w->def().control.mid(3));
        look::setForeColor(c, look::kAzul);
        twips::place(w, bottomLeft, kBottomRowTop, qMin(widthOf(w->def()), 3600.0f), kBoxHeight);
        bottomLeft += qMin(widthOf(w->def()), 3600.0f) + 120;
        order << w;
    }
    // The picture and its button come after the fields: the first stop is the first box.
    order << picture_.Imagen << picture_.BtnImagenEliminar;
    // Chains each widget to the next in order. order always holds the notes, so first_ is the
    // first upper box, or the notes when there is none.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    first_ = order.first();
}

FormBasesDatos& RecordScreen::hub() const {
    return *ctx_.hub;
}

RecordStore& RecordScreen::store() const {
    return *ctx_.store;
}

RegisterState& RecordScreen::state() const {
    // The hub's register state is indexed by the register's global number, not by the screen
    // number.
    return ctx_.hub->reg[def_.global];
}

FieldBox* RecordScreen::box(const QString& control) const {
    for (FieldBox* b : boxes_)
        if (b->objectName() == control) return b;
    return nullptr;
}

void RecordScreen::boxChanged(FieldBox* b) {
    // A numeric box whose text fails rules::isWholeNumber is emptied. An identifier box takes
    // kGris once filled and kBlanco while empty.
    if (b->def().numeric && !rules::isWholeNumber(b->text())) b->setText(QString());
    if (b->def().identifier)
        look::setBoxColor(b, rules::isFilled(b->text()) ? look::kGris : look::kBlanco);
    if (composesName(b)) recomposeName();
}

bool RecordScreen::composesName(const FieldBox* b) const {
    return def_.nameParts.contains(b->objectName());
}

// Parts whose box is not found are skipped. An empty box still adds its piece, and pieces are
// joined with single spaces in nameParts order.
QString RecordScreen::composedName() const {
    QStringList parts;
    for (const QString& control : def_.nameParts)
        if (FieldBox* b = box(control)) parts << b->text();
    return parts.join(QLatin1Char(' '));
}

void RecordScreen::recomposeName() {
    picture_.setName(composedName());
}

bool RecordScreen::identifierPresent() {
    // All blank identifiers are gathered first, so one warning covers them all. Clearing them runs
    // boxChanged, which gives them kBlanco.
    QList<FieldBox*> blank;
    for (FieldBox* b : boxes_)
        if (b->def().identifier && !rules::isFilled(b->text())) blank << b;
    if (blank.isEmpty()) return true;
    dialogs::warning(ctx_.window, hub().MensaIntroducirIDentificador);
    for (FieldBox* b : blank) b->setText(QString());
    return false;
}

// Empty numeric boxes are written as 0. The first box that fails the whole-number test ends the
// check with false, and boxes already zero-filled stay so.
bool RecordScreen::yearsReady() {
    for (FieldBox* b : boxes_) {
        if (!b->def().numeric) continue;
        if (b->text().isEmpty())
            b->setText(QStringLiteral("0"));
        else if (!rules::isWholeNumber(b->text()))
            return false;
    }
    return true;
}

int RecordScreen::collectFields(Campos& campos) const {
    // n counts the values stored. Fields without a value leave no gap, and once campos is full the
    // rest are passed over. With five fields of which one has no box, four are stored and 4 is
    // returned.
    int n = 0;
    for (const FieldDef& f : def_.fields) {
        QString v;
        if (n < int(campos.size()) && valueOf(f, &v)) campos[n++] = {f.column, v};
    }
    return n;
}

bool RecordScreen::valueOf(const FieldDef& f, QString* value) const {
    switch (f.kind) {
        case FieldKind::Notes:
            *value = notes_->text();
            return true;
        case FieldKind::Picture:
            *value = picture_.fileName();
            return true;
        case FieldKind::Text:
        case FieldKind::Year:
        case FieldKind::Century:
            // The box with the field's column supplies the value. A numeric box passes through
            // rules::yearText; any other gives its text as typed. No box for the column means no
            // value.
            for (FieldBox* b : boxes_)
                if (b->def().column == f.column) {
                    *value = b->def().numeric ? rules::yearText(b->text()) : b->text();
                    return true;
                }
            return false;
        default:
            return false;
    }
}

void RecordScreen::clearBoxes() {
    for (FieldBox* b : boxes_) b->setText(QString());
    notes_->setText(QString());
}

void RecordScreen::setFieldsLocked(bool locked) {
    // Tab passes over locked boxes, so that the keys reach the screen's buttons; a click still
    // gives them the focus.
    const Qt::FocusPolicy policy = locked ? Qt::ClickFocus : Qt::StrongFocus;
    for (FieldBox* b : boxes_) {
        b->setReadOnly(locked);
        b->setFocusPolicy(policy);
    }
    notes_->setReadOnly(locked);
    notes_->setFocusPolicy(policy);
}

void RecordScreen::reportFailure(int number, const QString& detail) {
    RecordStore& s = store();
    s.ErrorNumero = number;
    s.ErrorDetalle = detail;
    s.reportError();
}
