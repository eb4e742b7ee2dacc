#pragma once
// Counts the paint events a widget gets, once installed as its event filter.
#include <QEvent>
#include <QMap>
#include <QObject>
#include <QWidget>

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

// Counts the paint events of a widget and of every widget inside it at the time it is made.
struct PaintCounts : QObject {
    explicit PaintCounts(QWidget *root)
    {
        root->installEventFilter(this);
        for (QWidget *w : root->findChildren<QWidget *>())
            w->installEventFilter(this);
    }
    QMap<QWidget *, int> counts;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++counts[static_cast<QWidget *>(o)];
        return false;
    }
};

} // namespace testing_support
