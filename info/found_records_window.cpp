/*
 * Gives result windows a shared frame and a way to find one already open. build names and titles
 * the window and adds a list whose columns come from a '|'-separated string, a message line and a
 * close button. existing looks for such a window by object name among the main window's direct
 * children only, so only windows made with the main window as parent are found.
 */
#include "info/found_records_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/windowing/context.h"
#include "shell/windowing/look.h"

namespace foundrecords {

Frame build(QWidget* window, const char* name, const QString& title, const char* listName,
            const QString& columns, const char* lineName, const QString& closeCaption) {
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(title);
    look::setBackColor(window, look::kPanel);
    Frame f;
    f.layout = new QVBoxLayout(window);
    f.list = new QTreeWidget(window);
    f.list->setObjectName(QLatin1String(listName));
    f.list->setHeaderLabels(columns.split(QLatin1Char('|')));
    f.list->setRootIsDecorated(false);
    f.list->setUniformRowHeights(true);
    f.list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    f.list->header()->setStretchLastSection(false);
    f.line = new QLabel(window);
    f.line->setObjectName(QLatin1String(lineName));
    auto* cerrar = new QPushButton(closeCaption, window);
    cerrar->setObjectName(QStringLiteral("BtnCerrar"));
    f.layout->addWidget(f.list, 1);
    f.layout->addWidget(f.line);
    f.layout->addWidget(cerrar, 0, Qt::AlignRight);
    // Set in pixels, not twips.
    window->resize(640, 480);
    QObject::connect(cerrar, &QPushButton::clicked, window, &QWidget::close);
    return f;
}

QWidget* existing(const Context& ctx, const char* name) {
    return ctx.window
               ? ctx.window->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly)
               : nullptr;
}

}  // namespace foundrecords
