/*
 * Keeps a process-wide table from numbers to cursors and puts them on widgets. setScreenCursor
 * fills the table, and applyCursor looks a number up and records it in a widget property, from
 * which cursorNumber reads it back. Numbers without an entry show the arrow.
 */
#include "platform/Cursors.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

namespace platform {

namespace {
QHash<int, QCursor> &table()
{
    // Built on first use, so no QCursor is created during static initialisation.
    static QHash<int, QCursor> t;
    return t;
}
} // namespace

void setScreenCursor(int number, const QCursor &cursor)
{
    table().insert(number, cursor);
}

QCursor screenCursor(int number)
{
    // Number 0 stays the arrow even if something was registered under it.
    if (number == 0)
        return QCursor(Qt::ArrowCursor);
    return table().value(number, QCursor(Qt::ArrowCursor));
}

bool hasScreenCursor(int number)
{
    return number == 0 || table().contains(number);
}

void applyCursor(QWidget *widget, int number)
{
    if (!widget)
        return;
    // Giving a widget the cursor it already has changes nothing on the screen; it would only
    // send the pointer shape to the window system again on every mouse move.
    const bool own = widget->testAttribute(Qt::WA_SetCursor);
    // Comparing the cursor as well as the number lets a number registered anew take effect on the
    // next call. For 0, the widget must have no cursor of its own.
    if (cursorNumber(widget) == number && (number == 0 ? !own : own && widget->cursor() == screenCursor(number)))
        return;
    widget->setProperty("screenCursor", number);
    if (number == 0)
        widget->unsetCursor();
    else
        widget->setCursor(screenCursor(number));
}

void applyCursor(QWidget *widget, ScreenCursor cursor)
{
    applyCursor(widget, int(cursor));
}

int cursorNumber(const QWidget *widget)
{
    if (!widget)
        return 0;
    const QVariant v = widget->property("screenCursor");
    return v.isValid() ? v.toInt() : 0;
}

QCursor cursorFromPicture(const QImage &picture)
{
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    // -1 makes QCursor put the hot spot at the centre, which holds unless the text has exactly two
    // parts. A part that is no number reads as 0.
    int hx = -1, hy = -1;
    const QStringList parts = picture.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    if (parts.size() == 2) {
        hx = parts[0].trimmed().toInt();
        hy = parts[1].trimmed().toInt();
    }
    return QCursor(QPixmap::fromImage(picture), hx, hy);
}

} // namespace platform
