/*
 * Puts keyboard use and accessible parts on a picture control. The part list is fetched through a
 * callback whenever it is needed, so names and rectangles follow the window's state; kept here are
 * only the chosen index, the names last announced and the mark. The picture's events come in
 * through an event filter, and keys turn into a new choice or a call to the window's callbacks.
 * After its own state moves, the window calls changed(), which announces the differences and
 * places the mark again.
 */
#include "theory/PictureParts.h"

#include "kit/Accessible.h"
#include "platform/ImageControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace theory {

namespace {

// The dotted mark around the chosen part, a child laid over the picture that the mouse passes.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        platform::drawFocusMark(p, rect());
    }
};

} // namespace

// The list callback is already called in here for the starting names, so whatever it reads in the
// window must be set before the construction.
PictureParts::PictureParts(platform::ImageControl *picture, const QString &name, const QString &description,
                           List parts, std::function<QString()> reading)
    : QObject(picture), m_picture(picture), m_parts(std::move(parts)), m_mark(new FocusMark(picture))
{
    setObjectName(QStringLiteral("pictureParts"));
    // Reached by Tab (the only stop of its window) and by a click, which keeps its own meaning.
    picture->setFocusPolicy(Qt::StrongFocus);
    kit::accessible::Regions regions;
    regions.list = [this] {
        QList<kit::accessible::Region> all;
        for (const Part &p : m_parts())
            all.append({p.name, p.description, p.rect});
        return all;
    };
    // Without the focus no part is reported as focused, yet m_chosen is kept for the focus's
    // return.
    regions.focused = [this] { return m_picture && m_picture->hasFocus() ? m_chosen : -1; };
    // choose() refuses an index that is out of range or not choosable, but onActivate still gets
    // it, so the handler has to test the index itself.
    regions.activate = [this](int index) {
        choose(index);
        if (onActivate)
            onActivate(index);
    };
    kit::accessible::setRegions(picture, QAccessible::List, std::move(regions));
    if (reading)
        kit::accessible::setReading(picture, std::move(reading));
    picture->setAccessibleName(name);
    picture->setAccessibleDescription(description);
    for (const Part &p : m_parts())
        m_names.append(p.name);
    picture->installEventFilter(this);
}

PictureParts::~PictureParts()
{
    // The QPointer reads null once the picture is gone, and then there is nothing to detach.
    // Otherwise the callbacks that captured `this` must be withdrawn.
    if (!m_picture)
        return;
    m_picture->removeEventFilter(this);
    // The picture outlives this object for a moment; it then lists no parts and reads nothing.
    kit::accessible::setRegions(m_picture, QAccessible::List, {});
    kit::accessible::setReading(m_picture, {});
}

// A refused index leaves the earlier choice and the mark as they were.
void PictureParts::choose(int index)
{
    const QList<Part> parts = m_parts();
    if (index < 0 || index >= parts.size() || !parts[index].choosable)
        return;
    m_chosen = index;
    placeMark();
    if (m_picture && m_picture->hasFocus())
        kit::accessible::regionFocused(m_picture, index);
}

void PictureParts::changed()
{
    if (!m_picture)
        return;
    const QList<Part> parts = m_parts();
    // Names are compared by position: going from (a, b) to (x, a, b) reports all three. A part
    // whose description or rectangle alone changed is not reported.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i < m_names.size() && m_names[i] == parts[i].name)
            continue;
        kit::accessible::regionChanged(m_picture, int(i));
    }
    m_names.clear();
    for (const Part &p : parts)
        m_names.append(p.name);
    kit::accessible::readingChanged(m_picture);
    placeMark();
}

// Hides the mark when the focus is elsewhere or the index no longer fits the list. A part at (30,
// 110) of 45 × 80 gets a mark at (27, 107) of 51 × 86, cut to the picture's edges.
void PictureParts::placeMark()
{
    const QList<Part> parts = m_parts();
    const bool shown = m_picture && m_picture->hasFocus() && m_chosen >= 0 && m_chosen < parts.size();
    if (shown) {
        // A little outside the part, so that the mark hides none of it.
        m_mark->setGeometry(parts[m_chosen].rect.adjusted(-3, -3, 3, 3) & m_picture->rect());
        m_mark->raise();
    }
    m_mark->setVisible(shown);
}

void PictureParts::step(bool forward)
{
    const QList<Part> parts = m_parts();
    const int n = int(parts.size());
    if (n == 0)
        return;
    int at = m_chosen;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n − 1 steps back without a negative operand: with n = 5, part 0 goes to 4. The n
        // tries end the search when no part is choosable.
        at = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
        if (parts[at].choosable) {
            choose(at);
            return;
        }
    }
}

bool PictureParts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_picture)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(*static_cast<QKeyEvent *>(event));
    // Qt moves the focus before sending these events, so hasFocus() in placeMark() already gives
    // the new state.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        placeMark();
        return false;
    default:
        return false;
    }
}

// The order decides who gets a key: the menu keys first, then Ctrl and Alt combinations go back to
// the picture, then the window's onKey, and last the keys handled here.
bool PictureParts::keyPress(const QKeyEvent &e)
{
    const int key = e.key();
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        if (QMenu *menu = m_picture->popupMenu()) {
            const QList<Part> parts = m_parts();
            const QRect r = m_chosen >= 0 && m_chosen < parts.size() ? parts[m_chosen].rect : m_picture->rect();
            menu->popup(m_picture->mapToGlobal(r.center()));
            return true;
        }
        return false;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (onKey && onKey(e))
        return true;
    switch (key) {
    // Shift+Tab usually arrives as Backtab. Returning true keeps Qt from moving the focus off the
    // picture.
    case Qt::Key_Backtab:
        step(false);
        return true;
    case Qt::Key_Tab:
        step(!(mods & Qt::ShiftModifier));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!arrowsChoose)
            return false;
        step(key == Qt::Key_Right || key == Qt::Key_Down);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With nothing chosen, the first press only chooses a part; the next one acts on it.
        if (m_chosen < 0)
            step(true);
        else if (onActivate)
            onActivate(m_chosen);
        return true;
    default:
        return false;
    }
}

} // namespace theory
