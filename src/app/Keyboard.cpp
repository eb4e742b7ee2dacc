#include "app/Keyboard.h"

#include "app/Content.h"
#include "app/view/HotSpots.h"
#include "apparatus/HartmannPanel.h"
#include "kit/Accessible.h"
#include "kit/Cuss.h"
#include "platform/Cursors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace app {

namespace {

// What a click on each hot spot does, for a listener who cannot see the panels open.
QString hotSpotDescription(int i)
{
    switch (i) {
    case view::electrodeStand: return QStringLiteral("调节电弧电极");
    case view::stepDiaphragmLens: return QStringLiteral("调节阶梯光阑");
    case view::hartmannDiaphragm: return QStringLiteral("选择哈特曼光阑和滤色镜");
    case view::gratingAdjustment: return QStringLiteral("调节光栅转角");
    case view::plateCamera: return QStringLiteral("拍摄光谱");
    default: return {};
    }
}

bool isTabStop(const QWidget *w, const QWidget *window)
{
    return w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

KeyboardRoutes::KeyboardRoutes(TfrmContent &window)
    : QObject(&window), m_window(window), m_top(&window), m_picture(window.imgShow)
{
    setObjectName(QStringLiteral("keyboardRoutes"));
    // A frameless top-level widget would be a mere filler to a screen reader.
    kit::accessible::describe(&window, QAccessible::Window, window.windowTitle());
    platform::ImageControl *picture = window.imgShow;
    // Reached by Tab only: a click on the picture keeps its own meaning.
    picture->setFocusPolicy(Qt::TabFocus);
    kit::accessible::Regions parts;
    parts.list = [this] {
        QList<kit::accessible::Region> regions;
        for (int i : reachableHotSpots()) {
            const lab::Rect16 &r = m_window.picture().hotRect[i];
            // The sensitive area is the inside of the rectangle.
            regions.append({view::hotSpotCaption(i), hotSpotDescription(i),
                            QRect(QPoint(r.left + 1, r.top + 1), QPoint(r.right - 1, r.bottom - 1))});
        }
        return regions;
    };
    parts.focused = [this] {
        return m_window.imgShow->hasFocus() ? int(reachableHotSpots().indexOf(m_focused)) : -1;
    };
    parts.activate = [this](int index) {
        const QList<int> spots = reachableHotSpots();
        if (index < 0 || index >= spots.size())
            return;
        focusHotSpot(spots[index]);
        openFocusedHotSpot();
    };
    // Described before it is named: naming it already makes an active bridge ask for it.
    kit::accessible::setRegions(picture, QAccessible::List, std::move(parts));
    picture->setAccessibleName(QStringLiteral("摄谱仪装置图"));
    picture->setAccessibleDescription(QStringLiteral("按 Tab 键逐个选择装置的部件，按回车键打开所选部件"));
    qApp->installEventFilter(this);
}

KeyboardRoutes::~KeyboardRoutes()
{
    qApp->removeEventFilter(this);
}

QList<int> KeyboardRoutes::reachableHotSpots() const
{
    QList<int> spots;
    for (int i = 1; i <= view::hotSpotCount; ++i)
        if (view::pointOn(m_window.picture().hotRect, i))
            spots.append(i);
    return spots;
}

bool KeyboardRoutes::eventFilter(QObject *watched, QEvent *event)
{
    // Everything passes here; only keys and the picture's focus are looked at.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!m_top || w->window() != m_top)
        return false;
    if (type == QEvent::KeyPress)
        return keyPress(w, static_cast<QKeyEvent *>(event));
    if (w != m_picture)
        return false;
    if (type == QEvent::FocusOut) {
        m_focused = 0;
        return false;
    }
    // Tabbing into the picture lands on its first (or, backwards, its last) hot spot; the focus
    // that the window gives it when it is activated draws nothing.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    const QList<int> spots = reachableHotSpots();
    if (!spots.isEmpty() && reason == Qt::TabFocusReason)
        focusHotSpot(spots.first());
    else if (!spots.isEmpty() && reason == Qt::BacktabFocusReason)
        focusHotSpot(spots.last());
    return false;
}

bool KeyboardRoutes::keyPress(QWidget *receiver, QKeyEvent *e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        openPopupMenu(receiver);
        return true;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier)
        return hideFocusedPanel(receiver);
    if (receiver != m_window.imgShow || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
        return tabInPicture(false);
    if (key == Qt::Key_Tab)
        return tabInPicture(true);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_focused != 0) {
        openFocusedHotSpot();
        return true;
    }
    return false;
}

// True when the key stays in the picture; otherwise Qt moves the focus on.
bool KeyboardRoutes::tabInPicture(bool forward)
{
    const QList<int> spots = reachableHotSpots();
    if (spots.isEmpty())
        return false;
    const int at = spots.indexOf(m_focused);
    int next = forward ? at + 1 : (at < 0 ? spots.size() - 1 : at - 1);
    if (next < 0 || next >= spots.size()) {
        if (otherTabStop())
            return false;
        // The picture is the only stop: round again.
        next = forward ? 0 : spots.size() - 1;
    }
    focusHotSpot(spots[next]);
    return true;
}

bool KeyboardRoutes::otherTabStop() const
{
    QWidget *picture = m_window.imgShow;
    for (QWidget *w = picture->nextInFocusChain(); w && w != picture; w = w->nextInFocusChain())
        if (isTabStop(w, &m_window))
            return true;
    return false;
}

void KeyboardRoutes::focusHotSpot(int hotSpot)
{
    const std::optional<QPoint> at = view::pointOn(m_window.picture().hotRect, hotSpot);
    if (!at)
        return;
    // The mouse's routine draws the highlight and the caption and sets hotSpot; the pointer
    // keeps the shape the mouse gave it.
    platform::ImageControl *picture = m_window.imgShow;
    const int pointer = platform::cursorNumber(picture);
    m_window.imgShowMouseMove(at->x(), at->y());
    platform::applyCursor(picture, pointer);
    m_focused = hotSpot;
    kit::accessible::regionFocused(picture, int(reachableHotSpots().indexOf(hotSpot)));
}

void KeyboardRoutes::openFocusedHotSpot()
{
    // The mouse may have moved the highlight since; the click opens what the picture shows.
    focusHotSpot(m_focused);
    const int opened = m_window.picture().hotSpot;
    m_window.imgShowClick();
    // The keys go on in the panel that opened: its first control takes the focus.
    QWidget *panel = m_window.hotSpotPanel(opened);
    if (!panel || !panel->isVisible())
        return;
    panel->raise();
    for (QWidget *w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain()) {
        if (panel->isAncestorOf(w) && isTabStop(w, &m_window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void KeyboardRoutes::openPopupMenu(QWidget *focus)
{
    apparatus::HartmannPanel &hartmann = m_window.hartmann();
    if (focus && hartmann.isVisible() && hartmann.isAncestorOf(focus)) {
        // Beside the knob, where the right button opens the same menu.
        hartmann.popUpFilterMenu();
        return;
    }
    platform::ImageControl *picture = m_window.imgShow;
    QPoint at;
    if (const std::optional<QPoint> spot =
            m_focused ? view::pointOn(m_window.picture().hotRect, m_focused) : std::nullopt) {
        at = *spot;
    } else {
        const view::PictureState &s = m_window.picture();
        at = QPoint(s.pictureOrigin.x + s.apparatusBitmap.width() / 2,
                    s.pictureOrigin.y + s.apparatusBitmap.height() / 2);
    }
    m_window.pmCon->popup(picture->mapToGlobal(at));
}

bool KeyboardRoutes::hideFocusedPanel(QWidget *focus)
{
    if (!focus)
        return false;
    for (QWidget *panel : m_window.floatingPanels()) {
        if (!panel->isVisible() || !(panel == focus || panel->isAncestorOf(focus)))
            continue;
        // The focus goes back to the picture first, so that it does not wander to some other
        // control when the panel disappears under it.
        m_window.imgShow->setFocus(Qt::OtherFocusReason);
        if (auto *strip = panel->findChild<kit::TMPanel *>(QString(), Qt::FindDirectChildrenOnly))
            strip->doubleClick();
        else
            panel->hide();
        return true;
    }
    return false;
}

KeyboardRoutes *installKeyboardRoutes(TfrmContent &window)
{
    return new KeyboardRoutes(window);
}

} // namespace app
