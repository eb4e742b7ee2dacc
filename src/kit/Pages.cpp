/*
 * Swaps the two pages by hand when the change would be seen, then lets the stack make its own
 * turn.
 */
#include "kit/Pages.h"

#include <QApplication>
#include <QStackedWidget>

namespace kit {

void turnPage(QStackedWidget *pages, int index)
{
    QWidget *next = pages->widget(index);
    QWidget *current = pages->currentWidget();
    const QWidget *focus = QApplication::focusWidget();
    // An index out of range gives no next page, so the swap is skipped.
    if (next && current && next != current && pages->isVisible() && pages->updatesEnabled()
        && !(focus && current->isAncestorOf(focus))) {
        current->hide();
        next->raise();
        next->show();
    }
    pages->setCurrentIndex(index);
}

} // namespace kit
