#pragma once
// Balloon hints. TDanHint holds the settings and installs TNewHint as the application's one
// hint window; from then on every hint of the program (a kit control's hint or a widget's
// tooltip) is shown as a balloon with a tail pointing at the pointer, and Qt's own tooltip
// never appears. The application's hint machinery (the pause, the pointer watch, the hiding)
// lives in the hints namespace.
#include "kit/rules/Balloon.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QScreen;

namespace kit {

class TDanHint;

// Lets the owner choose the first placement for the control under the pointer; the choice
// holds for that one hint.
using TOnSelectHintDirection = std::function<void(QWidget *HintControl, THintDirection &HintDirection)>;

class TDanHint : public QObject {
    Q_OBJECT
public:
    static constexpr std::int16_t defaultPauseTime = 600;

    explicit TDanHint(QObject *owner);
    ~TDanHint() override;

    THintDirection hintDirection() const { return m_direction; }
    void setHintDirection(THintDirection d) { m_direction = d; }
    platform::Color hintColor() const { return m_color; }
    void setHintColor(platform::Color c) { m_color = c; }
    platform::Color hintShadowColor() const { return m_shadowColor; }
    void setHintShadowColor(platform::Color c) { m_shadowColor = c; }
    const HintFont &hintFont() const { return m_font; }
    // Copies the font into the component's own and installs the balloons again with it.
    void setHintFont(const HintFont &font);
    std::int16_t hintPauseTime() const { return m_pauseTime; }
    // A new value becomes the application's hint pause; a hint waiting to appear is dropped.
    void setHintPauseTime(std::int16_t ms);

    TOnSelectHintDirection OnSelectHintDirection;

    // Called once the owner has applied its settings, as a loaded component is.
    void Loaded();

    // The look of the balloons drawn with these settings.
    balloon::Look look() const { return {m_color, m_shadowColor, m_font}; }

    // The component whose settings the balloons use: the first one created that still exists.
    static TDanHint *first();

private:
    void install();

    THintDirection m_direction = THintDirection::hdUpRight;
    platform::Color m_color = balloon::defaultColor;
    platform::Color m_shadowColor = balloon::defaultShadowColor;
    HintFont m_font;
    std::int16_t m_pauseTime = defaultPauseTime;
};

// The balloon window: frameless, never activated, transparent for the mouse. An activation
// places it, captures the screen under it and draws the balloon over that copy.
class TNewHint : public QWidget {
    Q_OBJECT
public:
    TNewHint();
    ~TNewHint() override;

    // Shows `text` (whose hint rectangle is R) for the pointer at `pointer` (global) over
    // `control`, the widget under it.
    void ActivateHint(const QRect &R, const QString &text, QPoint pointer, QWidget *control);

    QPointer<TDanHint> DanHint;
    THintDirection Direction = THintDirection::hdUpRight;
    // The captured screen; it only lives through an activation's painting.
    QImage Background;

    QString caption() const { return m_caption; }
    // What the window shows: the last balloon painted, also for repaints without activation.
    const QImage &shownImage() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage captureScreen(QScreen *screen, const QRect &area, QWidget *control) const;

    QString m_caption;
    QImage m_shown;
};

namespace hints {

// The application's hint pause in milliseconds; setting it drops a hint waiting to appear.
int hintPause();
void setHintPause(int ms);
// The application's hint display. Switching it off destroys the hint window; switching it on
// while the balloons are installed creates a new one.
bool showHints();
void setShowHints(bool on);
// The application's hint window while the balloons are installed and hints are on.
TNewHint *hintWindow();
// Hides the shown hint and forgets one waiting to appear.
void cancelHint();
// The hint text a widget shows itself: a kit control's hint when it shows hints, otherwise
// its tooltip. Empty when it has none.
QString hintOf(const QWidget *widget);
// The widget whose hint shows for `under`: it or its nearest parent within its window that
// has one; nullptr when none has.
QWidget *hintControlFor(QWidget *under);
// How long a shown hint stays when nothing hides it before.
constexpr int hidePause = 10000;

} // namespace hints
} // namespace kit
