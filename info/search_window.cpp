/*
 * Runs the catalogue word search. Typing restarts a 300 ms single-shot pause, and Enter skips it;
 * either way Buscar() runs search::run on the hub's first connection. The results fill a list with
 * one row per shown hit, plus a line counting the hits not shown, and activating a hit opens its
 * record. While a search runs, TypingWatch keeps typing keys: a kept key stops the search through
 * the connection's progress check and is afterwards replayed into the box, which edits the text
 * and restarts the pause. open() reuses the window named "FormBuscar" when one exists.
 */
#include "info/search_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "info/found_records_window.h"
#include "info/show_record.h"
#include "shell/windowing/busy.h"
#include "shell/windowing/context.h"
#include "shell/windowing/dialogs.h"
#include "shell/windowing/look.h"
#include "store/catalogue_search.h"
#include "store/data_hub.h"

namespace {

// Each edit restarts the single-shot timer, so the search runs 300 ms after the last edit.
constexpr int kPauseMs = 300;
// The register index and record key are stored on column 0. The "more" line has neither, which is
// how activated() ignores it.
constexpr int kRegisterRole = Qt::UserRole, kKeyRole = Qt::UserRole + 1;

// While a search runs its progress window holds the keyboard, so the words cannot be typed into
// the box. A key that types (a character, Backspace, Delete) is kept instead, which stops the
// search, and reaches the box once the search has returned, as if typed there.
class TypingWatch : public QObject {
  public:
    // Installed on the whole application so it sees key presses sent to any widget, the progress
    // window included.
    TypingWatch() { qApp->installEventFilter(this); }
    ~TypingWatch() override { qApp->removeEventFilter(this); }
    bool typed() const { return !keys_.empty(); }
    void stop() { qApp->removeEventFilter(this); }
    // Sends the keys kept to `box`; false when none was.
    bool replay(QWidget* box) {
        // The filter must come off first; otherwise the replayed presses would pass through it and
        // be kept again.
        stop();
        for (const Key& k : keys_) {
            // Only presses are replayed, each built from the key, modifiers and text that were
            // kept.
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
            QCoreApplication::sendEvent(box, &press);
        }
        return typed();
    }

  protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(target, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        // Backspace, Delete, or printable text without Ctrl or Alt count as typing; Shift+A is
        // kept, while Ctrl+C and the arrows (empty text) pass on.
        const bool types = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
                           (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (!types) return QObject::eventFilter(target, e);
        keys_.push_back({k->key(), k->modifiers(), k->text()});
        // Returning true swallows the key, so the progress window never gets it.
        return true;
    }

  private:
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    std::vector<Key> keys_;
};

}  // namespace

SearchWindow::SearchWindow(Context& ctx, QWidget* parent) : QWidget(parent, Qt::Window), ctx_(ctx) {
    FormBasesDatos& hub = *ctx.hub;
    const foundrecords::Frame f =
        foundrecords::build(this, "FormBuscar", hub.EtiBuscarTitulo, "ListResultados",
                            hub.EtiBuscarColumnas, "LabResultados", hub.EtiCerrar);
    ListResultados = f.list;
    LabResultados = f.line;
    auto* caption = new QLabel(hub.EtiBuscarPalabras, this);
    look::setForeColor(caption, look::kAzul);
    TxtBuscar = new QLineEdit(this);
    TxtBuscar->setObjectName(QStringLiteral("TxtBuscar"));
    TxtBuscar->setToolTip(hub.EtiBuscarAyuda);
    look::setBoxColor(TxtBuscar, look::kBlanco);
    caption->setBuddy(TxtBuscar);
    // The caption and the box go above the list that the frame built.
    f.layout->insertWidget(0, caption);
    f.layout->insertWidget(1, TxtBuscar);
    setTabOrder(TxtBuscar, ListResultados);

    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this, &SearchWindow::Buscar);
    // Each edit restarts the pause; replayed keys also edit the box and so restart it too.
    connect(TxtBuscar, &QLineEdit::textEdited, pause_, qOverload<>(&QTimer::start));
    // Enter cancels a pending pause and searches at once, then moves to the list if it has any
    // row.
    connect(TxtBuscar, &QLineEdit::returnPressed, this, [this] {
        pause_->stop();
        Buscar();
        if (ListResultados->topLevelItemCount() > 0) ListResultados->setFocus();
    });
    connect(ListResultados, &QTreeWidget::itemActivated, this, &SearchWindow::activated);
}

SearchWindow* SearchWindow::open(Context& ctx) {
    auto* w = qobject_cast<SearchWindow*>(foundrecords::existing(ctx, "FormBuscar"));
    // When no window is found, or the one found is not a SearchWindow, a new one is created; the
    // Qt::Window flag gives it a window of its own.
    if (!w) w = new SearchWindow(ctx, ctx.window);
    w->show();
    w->raise();
    w->activateWindow();
    w->TxtBuscar->setFocus();
    // The previous words are selected, so typing replaces them.
    w->TxtBuscar->selectAll();
    return w;
}

void SearchWindow::Buscar() {
    FormBasesDatos& hub = *ctx_.hub;
    const QStringList words = search::words(TxtBuscar->text());
    // Cleared before the word check, so empty words leave an empty list and line.
    ListResultados->clear();
    LabResultados->clear();
    if (words.isEmpty()) return;
    search::Result result;
    // Lives for this call only; its destructor removes the filter on every return path.
    TypingWatch typing;
    try {
        // The watch ends with this try block, before the catch or the replay, so its progress
        // window is gone when the kept keys reach the box.
        busy::Watch watch(hub.MensaBuscando, hub.EtiCancelar);
        std::shared_ptr<Connection> c = hub.Data[0].connection();
        // The search stops once a key is typed or the user cancels. The lambda refers to typing
        // and watch by reference, so the check is cleared on both the success path and the failure
        // path before they go out of scope.
        c->setProgressCheck([&] { return !typing.typed() && watch.keepGoing(); });
        try {
            result = search::run(*c, hub, words);
        } catch (...) {
            c->setProgressCheck({});
            throw;
        }
        c->setProgressCheck({});
    } catch (const DbError& e) {
        // Typing edits the words and starts the pause again: a new search follows.
        if (!typing.replay(TxtBuscar) && e.number != dberr::kCancelled)
            dialogs::error(window(), hub.MensaProducidoError + QString::number(e.number));
        return;
    }
    if (typing.replay(TxtBuscar)) return;  // typed as the search ended: its words are old
    QList<QTreeWidgetItem*> items;
    for (const search::Hit& h : result.shown) {
        auto* item = new QTreeWidgetItem(
            QStringList{registers::at(h.global).caption, h.label.trimmed(), h.field});
        item->setData(0, kRegisterRole, h.global);
        item->setData(0, kKeyRole, h.key);
        items << item;
    }
    // Example: a total of 250 with 200 shown gives 50, and a last line from EtiBuscarMas with 50.
    const qint64 more = result.total - qint64(result.shown.size());
    if (more > 0) {
        auto* line = new QTreeWidgetItem(QStringList{hub.EtiBuscarMas.arg(more)});
        // Enabled only, so the line cannot be selected.
        line->setFlags(Qt::ItemIsEnabled);
        items << line;
    }
    ListResultados->addTopLevelItems(items);
    // Done after addTopLevelItems, because spanning applies to an item that is already in the
    // tree.
    if (more > 0) items.last()->setFirstColumnSpanned(true);
    // Resizes columns 0 and 2, the register and the field; the middle label column is left as it
    // is.
    for (int c = 0; c < 3; c += 2) ListResultados->resizeColumnToContents(c);
    if (!items.isEmpty()) ListResultados->setCurrentItem(items.first());
    LabResultados->setText(result.total == 0 ? hub.EtiBuscarNinguno
                                             : hub.EtiBuscarResultados.arg(result.total));
}

void SearchWindow::activated(QTreeWidgetItem* item) {
    // Ignores null items and the "more" line, which has no key.
    if (!item || !item->data(0, kKeyRole).isValid()) return;
    showRecord(ctx_, item->data(0, kRegisterRole).toInt(), item->data(0, kKeyRole).toLongLong());
}
