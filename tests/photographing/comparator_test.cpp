// The comparator: opened from the report window on a plate photographed in the classic layout,
// its field against the plate picture, its keys, wheel and buttons, and readings that go into
// the experiment's log, its tables and the report.
#include "CameraSupport.h"

#include "experiment/Experiment.h"
#include "kit/Accessible.h"
#include "kit/LXuanNiu.h"
#include "kit/Layout.h"
#include "photographing/rules/Plate.h"
#include "platform/Canvas.h"
#include "report/Comparator.h"
#include "report/Report.h"
#include "report/rules/ComparatorView.h"
#include "report/rules/ReportDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using phototest::Camera;
using report::TfrmComparator;
using testing_support::named;

// The reading of a line of the 78.3° window: (5535 − λ)/8 mm.
double readingOf(int lambda)
{
    // A longer wavelength gives a smaller reading, so 4871 Å lies left of 4859 Å. For Hβ, (5535 −
    // 4862)/8 = 84.125 mm; the divisor is a double so that the fraction is kept.
    return (5535 - lambda) / 8.0;
}

// Each test gets a freshly photographed plate and reaches the comparator as a user would, through
// the report window's button. If an ASSERT in SetUp fails, the test body is skipped, so the tests
// use the three pointers without checking them again.
class ClassicPlate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT inside a helper leaves just that helper; this wrapper turns its failure into
        // an end of SetUp as well.
        ASSERT_NO_FATAL_FAILURE(phototest::photographClassicLayout(c));
        c.w.N8Click();
        ASSERT_NE(c.w.report(), nullptr);
        report = c.w.report();
        auto *measure = named<QPushButton>(*report, "bbMeasure");
        ASSERT_NE(measure, nullptr);
        EXPECT_EQ(measure->text(), QStringLiteral("测量底片…"));
        QTest::mouseClick(measure, Qt::LeftButton);
        comparator = report->comparator();
        ASSERT_NE(comparator, nullptr);
        // The tests send keys and clicks and compare pictures, so the window has to be on screen
        // before they begin.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(comparator));
        ASSERT_EQ(comparator->plate(), c.s.plateSerial) << "the exposed plate in the camera is the one shown";
        field = named<QWidget>(*comparator, "imgField");
        ASSERT_NE(field, nullptr);
    }

    // The field rows of an exposure's stroke (the first span), at the magnification shown.
    std::pair<int, int> rowsOf(int exposure) const
    {
        // Exposures count from 0 here, whereas the text under the cross-hair counts from 1. The
        // rows depend on the comparator's present row and magnification, so set both before
        // calling this, and call it again after changing either.
        for (const report::PlateStroke &s : report::plateStrokes(c.s, c.s.plateSerial))
            if (s.exposure == exposure) {
                const auto row = [&](int plateRow) {
                    return report::viewRow(plateRow, comparator->row(), comparator->magnification(),
                                           TfrmComparator::crossY);
                };
                return {row(s.spans[0].top), row(s.spans[0].bottom)};
            }
        // FAIL() needs a function returning void, so the failure is recorded without leaving. The
        // zeros give the caller something to go on with, and the test is already marked as failed.
        ADD_FAILURE() << "no stroke of exposure " << exposure;
        return {0, 0};
    }

    // Holds the experiment and its windows; the pointers below are looked up from it in SetUp and
    // are not deleted here.
    Camera c;
    report::TfrmReport *report = nullptr;
    TfrmComparator *comparator = nullptr;
    QWidget *field = nullptr;
};

TEST_F(ClassicPlate, AtX1TheFieldShowsThePlatePicturePixelForPixel)
{
    const QImage plate = c.imgMuShow->image();
    ASSERT_EQ(plate.size(), QSize(lab::plateWidth, lab::plateHeight));
    // 67.5 mm is the middle of the 0 to 135 mm travel, 84.125 mm puts Hβ under the cross-hair, and
    // 12.3456 mm has more decimals than the 0.001 mm scale and leaves part of the field beyond the
    // plate's edge.
    for (double reading : {67.5, readingOf(4862), 12.3456}) {
        SCOPED_TRACE(reading);
        comparator->setReading(reading);
        comparator->setMagnification(1);
        const QImage f = comparator->fieldImage();
        // Worked out from the reading the comparator reports back, not from the one asked for, so
        // that any rounding in setReading does not shift the expected picture.
        const double p = report::mmToColumn(comparator->reading());
        // The column nearest the reading belongs at crossX, so plate column x appears at field
        // column x + shift. A rounding that differs from the comparator's own would be off by a
        // whole column and make every stroke edge differ.
        const int shift = TfrmComparator::crossX - int(std::lround(p));
        // The whole plate is in the field, in the middle.
        EXPECT_EQ(comparator->row(), lab::plateHeight / 2.0);
        // At ×1 a plate row takes one field row, and what is left of the field's height is shared
        // equally above and below the plate.
        const int top = (TfrmComparator::fieldHeight - lab::plateHeight) / 2;
        int strokes = 0, differing = 0;
        for (int y = 0; y < lab::plateHeight; ++y)
            for (int x = 0; x < lab::plateWidth; ++x) {
                const int fx = x + shift;
                if (fx < 0 || fx >= f.width() || fx == TfrmComparator::crossX || top + y == TfrmComparator::crossY)
                    continue; // off the field, or under the cross-hair
                const platform::Color want = platform::pixelColor(plate, x, y);
                // Black is the unexposed background, so anything else in view is part of a stroke.
                strokes += want != platform::clBlack;
                differing += platform::pixelColor(f, fx, top + y) != want;
            }
        // Keeps the comparison below from passing for nothing: a blank plate would match a blank
        // field with no differing pixel.
        EXPECT_GE(strokes, 40) << "the plate holds three exposures' strokes";
        EXPECT_EQ(differing, 0);
    }
}

// Lit columns of a field row, as runs [first, last]; the cross-hair's own column counts as
// lit only between lit neighbours.
std::vector<std::pair<int, int>> litRuns(const QImage &f, int y, int from, int to)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = from; x < to; ++x) {
        // The brightest channel decides, so a stroke of pure red or pure blue counts as much as a
        // white one; 60 of 255 leaves out dim pixels.
        const auto bright = [&](int at) {
            const QRgb p = f.pixel(at, y);
            return std::max({qRed(p), qGreen(p), qBlue(p)}) > 60;
        };
        // The hair is drawn over the picture, so its own brightness says nothing about the stroke
        // below. Without this case the hair would count as a line where the field is dark, or
        // could split the stroke it crosses into two runs.
        const bool lit = x == TfrmComparator::crossX ? bright(x - 1) && bright(x + 1) : bright(x);
        // A lit column opens a new run unless the last run ended just before it: lit columns 5, 6,
        // 7 and 9 give [5, 7] and [9, 9]. Runs therefore come out from left to right without
        // touching one another.
        if (lit && (runs.empty() || runs.back().second != x - 1))
            runs.push_back({x, x});
        else if (lit)
            runs.back().second = x;
    }
    return runs;
}

TEST_F(ClassicPlate, AtX100TheHydrogenAndDeuteriumBetaStrokesStandApart)
{
    comparator->setReading(readingOf(4862));
    comparator->setMagnification(100);
    const QImage f = comparator->fieldImage();
    // Taken after the reading and magnification are set, since the field rows follow from them.
    const auto [top, bottom] = rowsOf(1); // the H–D exposure in B3
    ASSERT_GE(bottom - top, 5 * 12) << "a band is 5 rows, magnified 12 times";
    const int y = top + 3; // clear of the cross-hair's level line
    const auto runs = litRuns(f, y, 0, f.width());
    // At ×100 the field is 972 px = 3.3 mm = 26 Å: Hβ and Dβ only. The field's rows are those
    // of the three bands, B3 in the middle.
    EXPECT_EQ(comparator->row(), 37.5);
    // Fatal, because both runs are indexed below.
    ASSERT_EQ(runs.size(), 2u);
    // The middle of a run stands for the line, so the width of the magnified stroke does not
    // matter.
    const double h = (runs[0].first + runs[0].second) / 2.0, d = (runs[1].first + runs[1].second) / 2.0;
    EXPECT_NEAR(h, TfrmComparator::crossX, 2) << "Hβ under the cross-hair";
    EXPECT_GE(d - h, 30);
    // The plate's 135 mm span 1080 Å at 8 Å per mm and 398 columns, so the 1 Å between the lines
    // is 398/1080 of a column, or 36.9 px at ×100. Deuterium has the shorter wavelength and so
    // lies on the right.
    EXPECT_NEAR(d - h, 100 * 398.0 / 1080, 2);
    EXPECT_TRUE(comparator->underCrossHair().startsWith(QStringLiteral("氢氘谱线（第2次曝光，B3）")))
        << comparator->underCrossHair().toStdString();
    // In the iron's rows of B2 the field holds its two neighbours: 4871 Å 1.125 mm to the left
    // and 4859 Å 0.375 mm to the right, 331.7 and 110.6 px at 2.948 px per mm × 100.
    const auto [ironTop, ironBottom] = rowsOf(0);
    ASSERT_GT(ironTop, 0);
    // Also keeps the row sampled next, the middle of the iron's stroke, clear of the cross-hair's
    // level line.
    ASSERT_LT(ironBottom, TfrmComparator::crossY) << "B2 is above B3";
    const auto ironRuns = litRuns(f, (ironTop + ironBottom) / 2, 0, f.width());
    ASSERT_EQ(ironRuns.size(), 2u);
    EXPECT_NEAR((ironRuns[0].first + ironRuns[0].second) / 2.0 - TfrmComparator::crossX, -331.7, 2);
    EXPECT_NEAR((ironRuns[1].first + ironRuns[1].second) / 2.0 - TfrmComparator::crossX, 110.6, 2);
}

TEST_F(ClassicPlate, KeysHandWheelWheelAndButtonsMoveAndMagnify)
{
    comparator->setReading(50);
    comparator->setMagnification(1);
    field->setFocus();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        double reading;
    };
    // One continuous run: each entry starts from the reading the entry before it left. Arrows move
    // 0.01 mm, with Shift 0.001 mm, and the page keys 1 mm. The moves after Home and End check
    // that the reading stops at 0 and 135 instead of running past them.
    for (const Key &k : {Key{Qt::Key_Right, {}, 50.01}, Key{Qt::Key_Right, Qt::ShiftModifier, 50.011},
                         Key{Qt::Key_Left, {}, 50.001}, Key{Qt::Key_PageDown, {}, 51.001},
                         Key{Qt::Key_PageUp, {}, 50.001}, Key{Qt::Key_Left, Qt::ShiftModifier, 50.0},
                         Key{Qt::Key_Home, {}, 0.0}, Key{Qt::Key_Left, {}, 0.0}, Key{Qt::Key_End, {}, 135.0},
                         Key{Qt::Key_PageDown, {}, 135.0}}) {
        QTest::keyClick(field, k.key, k.mods);
        EXPECT_NEAR(comparator->reading(), k.reading, 1e-9) << QTest::toString(k.key);
    }
    auto *wheel = named<kit::TLXuanNiu>(*comparator, "xuShou");
    ASSERT_NE(wheel, nullptr);
    comparator->setReading(80);
    QTest::mouseClick(wheel, Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_NEAR(comparator->reading(), 80.01, 1e-9);
    // Two steps back from 80.01 pass the starting point and end at 79.99, which shows that the
    // left button turns the other way by the same step.
    QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_NEAR(comparator->reading(), 79.99, 1e-9);
    wheel->setFocus();
    QTest::keyClick(wheel, Qt::Key_Right);
    EXPECT_NEAR(comparator->reading(), 80.0, 1e-9);
    EXPECT_EQ(kit::accessible::reading(wheel), QStringLiteral("80.000 毫米"));
    // PageDown works with the focus on the wheel too.
    QTest::keyClick(wheel, Qt::Key_PageDown);
    // The reading stays at 81 from here on; the last check of this test relies on row moves and
    // zooming leaving it alone.
    EXPECT_NEAR(comparator->reading(), 81.0, 1e-9);

    // Up and Down move the plate a row where it is taller than the field.
    comparator->setMagnification(100);
    field->setFocus();
    const double middle = comparator->row();
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(comparator->row(), middle - 1);
    // More presses than the plate has rows, so the limit is reached wherever the plate started.
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(field, Qt::Key_Down);
    // At ×100 a plate row is 12 px high, so half of a 274 px field shows 274/24 = 11.42 rows. With
    // 90 rows on the plate, the middle can go down to 78.58 before the foot would leave the
    // field's lower edge.
    EXPECT_NEAR(comparator->row(), 90 - 274 / 24.0, 1e-9) << "held with the plate's foot in the field";
    // One press up moves a full row at once, so the presses made against the stop were not stored
    // up.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_NEAR(comparator->row(), 89 - 274 / 24.0, 1e-9);
    // The whole plate fits again, so it returns to its middle, 90/2 = 45, and Up has nothing to
    // move.
    comparator->setMagnification(1);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(comparator->row(), 45.0);
    QTest::keyClick(field, Qt::Key_Plus);
    EXPECT_EQ(comparator->magnification(), 2);
    QTest::keyClick(field, Qt::Key_Minus);
    // The first press goes from ×2 to ×1; this one checks that ×1 is the lowest step.
    QTest::keyClick(field, Qt::Key_Minus);
    EXPECT_EQ(comparator->magnification(), 1);
    // A wheel notch is 120 units, so 240 is two notches and climbs two steps, ×1 to ×2 to ×5.
    QWheelEvent up(QPointF(100, 100), field->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 240),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(field, &up);
    EXPECT_EQ(comparator->magnification(), 5);
    QTest::mouseClick(named<QPushButton>(*comparator, "bbX100"), Qt::LeftButton);
    EXPECT_EQ(comparator->magnification(), 100);
    EXPECT_FALSE(named<QToolButton>(*comparator, "sbZoomIn")->isEnabled());
    QTest::mouseClick(named<QToolButton>(*comparator, "sbZoomOut"), Qt::LeftButton);
    EXPECT_EQ(comparator->magnification(), 50);
    QTest::mouseClick(named<QPushButton>(*comparator, "bbX20"), Qt::LeftButton);
    EXPECT_EQ(comparator->magnification(), 20);
    EXPECT_TRUE(kit::accessible::reading(field).startsWith(QStringLiteral("读数 81.000 毫米，放大 20 倍")))
        << kit::accessible::reading(field).toStdString();
}

TEST_F(ClassicPlate, TabReachesEveryControl)
{
    comparator->setMagnification(2); // both zoom buttons enabled
    comparator->bbRecordClick();     // 删除读数 enabled
    comparator->activateWindow();
    // Without an active window focusWidget() returns null, and the walk below could not start.
    ASSERT_TRUE(QTest::qWaitForWindowActive(comparator));
    field->setFocus();
    QStringList reached;
    // The walk starts at the field, so cbPlate may be reached only after going round; 40 presses
    // leave room for that beyond the 14 names looked for.
    for (int i = 0; i < 40; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        reached << focus->objectName();
        // The key goes to whatever has the focus now. A table or text view that kept Tab for
        // itself would hold the walk there, and the names after it would be missing from the list.
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (const char *name : {"cbPlate", "imgField", "xuShou", "cbLine", "bbRecord", "bbDelete", "tbReadings",
                             "tbResults", "tbNotes", "sbZoomOut", "sbZoomIn", "bbX1", "bbX20", "bbX100"})
        EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << " not in " << reached.join(' ').toStdString();
}

// Names the line in the list as the student would, and records the reading.
void record(TfrmComparator &comparator, double reading, const QString &line)
{
    comparator.setReading(reading);
    auto *lines = named<QComboBox>(comparator, "cbLine");
    const int index = lines->findText(line);
    // findText gives −1 for a text not in the list. The ASSERT leaves only this function, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_GE(index, 0) << line.toStdString();
    lines->setCurrentIndex(index);
    QTest::mouseClick(named<QPushButton>(comparator, "bbRecord"), Qt::LeftButton);
}

TEST_F(ClassicPlate, ReadingsGoIntoTheLogTheTablesAndTheReport)
{
    // Hβ first: no iron read yet, which the window says at once and the table keeps saying.
    ASSERT_NO_FATAL_FAILURE(record(*comparator, readingOf(4862), QStringLiteral("Hβ")));
    ASSERT_EQ(c.s.plateReadings.size(), 1u);
    // Whole-struct equality works on the double because 84.125 is a multiple of 1/8 and exact in
    // binary. Hydrogen and deuterium lines are named by their upper level, 4 for β, and iron lines
    // by wavelength.
    EXPECT_EQ(c.s.plateReadings[0], (lab::PlateReading{c.s.plateSerial, 84.125, {lab::MeasuredLine::Kind::Hydrogen, 4}}));
    ASSERT_EQ(phototest::messageLog(c.messages).size(), 1);
    EXPECT_TRUE(phototest::messageLog(c.messages)[0].contains(QStringLiteral("没有铁谱线读数")));
    auto *readings = named<QTableWidget>(*comparator, "tbReadings");
    ASSERT_EQ(readings->rowCount(), 1);
    EXPECT_EQ(readings->item(0, 3)->text(), QStringLiteral("—"));
    EXPECT_EQ(readings->item(0, 4)->text(), QStringLiteral("无法内插：这块底片上还没有铁谱线读数"));

    // At 83.0 mm this iron line lies on the smaller side of Hβ, and interpolation needs one on
    // each side, so the row's remark changes but it still has no wavelength.
    ASSERT_NO_FATAL_FAILURE(record(*comparator, readingOf(4871), QStringLiteral("Fe 4871 Å")));
    EXPECT_EQ(readings->item(0, 4)->text(), QStringLiteral("无法内插：读数较大的一侧没有铁谱线读数"));
    // At 84.5 mm this line closes the bracket: Hβ is 1.125 of the 1.5 mm from 4871 Å, so 4871 −
    // 0.75 × 12 = 4862.00. Dβ at 84.25 mm gives 4871 − 10 = 4861.00.
    ASSERT_NO_FATAL_FAILURE(record(*comparator, readingOf(4859), QStringLiteral("Fe 4859 Å")));
    ASSERT_NO_FATAL_FAILURE(record(*comparator, readingOf(4861), QStringLiteral("Dβ")));
    ASSERT_EQ(readings->rowCount(), 4);
    // Row 0 was recorded before any iron line, so earlier rows must be worked out anew whenever a
    // reading is added.
    EXPECT_EQ(readings->item(0, 3)->text(), QStringLiteral("4862.00"));
    EXPECT_EQ(readings->item(3, 3)->text(), QStringLiteral("4861.00"));
    EXPECT_EQ(readings->item(0, 0)->text(), QStringLiteral("相机中的底片"));
    auto *results = named<QTableWidget>(*comparator, "tbResults");
    ASSERT_EQ(results->rowCount(), 1);
    EXPECT_EQ(results->item(0, 0)->text(), QStringLiteral("Hβ"));
    EXPECT_EQ(results->item(0, 3)->text(), QStringLiteral("1.00"));
    // From λH/λD = (1 + x)/(1 + x/k), with x the electron's mass over the hydrogen nucleus's and k
    // = 1.99901: 4862/4861 gives 1/x ≈ 2429, which is 32.3 % above the accepted 1836. Whole
    // ångströms are too coarse for a shift this small.
    EXPECT_TRUE(results->item(0, 6)->text().startsWith(QStringLiteral("2429 (+32.3 %)")))
        << results->item(0, 6)->text().toStdString();

    // The report follows the readings, in its document and so in the picture and the PDF.
    const report::Model &m = report->model();
    ASSERT_EQ(m.measurement.readings.size(), 4u);
    ASSERT_EQ(m.measurement.balmer.size(), 1u);
    EXPECT_NEAR(*m.measurement.balmer[0].lambdaH, 4862, 1e-6);
    const QString text = named<QTextBrowser>(*report, "tbReport")->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("五、底片测量")));
    EXPECT_TRUE(text.contains(QStringLiteral("4862.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("k = MD/MH = 1.99901")));
    EXPECT_TRUE(text.contains(QStringLiteral("空气")));
    EXPECT_TRUE(text.contains(QStringLiteral("23 Å")));

    // Saved, the report holds the measurement in the PDF's text and in the picture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QFont font = kit::layout::chineseFont(13);
    const QString pdf = dir.filePath(QStringLiteral("报告.pdf")), png = dir.filePath(QStringLiteral("报告.png"));
    ASSERT_TRUE(report::writePdf(m, font, pdf).ok());
    ASSERT_TRUE(report::writePicture(m, font, png).ok());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        // A missing tool counts as a failure, not a skip, but a non-fatal one, so the picture and
        // deletion checks still run.
        ADD_FAILURE() << "pdftotext is missing (poppler-utils, scripts/install-deps.sh)";
    } else {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Also false when the program could not be started at all.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString pdfText = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(pdfText.contains(QStringLiteral("五、底片测量"))) << pdfText.toStdString();
        // With -layout the columns are padded with a varying number of spaces, hence \s+; matching
        // the values in one expression ties them to the same table row.
        EXPECT_TRUE(pdfText.contains(QRegularExpression(QStringLiteral("84\\.125\\s+Hβ\\s+4862\\.00"))))
            << pdfText.toStdString();
        EXPECT_TRUE(pdfText.contains(QRegularExpression(QStringLiteral("4862\\.00\\s+4861\\.00\\s+1\\.00"))))
            << pdfText.toStdString();
    }
    report::Model without = m;
    // Emptying the measurement in a copy gives the same report without that part, so the
    // difference in height below comes from the part alone.
    without.measurement = {};
    const QImage picture(png);
    EXPECT_EQ(picture.width(), report::documentWidth);
    EXPECT_GT(picture.height(), report::renderPicture(without, font).height() + 200)
        << "the measurement part adds its tables";

    // A reading taken out leaves the others; none selected is refused with a word.
    readings->setCurrentCell(2, 0);
    QTest::mouseClick(named<QPushButton>(*comparator, "bbDelete"), Qt::LeftButton);
    ASSERT_EQ(c.s.plateReadings.size(), 3u);
    // Row 0 is Hβ, which is left with iron on its smaller side alone and so loses its wavelength
    // again.
    EXPECT_EQ(readings->item(0, 3)->text(), QStringLiteral("—")) << "Fe 4859 is gone";
    EXPECT_EQ(report->model().measurement.readings.size(), 3u);
    // Cleared so that the single message counted at the end is the refusal.
    c.messages.clear();
    readings->setCurrentCell(-1, -1);
    QTest::mouseClick(named<QPushButton>(*comparator, "bbDelete"), Qt::LeftButton);
    EXPECT_EQ(c.s.plateReadings.size(), 3u);
    EXPECT_EQ(phototest::messageLog(c.messages).size(), 1);
}

TEST_F(ClassicPlate, FiledPlatesCanBeChosenAndTheNewPlateToo)
{
    QTest::mouseClick(c.bbNew, Qt::LeftButton);
    ASSERT_EQ(c.s.recordCount, 1);
    const std::vector<int> plates = comparator->plates();
    ASSERT_EQ(plates.size(), 2u);
    // Filing changes where the plate is kept but not its number, so both the choice and the lookup
    // of its strokes carry over.
    EXPECT_EQ(comparator->plate(), plates[0]) << "the filed plate stays chosen";
    EXPECT_FALSE(report::plateStrokes(c.s, plates[0]).empty());
    auto *list = named<QComboBox>(*comparator, "cbPlate");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("底片1（3次曝光）"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("相机中的底片（0次曝光）"));
    ASSERT_TRUE(comparator->selectPlate(plates[1]));
    comparator->setMagnification(1);
    EXPECT_TRUE(comparator->underCrossHair().isEmpty());
    // A number belonging to neither plate is turned down.
    EXPECT_FALSE(comparator->selectPlate(plates[1] + 1));

    // Closed, it catches up when it is shown again.
    comparator->hide();
    // Written straight into the experiment, past the hidden window. The cast is needed because
    // braces do not allow an int to narrow to 16 bits.
    c.e.recordReading({std::int16_t(plates[0]), 83.0, {lab::MeasuredLine::Kind::Iron, 4871}});
    report->bbMeasureClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(comparator));
    auto *readings = named<QTableWidget>(*comparator, "tbReadings");
    ASSERT_EQ(readings->rowCount(), 1);
    // The reading is of the filed plate although the new one was chosen above, and it now carries
    // the filed plate's name.
    EXPECT_EQ(readings->item(0, 0)->text(), QStringLiteral("底片1"));
}

// The log keeps what the comparator can read, 0.001 mm, and tells its views of each change.
TEST(ExperimentReadings, AreRoundedKeptInOrderAndTakenOut)
{
    lab::Experiment e;
    // Attached before the first reading so that every signal is counted.
    QSignalSpy changes(&e, &lab::Experiment::changed);
    using Kind = lab::MeasuredLine::Kind;
    e.recordReading({1, 83.00049, {Kind::Iron, 4871}});
    e.recordReading({1, 84.1255, {Kind::Hydrogen, 4}});
    e.recordReading({2, 10.0, {Kind::Deuterium, 3}});
    ASSERT_EQ(e.state().plateReadings.size(), 3u);
    // Compared exactly, so the stored value must be the very double the literal gives. A change in
    // how the rounding is computed can break this by the last bit.
    EXPECT_EQ(e.state().plateReadings[0].millimetres, 83.0);
    EXPECT_EQ(e.state().plateReadings[1].millimetres, 84.126);
    EXPECT_EQ(e.state().plateReadings[2].line, (lab::MeasuredLine{Kind::Deuterium, 3}));
    // With three readings the valid indices are 0 to 2, so this is the first one past the end; −1
    // is what a table without a current row reports.
    EXPECT_FALSE(e.removeReading(3));
    EXPECT_FALSE(e.removeReading(-1));
    EXPECT_TRUE(e.removeReading(1));
    ASSERT_EQ(e.state().plateReadings.size(), 2u);
    // The readings after the one removed move up, so the third is now at index 1; indices held
    // from before a removal no longer fit.
    EXPECT_EQ(e.state().plateReadings[1].plate, 2);
    ASSERT_EQ(changes.size(), 4) << "three readings and one taken out; refusals say nothing";
    // Measurement must be the sole aspect reported, so that views of other parts of the experiment
    // can tell the change does not concern them.
    for (const QList<QVariant> &change : changes)
        EXPECT_EQ(change[0].value<lab::Experiment::Aspects>(), lab::Experiment::Aspects(lab::Experiment::Measurement));
}

} // namespace
