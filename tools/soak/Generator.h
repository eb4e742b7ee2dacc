#pragma once
// Draws the soak's actions from a weighted table, from what is on the screen at that moment:
// anywhere on the main window and on every visible panel and window, the popup menus, the
// modal windows, the plan buttons with the step dialog, the keys, the stopwatch's ticks.
// Part of the draws play a cooperative student, who levels the electrodes, writes a plan the
// apparatus agrees with and exposes it, so that every state of the exposure is reached.
#include "Action.h"

#include <QPointer>
#include <deque>
#include <functional>
#include <optional>
#include <random>

class QDialog;
class QWidget;

namespace app {
class TfrmContent;
}
namespace photographing {
class TfrmRecord;
}
namespace report {
class TfrmReport;
}

namespace soak {

struct Controls;

// What the generator sees.
struct World {
    app::TfrmContent *main = nullptr;
    const Controls *controls = nullptr; // the main window's controls, by their names
    photographing::TfrmRecord *record = nullptr;
    report::TfrmReport *report = nullptr; // the report window, once it was opened
    QDialog *modal = nullptr;   // the innermost open modal window
    QWidget *popup = nullptr;   // the open popup menu or list
    int held = 0;               // mouse buttons held down (Qt::MouseButtons)
    QString heldOn;             // where they were pressed
    QPoint heldAt;
    bool ticking = false;       // the stopwatch's timer runs
};

class Generator {
public:
    Generator(std::uint32_t seed, int limit);

    // The next action, or nothing once `limit` actions have been drawn (an open modal window is
    // then closed first).
    std::optional<Action> next(const World &world);
    int drawn() const { return m_drawn; }

private:
    using Step = std::function<std::optional<Action>(const World &)>;
    struct Choice {
        double weight;
        std::function<std::optional<Action>()> make;
    };

    std::optional<Action> draw(const World &world);
    std::optional<Action> choose(std::vector<Choice> choices);
    std::optional<Action> topLevel(const World &w);
    std::optional<Action> onPopup(const World &w);
    std::optional<Action> whileHeld(const World &w);
    std::optional<Action> inModal(const World &w);
    std::optional<Action> onPanel(const World &w, QWidget *panel);
    std::optional<Action> onReport(const World &w);
    std::optional<Action> keyboard(const World &w);
    std::optional<Action> cooperative(const World &w);
    std::optional<Action> inStepDialog(const World &w, QDialog *dialog);

    // Building blocks
    int uniform(int a, int b);
    bool chance(double p);
    template <typename T>
    const T &pick(const QList<T> &items) { return items.at(uniform(0, int(items.size()) - 1)); }
    QPoint pointIn(QWidget *w);
    Qt::MouseButton anyButton();
    Action pointer(Kind kind, QWidget *w, QPoint at, Qt::MouseButton button, const QString &note);
    Action clickOn(QWidget *w, const QString &note, Qt::MouseButton button = Qt::LeftButton);
    Action key(QWidget *window, int key, int modifiers, const QString &text, const QString &note);
    Action holdOn(QWidget *w, Qt::MouseButton button, int ms, const QString &note);
    std::optional<Action> menuItem(const World &w, const QString &itemName, const QString &note);
    std::optional<Action> openPanel(const World &w, int hotSpot);
    // Opens the popup menu on the picture, its item `itemName` to be chosen next.
    Action viaPopupMenu(app::TfrmContent &m, const QString &itemName);
    // The next step towards the notebook's plan page; nothing once it is open.
    std::optional<Action> towardsPlanPage(const World &w);
    // Tab (or Shift+Tab) until `reached` holds, at most `presses` times, then the step `after`.
    std::optional<Action> tabUntil(const World &w, std::function<bool(const World &)> reached, int presses, Step after);
    Step tabStep(std::function<bool(const World &)> reached, bool forward, int left, Step after);
    // An arrow key held on the focused hand wheel.
    Action holdWheelKey(app::TfrmContent &m, bool right, int ms, const QString &note);
    void then(Step step) { m_queue.push_back(std::move(step)); }
    // The first queued step that can be taken now.
    std::optional<Action> fromQueue(const World &world);
    void typeInto(QWidget *dialog, QWidget *field, const QString &text, const QString &note);

    std::mt19937 m_rng;
    int m_limit;
    int m_drawn = 0;
    std::deque<Step> m_queue;
    QPointer<QDialog> m_queueModal;
};

} // namespace soak
