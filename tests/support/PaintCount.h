#pragma once
// Counts the paint events a widget gets, once installed as its event filter.
#include <QEvent>
#include <QObject>

namespace testing_support {

struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace testing_support
