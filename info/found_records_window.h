#pragma once
// The frame the report's windows of found records share (FormBuscar, FormDuplicados): a window of
// its own beside the main one, in the panel's colour, holding a list of records by register with
// its label text stretched, a line under it and "Cerrar".
#include <QString>

class QLabel;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
struct Context;

namespace foundrecords {

struct Frame {
    QVBoxLayout* layout;  // a window may put more above the list
    QTreeWidget* list;
    QLabel* line;
};

// Builds the frame in `window`: its name and title, the list `listName` with the columns
// `columns` ("A|B|C"), the line `lineName`, and "Cerrar" (`closeCaption`), which closes it.
Frame build(QWidget* window, const char* name, const QString& title, const char* listName,
            const QString& columns, const char* lineName, const QString& closeCaption);

// The window named `name` the main window of `ctx` already has, or nullptr.
QWidget* existing(const Context& ctx, const char* name);

}  // namespace foundrecords
