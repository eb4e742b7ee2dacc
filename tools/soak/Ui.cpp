#include "Ui.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace soak {

namespace {

bool named(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QWidget *topLevelNamed(const QString &name)
{
    if (name == QLatin1String("@popup"))
        return QApplication::activePopupWidget();
    QWidget *hidden = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name)
            continue;
        if (w->isVisible())
            return w;
        hidden = w;
    }
    return hidden;
}

} // namespace

QString pathOf(QWidget *widget)
{
    if (!widget)
        return {};
    QWidget *top = widget->window();
    if (top == QApplication::activePopupWidget()) {
        if (widget == top)
            return QStringLiteral("@popup");
    }
    QStringList segments;
    for (QWidget *w = widget; w && w != top; w = w->parentWidget())
        if (named(w))
            segments.prepend(w->objectName());
    if (top == QApplication::activePopupWidget())
        segments.prepend(QStringLiteral("@popup"));
    else if (named(top))
        segments.prepend(top->objectName());
    else
        return {};
    if (widget != top && !named(widget))
        return {};
    const QString path = segments.join(QLatin1Char('/'));
    return resolve(path) == widget ? path : QString();
}

QWidget *resolve(const QString &path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    QWidget *at = topLevelNamed(segments.value(0));
    for (qsizetype i = 1; at && i < segments.size(); ++i)
        at = at->findChild<QWidget *>(segments[i]);
    return at && at->isVisible() ? at : nullptr;
}

QWidget *windowOf(const QString &path)
{
    QWidget *top = topLevelNamed(path.section(QLatin1Char('/'), 0, 0));
    return top && top->isVisible() ? top : nullptr;
}

QRect reachable(QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return {};
    return widget->visibleRegion().boundingRect() & widget->rect();
}

} // namespace soak
