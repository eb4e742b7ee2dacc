/*
 * Draws the soak's next user action: next() takes the current World and answers with a click, key,
 * drag, wait or the like, or with nothing once the limit is reached and no modal window is open.
 * Steps queued by an earlier draw go first; otherwise draw() picks the handler for a held button,
 * a popup, a modal window or the main window, which makes a weighted choice. Longer sequences
 * leave their later steps in m_queue as functions that look at the World of their own moment. One
 * random generator serves all the draws, so their order is part of what a seed means.
 */
#include "Generator.h"

#include "Model.h"
#include "Texts.h"
#include "Ui.h"

#include "app/Content.h"
#include "app/Intro.h"
#include "app/Keyboard.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "apparatus/rules/Diaphragms.h"
#include "kit/Cuss.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "kit/AnNiu.h"
#include "photographing/CameraPanel.h"
#include "photographing/Rec.h"
#include "photographing/rules/Plate.h"
#include "plan/Input.h"
#include "plan/NotebookPanel.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"
#include "report/Report.h"
#include "platform/ImageControl.h"
#include "theory/Mirrow.h"
#include "theory/Theory.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>

namespace soak {

namespace {

// The pool for a random key press, drawn by index in topLevel(), onPanel() and inModal(). With 20
// entries a key has a chance of 1 in 20, and an entry added here also shifts what an existing seed
// draws.
constexpr int keys[] = {Qt::Key_Space,  Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                        Qt::Key_Escape, Qt::Key_Left,  Qt::Key_Right,   Qt::Key_Up,     Qt::Key_Down,
                        Qt::Key_Home,   Qt::Key_End,   Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Delete,
                        Qt::Key_Backspace, Qt::Key_F1, Qt::Key_F4,      Qt::Key_1,      Qt::Key_A};

// The text that goes with a key in its action. Return and the keypad's Enter both give a carriage
// return; keys missing from the switch, such as the arrows, Backtab and the function keys, give an
// empty string.
QString keyText(int key)
{
    switch (key) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_1: return QStringLiteral("1");
    case Qt::Key_A: return QStringLiteral("a");
    default: return {};
    }
}

QList<QWidget *> visiblePanels(app::TfrmContent &w)
{
    QList<QWidget *> out;
    for (QWidget *p : w.floatingPanels())
        if (p->isVisible())
            out << p;
    return out;
}

// The strip of a floating panel or window.
kit::TMPanel *stripOf(QWidget *parent)
{
    // Looks at direct children alone and takes the first match, so a strip nested inside another
    // child is not found. The result is nullptr when there is none.
    for (QObject *child : parent->children())
        if (auto *strip = qobject_cast<kit::TMPanel *>(child))
            return strip;
    return nullptr;
}

// The hole numbers of a Hartmann position's plate bands, for the cooperative student's choice
// of a free one.
bool bandsFreeFor(const lab::ExperimentState &s, int hdmCell)
{
    for (int hole : apparatus::plateBandOffsets(hdmCell)) {
        const int band = photographing::plateBand(hole, s.plateShift);
        // A band outside 2 to plateBands - 1 is not looked up and does not make the position count
        // as taken. One exposed band inside that range is enough to answer false.
        if (band > 1 && band < lab::plateBands && s.plateExposed[band])
            return false;
    }
    return true;
}

} // namespace

// The seed is combined with a fixed constant before it starts the generator. Another constant, or
// one more random draw anywhere in the class, gives different actions for the same seed.
Generator::Generator(std::uint32_t seed, int limit)
    : m_rng(seed ^ 0x50a4c0deu), m_limit(limit)
{
}

// Both ends are included. An empty or reversed range gives a, which keeps b < a away from
// std::uniform_int_distribution, where it is not allowed. In that case no random number is used
// up.
int Generator::uniform(int a, int b)
{
    if (b <= a)
        return a;
    return std::uniform_int_distribution<int>(a, b)(m_rng);
}

// Compares a draw from 0 (included) to 1 with p, so a p of 0 does not come true. A call uses up a
// random number whatever the answer, which matters where it stands behind && or in a conditional
// expression.
bool Generator::chance(double p)
{
    return std::uniform_real_distribution<double>(0, 1)(m_rng) < p;
}

Qt::MouseButton Generator::anyButton()
{
    // 0 to 59 is left, 60 to 89 right and 90 to 99 middle: 60, 30 and 10 in a hundred.
    const int r = uniform(0, 99);
    return r < 60 ? Qt::LeftButton : r < 90 ? Qt::RightButton : Qt::MiddleButton;
}

QPoint Generator::pointIn(QWidget *w)
{
    // The point comes from the part of the widget that reachable() reports. If that is empty the
    // whole rectangle serves instead, so the caller still gets a point, though another widget may
    // lie over it. QRect's right() and bottom() are the last pixels inside, which suits
    // uniform()'s inclusive ends.
    QRect r = reachable(w);
    if (r.isEmpty())
        r = w->rect();
    return {uniform(r.left(), r.right()), uniform(r.top(), r.bottom())};
}

Action Generator::pointer(Kind kind, QWidget *w, QPoint at, Qt::MouseButton button, const QString &note)
{
    Action a;
    a.kind = kind;
    a.target = pathOf(w);
    a.at = at;
    // A widget without a path of its own cannot be named in the action. Its window is named
    // instead and the point is converted to the window's coordinates, so target and at must change
    // together.
    if (a.target.isEmpty()) {
        // Named through its window.
        a.target = pathOf(w->window());
        a.at = w->mapTo(w->window(), at);
    }
    a.button = int(button);
    a.note = note;
    return a;
}

Action Generator::clickOn(QWidget *w, const QString &note, Qt::MouseButton button)
{
    return pointer(Kind::Click, w, pointIn(w), button, note);
}

Action Generator::holdOn(QWidget *w, Qt::MouseButton button, int ms, const QString &note)
{
    Action a = pointer(Kind::Hold, w, pointIn(w), button, note);
    a.ms = ms;
    return a;
}

Action Generator::key(QWidget *window, int k, int modifiers, const QString &text, const QString &note)
{
    // Keys are addressed to a window, not to a field, so the widget is replaced by its window.
    // With a null widget, as when a queued step's QPointer has been cleared, the key goes to
    // frmContent.
    Action a;
    a.kind = Kind::Key;
    a.target = window ? pathOf(window->window()) : QStringLiteral("frmContent");
    a.key = k;
    a.modifiers = modifiers;
    a.text = text;
    a.note = note;
    return a;
}

std::optional<Action> Generator::menuItem(const World &w, const QString &itemName, const QString &note)
{
    // Works on the menu open at the moment of the call, so it belongs in a queued step that
    // follows the click opening the menu. No menu, no item of that name or an item without area
    // gives nothing, and fromQueue() then drops the rest of the sequence.
    auto *menu = qobject_cast<QMenu *>(w.popup);
    if (!menu)
        return std::nullopt;
    for (QAction *item : menu->actions()) {
        if (item->objectName() != itemName || item->isSeparator())
            continue;
        const QRect r = menu->actionGeometry(item);
        if (r.isEmpty())
            return std::nullopt;
        Action a;
        a.kind = Kind::Click;
        a.target = QStringLiteral("@popup");
        a.at = {uniform(r.left() + 1, r.right() - 1), uniform(r.top() + 1, r.bottom() - 1)};
        a.button = Qt::LeftButton;
        a.note = note;
        return a;
    }
    return std::nullopt;
}

std::optional<Action> Generator::openPanel(const World &w, int hotSpot)
{
    // The hot spot's rectangle is in the coordinates of imgShow. cooperative() counts on these
    // numbers: 1 for the electrodes, 4 for the step diaphragm, 5 for Hartmann, 6 for the grating
    // and 7 for the camera.
    const lab::Rect16 r = w.main->picture().hotRect[hotSpot];
    // The point is drawn one pixel inside the edges, so a rectangle less than 3 across is passed
    // over.
    if (r.right - r.left < 3 || r.bottom - r.top < 3)
        return std::nullopt;
    const QPoint at(uniform(r.left + 1, r.right - 1), uniform(r.top + 1, r.bottom - 1));
    return pointer(Kind::Click, w.main->imgShow, at, Qt::LeftButton, QStringLiteral("hot spot %1").arg(hotSpot));
}

// Queues three steps (click, select all, enter the text) and returns no action itself. The caller
// goes on with fromQueue() to get the first one, or calls this again for further fields, whose
// steps then line up behind.
void Generator::typeInto(QWidget *dialog, QWidget *field, const QString &text, const QString &note)
{
    // Focus the field, select what it holds, then type or paste the new text.
    QPointer<QWidget> f(field);
    // The step runs in a later call, when the field may be hidden or destroyed; the QPointer turns
    // null in that case. Returning nothing makes fromQueue() discard the selecting and typing too,
    // which would otherwise land in another field.
    then([this, f, note](const World &) -> std::optional<Action> {
        if (!f || !f->isVisible())
            return std::nullopt;
        return pointer(Kind::Click, f, pointIn(f), Qt::LeftButton, note);
    });
    QPointer<QWidget> d(dialog);
    then([this, d](const World &) -> std::optional<Action> {
        return key(d, Qt::Key_A, int(Qt::ControlModifier), QString(), QStringLiteral("select all"));
    });
    // Control characters and surrogates rule out typing, so such a text is pasted, as is one of
    // 400 or more characters. Of the others about 70 in 100 are typed and the rest pasted.
    bool printable = true;
    for (QChar c : text)
        printable = printable && c.isPrint() && !c.isSurrogate();
    Action a;
    a.kind = printable && text.size() < 400 && chance(0.7) ? Kind::Type : Kind::Paste;
    a.text = text;
    a.target = pathOf(dialog);
    a.note = note;
    // Typing nothing would leave the selected old text in place, so an empty text becomes the
    // Delete key, which removes the selection.
    if (text.isEmpty())
        a = key(d, Qt::Key_Delete, 0, QString(QChar(127)), QStringLiteral("clear the field"));
    // The action was completed above, random choice included, and is captured by value. The step
    // merely hands it out when its turn comes.
    then([a](const World &) -> std::optional<Action> { return a; });
}

Action Generator::viaPopupMenu(app::TfrmContent &m, const QString &itemName)
{
    // The item's step is queued first, but the right click returned below is what runs first. By
    // the next call the menu should be open, and menuItem() finds the item in it. The caller has
    // to return this click, or the queued step has no menu to work on.
    then([this, itemName](const World &w) { return menuItem(w, itemName, QStringLiteral("menu ") + itemName); });
    return pointer(Kind::Click, m.imgShow, pointIn(m.imgShow), Qt::RightButton, QStringLiteral("the popup menu"));
}

std::optional<Action> Generator::towardsPlanPage(const World &w)
{
    app::TfrmContent &m = *w.main;
    const Controls &c = *w.controls;
    // One action per call: open the notebook through menu item N1, then click tab 1. Nothing means
    // that the plan page is already showing, so callers go on with their own action. They do not
    // wait for the two clicks but ask again at a later draw.
    if (!m.notebook().isVisible())
        return viaPopupMenu(m, QStringLiteral("N1"));
    if (c.nbPlan->currentIndex() != 1)
        return pointer(Kind::Click, c.sbPlan, c.sbPlan->tabRect(1).center(), Qt::LeftButton, QStringLiteral("the plan tab"));
    return std::nullopt;
}

std::optional<Action> Generator::fromQueue(const World &world)
{
    while (!m_queue.empty()) {
        // The step leaves the queue before it runs, because it may put its own continuation at the
        // front, as tabStep() does. Popping afterwards would remove that continuation instead.
        Step step = std::move(m_queue.front());
        m_queue.pop_front();
        if (std::optional<Action> a = step(world))
            return a;
        // Later steps build on the one that failed, so they are dropped with it. The loop then
        // ends, and the caller finds an empty queue and draws afresh.
        m_queue.clear();
    }
    return std::nullopt;
}

std::optional<Action> Generator::choose(std::vector<Choice> choices)
{
    // A choice that cannot be made now is removed and another is drawn from the rest, with a new
    // total, up to 8 times. The choices run in here, before the calling function returns, which is
    // why they may capture its locals by reference; queued steps run later and capture by value.
    for (int attempt = 0; attempt < 8 && !choices.empty(); ++attempt) {
        double total = 0;
        for (const Choice &c : choices)
            total += c.weight;
        // Weights are relative. With 5, 6 and 2 the total is 13; a draw of 7 passes the first (7 -
        // 5 = 2) and stops at the second, as 2 < 6. A weight of 0 is stepped over unless it stands
        // last. The test i + 1 < size() makes the last entry take whatever is left, rounding
        // included.
        double r = std::uniform_real_distribution<double>(0, total)(m_rng);
        std::size_t i = 0;
        for (; i + 1 < choices.size() && r >= choices[i].weight; ++i)
            r -= choices[i].weight;
        if (std::optional<Action> a = choices[i].make())
            return a;
        choices.erase(choices.begin() + std::ptrdiff_t(i));
    }
    return std::nullopt;
}

std::optional<Action> Generator::next(const World &world)
{
    // The limit counts queued actions as well, so it can cut a sequence off in the middle. With a
    // limit of 1000 the calls after the thousandth action give EndModal as long as a modal window
    // is open, and then nothing, which ends the run.
    if (m_drawn >= m_limit) {
        if (!world.modal)
            return std::nullopt;
        // The run is over, but the student closes the open window first.
        ++m_drawn;
        Action a;
        a.kind = Kind::EndModal;
        a.note = QStringLiteral("the run ends");
        return a;
    }
    // Queued steps were meant for the window that was modal when they were drawn. If a dialog has
    // opened or closed since, they would hit the wrong window, so they are dropped. An open popup
    // holds this back, because the next step may be the one that picks from it.
    if (m_queueModal != world.modal && !m_queue.empty() && !world.popup)
        m_queue.clear();
    if (std::optional<Action> a = fromQueue(world)) {
        ++m_drawn;
        return a;
    }
    // The queue is empty at this point, since fromQueue() gives nothing just in that case. Steps
    // queued by the draw below therefore belong to the window recorded here.
    m_queueModal = world.modal;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (std::optional<Action> a = draw(world)) {
            ++m_drawn;
            m_queueModal = world.modal;
            return a;
        }
    }
    // Twenty draws without a result end in a short wait. An empty result would tell the caller
    // that the run is over.
    ++m_drawn;
    Action wait;
    wait.kind = Kind::Wait;
    wait.ms = 100;
    return wait;
}

std::optional<Action> Generator::draw(const World &w)
{
    // The order matters: a button held down goes before an open popup, that before a modal window,
    // and that before the main window. After a Press from topLevel() the draws come here until a
    // Release has let go of the button.
    if (w.held)
        return whileHeld(w);
    if (w.popup)
        return onPopup(w);
    if (w.modal)
        return inModal(w);
    return topLevel(w);
}

// ---- Buttons held down ----

std::optional<Action> Generator::whileHeld(const World &w)
{
    // The widget under the held button may be gone by now. Dragging needs it and is then ruled
    // out, while letting go uses the recorded path and point and can still be drawn.
    QWidget *on = resolve(w.heldOn);
    // With right (2) and middle (4) both down, 6 & -6 is 2, so right is let go first and middle
    // stays down for a later draw.
    const Qt::MouseButton held = Qt::MouseButton(w.held & -w.held); // the lowest held button
    return choose({
        {5, [&]() -> std::optional<Action> {
             if (!on)
                 return std::nullopt;
             // The offset is taken from the point of the press and not limited to the widget, so a
             // drag can leave it.
             Action a = pointer(Kind::Move, on, w.heldAt + QPoint(uniform(-40, 40), uniform(-20, 20)), Qt::NoButton,
                                QStringLiteral("drag"));
             return a;
         }},
        {6, [&]() -> std::optional<Action> {
             Action a;
             a.kind = Kind::Release;
             a.target = w.heldOn;
             a.at = w.heldAt;
             a.button = int(held);
             a.note = QStringLiteral("let go");
             return a;
         }},
        {2, [&]() -> std::optional<Action> {
             Action a;
             a.kind = Kind::Wait;
             a.ms = pick(QList<int>{50, 100, 150, 400, 1000});
             a.note = QStringLiteral("keep holding");
             return a;
         }},
    });
}

// ---- An open popup ----

std::optional<Action> Generator::onPopup(const World &w)
{
    if (auto *menu = qobject_cast<QMenu *>(w.popup)) {
        // The two lists run in parallel: weights[i] belongs to items[i]. Separators, hidden
        // entries and those without area are left out of both, since there is nothing to click on.
        QList<QAction *> items;
        QList<double> weights;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || menu->actionGeometry(a).isEmpty())
                continue;
            // N1, which opens the notebook, comes up twice as often as an ordinary entry.
            items << a;
            // Leaving the experiment ends the run of the program: seldom.
            weights << (a->objectName() == QLatin1String("N4") ? 0.04 : a->objectName() == QLatin1String("N1") ? 2.0 : 1.0);
        }
        return choose({
            {8, [&]() -> std::optional<Action> {
                 if (items.isEmpty())
                     return std::nullopt;
                 double total = 0;
                 for (double x : weights)
                     total += x;
                 // The same weighted draw as in choose(), but over the menu's entries and without
                 // a second try.
                 double r = std::uniform_real_distribution<double>(0, total)(m_rng);
                 qsizetype i = 0;
                 for (; i + 1 < items.size() && r >= weights[i]; ++i)
                     r -= weights[i];
                 const QRect g = menu->actionGeometry(items[i]);
                 Action a;
                 a.kind = Kind::Click;
                 a.target = QStringLiteral("@popup");
                 a.at = {uniform(g.left() + 1, std::max(g.left() + 1, g.right() - 1)),
                         uniform(g.top() + 1, std::max(g.top() + 1, g.bottom() - 1))};
                 a.button = Qt::LeftButton;
                 a.note = QStringLiteral("menu ") + (items[i]->objectName().isEmpty() ? items[i]->text() : items[i]->objectName());
                 return a;
             }},
            {1, [&]() -> std::optional<Action> { return key(w.popup, Qt::Key_Escape, 0, QString(QChar(27)), QStringLiteral("close the menu")); }},
            {1, [&]() -> std::optional<Action> {
                 QWidget *under = w.modal ? static_cast<QWidget *>(w.modal) : static_cast<QWidget *>(w.main);
                 return pointer(Kind::Click, under, pointIn(under), Qt::LeftButton, QStringLiteral("click beside the menu"));
             }},
            {1, [&]() -> std::optional<Action> {
                 return key(w.popup, pick(QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}), 0, QString(),
                            QStringLiteral("menu key"));
             }},
        });
    }
    // A list popup (a combo box's): keys choose, or it is closed.
    return choose({
        {6, [&]() -> std::optional<Action> {
             return key(w.popup, pick(QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}), 0, QString(),
                        QStringLiteral("list key"));
         }},
        {4, [&]() -> std::optional<Action> { return key(w.popup, Qt::Key_Return, 0, QStringLiteral("\r"), QStringLiteral("choose")); }},
        {1, [&]() -> std::optional<Action> { return key(w.popup, Qt::Key_Escape, 0, QString(QChar(27)), QStringLiteral("close the list")); }},
        {1, [&]() -> std::optional<Action> {
             QWidget *under = w.modal ? static_cast<QWidget *>(w.modal) : static_cast<QWidget *>(w.main);
             return pointer(Kind::Click, under, pointIn(under), Qt::LeftButton, QStringLiteral("click beside the list"));
         }},
    });
}

// ---- The main window ----

std::optional<Action> Generator::topLevel(const World &w)
{
    app::TfrmContent &m = *w.main;
    const Controls &c = *w.controls;
    // Gathered once per draw; the choices below run before this function returns and share the
    // list.
    const QList<QWidget *> panels = visiblePanels(m);
    // With nothing ticking and no report open the weights add up to 118. The cooperative student
    // has 40 of them, about a third of the draws, and the visible panels have 30. A new entry
    // lowers the share of the others.
    return choose({
        {8, [&]() -> std::optional<Action> { return pointer(Kind::Move, &m, pointIn(&m), Qt::NoButton, QStringLiteral("move")); }},
        {6, [&]() -> std::optional<Action> {
             const int i = uniform(1, 7);
             const lab::Rect16 r = m.picture().hotRect[i];
             if (r.right - r.left < 3 || r.bottom - r.top < 3)
                 return std::nullopt;
             return pointer(Kind::Move, m.imgShow, {uniform(r.left + 1, r.right - 1), uniform(r.top + 1, r.bottom - 1)},
                            Qt::NoButton, QStringLiteral("over hot spot %1").arg(i));
         }},
        {8, [&]() { return openPanel(w, uniform(1, 7)); }},
        {3, [&]() -> std::optional<Action> { return pointer(Kind::Click, &m, pointIn(&m), anyButton(), QStringLiteral("click")); }},
        {2, [&]() -> std::optional<Action> { return pointer(Kind::DoubleClick, &m, pointIn(&m), anyButton(), QStringLiteral("double-click")); }},
        {5, [&]() -> std::optional<Action> {
             return pointer(Kind::Click, m.imgShow, pointIn(m.imgShow), Qt::RightButton, QStringLiteral("the popup menu"));
         }},
        {1, [&]() -> std::optional<Action> { return pointer(Kind::Press, &m, pointIn(&m), anyButton(), QStringLiteral("press")); }},
        {30, [&]() -> std::optional<Action> {
             if (panels.isEmpty())
                 return std::nullopt;
             return onPanel(w, pick(panels));
         }},
        {2, [&]() -> std::optional<Action> {
             if (!w.record || !w.record->isVisible())
                 return std::nullopt;
             photographing::TfrmRecord &r = *w.record;
             return choose({
                 {3, [&]() -> std::optional<Action> { return clickOn(c.sbPic->viewport(), QStringLiteral("the record"), anyButton()); }},
                 {2, [&]() -> std::optional<Action> {
                      Action a = pointer(Kind::Wheel, c.sbPic->viewport(), pointIn(c.sbPic->viewport()), Qt::NoButton,
                                         QStringLiteral("scroll the record"));
                      a.count = uniform(-3, 3);
                      return a;
                  }},
                 {1, [&]() -> std::optional<Action> {
                      Action a = pointer(Kind::Drag, r.MPanel1, pointIn(r.MPanel1), Qt::LeftButton, QStringLiteral("drag the record"));
                      a.path = {a.at + QPoint(uniform(-50, 50), uniform(-50, 50))};
                      return a;
                  }},
                 {1, [&]() -> std::optional<Action> {
                      return pointer(Kind::DoubleClick, r.MPanel1, pointIn(r.MPanel1), Qt::LeftButton, QStringLiteral("close the record"));
                  }},
             });
         }},
        {3, [&]() -> std::optional<Action> {
             Action a;
             a.kind = Kind::Wait;
             a.ms = pick(QList<int>{20, 50, 100, 150, 300, 500, 1000, 3000, 10000});
             a.note = QStringLiteral("time passes");
             return a;
         }},
        {w.ticking ? 6.0 : 0.5, [&]() -> std::optional<Action> {
             Action a;
             a.kind = Kind::Ticks;
             // The last value is 10820 ticks, the same long jump cooperative() uses while it
             // exposes a plate.
             a.count = pick(QList<int>{1, 2, 5, 12, 50, 120, 600, 12 * 900 + 20});
             a.note = QStringLiteral("stopwatch ticks");
             return a;
         }},
        {1, [&]() -> std::optional<Action> {
             QList<QWidget *> hinted;
             // The list is evaluated with the outer c, the controls; from the loop's body on, c is
             // the widget. Controls that are hidden or covered are left out, because the pointer
             // could not rest on them.
             for (QWidget *c : {static_cast<QWidget *>(c.anOn), static_cast<QWidget *>(c.anSwitch),
                                static_cast<QWidget *>(c.anClear), static_cast<QWidget *>(c.sbSwitch)})
                 if (c->isVisible() && !reachable(c).isEmpty())
                     hinted << c;
             if (hinted.isEmpty())
                 return std::nullopt;
             QWidget *c = pick(hinted);
             return pointer(Kind::Rest, c, pointIn(c), Qt::NoButton, QStringLiteral("rest for the balloon"));
         }},
        {2, [&]() -> std::optional<Action> {
             const int k = keys[uniform(0, int(std::size(keys)) - 1)];
             return key(&m, k, 0, keyText(k), QStringLiteral("a key"));
         }},
        {1, [&]() -> std::optional<Action> {
             Action a = pointer(Kind::Wheel, &m, pointIn(&m), Qt::NoButton, QStringLiteral("the wheel"));
             a.count = uniform(-3, 3);
             return a;
         }},
        {40, [&]() { return cooperative(w); }},
        {w.report && w.report->isVisible() ? 3.0 : 0.0, [&]() { return onReport(w); }},
        {w.report && w.report->isVisible() ? 0.0 : 0.5, [&]() { return viaPopupMenu(m, QStringLiteral("N8")); }},
        {5, [&]() { return keyboard(w); }},
    });
}

// ---- The report window ----

std::optional<Action> Generator::onReport(const World &w)
{
    // Needs a report window. topLevel() gives this choice a weight of 0 unless the report is
    // visible, and choose() steps over that.
    report::TfrmReport &r = *w.report;
    // What the student types into the save dialog: the dialog adds the suffix to a name without one.
    const auto fileName = [this](const QString &suffix) {
        static const QStringList names = {QStringLiteral("实验报告"), QStringLiteral("report"), QStringLiteral("报告 第1次"),
                                          QStringLiteral("-report"), QStringLiteral("report.2026.12"), QStringLiteral(" 报告 ")};
        QString name = pick(names);
        // 60 names in 100 stay without a suffix, 32 get it in lower case and 8 in upper case (0.4
        // x 0.2).
        if (chance(0.4))
            name += QLatin1Char('.') + (chance(0.8) ? suffix : suffix.toUpper());
        return name;
    };
    // The click and the answer to the save dialog travel in one action: a.file holds the name to
    // enter, and left empty it stands for a cancelled dialog.
    const auto save = [&](QPushButton *button, const QString &suffix) -> std::optional<Action> {
        if (reachable(button).isEmpty())
            return std::nullopt;
        Action a = clickOn(button, button->objectName());
        // A few times the student thinks better of it and cancels the dialog.
        if (chance(0.85))
            a.file = fileName(suffix);
        else
            a.note += QStringLiteral(", cancelled");
        return a;
    };
    return choose({
        // Writing a report takes a tenth of a second or more: seldom.
        {0.6, [&]() { return save(r.bbPdf, QStringLiteral("pdf")); }},
        {0.6, [&]() { return save(r.bbPicture, QStringLiteral("png")); }},
        {3, [&]() -> std::optional<Action> {
             QWidget *view = r.tbReport->viewport();
             Action a = pointer(Kind::Wheel, view, pointIn(view), Qt::NoButton, QStringLiteral("scroll the report"));
             a.count = uniform(-4, 4);
             return a;
         }},
        {1, [&]() -> std::optional<Action> { return clickOn(r.tbReport->viewport(), QStringLiteral("click the report"), anyButton()); }},
        {1, [&]() -> std::optional<Action> {
             const int k = pick(QList<int>{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Tab});
             return key(&r, k, 0, keyText(k), QStringLiteral("a key in the report"));
         }},
        {1, [&]() -> std::optional<Action> {
             Action a = pointer(Kind::Drag, r.MPanel1, pointIn(r.MPanel1), Qt::LeftButton, QStringLiteral("drag the report"));
             a.path = {a.at + QPoint(uniform(-60, 60), uniform(-60, 60))};
             return a;
         }},
        {1, [&]() -> std::optional<Action> {
             return pointer(Kind::DoubleClick, r.MPanel1, pointIn(r.MPanel1), Qt::LeftButton, QStringLiteral("close the report"));
         }},
        {0.3, [&]() { return std::optional<Action>(viaPopupMenu(*w.main, QStringLiteral("N8"))); }},
    });
}

// ---- The keyboard ----

Generator::Step Generator::tabStep(std::function<bool(const World &)> reached, bool forward, int left, Step after)
{
    // A step that puts itself back with one press less until the focus is where it should be. With
    // left = 2 it tests, presses Tab, tests, presses Tab, tests once more and gives up. The
    // captures are values because the copies outlive the call that made them.
    return [this, reached, forward, left, after](const World &w) -> std::optional<Action> {
        // A popup or a modal window would take the Tab for itself, so the walk is abandoned.
        if (w.popup || w.modal || !w.main)
            return std::nullopt;
        // Tested before the count of presses, so that a focus reached with the last allowed press
        // still counts. The follow-up action is built from the current World, in the same call as
        // the test.
        if (reached(w))
            return after ? after(w) : std::nullopt;
        if (left <= 0)
            return std::nullopt;
        // At the front, so that the rest of the walk goes before anything else waiting in the
        // queue.
        m_queue.push_front(tabStep(reached, forward, left - 1, after));
        return forward ? key(w.main, Qt::Key_Tab, 0, QStringLiteral("\t"), QStringLiteral("Tab"))
                       : key(w.main, Qt::Key_Backtab, int(Qt::ShiftModifier), QString(), QStringLiteral("Shift+Tab"));
    };
}

std::optional<Action> Generator::tabUntil(const World &w, std::function<bool(const World &)> reached, int presses, Step after)
{
    // Starts with an empty queue, so nothing older gets between the presses. The direction is
    // drawn once for the whole walk (70 in 100 forwards); changing it on the way could leave the
    // focus going to and fro. If the focus is already there, the follow-up comes at once without a
    // Tab.
    m_queue.clear();
    m_queue.push_back(tabStep(std::move(reached), chance(0.7), presses, std::move(after)));
    return fromQueue(w);
}

namespace {
// The keys go to the main window's focus widget (the window is made active for them first).
// The hand wheel of the electrode stand that has it, or 0.
int focusedWheel(app::TfrmContent &m)
{
    QWidget *focus = m.focusWidget();
    if (!focus || !m.electrodes().isVisible())
        return 0;
    // The wheels are numbered 1, 2, 3, 4 and 6; there is no 5 to ask for. 0 is free to mean that
    // none has the focus.
    for (int wheel : {1, 2, 3, 4, 6})
        if (m.electrodes().wheelImage(wheel) == focus)
            return wheel;
    return 0;
}

// The visible floating panel that holds the keyboard focus, or nullptr.
QWidget *focusedPanel(app::TfrmContent &m)
{
    QWidget *focus = m.focusWidget();
    for (QWidget *panel : m.floatingPanels())
        if (focus && panel->isVisible() && (panel == focus || panel->isAncestorOf(focus)))
            return panel;
    return nullptr;
}
} // namespace

// The right arrow stands for the right mouse button and the left arrow for the left one;
// cooperative() relies on this when it swaps a mouse hold for a key hold of the same length.
Action Generator::holdWheelKey(app::TfrmContent &m, bool right, int ms, const QString &note)
{
    Action a = key(&m, right ? Qt::Key_Right : Qt::Key_Left, 0, QString(), note);
    a.kind = Kind::KeyHold;
    a.ms = ms;
    return a;
}

std::optional<Action> Generator::keyboard(const World &w)
{
    app::TfrmContent &m = *w.main;
    // Focus on the picture alone is not enough: Return needs a hot spot to be chosen, and 0 means
    // none. The lambda captures nothing, so its copies in the queue do not depend on this call.
    const auto pictureFocused = [](const World &w2) {
        return w2.main->focusWidget() == w2.main->imgShow && w2.controls->routes->focusedHotSpot() != 0;
    };
    return choose({
        {3, [&]() -> std::optional<Action> { return key(&m, Qt::Key_Tab, 0, QStringLiteral("\t"), QStringLiteral("Tab")); }},
        {2, [&]() -> std::optional<Action> {
             return key(&m, Qt::Key_Backtab, int(Qt::ShiftModifier), QString(), QStringLiteral("Shift+Tab"));
         }},
        // Return opens the hot spot the picture's focus is on, as a click does.
        {3, [&]() -> std::optional<Action> {
             return tabUntil(w, pictureFocused, 30, [this](const World &w2) -> std::optional<Action> {
                 return key(w2.main, chance(0.8) ? Qt::Key_Return : Qt::Key_Enter, 0, QStringLiteral("\r"),
                            QStringLiteral("Return on the picture"));
             });
         }},
        {1, [&]() -> std::optional<Action> { return key(&m, Qt::Key_Menu, 0, QString(), QStringLiteral("the Menu key")); }},
        {1, [&]() -> std::optional<Action> {
             return key(&m, Qt::Key_F10, int(Qt::ShiftModifier), QString(), QStringLiteral("Shift+F10"));
         }},
        // Escape hides the panel that holds the focus.
        {2, [&]() -> std::optional<Action> {
             // Without a visible panel the walk could not succeed and would use up to 40 actions
             // on Tabs.
             if (visiblePanels(m).isEmpty())
                 return std::nullopt;
             return tabUntil(
                 w, [](const World &w2) { return focusedPanel(*w2.main) != nullptr; }, 40,
                 [this](const World &w2) -> std::optional<Action> {
                     // focusedPanel() cannot be null here, since tabStep() has just tested it in
                     // the same call.
                     return key(w2.main, Qt::Key_Escape, 0, QString(QChar(27)), QStringLiteral("Escape in ") +
                                                                                   focusedPanel(*w2.main)->objectName());
                 });
         }},
        // An arrow key held on a hand wheel turns it as a held button does.
        {m.electrodes().isVisible() ? 4.0 : 0.0, [&]() -> std::optional<Action> {
             return tabUntil(
                 w, [](const World &w2) { return focusedWheel(*w2.main) != 0; }, 60,
                 [this](const World &w2) -> std::optional<Action> {
                     // From 30 to 2530 ms in steps of 100, so the hold ranges from a tap to a long
                     // turn.
                     return holdWheelKey(*w2.main, chance(0.5), uniform(0, 25) * 100 + 30,
                                         QStringLiteral("hold an arrow on wheel %1").arg(focusedWheel(*w2.main)));
                 });
         }},
        // Whatever has the focus: a knob turns, a button is pressed.
        {2, [&]() -> std::optional<Action> {
             const int k = pick(QList<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return});
             return key(&m, k, 0, keyText(k), QStringLiteral("a key on the focus"));
         }},
        {1, [&]() -> std::optional<Action> {
             if (focusedWheel(m) == 0)
                 return std::nullopt;
             return holdWheelKey(m, chance(0.5), uniform(0, 8) * 100 + 30, QStringLiteral("hold an arrow on the wheel"));
         }},
    });
}

std::optional<Action> Generator::onPanel(const World &w, QWidget *panel)
{
    app::TfrmContent &m = *w.main;
    const Controls &c = *w.controls;
    // Four times in ten a click, otherwise a hold of 20 to 1820 ms in steps of 150, the interval
    // that the hold times in cooperative() also count with. The middle button comes up in a tenth
    // of the clicks but not in the holds.
    const auto knobHold = [&](kit::TLXuanNiu *knob) -> std::optional<Action> {
        const Qt::MouseButton b = chance(0.5) ? Qt::LeftButton : Qt::RightButton;
        if (chance(0.4))
            return clickOn(knob, QStringLiteral("turn ") + knob->objectName(), chance(0.1) ? Qt::MiddleButton : b);
        return holdOn(knob, b, uniform(0, 12) * 150 + 20, QStringLiteral("hold ") + knob->objectName());
    };
    std::vector<Choice> choices = {
        {2, [&]() -> std::optional<Action> { return clickOn(panel, QStringLiteral("click on the panel"), anyButton()); }},
        {1, [&]() -> std::optional<Action> { return pointer(Kind::Move, panel, pointIn(panel), Qt::NoButton, QStringLiteral("move")); }},
    };
    if (kit::TMPanel *strip = stripOf(panel)) {
        // The strip is captured by value because the variable ends with this if block, while the
        // choice runs at the end of the function. The same goes for the loop variables b, button
        // and arrow further down; the rest of the captures are references to locals that last
        // until then.
        choices.push_back({2, [&, strip]() -> std::optional<Action> {
                               Action a = pointer(Kind::Drag, strip, pointIn(strip), chance(0.8) ? Qt::LeftButton : Qt::RightButton,
                                                  QStringLiteral("drag ") + strip->objectName());
                               for (int i = uniform(1, 4); i > 0; --i)
                                   a.path << a.at + QPoint(uniform(-60, 60), uniform(-40, 40));
                               return a;
                           }});
        choices.push_back({0.6, [&, strip]() -> std::optional<Action> {
                               return pointer(Kind::DoubleClick, strip, pointIn(strip), chance(0.9) ? Qt::LeftButton : Qt::RightButton,
                                              QStringLiteral("double-click ") + strip->objectName());
                           }});
    }
    if (panel == &m.stepDiaphragm()) {
        choices.push_back({8, [&]() { return knobHold(c.xuGL); }});
    } else if (panel == &m.hartmann()) {
        choices.push_back({8, [&]() { return knobHold(c.HDM); }});
        choices.push_back({3, [&]() -> std::optional<Action> {
                               return pointer(Kind::Click, c.imgHDM, pointIn(c.imgHDM), Qt::RightButton, QStringLiteral("the filter menu"));
                           }});
    } else if (panel == &m.grating()) {
        choices.push_back({8, [&]() { return knobHold(c.xuan); }});
        choices.push_back({6, [&]() -> std::optional<Action> {
                               // Mostly inside the film window, where a drag starts.
                               const lab::ExperimentState &s = m.state();
                               // In imgMu's own coordinates. With muWindowX at 100 the drag starts
                               // at x 101 to 209 and y 4 to 47; two times in ten it starts at a
                               // random point of the whole control.
                               QPoint at = chance(0.8) ? QPoint(uniform(s.muWindowX + 1, s.muWindowX + 109), uniform(4, 47))
                                                       : pointIn(c.imgMu);
                               Action a = pointer(Kind::Drag, c.imgMu, at, chance(0.9) ? Qt::LeftButton : Qt::RightButton,
                                                  QStringLiteral("drag the film window"));
                               QPoint p = at;
                               for (int i = uniform(1, 6); i > 0; --i)
                                   a.path << (p += QPoint(uniform(-90, 90), uniform(-10, 10)));
                               return a;
                           }});
    } else if (panel == &m.electrodes()) {
        apparatus::ElectrodePanel &e = m.electrodes();
        choices.push_back({10, [&]() -> std::optional<Action> {
                               platform::ImageControl *wheel = e.wheelImage(pick(QList<int>{1, 2, 3, 4, 6}));
                               const Qt::MouseButton b = anyButton();
                               if (chance(0.2))
                                   return clickOn(wheel, QStringLiteral("tap ") + wheel->objectName(), b);
                               // 30 to 3030 ms in steps of 100, the interval cooperative() reckons
                               // with for one tick of a wheel.
                               return holdOn(wheel, b, uniform(0, 30) * 100 + 30, QStringLiteral("hold ") + wheel->objectName());
                           }});
        choices.push_back({2, [&]() { return std::optional<Action>(clickOn(c.sbSwitch, QStringLiteral("switch the view"))); }});
    } else if (panel == &m.notebook()) {
        choices.push_back({4, [&]() -> std::optional<Action> {
                               const int tab = uniform(0, c.sbPlan->count() - 1);
                               const QRect r = c.sbPlan->tabRect(tab);
                               if (r.isEmpty())
                                   return std::nullopt;
                               return pointer(Kind::Click, c.sbPlan, r.center(), Qt::LeftButton, QStringLiteral("tab %1").arg(tab));
                           }});
        // The rest depends on the page that is open: page 1 is the plan with its buttons and grid,
        // page 2 the questions. On another page the tabs and the general panel actions are what is
        // left.
        if (c.nbPlan->currentIndex() == 1) {
            for (QPushButton *b : {c.bbAdd, c.bbInsert, c.bbEdit, c.bbDelete})
                choices.push_back({b == c.bbAdd ? 5.0 : 2.5, [&, b]() { return std::optional<Action>(clickOn(b, b->objectName())); }});
            choices.push_back({3, [&]() -> std::optional<Action> {
                                   plan::PlanGrid *g = c.sgPlan;
                                   // Row 0 and column 0 are left out of the draw. A cell scrolled
                                   // out of view has no area inside the viewport and gives
                                   // nothing, so choose() takes something else.
                                   const QRect r = g->visualRect(g->model()->index(uniform(1, 9), uniform(1, 5)));
                                   const QRect inside = r & g->viewport()->rect();
                                   if (inside.width() < 3 || inside.height() < 3)
                                       return std::nullopt;
                                   return pointer(Kind::Click, g->viewport(), inside.center(), Qt::LeftButton, QStringLiteral("a plan cell"));
                               }});
            choices.push_back({5, [&]() -> std::optional<Action> {
                                   // The key is sent to the main window and goes to whatever has
                                   // the focus there, which need not be the grid. Space comes up
                                   // in 71.5 of 100 cases: 70 directly and 1.5 from the pool.
                                   const int k = chance(0.7) ? int(Qt::Key_Space) : keys[uniform(0, int(std::size(keys)) - 1)];
                                   return key(&m, k, 0, keyText(k), QStringLiteral("a key in the grid"));
                               }});
        } else if (c.nbPlan->currentIndex() == 2) {
            choices.push_back({4, [&]() -> std::optional<Action> {
                                   QLineEdit *edit = c.answers[std::size_t(uniform(0, 6))];
                                   if (reachable(edit).isEmpty())
                                       return std::nullopt;
                                   const QString text = chance(0.8) ? QString::number(uniform(0, 9)) : pick(hostileTexts());
                                   // typeInto() merely queues its steps; fromQueue() then takes
                                   // the first one as this draw's action. The steps after it come
                                   // out of next() in the following calls.
                                   typeInto(&m, edit, text, QStringLiteral("answer ") + edit->objectName());
                                   return fromQueue(w);
                               }});
            choices.push_back({2, [&]() -> std::optional<Action> {
                                   if (reachable(c.bbCheck).isEmpty())
                                       return std::nullopt;
                                   return clickOn(c.bbCheck, QStringLiteral("check the answers"));
                               }});
            choices.push_back({2, [&]() -> std::optional<Action> {
                                   Action a = pointer(Kind::Wheel, c.sbQuestion->viewport(), pointIn(c.sbQuestion->viewport()),
                                                      Qt::NoButton, QStringLiteral("scroll the questions"));
                                   a.count = uniform(-3, 3);
                                   return a;
                               }});
        }
    } else if (panel == &m.camera()) {
        // The name is captured as button = button, which makes a copy for the choice; the loop's
        // own binding is gone when the choice runs.
        for (auto [button, weight] : {std::pair{c.anOn, 5.0}, {c.anSwitch, 6.0}, {c.anClear, 3.0}})
            choices.push_back({weight, [&, button = button]() -> std::optional<Action> {
                                   if (chance(0.15))
                                       return pointer(Kind::DoubleClick, button, pointIn(button), Qt::LeftButton,
                                                      QStringLiteral("double-click ") + button->objectName());
                                   // About 96 clicks in 100 are left ones: the 90 asked for, and
                                   // 60 in 100 of the remaining 10 from anyButton().
                                   return clickOn(button, button->objectName(), chance(0.9) ? Qt::LeftButton : anyButton());
                               }});
        for (QToolButton *arrow : {c.sbUpArrow, c.sbDownArrow})
            choices.push_back({3, [&, arrow]() { return std::optional<Action>(clickOn(arrow, arrow->objectName())); }});
        choices.push_back({2, [&]() { return std::optional<Action>(clickOn(c.bbNew, QStringLiteral("bbNew"))); }});
        choices.push_back({2, [&]() { return std::optional<Action>(clickOn(c.bbRecord, QStringLiteral("bbRecord"))); }});
        choices.push_back({3, [&]() { return std::optional<Action>(clickOn(c.cbPu, QStringLiteral("the spectrum list"))); }});
        choices.push_back({1, [&]() -> std::optional<Action> {
                               QWidget *where = chance(0.5) ? static_cast<QWidget *>(c.imgMuShowd) : static_cast<QWidget *>(c.imgAMu);
                               return pointer(Kind::Move, where, pointIn(where), Qt::NoButton, QStringLiteral("hint"));
                           }});
    }
    return choose(std::move(choices));
}

// ---- A cooperative student: towards a plan step the apparatus agrees with, and its exposure ----

std::optional<Action> Generator::cooperative(const World &w)
{
    // Finds the first thing that keeps the current plan step from being exposed and returns one
    // action towards it. Nothing is remembered between calls apart from m_queue: the state is read
    // afresh, so random actions in between merely send the student back to an earlier point. The
    // order is step diaphragm, electrodes, Hartmann position, filter, grating angle, camera,
    // spectrum, power, start.
    app::TfrmContent &m = *w.main;
    const Controls &c = *w.controls;
    const lab::ExperimentState &s = m.state();
    photographing::CameraPanel &cam = m.camera();
    const auto visibleOrOpen = [](QWidget *panel) -> QWidget * { return panel->isVisible() ? panel : nullptr; };
    // Nothing means that the control can be used now, and callers go on with it. The test asks
    // which child of the main window lies at a point of the control: the control itself or
    // something inside it will do, while another widget there means that its panel is covered.
    const auto bringForward = [&](QWidget *panel, QWidget *control) -> std::optional<Action> {
        // A panel under another one is first brought to the front by its strip.
        const QPoint at = pointIn(control);
        QWidget *under = m.childAt(control->mapTo(&m, at));
        if (under && (under == control || control->isAncestorOf(under)))
            return std::nullopt;
        if (kit::TMPanel *strip = stripOf(panel))
            return clickOn(strip, QStringLiteral("bring ") + panel->objectName() + QStringLiteral(" to the front"));
        return std::nullopt;
    };

    // While the plate is exposed the student may change the plan around the current step.
    if (w.ticking && chance(0.45)) {
        // This branch returns an action on every path, so the plan is changed over several draws:
        // open the page, uncover it, select the row, then press a button.
        if (auto a = towardsPlanPage(w))
            return a;
        plan::NotebookPanel &n = m.notebook();
        if (auto a = bringForward(&n, c.bbAdd))
            return a;
        // Limited to the rows a plan can have. At step 1 the draw is 0, 1 or 2, which gives row 1
        // twice in three times and row 2 once.
        const int row = std::clamp(s.currentStep + uniform(-1, 1), 1, lab::maxPlanSteps);
        if (c.sgPlan->Row() != row) {
            // The scrolling has to come before visualRect(), which tells where the cell is in the
            // viewport now. Should the cell still have no usable area, the command below is
            // applied to the row already selected.
            c.sgPlan->scrollToItem(c.sgPlan->item(row, 1));
            const QRect r = c.sgPlan->visualRect(c.sgPlan->model()->index(row, 1)) & c.sgPlan->viewport()->rect();
            if (r.width() > 2 && r.height() > 2)
                return pointer(Kind::Click, c.sgPlan->viewport(), r.center(), Qt::LeftButton,
                               QStringLiteral("plan row %1").arg(row));
        }
        QPushButton *command = pick(QList<QPushButton *>{c.bbInsert, c.bbDelete, c.bbEdit, c.bbAdd});
        return clickOn(command, command->objectName() + QStringLiteral(" during the exposure"));
    }
    // An exposure is cut short now and then: Reset, or the power switched off.
    if (w.ticking && chance(0.15)) {
        // Reached in about 8 of 100 calls during an exposure: 0.55 for passing the branch above,
        // times 0.15.
        kit::TAnNiu *button = chance(0.6) ? c.anClear : c.anOn;
        if (!cam.isVisible())
            return openPanel(w, 7);
        if (auto a = bringForward(&cam, button))
            return a;
        return clickOn(button, button == c.anClear ? QStringLiteral("reset during the exposure")
                                                   : QStringLiteral("power off during the exposure"));
    }
    // A plan step to photograph.
    if (s.planCount == 0 || s.currentStep > s.planCount) {
        // The steps of the plan are used up. Half the time, if the camera panel is open and allows
        // it, a new plate is asked for; otherwise the plan gets another step, which also covers an
        // empty plan.
        if (s.currentStep > s.planCount && s.planCount > 0 && c.bbNew->isEnabled() && cam.isVisible() && chance(0.5)) {
            if (auto a = bringForward(&cam, c.bbNew))
                return a;
            return clickOn(c.bbNew, QStringLiteral("a new plate"));
        }
        if (auto a = towardsPlanPage(w))
            return a;
        plan::NotebookPanel &n = m.notebook();
        if (auto a = bringForward(&n, c.bbAdd))
            return a;
        // A full plan takes no further step, so one is deleted first and a later call does the
        // adding.
        if (s.planCount == lab::maxPlanSteps)
            return clickOn(c.bbDelete, QStringLiteral("make room in the plan"));
        return clickOn(c.bbAdd, QStringLiteral("add a step"));
    }
    // Rows are counted from 1, like currentStep, which is at most planCount after the test above.
    const lab::PlanRow &row = s.plan[s.currentStep];

    if (s.glCell != apparatus::correctStepDiaphragm) {
        QWidget *p = visibleOrOpen(&m.stepDiaphragm());
        if (!p)
            return openPanel(w, 4);
        if (auto a = bringForward(p, c.xuGL))
            return a;
        // The shorter way round a ring of eight. From 6 it is 2 forward: right button, (2 - 1) x
        // 150 + 40 = 190 ms. From 3 it is 5 forward, so 3 back instead: left button, 2 x 150 + 40
        // = 340 ms. The time reckons with one position at the press and one more per 150 ms; the
        // 40 is a margin short of the next.
        const int forward = (8 - s.glCell + 8) % 8;
        if (forward <= 4)
            return holdOn(c.xuGL, Qt::RightButton, (forward - 1) * 150 + 40, QStringLiteral("turn xuGL to 8"));
        return holdOn(c.xuGL, Qt::LeftButton, (8 - forward - 1) * 150 + 40, QStringLiteral("turn xuGL to 8"));
    }
    if (!s.electrodesLevel) {
        apparatus::ElectrodePanel &e = m.electrodes();
        if (!e.isVisible())
            return openPanel(w, 1);
        int wheel = 0, ticks = 0;
        Qt::MouseButton button = Qt::RightButton;
        // One wheel per call, in a fixed order: lowerZ to 2, lowerX to upperX, upperX to 0, lowerY
        // to 160, upperY to 23. If setting upperX leaves the two X values apart, the next call
        // returns to wheel 4 and brings lowerX after it.
        if (s.lowerZ != 2) {
            wheel = 6, ticks = std::abs(2 - s.lowerZ), button = s.lowerZ < 2 ? Qt::RightButton : Qt::LeftButton;
        } else if (s.lowerX != s.upperX) {
            wheel = 4, ticks = std::abs(s.upperX - s.lowerX), button = s.lowerX < s.upperX ? Qt::RightButton : Qt::LeftButton;
        } else if (s.upperX != 0) {
            wheel = 3, ticks = std::abs(s.upperX), button = s.upperX < 0 ? Qt::RightButton : Qt::LeftButton;
        } else if (s.lowerY != 160) {
            wheel = 2, ticks = std::abs(160 - s.lowerY), button = s.lowerY < 160 ? Qt::RightButton : Qt::LeftButton;
        } else {
            // The buttons are the other way round for this wheel: right is used to make upperY
            // smaller, while for the four above it makes the value larger.
            wheel = 1, ticks = std::abs(23 - s.upperY), button = s.upperY > 23 ? Qt::RightButton : Qt::LeftButton;
        }
        platform::ImageControl *image = e.wheelImage(wheel);
        // Three ticks give 350 ms. The minimum of one tick keeps the hold at 150 ms or more even
        // when the last wheel already stands at its value.
        const int ms = std::max(1, ticks) * 100 + 50;
        if (chance(0.3)) {
            // By the keyboard: Tab to the wheel, then hold the arrow key.
            const bool right = button == Qt::RightButton;
            const QString note = QStringLiteral("level with wheel %1 by the keys").arg(wheel);
            // No panel has to be brought forward for the keys, as they follow the focus and not
            // the pointer. The length of the hold is worked out now and taken along the walk,
            // which may last 60 presses.
            if (focusedWheel(m) == wheel)
                return holdWheelKey(m, right, ms, note);
            return tabUntil(
                w, [wheel](const World &w2) { return focusedWheel(*w2.main) == wheel; }, 60,
                [this, right, ms, note](const World &w2) -> std::optional<Action> { return holdWheelKey(*w2.main, right, ms, note); });
        }
        if (auto a = bringForward(&e, image))
            return a;
        return holdOn(image, button, ms, QStringLiteral("level with wheel %1").arg(wheel));
    }
    // Positions are counted from 1 but the table from 0, hence the + 1. A result below 1 means
    // that the name gives no position, and the knob is left alone.
    const int wantedHdm = positionIn(apparatus::hdmNames(), row[lab::colHartmann]) + 1;
    if (wantedHdm >= 1 && s.hdmCell != wantedHdm && c.HDM->isEnabled()) {
        apparatus::HartmannPanel &h = m.hartmann();
        if (!h.isVisible())
            return openPanel(w, 5);
        if (auto a = bringForward(&h, c.HDM))
            return a;
        // The shorter way round a ring of 23. From 20 to 2 it is (2 - 20 + 23) % 23 = 5 forward
        // with the right button. From 2 to 20 it is 18 forward, so 5 back with the left. Both take
        // 4 x 150 + 40 = 640 ms.
        const int forward = (wantedHdm - s.hdmCell + 23) % 23;
        if (forward <= 11)
            return holdOn(c.HDM, Qt::RightButton, (forward - 1) * 150 + 40, QStringLiteral("turn HDM to %1").arg(wantedHdm));
        return holdOn(c.HDM, Qt::LeftButton, (23 - forward - 1) * 150 + 40, QStringLiteral("turn HDM to %1").arg(wantedHdm));
    }
    const int wantedFilter = positionIn(apparatus::filterNames(), row[lab::colFilter]);
    if (wantedFilter >= 0 && s.filterIndex != wantedFilter) {
        apparatus::HartmannPanel &h = m.hartmann();
        if (!h.isVisible())
            return openPanel(w, 5);
        if (auto a = bringForward(&h, c.imgHDM))
            return a;
        // Indexed by the filter's place in filterNames(). The last one breaks the pattern: index 5
        // belongs to luse00, not to a sixth number, so the order of this list must follow the
        // table.
        static const char *items[6] = {"luse01", "luse02", "luse03", "luse04", "luse05", "luse00"};
        const QString item = QLatin1String(items[wantedFilter]);
        then([this, item](const World &w2) { return menuItem(w2, item, QStringLiteral("filter ") + item); });
        // On the housing beside the knob, where the filter menu opens.
        return pointer(Kind::Click, c.imgHDM, {uniform(4, 40), uniform(150, 185)}, Qt::RightButton, QStringLiteral("the filter menu"));
    }
    // Both sides are in tenths, so 73.5 is 735. A text that gives no number skips the grating, and
    // the step goes on with whatever angle is set.
    const std::optional<int> wantedAngle = angleTenths(row[lab::colAngle]);
    if (wantedAngle && s.gratingCount != *wantedAngle) {
        apparatus::GratingPanel &g = m.grating();
        if (!g.isVisible())
            return openPanel(w, 6);
        if (auto a = bringForward(&g, c.xuan))
            return a;
        // The angle does not go round, so the sign alone chooses the button. From 795 to 800 it is
        // 5 steps: right button for 4 x 150 + 40 = 640 ms. From 735 to 875 it takes nearly 21
        // seconds of holding.
        const int steps = *wantedAngle - s.gratingCount;
        return holdOn(c.xuan, steps > 0 ? Qt::RightButton : Qt::LeftButton, (std::abs(steps) - 1) * 150 + 40,
                      QStringLiteral("turn the grating to %1").arg(*wantedAngle));
    }
    if (!cam.isVisible())
        return openPanel(w, 7);
    const int wantedSpectrum = positionIn(apparatus::spectrumNames(), row[lab::colSpectrum]);
    if (wantedSpectrum >= 0 && m.experiment().spectrum() != wantedSpectrum && c.cbPu->isEnabled()) {
        if (auto a = bringForward(&cam, c.cbPu))
            return a;
        // The current index can be -1 when nothing is selected; it then counts as the first entry.
        const int from = std::max(0, c.cbPu->currentIndex());
        then([this, wantedSpectrum, from](const World &w2) -> std::optional<Action> {
            if (!w2.popup)
                return std::nullopt;
            // One key moves one entry. If the planned spectrum lies further off, a later call
            // starts again from the new index. Home serves when the list already shows the entry
            // but the experiment has another spectrum.
            const int k = wantedSpectrum > from ? Qt::Key_Down : wantedSpectrum < from ? Qt::Key_Up : Qt::Key_Home;
            return key(w2.popup, k, 0, QString(), QStringLiteral("to the planned spectrum"));
        });
        then([this](const World &w2) -> std::optional<Action> {
            // Without an open list Return would go to some other control, so the step gives up
            // instead.
            if (!w2.popup)
                return std::nullopt;
            return key(w2.popup, Qt::Key_Return, 0, QStringLiteral("\r"), QStringLiteral("choose it"));
        });
        return clickOn(c.cbPu, QStringLiteral("the spectrum list"));
    }
    if (!c.clock->enabled() && c.anOn->isEnabled()) {
        if (auto a = bringForward(&cam, c.anOn))
            return a;
        return clickOn(c.anOn, QStringLiteral("power on"));
    }
    if (w.ticking) {
        Action a;
        a.kind = Kind::Ticks;
        // Four times in ten a jump of 10820 ticks, otherwise 1 to 120. The short ones leave room
        // for the interruptions and plan changes drawn at the top of this function.
        a.count = chance(0.4) ? 12 * 900 + 20 : uniform(1, 120);
        a.note = QStringLiteral("expose");
        return a;
    }
    if (c.anSwitch->isEnabled()) {
        if (auto a = bringForward(&cam, c.anSwitch))
            return a;
        // A band already exposed would refuse the start: move the cassette instead, now and then.
        if (!bandsFreeFor(s, s.hdmCell) && c.sbDownArrow->isEnabled() && chance(0.6))
            return clickOn(s.plateShift < 11 ? static_cast<QWidget *>(c.sbDownArrow) : static_cast<QWidget *>(c.sbUpArrow),
                           QStringLiteral("move the cassette to free bands"));
        // Also reached with a band already exposed, four times in ten by chance or whenever the
        // down arrow is disabled, so that a refused start is tried as well.
        return clickOn(c.anSwitch, QStringLiteral("start"));
    }
    if (c.anClear->isEnabled() && chance(0.3))
        return clickOn(c.anClear, QStringLiteral("reset"));
    return clickOn(c.anOn, QStringLiteral("power"));
}

// ---- Modal windows ----

std::optional<Action> Generator::inModal(const World &w)
{
    // Not null, as draw() comes here for an open modal window alone. The small functions below are
    // shared by the windows that follow; the two for the strip give nothing when the window has
    // none, and choose() then takes another entry.
    QDialog *d = w.modal;
    const auto end = [&]() -> std::optional<Action> {
        // Closes the window without a click or a key, so it can be drawn whatever the window looks
        // like.
        Action a;
        a.kind = Kind::EndModal;
        a.note = QStringLiteral("close ") + d->objectName();
        return a;
    };
    const auto wait = [&](QList<int> ms) -> std::optional<Action> {
        Action a;
        a.kind = Kind::Wait;
        a.ms = pick(ms);
        a.note = QStringLiteral("watch");
        return a;
    };
    kit::TMPanel *strip = stripOf(d);
    const auto closeByStrip = [&]() -> std::optional<Action> {
        if (!strip)
            return std::nullopt;
        return pointer(Kind::DoubleClick, strip, pointIn(strip), Qt::LeftButton, QStringLiteral("close by the strip"));
    };
    const auto dragStrip = [&]() -> std::optional<Action> {
        if (!strip)
            return std::nullopt;
        Action a = pointer(Kind::Drag, strip, pointIn(strip), Qt::LeftButton, QStringLiteral("drag the window"));
        a.path = {a.at + QPoint(uniform(-80, 80), uniform(-60, 60))};
        return a;
    };
    if (auto *input = qobject_cast<plan::TfrmInput *>(d))
        return inStepDialog(w, input);
    if (auto *mirrow = qobject_cast<theory::TfrmMirrowSystem *>(d))
        return choose({
            {5, [&]() { return wait({100, 300, 600, 1500}); }},
            {3, [&]() -> std::optional<Action> {
                 // The right click is a single action. If it opens a menu, the next draw goes to
                 // onPopup(), which picks from it.
                 return pointer(Kind::Click, mirrow->imgShow, pointIn(mirrow->imgShow), Qt::RightButton, QStringLiteral("the scenes"));
             }},
            {1, [&]() -> std::optional<Action> { return clickOn(mirrow, QStringLiteral("click"), anyButton()); }},
            {1, dragStrip},
            {1, closeByStrip},
            {1, end},
        });
    if (auto *theory = qobject_cast<theory::TfrmTheory *>(d))
        return choose({
            {6, [&]() -> std::optional<Action> { return clickOn(theory->Label1, QStringLiteral("turn the grating"), anyButton()); }},
            {4, [&]() { return wait({50, 150, 500, 1000}); }},
            {1, [&]() -> std::optional<Action> { return pointer(Kind::Move, theory, pointIn(theory), Qt::NoButton, QStringLiteral("move")); }},
            {1, dragStrip},
            {1, closeByStrip},
            {1, end},
        });
    // The introduction, and any other window.
    return choose({
        {3, [&]() { return wait({100, 1000, 5000}); }},
        {3, [&]() -> std::optional<Action> { return clickOn(d, QStringLiteral("click"), anyButton()); }},
        {1, [&]() -> std::optional<Action> { return pointer(Kind::DoubleClick, d, pointIn(d), anyButton(), QStringLiteral("double-click")); }},
        {1, [&]() -> std::optional<Action> {
             const int k = keys[uniform(0, int(std::size(keys)) - 1)];
             return key(d, k, 0, keyText(k), QStringLiteral("a key"));
         }},
        {1, dragStrip},
        {2, closeByStrip},
        {2, end},
    });
}

std::optional<Action> Generator::inStepDialog(const World &w, QDialog *dialog)
{
    // The cast is unchecked; inModal() passes the result of its qobject_cast, so the type is
    // known. Another caller would have to make sure of it too.
    auto *d = static_cast<plan::TfrmInput *>(dialog);
    const lab::ExperimentState &s = w.main->state();
    // Fields, tables and the planned texts further down share one order: spectrum, Hartmann,
    // filter, angle, time. A change in one has to be made in the others.
    QWidget *fields[5] = {d->cbPu->lineEdit(), d->cbHDM->lineEdit(), d->cbLv->lineEdit(), d->edJiao, d->edTime};
    const QStringList *tables[5] = {&spectrumTexts(), &hartmannTexts(), &filterTexts(), &angleTexts(), &timeTexts()};
    return choose({
        {10, [&]() -> std::optional<Action> {
             const int f = uniform(0, 4);
             typeInto(d, fields[f], pick(*tables[f]), QStringLiteral("field %1").arg(f + 1));
             return fromQueue(w);
         }},
        {6, [&]() -> std::optional<Action> {
             // A step the apparatus agrees with (or nearly), for the exposures to come.
             const int spectrum = w.main->experiment().spectrum();
             // The texts come from the present state, so the step can often be exposed with little
             // turning. All four settings are taken over in about 40 of 100 cases (0.9 x 0.8 x 0.8
             // x 0.7), more by luck. hdmCell counts from 1 and the table from 0. A grating count
             // of 800 is written 80 and 805 is written 80.5; below 735 a random angle from 73.5 to
             // 87.5 is used.
             const QString texts[5] = {
                 apparatus::spectrumNames().at(spectrum >= 0 && chance(0.9) ? spectrum : uniform(0, 1)),
                 apparatus::hdmNames().at(chance(0.8) ? s.hdmCell - 1 : uniform(0, 22)),
                 apparatus::filterNames().at(chance(0.8) ? s.filterIndex : uniform(0, 5)),
                 chance(0.7) && s.gratingCount >= 735 ? (s.gratingCount % 10 ? QString::number(s.gratingCount / 10.0, 'f', 1)
                                                                                : QString::number(s.gratingCount / 10))
                                                      : QString::number(uniform(735, 875) / 10.0, 'f', 1),
                 pick(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"),
                                  QStringLiteral("10"), QStringLiteral("60")}),
             };
             // Five fields with three steps each, then the OK click, make 16 queued steps. If one
             // of them fails, or another modal window comes up with no popup open, the rest are
             // dropped and the dialog stays half filled for the next draw.
             for (int f = 0; f < 5; ++f)
                 typeInto(d, fields[f], texts[f], QStringLiteral("planned field %1").arg(f + 1));
             QPointer<QPushButton> ok(d->bbOK);
             then([this, ok](const World &) -> std::optional<Action> {
                 if (!ok || !ok->isVisible())
                     return std::nullopt;
                 return clickOn(ok, QStringLiteral("confirm the step"));
             });
             return fromQueue(w);
         }},
        {8, [&]() -> std::optional<Action> { return clickOn(d->bbOK, QStringLiteral("bbOK")); }},
        {w.ticking ? 3.0 : 1.0, [&]() -> std::optional<Action> {
             // The student takes time over the step; the stopwatch runs on meanwhile.
             Action a;
             a.kind = Kind::Wait;
             // Long enough, at up to a minute, for an exposure to move on or end while the dialog
             // is open, which is why this is drawn three times as often while the stopwatch runs.
             a.ms = pick(QList<int>{500, 2000, 5000, 20000, 60000});
             a.note = QStringLiteral("think");
             return a;
         }},
        {3, [&]() -> std::optional<Action> { return clickOn(d->bbCancel, QStringLiteral("bbCancel")); }},
        {2, [&]() -> std::optional<Action> { return key(d, Qt::Key_Return, 0, QStringLiteral("\r"), QStringLiteral("Enter")); }},
        {1, [&]() -> std::optional<Action> { return key(d, Qt::Key_Escape, 0, QString(QChar(27)), QStringLiteral("Escape")); }},
        {2, [&]() -> std::optional<Action> {
             // The drop-down of a list: its arrow, then a key or two.
             QComboBox *box = pick(QList<QComboBox *>{d->cbPu, d->cbHDM, d->cbLv});
             // Six pixels from the right edge, at half the height, is where the arrow sits. The
             // open list is then a popup without being a menu, so the second half of onPopup()
             // chooses from it.
             return pointer(Kind::Click, box, {box->width() - 6, box->height() / 2}, Qt::LeftButton,
                            QStringLiteral("the list ") + box->objectName());
         }},
        {1, [&]() -> std::optional<Action> {
             kit::TMPanel *strip = stripOf(d);
             return pointer(Kind::DoubleClick, strip, pointIn(strip), Qt::LeftButton, QStringLiteral("close by the strip"));
         }},
        {1, [&]() -> std::optional<Action> { return clickOn(d, QStringLiteral("click"), anyButton()); }},
        {0.5, [&]() -> std::optional<Action> {
             Action a;
             a.kind = Kind::EndModal;
             a.note = QStringLiteral("close frmInput");
             return a;
         }},
    });
}

} // namespace soak
