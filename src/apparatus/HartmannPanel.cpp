/*
 * Lets the user choose a Hartmann diaphragm with a knob and a colour filter from a popup menu, and
 * passes both choices to the experiment. A knob step reaches selectHartmann with the coming cell,
 * while selectFromKnob uses the cell already shown. The experiment's changed signal comes back to
 * the panel to lock or free the knob.
 */
#include "apparatus/HartmannPanel.h"

#include "apparatus/rules/Diaphragms.h"
#include "experiment/Experiment.h"
#include "kit/Accessible.h"
#include "kit/Cuss.h"
#include "kit/LXuanNiu.h"
#include "kit/Layout.h"
#include "services/Services.h"

#include <QAction>
#include <QMenu>

namespace apparatus {

using platform::Bevel;
using namespace kit::layout;

HartmannPanel::HartmannPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : platform::Panel(parent, 200, 0, 183, 240), m_experiment(experiment), m_services(services)
{
    setObjectName(QStringLiteral("palHDM"));
    setBevelOuter(Bevel::None);
    setBevelInner(Bevel::None);
    setBorderWidth(1);
    setColor(platform::clGray);
    hide();
    palg = panel(this, "palg", 1, 11, 182, 198, Bevel::Raised, Bevel::Lowered, 1);
    imgHDM = image(palg, "imgHDM", 3, 3, 176, 192);
    HDM = knob(palg, "HDM", 54, 49, hartmannCount, true);
    HDM->OnBeforeInc = [this](QObject *s, bool &c) { HDMBeforeInc(s, c); };
    HDM->OnBeforeDec = [this](QObject *s, bool &c) { HDMBeforeDec(s, c); };
    HDM->OnMouseMove = [this](QObject *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        HDMMouseMove();
    };
    MPanel2 = panelStrip(this, 1, 1, 181, "MPanel2", false);
    palTitle02 = panel(this, "palTitle02", 1, 209, 181, 30, Bevel::Raised, Bevel::Lowered, 1);

    // The colour filters, in menu order; a separator stands before "no filter".
    ppLv = new QMenu(this);
    ppLv->setObjectName(QStringLiteral("ppLv"));
    static const char *itemNames[6] = {"luse01", "luse02", "luse03", "luse04", "luse05", "luse00"};
    for (int index = 0; index < 6; ++index) {
        // The loop index is also the filterIndex given to filterClick, so itemNames and
        // filterNames have to keep the same order.
        if (index == noFilter) {
            QAction *separator = ppLv->addSeparator();
            separator->setObjectName(QStringLiteral("N7"));
        }
        QAction *a = ppLv->addAction(filterNames().at(index));
        a->setObjectName(QLatin1String(itemNames[index]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, index] { filterClick(index); });
        filterItems[std::size_t(index)] = a;
    }
    filterItems[noFilter]->setChecked(true);
    imgHDM->setPopupMenu(ppLv);
    setPicture(imgHDM, "imgHDM");

    kit::accessible::describe(this, QAccessible::Grouping, QStringLiteral("哈特曼光阑"));
    HDM->setAccessibleName(QStringLiteral("哈特曼光阑"));
    HDM->setAccessibleDescription(QStringLiteral("单击鼠标左、右键选择哈特曼光阑；←/→键转动"));
    kit::accessible::setReading(HDM, [this] { return hdmNames().value(HDM->cell() - 1); });
    kit::accessible::describe(imgHDM, QAccessible::Graphic, QStringLiteral("滤色镜"),
                              QStringLiteral("按菜单键选择滤色镜"),
                              [this] { return filterNames().value(m_experiment.state().filterIndex); });
    // Other aspects are ignored here, as only a change in the exposure can bear on the lock.
    connect(&m_experiment, &lab::Experiment::changed, this, [this](lab::Experiment::Aspects what) {
        if (what & lab::Experiment::Exposure)
            showLock();
    });
}

// The knob has not stepped yet, so the position is worked out from its present cell and handed on.
void HartmannPanel::HDMBeforeInc(QObject *, bool &)
{
    selectHartmann(nextCell(HDM->cell(), hartmannCount));
}

void HartmannPanel::HDMBeforeDec(QObject *, bool &)
{
    selectHartmann(previousCell(HDM->cell(), hartmannCount));
}

void HartmannPanel::HDMMouseMove()
{
    m_services.cursor(HDM, platform::ScreenCursor::Knob);
}

void HartmannPanel::selectHartmann(int position)
{
    // Positions count from 1 and the names from 0, so position 1 takes name 0.
    palTitle02->setCaption(QStringLiteral("当前哈特曼光阑为") + hdmNames().value(position - 1));
    m_experiment.selectHartmann(position);
}

void HartmannPanel::clearCheck()
{
    for (QAction *a : filterItems)
        a->setChecked(false);
}

// Qt toggles a checkable action when it is clicked, so choosing the ticked filter again would
// untick it. Clearing all the ticks and setting one mends that and keeps a single tick. setChecked
// does not emit triggered, so this handler is not entered again.
void HartmannPanel::filterClick(int filterIndex)
{
    m_experiment.chooseFilter(filterIndex);
    clearCheck();
    // The index is read back from the state, so the tick shows the filter the experiment holds and
    // not merely the one clicked.
    filterItems[std::size_t(m_experiment.state().filterIndex)]->setChecked(true);
    kit::accessible::readingChanged(imgHDM);
}

void HartmannPanel::popUpFilterMenu()
{
    ppLv->popup(imgHDM->mapToGlobal(QPoint(8, 8)));
}

void HartmannPanel::showLock()
{
    // A disabled widget gets no mouse or key input, so the position cannot be turned by hand while
    // the lock holds.
    HDM->setEnabled(!m_experiment.hartmannLocked());
}

void HartmannPanel::setCell(int cell)
{
    HDM->setCell(cell);
}

// Run this after setCell when the caption and the experiment are to follow: setCell itself only
// addresses the knob.
void HartmannPanel::selectFromKnob()
{
    selectHartmann(HDM->cell());
}

void HartmannPanel::loadBitmaps()
{
    m_services.loader().LoadToBitmap(HDM->bitMap(), QStringLiteral("HDM"));
}

} // namespace apparatus
