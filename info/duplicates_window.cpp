/*
 * Lists groups of duplicate records across every register in a separate window, and opens a
 * group's records when its item is activated. open() reuses the window already under the main
 * window or makes one. fill() searches each register in turn behind a cancellable progress watch.
 * If the search fails or is cancelled, open closes the window and returns null. Each list item
 * stores an index into two parallel vectors: the group's keys and its register.
 */
#include "info/duplicates_window.h"

#include <QLabel>
#include <QTreeWidget>

#include "info/found_records_window.h"
#include "info/show_record.h"
#include "shell/windowing/busy.h"
#include "shell/windowing/context.h"
#include "shell/windowing/dialogs.h"
#include "store/data_hub.h"
#include "store/duplicates.h"

DuplicatesWindow::DuplicatesWindow(Context& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    FormBasesDatos& hub = *ctx.hub;
    const foundrecords::Frame f =
        foundrecords::build(this, "FormDuplicados", hub.EtiDuplicadosTitulo, "ListDuplicados",
                            hub.EtiDuplicadosColumnas, "LabDuplicados", hub.EtiCerrar);
    ListDuplicados = f.list;
    LabDuplicados = f.line;
    connect(ListDuplicados, &QTreeWidget::itemActivated, this, &DuplicatesWindow::activated);
}

DuplicatesWindow* DuplicatesWindow::open(Context& ctx) {
    auto* w = qobject_cast<DuplicatesWindow*>(foundrecords::existing(ctx, "FormDuplicados"));
    if (!w) w = new DuplicatesWindow(ctx, ctx.window);
    if (!w->fill()) {
        w->close();
        return nullptr;
    }
    w->show();
    w->raise();
    w->activateWindow();
    w->ListDuplicados->setFocus();
    return w;
}

bool DuplicatesWindow::fill() {
    FormBasesDatos& hub = *ctx_.hub;
    ListDuplicados->clear();
    groups_.clear();
    registerOf_.clear();
    QList<QTreeWidgetItem*> items;
    try {
        busy::Watch watch(hub.MensaBuscandoDuplicados, hub.EtiCancelar);
        qint64 total = 0, before = 0;
        // Progress runs over the records of all registers. before holds the counts of registers
        // already searched, and the total is at least 1, so the watch never gets a zero range.
        for (int g = 0; g < registers::kCount; ++g) total += hub.reg[g].Cont;
        for (int g = 0; g < registers::kCount; ++g) {
            Connection& conn = *hub.Data[g].connection();
            const auto found = duplicates::groups(conn, hub, g, [&](qint64 done) {
                return watch.keepGoing(before + done, qMax<qint64>(total, 1));
            });
            before += hub.reg[g].Cont;
            for (const duplicates::Group& group : found) {
                auto* item =
                    new QTreeWidgetItem(QStringList{registers::at(g).caption, group.label.trimmed(),
                                                    QString::number(group.keys.size())});
                item->setData(0, Qt::UserRole, int(groups_.size()));
                item->setTextAlignment(2, Qt::AlignRight);
                groups_.push_back(group.keys);
                registerOf_.push_back(g);
                items << item;
            }
        }
    } catch (const DbError& e) {
        // Items join the list only after every register is searched, so on failure the unattached
        // items are deleted and the list stays empty. A cancel shows no message.
        qDeleteAll(items);
        if (e.number != dberr::kCancelled)
            dialogs::error(ctx_.window, hub.MensaProducidoError + QString::number(e.number));
        return false;
    }
    ListDuplicados->addTopLevelItems(items);
    // Columns 0 and 2 fit their contents; column 1 stretches.
    for (int c = 0; c < 3; c += 2) ListDuplicados->resizeColumnToContents(c);
    if (!items.isEmpty()) ListDuplicados->setCurrentItem(items.first());
    LabDuplicados->setText(items.isEmpty() ? hub.EtiDuplicadosNinguno : QString());
    return true;
}

void DuplicatesWindow::activated(QTreeWidgetItem* item) {
    if (!item) return;
    const size_t i = size_t(item->data(0, Qt::UserRole).toInt());
    if (i >= groups_.size()) return;
    // The group's first key is the record shown, and the whole group is passed along with it.
    showRecord(ctx_, registerOf_[i], groups_[i].front(), groups_[i]);
}
