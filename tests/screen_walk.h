#pragma once
// Showing any screen by number as the panel does, and sizing the main window's client area, for
// the tests of the look and of the display zoom.
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>

#include "shell/form_mdi.h"
#include "shell/form_solapas.h"
#include "shell/windowing/screen.h"

namespace walk {

// Discards the screen shown and shows screen `n`, loaded as the panel loads it.
inline void showScreen(FormMdi& mdi, int n) {
    FormSolapas& nav = mdi.solapas();
    nav.OcultarFormulario();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    nav.MostrarFormulario(n);
    if (Screen* s = nav.currentScreen(); s && n > 0) s->Carga();
}

// Sets the client area to w × h pixels.
inline void setClientPixels(FormMdi& mdi, int w, int h) {
    mdi.resize(mdi.size() + (QSize(w, h) - mdi.client()->size()));
}

// The opening size (zoom 1) and a full-HD desktop's maximized client area.
inline void restore(FormMdi& mdi) {
    setClientPixels(mdi, 792, 573);  // 11880 × 8595 twips
}
inline void maximize(FormMdi& mdi) {
    setClientPixels(mdi, 1920, 1040);
}

// Ticks every field of a listing screen and lists.
inline void listEverything(Screen* s) {
    auto* list = s->findChild<QListWidget*>(QStringLiteral("List"));
    if (!list) return;
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
    if (auto* b = s->findChild<QPushButton*>(QStringLiteral("BtnListar"))) b->click();
}

// Rests the mouse on a grid cell: the tooltip then shown ("" when none is).
inline QString tipOf(QAbstractItemView* view, int row, int column) {
    // A tip that rolls or fades in is shown only once its animation has run.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QHelpEvent rest(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace walk
