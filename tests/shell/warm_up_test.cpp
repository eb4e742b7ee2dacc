// The warm-up after the start: it paints every hidden panel, notebook page and later window once
// unseen and makes the windows' native windows, and leaves everything a student sees as it was.
#include "app/WarmUp.h"
#include "photographing/Rec.h"
#include "plan/Input.h"
#include "kit/Borderless.h"
#include "platform/Messages.h"
#include "report/Report.h"
#include "support/Fakes.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace app;
using testing_support::ContentFixture;

namespace {

// Counts the paints each widget receives while it is not shown.
class HiddenPaints : public QObject {
public:
    HiddenPaints() { qApp->installEventFilter(this); }
    ~HiddenPaints() override { qApp->removeEventFilter(this); }
    QHash<const QObject *, int> count;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && !static_cast<QWidget *>(o)->isVisible())
            ++count[o];
        return false;
    }
};

// The accessibility events sent while it lives, each with whether its widget was shown then.
struct AccessibilityLog {
    struct Event {
        QString object;
        QAccessible::Event type;
        bool shown;
    };
    AccessibilityLog()
    {
        wasActive = QAccessible::isActive();
        QAccessible::setActive(true);
        log() = &events;
        previous = QAccessible::installUpdateHandler([](QAccessibleEvent *e) {
            auto *widget = qobject_cast<QWidget *>(e->object());
            log()->append({e->object() ? e->object()->objectName() : QString(), e->type(),
                           widget && widget->isVisible()});
        });
    }
    ~AccessibilityLog()
    {
        QAccessible::installUpdateHandler(previous);
        QAccessible::setActive(wasActive);
        log() = nullptr;
    }
    static QList<Event> *&log()
    {
        static QList<Event> *current = nullptr;
        return current;
    }
    QList<Event> events;
    QAccessible::UpdateHandler previous = nullptr;
    bool wasActive = false;
};

// What a student can see of the program: the windows shown and what they show, the focus.
struct Visible {
    QHash<const QWidget *, QRect> shown; // every visible widget with its place
    QHash<const QWidget *, QImage> windows;
    const QWidget *focus = nullptr;
    const QWidget *active = nullptr;

    static Visible now()
    {
        Visible v;
        for (QWidget *w : QApplication::allWidgets())
            if (w->isVisible())
                v.shown.insert(w, w->geometry());
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                v.windows.insert(w, w->grab().toImage());
        v.focus = QApplication::focusWidget();
        v.active = QApplication::activeWindow();
        return v;
    }
};

QList<QWidget *> hiddenPages(const QList<QWidget *> &panels)
{
    QList<QWidget *> pages;
    for (QWidget *panel : panels)
        for (QStackedWidget *stack : panel->findChildren<QStackedWidget *>())
            for (int i = 0; i < stack->count(); ++i)
                if (stack->widget(i) != stack->currentWidget())
                    pages << stack->widget(i);
    return pages;
}

// The widgets inside the main window that have a native window of their own (none should: each
// would be a window of the X server that paints and stacks apart).
QStringList nativeInside(const TfrmContent &w)
{
    QStringList names;
    for (const QWidget *child : w.findChildren<QWidget *>())
        if (!child->isWindow() && child->testAttribute(Qt::WA_NativeWindow))
            names << child->objectName();
    return names;
}

bool warmUp(TfrmContent &w)
{
    auto *warm = new WarmUp(w);
    warm->start(std::chrono::milliseconds(0));
    return QTest::qWaitFor([warm] { return warm->isFinished(); }, 20000);
}

TEST(WarmUp, PaintsEveryHiddenTreeUnseenAndMakesTheLaterWindowsNativeWindows)
{
    platform::MessageRecorder messages;
    ContentFixture f;
    TfrmContent &w = *f.window;
    // As the program has it: the windows without a parent stay above the main window.
    const struct MainWindow {
        explicit MainWindow(QWidget *w) { kit::TBorderlessWindow::setMainWindow(w); }
        ~MainWindow() { kit::TBorderlessWindow::setMainWindow(nullptr); }
    } mainWindow(&w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The grating panel open, as a student may have it before the warm-up has run.
    w.grating().show();
    QCoreApplication::processEvents();
    const QList<QWidget *> panels = w.floatingPanels();
    const QList<QWidget *> pages = hiddenPages(panels);
    ASSERT_GE(pages.size(), 2) << "the notebook's other pages";

    const Visible before = Visible::now();
    const qsizetype played = f.audio->played.size(), opened = f.audio->opened.size();
    QSignalSpy changed(&w.experiment(), &lab::Experiment::changed);
    HiddenPaints paints;
    std::unique_ptr<AccessibilityLog> accessibility = std::make_unique<AccessibilityLog>();
    ASSERT_TRUE(warmUp(w));
    const auto events = accessibility->events;
    accessibility.reset();

    // Every tree that was hidden got a paint of its own; the open panel needed none.
    QList<QWidget *> trees;
    for (QWidget *panel : panels)
        if (!panel->isVisible())
            trees << panel;
    trees << pages << w.input() << w.record() << w.reportWindow();
    for (QWidget *tree : trees) {
        SCOPED_TRACE(tree->objectName().toStdString());
        EXPECT_GT(paints.count.value(tree), 0);
        EXPECT_TRUE(tree->testAttribute(Qt::WA_WState_Polished));
        EXPECT_FALSE(tree->isVisible());
    }
    EXPECT_EQ(paints.count.value(&w.grating()), 0);
    // The windows opened later have their native windows, each transient for the main window.
    for (QWidget *window : std::initializer_list<QWidget *>{w.input(), w.record(), w.reportWindow()}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_TRUE(window->testAttribute(Qt::WA_WState_Created));
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), w.windowHandle());
        EXPECT_FALSE(window->windowHandle()->isVisible());
    }

    EXPECT_EQ(nativeInside(w), QStringList());

    // Nothing that can be seen or heard changed, the experiment was not touched, and the report
    // has not been opened.
    const Visible after = Visible::now();
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_EQ(after.focus, before.focus);
    EXPECT_EQ(after.active, before.active);
    ASSERT_EQ(after.windows.size(), before.windows.size());
    for (auto it = before.windows.begin(); it != before.windows.end(); ++it)
        EXPECT_EQ(after.windows.value(it.key()), it.value()) << it.key()->objectName().toStdString();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(f.audio->played.size(), played);
    EXPECT_EQ(f.audio->opened.size(), opened);
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(w.report(), nullptr);
    // A screen reader hears of nothing that is shown.
    for (const AccessibilityLog::Event &e : events)
        EXPECT_FALSE(e.shown) << "event " << int(e.type) << " of the shown " << e.object.toStdString();
}

// What opens after the warm-up looks exactly as it does opened cold.
TEST(WarmUp, WhatOpensAfterItLooksAsItDoesOpenedCold)
{
    ContentFixture cold, warm;
    for (ContentFixture *f : {&cold, &warm}) {
        f->window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f->window.get()));
    }
    ASSERT_TRUE(warmUp(*warm.window));
    const struct {
        const char *name;
        std::function<QWidget *(TfrmContent &)> open;
    } rows[] = {
        {"electrodes", [](TfrmContent &w) { w.electrodes().show(); return &w.electrodes(); }},
        {"grating", [](TfrmContent &w) { w.grating().show(); return &w.grating(); }},
        {"hartmann", [](TfrmContent &w) { w.hartmann().show(); return &w.hartmann(); }},
        {"camera", [](TfrmContent &w) { w.camera().show(); return &w.camera(); }},
        {"notebook page 1", [](TfrmContent &w) { w.N1Click(); testing_support::named<QTabBar>(w.notebook(), "sbPlan")->setCurrentIndex(1); return &w.notebook(); }},
        {"notebook page 2", [](TfrmContent &w) { w.N1Click(); testing_support::named<QTabBar>(w.notebook(), "sbPlan")->setCurrentIndex(2); return &w.notebook(); }},
        {"step dialog", [](TfrmContent &w) { w.input()->show(); return static_cast<QWidget *>(w.input()); }},
        {"record", [](TfrmContent &w) { w.record()->showModeless(); return static_cast<QWidget *>(w.record()); }},
        {"report buttons", [](TfrmContent &w) { w.N8Click(); return static_cast<QWidget *>(w.report()->palButtons); }},
    };
    // Each opened alone, so that both find the same window active.
    const auto look = [](QWidget *w) {
        QCoreApplication::processEvents();
        const QImage image = w->grab().toImage();
        w->hide();
        return image;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget *a = row.open(*cold.window);
        ASSERT_TRUE(a);
        const QRect coldPlace = a->window()->geometry();
        const QImage coldLook = look(a);
        QWidget *b = row.open(*warm.window);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->window()->geometry(), coldPlace);
        const QImage warmLook = look(b);
        EXPECT_EQ(warmLook, coldLook);
    }
    for (ContentFixture *f : {&cold, &warm})
        EXPECT_EQ(nativeInside(*f->window), QStringList());
}

} // namespace
