// The main program's preparations for the latency benchmark (the "prep" command of
// LatencyHook.cpp): places the benchmark clicks on that no widget names, and states of the
// experiment that take a student minutes to reach, set up through the panels' own routines the
// way the tests set them up. None of them is measured.
//   hotspot I     a point of hot spot I of the apparatus picture ("at X Y 1 1")
//   strip         a point inside the plate window of the grating's frequency strip
//   agree         a one-step plan the apparatus agrees with, so that the stopwatch starts
//   plates N      N exposures, each plate filed into the record with 拍 摄 新 图 片
//   notebook P    the notebook shown at page P
//   savedir DIR   the save dialogs answer DIR/report-K.SUFFIX instead of asking
#include "Levelling.h"
#include "app/Content.h"
#include "app/view/HotSpots.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "apparatus/rules/Diaphragms.h"
#include "apparatus/rules/Grating.h"
#include "experiment/Experiment.h"
#include "kit/AnNiu.h"
#include "kit/Eleclock.h"
#include "photographing/CameraPanel.h"
#include "photographing/rules/Checks.h"
#include "plan/NotebookPanel.h"
#include "platform/FileDialogs.h"
#include "platform/ImageControl.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

app::TfrmContent *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *content = qobject_cast<app::TfrmContent *>(w))
            return content;
    return nullptr;
}

template <typename T> T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QByteArray at(QWidget *w, QPoint p)
{
    const QPoint g = w->mapToGlobal(p);
    return QStringLiteral("at %1 %2 1 1").arg(g.x()).arg(g.y()).toLatin1();
}

// The dialog answers without asking: a new file in the folder each time.
class SaveInto : public platform::FileDialogService {
public:
    explicit SaveInto(QString folder) : m_folder(std::move(folder)) {}
    std::optional<QString> saveFileName(QWidget *, const platform::SaveRequest &request) override
    {
        return QDir(m_folder).filePath(QStringLiteral("report-%1.%2").arg(++m_count).arg(request.suffix));
    }

private:
    QString m_folder;
    int m_count = 0;
};

// The apparatus set as plan step 1 asks.
void agreeWithStepOne(app::TfrmContent &w)
{
    lab::Experiment &e = w.experiment();
    const lab::PlanRow row = e.state().plan[1];
    if (!e.state().electrodesLevel)
        bench_support::levelElectrodes(e);
    w.stepDiaphragm().setCell(apparatus::correctStepDiaphragm);
    e.setStepDiaphragm(apparatus::correctStepDiaphragm);
    const int hartmann = photographing::listPosition(apparatus::hdmNames(), row[lab::colHartmann]) + 1;
    if (hartmann > 0) {
        w.hartmann().setCell(hartmann);
        w.hartmann().selectHartmann(hartmann);
    }
    const int filter = photographing::listPosition(apparatus::filterNames(), row[lab::colFilter]);
    if (filter >= 0)
        w.hartmann().filterClick(filter);
    if (const auto angle = photographing::planAngleTenths(row[lab::colAngle]))
        w.grating().setGratingAngle(*angle, true);
    e.chooseSpectrum(photographing::listPosition(apparatus::spectrumNames(), row[lab::colSpectrum]));
}

bool writeStepOne(lab::Experiment &e, const QString &angle)
{
    if (e.state().planCount == 0) {
        if (e.startAdd() != plan::Refusal::None)
            return false;
        const bool written = e.writeStep({QStringLiteral("氢氘谱"), QStringLiteral("B3"), QStringLiteral("无滤色镜"),
                                          angle, QStringLiteral("1")},
                                         angle);
        e.finishAdd(written);
        return written;
    }
    return true;
}

void press(kit::TAnNiu *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

// One exposure of step 1 to its end, at the angle the step now has, then the plate filed.
bool exposeAndFile(app::TfrmContent &w)
{
    photographing::CameraPanel &cam = w.camera();
    auto *clock = child<kit::TClock>(&cam, "clock");
    auto *anOn = child<kit::TAnNiu>(&cam, "anOn");
    auto *anSwitch = child<kit::TAnNiu>(&cam, "anSwitch");
    auto *anClear = child<kit::TAnNiu>(&cam, "anClear");
    auto *bbNew = child<QPushButton>(&cam, "bbNew");
    agreeWithStepOne(w);
    if (!clock->enabled())
        press(anOn);
    if (!anSwitch->isEnabled())
        press(anClear);
    press(anSwitch);
    if (!clock->running())
        return false;
    for (int n = 0; clock->running() && n < 20000; ++n)
        clock->tickTimer().fire();
    QTest::mouseClick(bbNew, Qt::LeftButton);
    return true;
}

} // namespace

QByteArray spectroBenchPrepare(const QList<QByteArray> &words)
{
    app::TfrmContent *w = mainWindow();
    if (!w)
        return "none";
    const QByteArray &what = words.value(0);
    if (what == "hotspot") {
        const auto point = view::pointOn(w->picture().hotRect, words.value(1).toInt());
        auto *imgShow = child<platform::ImageControl>(w, "imgShow");
        return point ? at(imgShow, *point) : QByteArray("none");
    }
    if (what == "strip") {
        auto *imgMu = child<platform::ImageControl>(&w->grating(), "imgMu");
        return at(imgMu, {w->state().muWindowX + apparatus::muWindowWidth / 2,
                          apparatus::GratingPanel::muWindowTop + 20});
    }
    if (what == "agree") {
        if (!writeStepOne(w->experiment(), QStringLiteral("80")))
            return "none";
        agreeWithStepOne(*w);
        return "ok";
    }
    if (what == "plates") {
        const int n = words.value(1).toInt();
        lab::Experiment &e = w->experiment();
        if (!writeStepOne(e, QStringLiteral("80")))
            return "none";
        for (int k = 0; k < n; ++k) {
            // Another angle on every plate, so that each plate has lines of its own.
            const QString angle = QString::number(76 + k);
            lab::PlanRow row = e.state().plan[1];
            if (e.startEdit(1) != plan::Refusal::None ||
                !e.writeStep({row[lab::colSpectrum], row[lab::colHartmann], row[lab::colFilter], angle,
                              row[lab::colTime]},
                             angle))
                return "none";
            if (!exposeAndFile(*w))
                return "none";
        }
        return "ok " + QByteArray::number(e.state().recordCount);
    }
    if (what == "notebook") {
        w->N1Click();
        if (auto *tabs = child<QTabBar>(&w->notebook(), "sbPlan"))
            tabs->setCurrentIndex(words.value(1).toInt());
        return "ok";
    }
    if (what == "savedir") {
        static SaveInto *service = nullptr;
        delete service;
        service = new SaveInto(QString::fromLocal8Bit(words.value(1)));
        platform::setFileDialogService(service);
        return "ok";
    }
    return "none";
}
