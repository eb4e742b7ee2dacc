// The experiment report: what 实验报告 shows when no report program is installed, built from the
// state of a real experiment, and the PDF and the picture it is saved as.
#include "CameraSupport.h"

#include "kit/AnNiu.h"
#include "kit/Cuss.h"
#include "kit/Eleclock.h"
#include "kit/Layout.h"
#include "photographing/Rec.h"
#include "photographing/rules/Plate.h"
#include "platform/FileDialogs.h"
#include "report/Report.h"
#include "report/rules/ReportDocument.h"
#include "report/rules/ReportModel.h"
#include "state/Purpose.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace report {
void PrintTo(const LineEntry &l, std::ostream *os)
{
    *os << "{" << l.wavelength << " Å at x " << l.x << ", colour " << std::hex << l.colour
        << std::dec << "}";
}
} // namespace report

namespace {

using phototest::Camera;
using phototest::Case;
using phototest::CaseName;
using photographing::lineColor;
using report::LineEntry;

const QFont &reportFont()
{
    static const QFont font = kit::layout::chineseFont(13);
    return font;
}

// Starts plan step `step` on the stopwatch, the apparatus set to agree with it.
void startStep(Camera &c, int step)
{
    phototest::agreeWithStep(c.w, step);
    if (!c.clock->enabled())
        c.press(c.anOn);
    if (!c.anSwitch->isEnabled())
        c.press(c.anClear);
    c.press(c.anSwitch);
    ASSERT_TRUE(c.clock->running()) << phototest::messageLog(c.messages).join(" | ").toStdString();
}

// Exposes plan step `step` to its end on the stopwatch.
void exposeStep(Camera &c, int step)
{
    ASSERT_NO_FATAL_FAILURE(startStep(c, step));
    c.tickToEnd();
    ASSERT_FALSE(c.clock->running());
}

// The two-step plan of the laboratory manual, both steps exposed on one plate (step 2 two
// cassette places further down), the plate then filed by 拍 摄 新 图 片.
class TwoStepExperiment : public ::testing::Test {
protected:
    void SetUp() override
    {
        phototest::writePlan(c.e, {{"氢氘谱", "B3", "无滤色镜", "80", "60"},
                                   {"铁谱", "B2", "JB6(5200至10000)", "85", "30"}});
        ASSERT_NO_FATAL_FAILURE(exposeStep(c, 1));
        shift1 = c.s.plateShift;
        c.press(c.anClear);
        QTest::mouseClick(c.sbDownArrow, Qt::LeftButton);
        QTest::mouseClick(c.sbDownArrow, Qt::LeftButton);
        shift2 = c.s.plateShift;
        ASSERT_EQ(shift2, shift1 + 2);
        ASSERT_NO_FATAL_FAILURE(exposeStep(c, 2));
        plate = c.imgMuShow->image().copy();
        QTest::mouseClick(c.bbNew, Qt::LeftButton);
        ASSERT_EQ(c.s.recordCount, 1);
        c.messages.clear();
    }

    report::Model model()
    {
        c.w.N8Click();
        EXPECT_NE(c.w.report(), nullptr);
        return c.w.report() ? c.w.report()->model() : report::Model{};
    }

    Camera c;
    int shift1 = 0, shift2 = 0;
    QImage plate;
};

TEST_F(TwoStepExperiment, ReportHoldsThePlanTheExposuresTheirLinesAndThePlate)
{
    const report::Model m = model();
    EXPECT_EQ(m.title, QStringLiteral("氢氘光谱拍摄 实验报告"));
    EXPECT_EQ(m.purpose, lab::purposeText());
    EXPECT_LE(std::abs(m.madeAt.secsTo(QDateTime::currentDateTime())), 60);

    // The table with its marks: after the new plate no step is due as photographed on the
    // fresh plate, but both were photographed, on plate 1.
    ASSERT_EQ(m.plan.size(), 2u);
    EXPECT_EQ(m.planHeadings[lab::colFilter], QStringLiteral("所加滤色镜"));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(m.plan[std::size_t(k)].texts, c.s.plan[k + 1]);
        EXPECT_TRUE(m.plan[std::size_t(k)].photographed);
        EXPECT_EQ(m.plan[std::size_t(k)].plates, QStringList{QStringLiteral("底片1")});
    }

    // The plate, pixel for pixel as the record holds it (and as it left the camera).
    ASSERT_EQ(m.plates.size(), 1u);
    const report::PlateSection &p = m.plates[0];
    EXPECT_EQ(p.name, QStringLiteral("底片1"));
    EXPECT_TRUE(p.filed);
    const QImage &record = c.cam.record()->recordPicture();
    EXPECT_EQ(p.picture, record.copy(photographing::recordPlateLeft, 0, lab::plateWidth, lab::plateHeight));
    EXPECT_EQ(p.picture, plate);

    // Its two exposures with their windows, times and the lines that fell on the plate.
    ASSERT_EQ(p.exposures.size(), 2u);
    const report::ExposureSection &e1 = p.exposures[0], &e2 = p.exposures[1];
    EXPECT_EQ(e1.step, 1);
    EXPECT_EQ(e1.spectrum, QStringLiteral("氢氘谱"));
    EXPECT_EQ(e1.hartmann, QStringLiteral("B3"));
    EXPECT_EQ(e1.filter, QStringLiteral("无滤色镜"));
    EXPECT_EQ(e1.gratingCount, 800);
    EXPECT_EQ(e1.window, (photographing::PlateWindow{4770, 5850}));
    EXPECT_EQ(e1.seconds, 60);
    EXPECT_EQ(e1.lines, (std::vector<LineEntry>{{4862, 364, lineColor(4862, 1.0)},
                                                {4861, 364, lineColor(4861, 1.0)}}));
    EXPECT_EQ(e2.step, 2);
    EXPECT_EQ(e2.spectrum, QStringLiteral("铁谱"));
    EXPECT_EQ(e2.hartmann, QStringLiteral("B2"));
    EXPECT_EQ(e2.filter, QStringLiteral("JB6(5200至10000)"));
    EXPECT_EQ(e2.gratingCount, 850);
    EXPECT_EQ(e2.window, (photographing::PlateWindow{5695, 6775}));
    EXPECT_EQ(e2.seconds, 30);
    EXPECT_EQ(e2.lines, (std::vector<LineEntry>{{6559, 79, lineColor(6559, 1.0)},
                                                {6546, 84, lineColor(6546, 1.0)}}));
    // The colours the report gives are those on the plate: B3 (hole 3) and B2 (hole 2).
    EXPECT_EQ(platform::pixelColor(p.picture, 364, photographing::bandOrigin(shift1) + 10),
              e1.lines[1].colour) << "the second line drawn over the first";
    EXPECT_EQ(platform::pixelColor(p.picture, 79, photographing::bandOrigin(shift2) + 5),
              e2.lines[0].colour);

    // Nothing was answered or checked.
    ASSERT_EQ(m.answers.size(), 7u);
    for (const report::AnswerEntry &a : m.answers)
        EXPECT_EQ(a.answer, QStringLiteral("未填"));
    EXPECT_EQ(m.checkResult, QStringLiteral("未核对"));
    EXPECT_TRUE(c.messages.entries().isEmpty());
}

TEST_F(TwoStepExperiment, WindowShowsTheDocumentOfTheReport)
{
    const report::Model m = model();
    report::TfrmReport &r = *c.w.report();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    EXPECT_TRUE(r.isVisible());
    EXPECT_FALSE(r.isModal());
    EXPECT_EQ(r.size(), QSize(report::TfrmReport::clientWidth, report::TfrmReport::clientHeight));
    EXPECT_TRUE(r.windowFlags() & Qt::FramelessWindowHint);
    ASSERT_NE(r.windowHandle(), nullptr);
    EXPECT_EQ(r.windowHandle()->transientParent(), c.w.windowHandle());
    EXPECT_EQ(r.MPanel1->width(), report::TfrmReport::clientWidth);

    const QTextDocument *shown = r.tbReport->document();
    const QString text = shown->toPlainText();
    EXPECT_EQ(text, report::composeDocument(m, reportFont())->toPlainText());
    for (const char *part : {"氢氘光谱拍摄 实验报告", "了解平面光栅射谱仪", "✓ 底片1",
                             "底片1", "4770～5850", "5695～6775", "80.0°", "85.0°", "60 秒",
                             "30 秒", "JB6(5200至10000)", "未核对"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_EQ(shown->resource(QTextDocument::ImageResource, report::plateResource(0)).value<QImage>(),
              m.plates[0].picture);

    // Asked for again, the same window shows the report of that moment.
    testing_support::named<QLineEdit>(c.w.notebook(), "me1")->setText(QStringLiteral("2"));
    c.w.N8Click();
    EXPECT_EQ(c.w.report(), &r);
    EXPECT_EQ(r.model().answers[0].answer, QStringLiteral("2．1080埃"));
    EXPECT_TRUE(r.tbReport->document()->toPlainText().contains(QStringLiteral("2．1080埃")));
}

// The last check of the preview answers, as the notebook counted it.
TEST_F(TwoStepExperiment, ReportGivesTheAnswersAndTheLastCheck)
{
    const char *typed[7] = {"1", "2", "1", "3", "", "4", "9"};
    for (int i = 0; i < 7; ++i)
        testing_support::named<QLineEdit>(c.w.notebook(), ("me" + std::to_string(i + 1)).c_str())->setText(QString::fromUtf8(typed[i]));
    c.w.notebook().bbCheckClick();
    ASSERT_EQ(c.messages.texts(), QStringList{QStringLiteral("7个问对4问。")});
    EXPECT_EQ(c.s.quizScore, 4);
    // Changed after the check: the report gives the fields as they are and the count as checked.
    testing_support::named<QLineEdit>(c.w.notebook(), "me1")->setText(QStringLiteral("4"));
    const report::Model m = model();
    QStringList answers;
    for (const report::AnswerEntry &a : m.answers)
        answers << a.answer;
    EXPECT_EQ(answers, (QStringList{"4．2000埃", "2．2个", "1．3000埃", "3．滤色片", "未填",
                                    "4．哈特曼", "9"}));
    EXPECT_EQ(m.checkResult, QStringLiteral("7个问对4问。"));
}

// ---- Without a window: the model from a state written by hand ----

lab::ExposureEntry exposure(std::int16_t plate, std::int16_t step, int count)
{
    lab::ExposureEntry e;
    e.plate = plate;
    e.step = step;
    e.gratingCount = std::int16_t(count);
    const photographing::PlateWindow w = photographing::plateWindow(count);
    e.plateLambdaLow = w.low;
    e.plateLambdaHigh = w.high;
    e.hdmCell = 3;
    e.hdmBandTop = 10;
    e.hdmBandHeight = 5;
    e.plateShift = 4;
    e.seconds = 20;
    e.ratio = 1;
    return e;
}

struct LinesCase : Case {
    int spectrum;         // 0 H/D, 1 iron
    int count;            // grating counter
    int bandTop, bandHeight, plateShift;
    int filterLow, filterHigh;
    std::vector<std::pair<int, int>> expected; // wavelength, x
};

class LinesOnPlate : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LinesOnPlate, AreTheLinesOfTheTableThePlateReceived)
{
    const LinesCase &t = GetParam();
    lab::ExperimentState s;
    s.hdLineTable = {6569, 6546, 4862, 4861, 4341, 4340, 4102, 4101};
    lab::ExposureEntry e = exposure(1, 1, t.count);
    e.spectrum = std::uint8_t(t.spectrum);
    e.hdmBandTop = std::int16_t(t.bandTop);
    e.hdmBandHeight = std::int16_t(t.bandHeight);
    e.plateShift = std::int16_t(t.plateShift);
    e.filterLow = std::int16_t(t.filterLow);
    e.filterHigh = std::int16_t(t.filterHigh);
    e.ratio = 0.5;
    std::vector<LineEntry> expected;
    for (const auto &[w, x] : t.expected)
        expected.push_back({w, x, lineColor(w, 0.5)});
    EXPECT_EQ(report::linesOnPlate(e, s), expected);

    // The same lines are on a plate drawn with these settings, at those columns.
    platform::Bitmap plate(lab::plateWidth, lab::plateHeight);
    platform::Canvas canvas = plate.canvas();
    canvas.setBrushColor(platform::clBlack);
    canvas.setPenColor(platform::clBlack);
    canvas.rectangle(0, 0, lab::plateWidth, lab::plateHeight);
    s.plateLambdaLow = e.plateLambdaLow;
    s.plateLambdaHigh = e.plateLambdaHigh;
    s.hdmBandTop = e.hdmBandTop;
    s.hdmBandHeight = e.hdmBandHeight;
    s.plateShift = e.plateShift;
    s.filterLow = e.filterLow;
    s.filterHigh = e.filterHigh;
    photographing::drawLines(canvas, s, t.spectrum == 1 ? std::span<const std::int16_t>(s.feLineTable)
                                                        : std::span<const std::int16_t>(s.hdLineTable),
                             0.5);
    QList<int> columns;
    for (const auto &[w, x] : t.expected)
        if (!columns.contains(x))
            columns << x;
    std::sort(columns.begin(), columns.end());
    EXPECT_EQ(phototest::markedColumns(plate.image()), columns);
}

INSTANTIATE_TEST_SUITE_P(
    Exposures, LinesOnPlate,
    ::testing::Values(
        LinesCase{{"hd_at_80"}, 0, 800, 10, 5, 4, 0, 20000, {{4862, 364}, {4861, 364}}},
        LinesCase{{"iron_at_80"}, 1, 800, 10, 5, 4, 0, 20000,
                  {{4892, 353}, {4877, 358}, {4871, 360}, {4859, 365}}},
        LinesCase{{"hd_at_85"}, 0, 850, 10, 5, 4, 0, 20000, {{6569, 75}, {6546, 84}}},
        LinesCase{{"iron_at_85_through_jb6"}, 1, 850, 10, 5, 4, 5200, 10000, {{6559, 79}, {6546, 84}}},
        LinesCase{{"zwb_passes_nothing"}, 0, 800, 10, 5, 4, 3250, 3250, {}},
        LinesCase{{"c258_at_cassette_0"}, 0, 800, -1, 5, 0, 0, 20000, {{4862, 364}, {4861, 364}}},
        LinesCase{{"hole_9_at_cassette_0_is_below_the_plate"}, 0, 800, 40, 5, 0, 0, 20000, {}},
        LinesCase{{"hole_1_at_cassette_11_is_above_the_plate"}, 0, 800, 0, 5, 11, 0, 20000, {}},
        LinesCase{{"band_partly_above_the_plate"}, 0, 800, 0, 35, 11, 0, 20000,
                  {{4862, 364}, {4861, 364}}}),
    CaseName());

// Rewrites the angle of step 1 through the model's edit, and sets the apparatus to agree.
void reangle(Camera &c, const QString &angle)
{
    ASSERT_EQ(c.e.startEdit(1), plan::Refusal::None);
    const lab::PlanRow row = c.s.plan[1];
    ASSERT_TRUE(c.e.writeStep({row[lab::colSpectrum], row[lab::colHartmann], row[lab::colFilter], angle,
                               row[lab::colTime]},
                              angle));
}

// Photographed on plate 1, then deleted on the fresh plate and written anew: the new step 1 is
// not marked as photographed, and the exposure stays on plate 1 as it was.
TEST(ReportPlan, ARewrittenStepIsNotTakenForThePhotographedOne)
{
    Camera c;
    phototest::writePlan(c.e, {{"氢氘谱", "B3", "无滤色镜", "80", "1"}});
    ASSERT_NO_FATAL_FAILURE(exposeStep(c, 1));
    QTest::mouseClick(c.bbNew, Qt::LeftButton);
    ASSERT_EQ(c.s.currentStep, 1);
    ASSERT_EQ(c.e.deleteStep(1), plan::Refusal::None);
    testing_support::appendPlan(c.e, {{"铁谱", "A10", "JB6(5200至10000)", "85", "30"}});
    ASSERT_EQ(c.s.plan[1][lab::colSpectrum], QStringLiteral("铁谱"));

    c.w.N8Click();
    const report::Model m = c.w.report()->model();
    ASSERT_EQ(m.plan.size(), 1u);
    EXPECT_FALSE(m.plan[0].photographed);
    EXPECT_TRUE(m.plan[0].plates.isEmpty());
    ASSERT_EQ(m.plates.size(), 1u);
    EXPECT_EQ(m.plates[0].name, QStringLiteral("底片1"));
    ASSERT_EQ(m.plates[0].exposures.size(), 1u);
    EXPECT_EQ(m.plates[0].exposures[0].spectrum, QStringLiteral("氢氘谱"));
    EXPECT_EQ(m.plates[0].exposures[0].hartmann, QStringLiteral("B3"));
}

// A filter changed while the strokes are drawn is told, and each line keeps the brightness of
// the last step whose filter let it through.
TEST(ReportExposures, FilterChangedDuringTheExposureIsTold)
{
    Camera c;
    phototest::writePlan(c.e, {{"氢氘谱", "B3", "无滤色镜", "85", "2"}});
    ASSERT_NO_FATAL_FAILURE(startStep(c, 1));
    for (int i = 0; i < 12; ++i) // 1 s of 2, without a filter
        c.tick();
    c.w.hartmann().filterClick(3); // JB6: only the lines above 5200 Å
    c.tickToEnd();
    ASSERT_EQ(c.s.exposureLog.size(), 1u);
    const lab::ExposureEntry &e = c.s.exposureLog[0];
    EXPECT_EQ(e.end, lab::ExposureEnd::Completed);
    EXPECT_TRUE(e.filterChanged());
    EXPECT_EQ(e.filterIndex, 3);
    c.w.N8Click();
    const report::Model m = c.w.report()->model();
    const report::ExposureSection &x = m.plates[0].exposures[0];
    EXPECT_TRUE(x.filterNote.contains(QStringLiteral("JB6"))) << x.filterNote.toStdString();
    EXPECT_TRUE(x.filterNote.contains(QStringLiteral("无滤色镜"))) << x.filterNote.toStdString();
    // 6569 and 6546 Å pass both filters: full brightness, as on the plate.
    ASSERT_EQ(x.lines.size(), 2u);
    for (const report::LineEntry &line : x.lines) {
        EXPECT_EQ(line.colour, lineColor(line.wavelength, 1.0));
        EXPECT_EQ(platform::pixelColor(c.e.plate().image(), line.x,
                                       photographing::bandOrigin(c.s.plateShift) + 10),
                  line.colour);
    }
}

// The record holds the last five plates; the report names them from the top and keeps the
// exposures of exactly those, whatever was pushed out.
TEST(ReportPlates, SixPlatesGiveTheLastFiveWithTheirOwnExposures)
{
    Camera c;
    phototest::writePlan(c.e, {{"氢氘谱", "B3", "无滤色镜", "80", "1"}});
    QList<QImage> plates;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // A different angle on every plate, so that each plate is told apart.
        reangle(c, QString::number(76 + n));
        ASSERT_NO_FATAL_FAILURE(exposeStep(c, 1));
        plates << c.imgMuShow->image().copy();
        QTest::mouseClick(c.bbNew, Qt::LeftButton);
    }
    // One more on the plate in the camera, not yet filed.
    reangle(c, QStringLiteral("83"));
    ASSERT_NO_FATAL_FAILURE(exposeStep(c, 1));
    EXPECT_EQ(c.s.recordCount, 5);
    EXPECT_EQ(c.s.plateSerial, 7);
    EXPECT_EQ(c.s.exposureLog.size(), 6u) << "plate 1's exposure went with the plate";

    c.w.N8Click();
    const report::Model m = c.w.report()->model();
    ASSERT_EQ(m.plates.size(), 6u);
    for (int place = 0; place < 5; ++place) {
        SCOPED_TRACE(place);
        const report::PlateSection &p = m.plates[std::size_t(place)];
        EXPECT_EQ(p.name, QStringLiteral("底片%1").arg(place + 1));
        EXPECT_TRUE(p.filed);
        EXPECT_EQ(p.picture, plates[place + 1]);
        ASSERT_EQ(p.exposures.size(), 1u);
        EXPECT_EQ(p.exposures[0].gratingCount, 10 * (78 + place));
    }
    const report::PlateSection &inCamera = m.plates[5];
    EXPECT_EQ(inCamera.name, QStringLiteral("相机中的底片"));
    EXPECT_FALSE(inCamera.filed);
    EXPECT_EQ(inCamera.picture, c.imgMuShow->image());
    ASSERT_EQ(inCamera.exposures.size(), 1u);
    EXPECT_EQ(inCamera.exposures[0].gratingCount, 830);
    // The step as it stands now (83°) was photographed on the camera's plate only: each plate
    // of the record holds an exposure at another angle.
    ASSERT_EQ(m.plan.size(), 1u);
    EXPECT_TRUE(m.plan[0].photographed);
    EXPECT_EQ(m.plan[0].plates, QStringList{"相机中的底片"});
}

// An exposure whose plan step went away while it ran ends at once; the report gives the time it
// ran and its lines at the brightness they reached, as on the plate.
TEST(ReportExposures, ExposureCutShortKeepsTheTimeItRanAndItsBrightness)
{
    Camera c;
    phototest::writePlan(c.e, {{"氢氘谱", "B3", "无滤色镜", "80", "60"}});
    ASSERT_NO_FATAL_FAILURE(startStep(c, 1));
    for (int i = 0; i < 300; ++i)
        c.tick();
    const int ran = c.clock->second();
    const double ratio = (c.clock->second() * 100 + c.clock->perSecond()) / 6000.0;
    ASSERT_GT(ran, 10);
    ASSERT_LT(ran, 60);
    // Its time rewritten to no number, the step has no time to run to.
    ASSERT_EQ(c.e.startEdit(1), plan::Refusal::None);
    ASSERT_TRUE(c.e.writeStep({"氢氘谱", "B3", "无滤色镜", "80", "abc"}, "80"));
    c.tick();
    ASSERT_FALSE(c.clock->running());
    ASSERT_EQ(c.s.exposureLog.size(), 1u);
    const lab::ExposureEntry &e = c.s.exposureLog[0];
    EXPECT_EQ(e.seconds, ran);
    EXPECT_DOUBLE_EQ(e.ratio, ratio);
    EXPECT_EQ(e.plate, 1);
    EXPECT_EQ(e.step, 1);

    c.w.N8Click();
    const report::Model m = c.w.report()->model();
    ASSERT_EQ(m.plates.size(), 1u);
    EXPECT_FALSE(m.plates[0].filed);
    ASSERT_EQ(m.plates[0].exposures.size(), 1u);
    const report::ExposureSection &x = m.plates[0].exposures[0];
    EXPECT_EQ(x.seconds, ran);
    ASSERT_EQ(x.lines.size(), 2u);
    EXPECT_EQ(x.lines[1].colour, lineColor(4861, ratio));
    EXPECT_EQ(platform::pixelColor(m.plates[0].picture, 364, photographing::bandOrigin(c.s.plateShift) + 10),
              x.lines[1].colour);
    EXPECT_NE(x.lines[1].colour, lineColor(4861, 1.0));
}

TEST(ReportModel, FreshExperimentHasNoPlanAndNoPlates)
{
    lab::ExperimentState s;
    const report::Model m = report::buildReport({s, {}, {}, {}, QDateTime(QDate(2024, 3, 5), QTime(9, 7))});
    EXPECT_TRUE(m.plan.empty());
    EXPECT_TRUE(m.plates.empty());
    EXPECT_EQ(m.checkResult, QStringLiteral("未核对"));
    const QString text = report::composeDocument(m, reportFont())->toPlainText();
    for (const char *part : {"2024年3月5日 09:07", "尚未制定摄谱计划。", "谱记录中还没有底片"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_EQ(report::suggestedFileName(m.madeAt, QStringLiteral("pdf")),
              QStringLiteral("实验报告-2024-03-05-0907.pdf"));
}

// Texts typed into the plan combo boxes go into the document as text, not as markup.
TEST(ReportModel, PlanTextsAreShownAsTyped)
{
    lab::ExperimentState s;
    phototest::writePlan(s, {{"<b>铁谱</b>", "A&B", "无滤色镜", "80", "60"}});
    const report::Model m = report::buildReport({s, {}, {}, {}, QDateTime::currentDateTime()});
    const QString text = report::composeDocument(m, reportFont())->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>铁谱</b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("A&B")));
    EXPECT_TRUE(text.contains(QStringLiteral("未拍摄")));
}

// ---- The command ----

struct ProgramCase : Case {
    bool file, executable;
    bool started; // else our report window
};

class ReportCommand : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ReportCommand, StartsAnInstalledProgramOrShowsTheReport)
{
    const ProgramCase &t = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("REPORT.EXE"));
    const QString marker = dir.filePath(QStringLiteral("started"));
    if (t.file) {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        script.close();
        QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (t.executable)
            rights |= QFileDevice::ExeOwner;
        QFile::setPermissions(program, rights);
    }
    platform::MessageRecorder messages;
    app::ContentOptions options;
    options.audio = std::make_unique<testing_support::RecordingAudio>(
        std::make_shared<testing_support::AudioLog>());
    options.reportProgram = program;
    app::TfrmContent w(std::move(options));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.N8Click();
    if (t.started) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
        EXPECT_EQ(w.report(), nullptr);
    } else {
        ASSERT_NE(w.report(), nullptr);
        EXPECT_TRUE(w.report()->isVisible());
        EXPECT_FALSE(QFile::exists(marker));
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programs, ReportCommand,
                         ::testing::Values(ProgramCase{{"installed"}, true, true, true},
                                           ProgramCase{{"missing"}, false, false, false},
                                           ProgramCase{{"not_executable"}, true, false, false}),
                         CaseName());

// ---- Saving ----

// Runs a command-line tool of poppler; fails the test when it is not there.
QString poppler(const QString &tool, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is missing (poppler-utils, scripts/install-deps.sh)";
        return {};
    }
    QProcess p;
    p.start(tool, arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Finds a picture inside another, pixel for pixel; (-1, -1) when it is not there.
QPoint find(const QImage &haystack, const QImage &needle)
{
    const QImage h = haystack.convertToFormat(QImage::Format_RGB32);
    const QImage n = needle.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + n.height() <= h.height(); ++y)
        for (int x = 0; x + n.width() <= h.width(); ++x) {
            if (h.pixel(x, y) != n.pixel(0, 0) ||
                h.pixel(x + n.width() - 1, y + n.height() - 1) != n.pixel(n.width() - 1, n.height() - 1))
                continue;
            if (h.copy(x, y, n.width(), n.height()) == n)
                return {x, y};
        }
    return {-1, -1};
}

TEST_F(TwoStepExperiment, SavedAsPdfTheReportReadsBackWithItsTitleLinesAndPlate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("报告.pdf"));
    platform::FileDialogScript dialog({path});
    const report::Model m = model();
    QTest::mouseClick(c.w.report()->bbPdf, Qt::LeftButton);

    // The dialog was asked with the home folder and a dated name.
    ASSERT_EQ(dialog.requests().size(), 1);
    const platform::SaveRequest &asked = dialog.requests()[0];
    EXPECT_EQ(asked.suggestedPath,
              QDir::home().filePath(report::suggestedFileName(m.madeAt, QStringLiteral("pdf"))));
    EXPECT_TRUE(asked.suggestedPath.contains(m.madeAt.toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(asked.suffix, QStringLiteral("pdf"));
    EXPECT_EQ(phototest::messageLog(c.messages),
              QStringList{QStringLiteral("information: 报告已保存为：") + path});
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("报告.pdf")});

    const QString text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("氢氘光谱拍摄 实验报告"))) << text.toStdString();
    // Read back as written: the purpose in full, radical-sharing ideographs (面, 长, 片, 页)
    // and digits after letters included.
    EXPECT_TRUE(text.simplified().remove(QLatin1Char(' ')).contains(lab::purposeText())) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("第 1 页，共 [2-9] 页"))));
    for (const char *part : {"波长范围", "底片1", "B3", "B2", "JB6(5200至10000)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1\\s+4862\\s+364"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2\\s+4861\\s+364"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1\\s+6559\\s+79"))));
    // The face draws ～ and 〜 with one glyph; either may come back.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("4770[～〜]5850"))));
    // The Chinese face is in the file.
    const QString fonts = poppler(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("NotoSansCJK\\S*\\s.*\\byes\\b")).match(fonts).hasMatch())
        << fonts.toStdString();
    // The plate went in with its own pixels, not re-encoded.
    const QString images = dir.filePath(QStringLiteral("plate"));
    poppler(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, images});
    const QImage extracted(images + QStringLiteral("-000.png"));
    EXPECT_EQ(extracted.convertToFormat(QImage::Format_RGB32), m.plates[0].picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(TwoStepExperiment, SavedAsPictureTheReportIsOnePngWithThePlateAtItsPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("报告.png"));
    platform::FileDialogScript dialog({path});
    const report::Model m = model();
    QTest::mouseClick(c.w.report()->bbPicture, Qt::LeftButton);
    ASSERT_EQ(dialog.requests().size(), 1);
    EXPECT_EQ(dialog.requests()[0].suffix, QStringLiteral("png"));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("报告.png")});

    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    const auto document = report::composeDocument(m, reportFont());
    EXPECT_EQ(picture.width(), report::documentWidth);
    EXPECT_EQ(picture.height(), int(std::ceil(document->size().height())));
    EXPECT_GT(picture.height(), 900) << "the whole report, not a page of it";
    EXPECT_EQ(platform::pixelColor(picture.convertToFormat(QImage::Format_RGB32), 2, 2), platform::clWhite);
    // The plate sits in it at its own size, every pixel as in the record; its lines with it.
    const QPoint at = find(picture, m.plates[0].picture);
    ASSERT_NE(at, QPoint(-1, -1));
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(platform::pixelColor(rgb, at.x() + 364, at.y() + photographing::bandOrigin(shift1) + 10),
              lineColor(4861, 1.0));
    EXPECT_EQ(platform::pixelColor(rgb, at.x() + 84, at.y() + photographing::bandOrigin(shift2) + 5),
              lineColor(6546, 1.0));
}

TEST_F(TwoStepExperiment, CancelledDialogWritesNothing)
{
    platform::FileDialogScript dialog({std::nullopt, std::nullopt});
    model();
    QTest::mouseClick(c.w.report()->bbPdf, Qt::LeftButton);
    QTest::mouseClick(c.w.report()->bbPicture, Qt::LeftButton);
    EXPECT_EQ(dialog.requests().size(), 2);
    EXPECT_TRUE(c.messages.entries().isEmpty());
}

// Where a report cannot be written: the error box with the reason, and nothing left behind.
enum class Fault { ReadOnlyFolder, FolderMissing, ParentIsAFile, NameIsAFolder, WriteFails };

struct SaveFault : Case {
    Fault fault;
    bool pdf; // else the picture
    const char *reason;
};

class SavingFails : public ::testing::TestWithParam<SaveFault> {};

TEST_P(SavingFails, ShowsTheReasonAndLeavesNothingBehind)
{
    const SaveFault &t = GetParam();
    if (t.fault == Fault::ReadOnlyFolder && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; the other faults stand for it";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("reports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString path = QDir(folder).filePath(t.pdf ? QStringLiteral("r.pdf") : QStringLiteral("r.png"));
    switch (t.fault) {
    case Fault::ReadOnlyFolder:
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        break;
    case Fault::FolderMissing:
        path = QDir(folder).filePath(QStringLiteral("gone/r.pdf"));
        break;
    case Fault::ParentIsAFile: {
        QFile file(QDir(folder).filePath(QStringLiteral("notes")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        path = QDir(folder).filePath(QStringLiteral("notes/r.pdf"));
        break;
    }
    case Fault::NameIsAFolder:
        ASSERT_TRUE(QDir(folder).mkdir(QFileInfo(path).fileName()));
        break;
    case Fault::WriteFails:
        break;
    }
    const QStringList before = folderEntries(folder);

    Camera c;
    phototest::writePlan(c.e, {{"氢氘谱", "B3", "无滤色镜", "80", "2"}});
    ASSERT_NO_FATAL_FAILURE(exposeStep(c, 1));
    c.w.N8Click();
    c.messages.clear();
    platform::FileDialogScript dialog({path});

    // The disk fills up after the first kilobytes: every later write fails (as root too).
    struct rlimit saved {};
    void (*savedSignal)(int) = nullptr;
    if (t.fault == Fault::WriteFails) {
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 2048;
        savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    QTest::mouseClick(t.pdf ? c.w.report()->bbPdf : c.w.report()->bbPicture, Qt::LeftButton);
    if (t.fault == Fault::WriteFails) {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    ASSERT_EQ(c.messages.entries().size(), 1);
    const platform::MessageRecorder::Entry &box = c.messages.entries()[0];
    EXPECT_EQ(box.kind, platform::MessageKind::Error);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("报告没有保存："))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(t.reason))) << box.text.toStdString();
    EXPECT_EQ(folderEntries(folder), before) << "nothing half-written";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SavingFails,
    ::testing::Values(SaveFault{{"read_only_folder_pdf"}, Fault::ReadOnlyFolder, true, "不能在文件夹"},
                      SaveFault{{"read_only_folder_png"}, Fault::ReadOnlyFolder, false, "不能在文件夹"},
                      SaveFault{{"folder_missing"}, Fault::FolderMissing, true, "不存在"},
                      SaveFault{{"parent_is_a_file"}, Fault::ParentIsAFile, true, "不存在"},
                      SaveFault{{"name_is_a_folder"}, Fault::NameIsAFolder, false, "是一个文件夹"},
                      SaveFault{{"disk_full_pdf"}, Fault::WriteFails, true, "写入文件时出错"},
                      SaveFault{{"disk_full_png"}, Fault::WriteFails, false, "写入文件时出错"}),
    CaseName());

} // namespace

namespace {

// The name chosen in the dialog against the type of the button: the file is written under the
// suffix of what it is, and a file that the corrected name would replace unasked stays.
struct ChosenName : Case {
    bool pdf;             // else the picture
    const char *chosen;   // the dialog's answer, in the folder
    const char *existing; // a file in the folder before, or nullptr
    const char *written;  // the file written, or nullptr: refused
};

class ReportSavedUnder : public ::testing::TestWithParam<ChosenName> {};

TEST_P(ReportSavedUnder, TheSuffixOfItsType)
{
    const ChosenName &t = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray old = "an older file";
    if (t.existing) {
        QFile file(dir.filePath(QString::fromUtf8(t.existing)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QStringList before = folderEntries(dir.path());
    Camera c;
    c.w.N8Click();
    ASSERT_NE(c.w.report(), nullptr);
    c.messages.clear();
    platform::FileDialogScript dialog({dir.filePath(QString::fromUtf8(t.chosen))});
    QTest::mouseClick(t.pdf ? c.w.report()->bbPdf : c.w.report()->bbPicture, Qt::LeftButton);
    ASSERT_EQ(c.messages.entries().size(), 1);
    const platform::MessageRecorder::Entry &box = c.messages.entries()[0];
    if (!t.written) {
        EXPECT_EQ(box.kind, platform::MessageKind::Error);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("报告没有保存："))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(dir.filePath(QString::fromUtf8(t.existing)) + QStringLiteral("”已经存在")))
            << box.text.toStdString();
        EXPECT_EQ(folderEntries(dir.path()), before);
        QFile kept(dir.filePath(QString::fromUtf8(t.existing)));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), old);
        return;
    }
    const QString written = dir.filePath(QString::fromUtf8(t.written));
    EXPECT_EQ(box.kind, platform::MessageKind::Information);
    EXPECT_EQ(box.text, QStringLiteral("报告已保存为：") + written);
    QStringList expected = before;
    if (!expected.contains(QString::fromUtf8(t.written)))
        expected << QString::fromUtf8(t.written);
    expected.sort();
    QStringList entries = folderEntries(dir.path());
    entries.sort();
    EXPECT_EQ(entries, expected);
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(8);
    EXPECT_TRUE(t.pdf ? head.startsWith("%PDF-") : head.startsWith("\x89PNG\r\n")) << head.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReportSavedUnder,
    ::testing::Values(ChosenName{{"pdf_as_is"}, true, "r.pdf", nullptr, "r.pdf"},
                      ChosenName{{"pdf_in_capitals"}, true, "R.PDF", nullptr, "R.PDF"},
                      ChosenName{{"pdf_without_suffix"}, true, "r", nullptr, "r.pdf"},
                      ChosenName{{"pdf_named_png"}, true, "r.png", nullptr, "r.pdf"},
                      ChosenName{{"pdf_named_png_beside_a_png"}, true, "r.png", "r.png", "r.pdf"},
                      ChosenName{{"pdf_named_png_over_an_existing_pdf"}, true, "r.png", "r.pdf", nullptr},
                      ChosenName{{"pdf_name_with_a_dot"}, true, "第1组.张三", nullptr, "第1组.张三.pdf"},
                      ChosenName{{"png_as_is"}, false, "r.png", nullptr, "r.png"},
                      ChosenName{{"png_named_pdf"}, false, "r.pdf", nullptr, "r.png"},
                      ChosenName{{"png_named_jpg"}, false, "r.jpg", nullptr, "r.png"},
                      ChosenName{{"png_without_suffix"}, false, "r", nullptr, "r.png"}),
    CaseName());

// A small file system of its own that the test fills up: a tmpfs, where the machine lets the
// test mount one (root outside a container that forbids it).
class FullDisk {
public:
    FullDisk()
    {
        if (!m_dir.isValid() || ::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("mount")).isEmpty())
            return;
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=256k"), QStringLiteral("tmpfs"), m_dir.path()});
        m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    ~FullDisk()
    {
        if (!m_mounted)
            return;
        QFile::remove(filler());
        QProcess umount;
        umount.start(QStringLiteral("umount"), {m_dir.path()});
        umount.waitForFinished(10000);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString filler() const { return m_dir.filePath(QStringLiteral(".filler")); }
    // Fills the disk, then leaves `free` bytes of it.
    bool fillLeaving(qint64 free)
    {
        QFile f(filler());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size()) {
        }
        f.close();
        return free == 0 || f.resize(std::max<qint64>(0, f.size() - free));
    }
    QStringList entries() const
    {
        QStringList out = folderEntries(m_dir.path());
        out.removeAll(QStringLiteral(".filler"));
        return out;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

struct DiskSpace : Case {
    enum Writer { Pdf, Picture, SmallFile } writer;
    qint64 free; // bytes left on the disk before the save
};

class DiskFills : public ::testing::TestWithParam<DiskSpace> {};

TEST_P(DiskFills, TheBoxSaysTheDiskIsFullAndNothingIsLeftBehind)
{
    const DiskSpace &t = GetParam();
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root); the rlimit faults stand for it";
    ASSERT_TRUE(disk.fillLeaving(t.free));
    const QString path = disk.path(t.writer == DiskSpace::Picture ? QStringLiteral("r.png") : QStringLiteral("r.pdf"));
    QString reason;
    if (t.writer == DiskSpace::SmallFile) {
        // Small enough to stay in the file's buffer until the end: the failure comes only then.
        reason = report::writeFile(path, QByteArray(100, 'x')).reason;
    } else {
        Camera c;
        c.w.N8Click();
        ASSERT_NE(c.w.report(), nullptr);
        c.messages.clear();
        platform::FileDialogScript dialog({path});
        QTest::mouseClick(t.writer == DiskSpace::Pdf ? c.w.report()->bbPdf : c.w.report()->bbPicture, Qt::LeftButton);
        ASSERT_EQ(c.messages.entries().size(), 1);
        EXPECT_EQ(c.messages.entries()[0].kind, platform::MessageKind::Error);
        reason = c.messages.entries()[0].text;
    }
    EXPECT_EQ(reason, QStringLiteral("报告没有保存：磁盘空间不足，文件没有写完。"));
    EXPECT_EQ(disk.entries(), QStringList{}) << "nothing half-written";
}

INSTANTIATE_TEST_SUITE_P(
    Space, DiskFills,
    ::testing::Values(DiskSpace{{"pdf_on_a_full_disk"}, DiskSpace::Pdf, 0},
                      DiskSpace{{"pdf_cut_short"}, DiskSpace::Pdf, 8192},
                      DiskSpace{{"picture_on_a_full_disk"}, DiskSpace::Picture, 0},
                      DiskSpace{{"picture_cut_short"}, DiskSpace::Picture, 8192},
                      DiskSpace{{"small_file_failing_at_the_end"}, DiskSpace::SmallFile, 0}),
    CaseName());

} // namespace
