/*
 * Turns widgets into paths that can be stored and turns paths back into widgets, then collects the
 * program's controls by object name. pathOf builds a path and asks resolve whether it leads back
 * to the same widget, so the two must follow the same naming rules. findControls searches panel by
 * panel and notes each failed search in missing, while reportControls copies pointers from the
 * report window if there is one.
 */
#include "Ui.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace soak {

namespace {

bool named(const QWidget *w)
{
    const QString name = w->objectName();
    // Qt gives its internal helper widgets names beginning with "qt_", such as a scroll area's
    // viewport; they are left out of paths.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QWidget *topLevelNamed(const QString &name)
{
    if (name == QLatin1String("@popup"))
        return QApplication::activePopupWidget();
    // Several windows may share a name, so a visible one wins. A hidden one is returned only as a
    // last resort, and both callers then turn it down.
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
    // Unnamed ancestors are left out without harm, because findChild in resolve searches all
    // levels below each segment.
    for (QWidget *w = widget; w && w != top; w = w->parentWidget())
        if (named(w))
            segments.prepend(w->objectName());
    if (top == QApplication::activePopupWidget())
        segments.prepend(QStringLiteral("@popup"));
    else if (named(top))
        segments.prepend(top->objectName());
    else
        return {};
    // Without this test an unnamed widget would pass on the path of its nearest named ancestor.
    if (widget != top && !named(widget))
        return {};
    const QString path = segments.join(QLatin1Char('/'));
    // findChild returns one match, so of two widgets with the same name under the same ancestors
    // only the one it finds gets a path. A hidden widget gets none, since resolve returns visible
    // ones only.
    return resolve(path) == widget ? path : QString();
}

QWidget *resolve(const QString &path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    QWidget *at = topLevelNamed(segments.value(0));
    // A segment that is not found makes at null, which ends the loop and gives nullptr.
    for (qsizetype i = 1; at && i < segments.size(); ++i)
        at = at->findChild<QWidget *>(segments[i]);
    return at && at->isVisible() ? at : nullptr;
}

QWidget *windowOf(const QString &path)
{
    // Only the first segment counts, so keys can still go to the window when the widget further
    // down the path is gone.
    QWidget *top = topLevelNamed(path.section(QLatin1Char('/'), 0, 0));
    return top && top->isVisible() ? top : nullptr;
}

QRect reachable(QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return {};
    // This is the rectangle around the visible region, so a widget covered at one corner still
    // yields its full rectangle, and a point inside may be covered.
    return widget->visibleRegion().boundingRect() & widget->rect();
}

} // namespace soak

// ---- The program's controls ----

#include "app/Content.h"
#include "app/Keyboard.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "kit/AnNiu.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "photographing/CameraPanel.h"
#include "photographing/Rec.h"
#include "plan/NotebookPanel.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"
#include "platform/ImageControl.h"
#include "report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>

namespace soak {

namespace {

template <typename T>
void find(T *&into, QObject *parent, const QString &name, QStringList &missing)
{
    // The type counts as well as the name: a child with the right name but another class is
    // reported missing. A null parent is reported as "?/name".
    into = parent ? parent->findChild<T *>(name) : nullptr;
    if (!into)
        missing << (parent ? parent->objectName() : QStringLiteral("?")) + QLatin1Char('/') + name;
}

template <typename T>
void find(T *&into, QObject *parent, const char *name, QStringList &missing)
{
    find(into, parent, QLatin1String(name), missing);
}

} // namespace

Controls findControls(app::TfrmContent &w)
{
    Controls c;
    // m refers to the list inside c, so each find below adds to the result that is returned.
    QStringList &m = c.missing;
    QWidget *cam = &w.camera();
    find(c.anOn, cam, "anOn", m);
    find(c.anSwitch, cam, "anSwitch", m);
    find(c.anClear, cam, "anClear", m);
    find(c.clock, cam, "clock", m);
    find(c.sbUpArrow, cam, "sbUpArrow", m);
    find(c.sbDownArrow, cam, "sbDownArrow", m);
    find(c.bbNew, cam, "bbNew", m);
    find(c.bbRecord, cam, "bbRecord", m);
    find(c.cbPu, cam, "cbPu", m);
    find(c.imgMuShow, cam, "imgMuShow", m);
    find(c.imgMuShowd, cam, "imgMuShowd", m);
    find(c.imgAMu, cam, "imgAMu", m);

    QWidget *hartmann = &w.hartmann();
    find(c.HDM, hartmann, "HDM", m);
    find(c.imgHDM, hartmann, "imgHDM", m);
    find(c.palTitle02, hartmann, "palTitle02", m);
    static const char *filterNames[6] = {"luse01", "luse02", "luse03", "luse04", "luse05", "luse00"};
    for (std::size_t f = 0; f < 6; ++f)
        find(c.filterItems[f], hartmann, filterNames[f], m);

    find(c.xuan, &w.grating(), "xuan", m);
    find(c.dCount, &w.grating(), "dCount", m);
    find(c.imgMu, &w.grating(), "imgMu", m);
    find(c.xuGL, &w.stepDiaphragm(), "xuGL", m);
    find(c.sbSwitch, &w.electrodes(), "sbSwitch", m);

    QWidget *notebook = &w.notebook();
    find(c.nbPlan, notebook, "nbPlan", m);
    find(c.sbPlan, notebook, "sbPlan", m);
    // The index starts at 0 and the names at 1: answers[0] is me1 and answers[6] is me7.
    for (std::size_t i = 0; i < c.answers.size(); ++i)
        find(c.answers[i], notebook, QStringLiteral("me%1").arg(i + 1), m);
    find(c.bbCheck, notebook, "bbCheck", m);
    find(c.sbQuestion, notebook, "sbQuestion", m);
    QWidget *page = &w.notebook().planPage();
    find(c.sgPlan, page, "sgPlan", m);
    find(c.bbAdd, page, "bbAdd", m);
    find(c.bbInsert, page, "bbInsert", m);
    find(c.bbEdit, page, "bbEdit", m);
    find(c.bbDelete, page, "bbDelete", m);

    // Without a record window sbPic and imgRecord stay null and are not listed in missing, so
    // callers must test them before use.
    if (photographing::TfrmRecord *record = w.record()) {
        find(c.sbPic, record, "sbPic", m);
        find(c.imgRecord, record, "imgRecord", m);
    }
    find(c.routes, &w, "keyboardRoutes", m);
    return c;
}

ReportControls reportControls(app::TfrmContent &w)
{
    ReportControls r;
    // With no report window all the pointers stay null; call this again once it has been opened.
    r.window = w.report();
    if (r.window) {
        r.tbReport = r.window->tbReport;
        r.bbPdf = r.window->bbPdf;
        r.bbPicture = r.window->bbPicture;
    }
    return r;
}

} // namespace soak
