/*
 * Shows the step diaphragm as a knob and keeps its cell in the experiment's state. The step
 * handlers store the cell the knob is about to show, and admitsElectrodeStand later checks that
 * stored cell. setCell addresses the knob alone, so a caller that uses it has to see to the state
 * separately.
 */
#include "apparatus/StepDiaphragmPanel.h"

#include "experiment/Experiment.h"

#include "apparatus/rules/Diaphragms.h"
#include "kit/Accessible.h"
#include "kit/Cuss.h"
#include "kit/LXuanNiu.h"
#include "kit/Layout.h"
#include "services/Services.h"

namespace apparatus {

using platform::Bevel;
using namespace kit::layout;

StepDiaphragmPanel::StepDiaphragmPanel(QWidget *parent, lab::Experiment &experiment,
                                       lab::Services &services)
    : platform::Panel(parent, 200, -40, 207, 235), m_experiment(experiment), m_services(services)
{
    setObjectName(QStringLiteral("palGL"));
    setBevelOuter(Bevel::None);
    setBevelInner(Bevel::None);
    setBorderWidth(1);
    setColor(platform::clGray);
    hide();
    MPanel3 = panelStrip(this, 1, 1, 205, "MPanel3", true);
    palGLPIC = panel(this, "palGLPIC", 1, 11, 206, 195, Bevel::Raised, Bevel::Lowered, 1);
    xuGL = knob(palGLPIC, "xuGL", 3, 3, stepDiaphragmCells, true);
    xuGL->OnBeforeInc = [this](QObject *s, bool &c) { xuGLBeforeInc(s, c); };
    xuGL->OnBeforeDec = [this](QObject *s, bool &c) { xuGLBeforeDec(s, c); };
    xuGL->OnMouseMove = [this](QObject *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        xuGLMouseMove();
    };
    panTitle01 = panel(this, "panTitle01", 1, 205, 206, 30, Bevel::Raised, Bevel::Lowered, 1);
    // Set before the accessible description below, which takes its first words from this caption.
    panTitle01->setCaption(QStringLiteral("单击鼠标左、右键调节阶梯光阑"));

    kit::accessible::describe(this, QAccessible::Grouping, QStringLiteral("透镜及透射光阑"));
    xuGL->setAccessibleName(QStringLiteral("阶梯光阑"));
    xuGL->setAccessibleDescription(panTitle01->caption() + QStringLiteral("；←/→键转动"));
    // Reads the knob's cell and not the state, so it names the position actually shown.
    kit::accessible::setReading(xuGL, [this] { return QStringLiteral("位置%1").arg(xuGL->cell()); });
}

// The knobs step after these handlers return, the same way, so the state anticipates the cell.
void StepDiaphragmPanel::xuGLBeforeInc(QObject *, bool &)
{
    m_experiment.setStepDiaphragm(nextCell(xuGL->cell(), stepDiaphragmCells));
}

void StepDiaphragmPanel::xuGLBeforeDec(QObject *, bool &)
{
    m_experiment.setStepDiaphragm(previousCell(xuGL->cell(), stepDiaphragmCells));
}

void StepDiaphragmPanel::xuGLMouseMove()
{
    m_services.cursor(xuGL, platform::ScreenCursor::Knob);
}

void StepDiaphragmPanel::setCell(int cell)
{
    xuGL->setCell(cell);
}

// Answers whether the stored cell is the correct one, and a refusal also warns the user. Call it
// only when the electrode stand is really wanted, since each refused call warns again.
bool StepDiaphragmPanel::admitsElectrodeStand()
{
    if (m_experiment.state().glCell == correctStepDiaphragm)
        return true;
    m_services.warn(media::Warning::StepDiaphragmFirst);
    return false;
}

void StepDiaphragmPanel::loadBitmaps()
{
    // Loads into the bitmap the knob already owns or refers to, so the knob must have been built
    // first.
    m_services.loader().LoadToBitmap(xuGL->bitMap(), QStringLiteral("GL"));
}

} // namespace apparatus
