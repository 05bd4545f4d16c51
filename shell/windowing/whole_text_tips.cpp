/*
 * Gives item views a delegate that answers tooltip requests: a cell whose display text does not
 * fit the room the style gives it shows that text whole, and any other cell hides the tooltip. The
 * fit test lays the cell out as the styled delegate does, measuring the text with the view's font,
 * wrapped when a table wraps words.
 */
#include "shell/windowing/whole_text_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

namespace tips {
namespace {

class CutTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem&,
                   const QModelIndex& index) override {
        if (e->type() != QEvent::ToolTip) return false;
        if (index.isValid() && isCut(view, index))
            QToolTip::showText(e->globalPos(), index.data(Qt::DisplayRole).toString(), view,
                               view->visualRect(index));
        else
            QToolTip::hideText();
        // Returning true marks the tooltip event as handled even when nothing is shown, so the
        // view takes no further action on it.
        return true;
    }
};

}  // namespace

void showCutTexts(QAbstractItemView* view) {
    view->setItemDelegate(new CutTextDelegate(view));
}

bool isCut(const QAbstractItemView* view, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return false;
    // The text's room as the style lays out the cell, less the margins Qt's delegate keeps.
    QStyleOptionViewItem opt;
    opt.initFrom(view->viewport());
    opt.rect = view->visualRect(index);
    opt.font = view->font();
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.text = text;
    const auto* table = qobject_cast<const QTableView*>(view);
    const bool wrap = table && table->wordWrap();
    if (wrap) opt.features |= QStyleOptionViewItem::WrapText;
    const QStyle* style = view->style();
    // One pixel more than the focus frame's horizontal margin comes off each side of the text
    // rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view)
                           .adjusted(margin, 0, -margin, 0);
    const int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    // The very tall rectangle lets wrapped text take as many lines as it needs, so its measured
    // height shows whether it overflows the cell.
    const QRect need = QFontMetrics(opt.font).boundingRect(
        QRect(0, 0, qMax(1, room.width()), 1 << 20), flags, text);
    return need.width() > room.width() || need.height() > room.height();
}

}  // namespace tips
