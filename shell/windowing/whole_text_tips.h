#pragma once
// Grid cells whose text the column cuts show it whole in their tooltip, as the show screens'
// boxes do; a text that fits shows none.
class QAbstractItemView;
class QModelIndex;

namespace tips {

// Gives `view` the tooltips of its cut texts (it takes a delegate that draws as Qt's own).
void showCutTexts(QAbstractItemView* view);
// Whether the cell's text does not fit its cell as the view draws it.
bool isCut(const QAbstractItemView* view, const QModelIndex& index);

}  // namespace tips
