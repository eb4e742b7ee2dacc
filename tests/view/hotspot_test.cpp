// The hot spots of the apparatus picture: rectangles, hit test, highlight, caption, tube, clicks.
#include "app/view/HotSpots.h"
#include "kit/LXuanNiu.h"
#include "platform/Cursors.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <QComboBox>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace app;
using namespace lab;
using platform::Color;
using platform::pixelColor;
using testing_support::ContentFixture;

namespace {

Indexed<Rect16, 1, 7> rectsFor(int w, int h)
{
    Indexed<Rect16, 1, 7> rects;
    for (int i = 1; i <= 7; ++i)
        rects[i] = view::hotRectFor(i, {100, 20}, w, h);
    return rects;
}

TEST(HotSpotRects, FollowTheOffsetsAndTheHighlightSize)
{
    struct Row {
        int i;
        Rect16 expected;
    };
    // With a 60 × 40 highlight at origin (100, 20); 3 and 4 are 15 px narrower on each side.
    const Row rows[] = {{1, {102, 187, 162, 227}}, {2, {248, 224, 308, 264}}, {3, {325, 175, 355, 215}},
                        {4, {373, 164, 403, 204}}, {5, {391, 149, 451, 189}}, {6, {433, 179, 493, 219}},
                        {7, {490, 146, 550, 186}}};
    for (const Row &r : rows)
        EXPECT_EQ(view::hotRectFor(r.i, {100, 20}, 60, 40), r.expected) << r.i;
    // A picture that failed to load gives a rectangle nothing can hit.
    const Rect16 empty = view::hotRectFor(3, {100, 20}, 0, 0);
    EXPECT_GT(empty.left, empty.right);
}

TEST(HotSpotHitTest, StrictEdgesLowerNumberWinsAndSideStripesAreOutside)
{
    const auto rects = rectsFor(60, 40);
    struct Row {
        const char *what;
        int x, y, hit;
    };
    const Row rows[] = {
        {"inside 1", 130, 200, 1},
        {"left edge of 1", 102, 200, 0},
        {"right edge of 1", 162, 200, 0},
        {"top edge of 1", 130, 187, 0},
        {"bottom edge of 1", 130, 227, 0},
        {"just inside the corner of 1", 103, 188, 1},
        {"left stripe of 3", 315, 190, 0},
        {"right stripe of 3", 360, 190, 0},
        {"inside 3", 330, 190, 3},
        {"inside 4", 380, 190, 4},
        {"left stripe of 4", 365, 190, 0},
        {"nowhere", 10, 10, 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(view::hitTest(rects, r.x, r.y), r.hit) << r.what;
    // 5 and 6 overlap on x 433..451 for y 179..189: 5 wins there.
    EXPECT_EQ(view::hitTest(rects, 440, 185), 5);
    EXPECT_EQ(view::hitTest(rects, 440, 200), 6);
}

// A main window with the program's own apparatus and highlight pictures; its tube and captions
// are small known pictures, so that what a move draws can be told from what was there. The
// places are taken from the window's own hot spots, so that they follow the pictures.
class HotSpotWindow : public ::testing::Test {
protected:
    static constexpr Color tube = platform::rgb(10, 200, 10);
    // The black part of the tube's mask, in the tube picture.
    static constexpr QRect tubeMask{QPoint(10, 20), QPoint(39, 99)};

    void SetUp() override
    {
        TfrmContent &w = *f.window;
        // Tube: black-on-white mask and a green sprite, 53 × 117.
        w.imgMGuan->picture().setSize(53, 117);
        w.imgMGuan->canvas().rectangle(0, 0, 53, 117); // white
        platform::Canvas m = w.imgMGuan->canvas();
        m.setBrushColor(platform::clBlack);
        m.setPenColor(platform::clBlack);
        m.rectangle(10, 20, 40, 100);
        w.imgGuan->picture().setSize(53, 117);
        platform::Canvas g = w.imgGuan->canvas();
        g.setBrushColor(platform::clBlack);
        g.setPenColor(platform::clBlack);
        g.rectangle(0, 0, 53, 117);
        g.setBrushColor(tube);
        g.setPenColor(tube);
        g.rectangle(10, 20, 40, 100);
        // Captions: row i filled with grey level 10 * i.
        w.imgHint->picture().setSize(200, 350);
        for (int i = 1; i <= 7; ++i) {
            platform::Canvas h = w.imgHint->canvas();
            h.setBrushColor(platform::rgb(10 * i, 10 * i, 10 * i));
            h.setPenColor(platform::rgb(10 * i, 10 * i, 10 * i));
            h.rectangle(0, 50 * (i - 1), 200, 50 * i);
        }
        w.composeApparatus();
    }

    const view::PictureState &picture() const { return f.window->picture(); }
    Color at(int x, int y) const { return pixelColor(f.window->imgShow->image(), x, y); }
    Color at(QPoint p) const { return at(p.x(), p.y()); }
    // What the clean apparatus picture has at a place of the view.
    Color apparatusAt(QPoint p) const
    {
        return pixelColor(picture().apparatusBitmap.image(), p.x() - picture().pictureOrigin.x,
                          p.y() - picture().pictureOrigin.y);
    }
    // The area highlight i covers, in the view, and what its picture has at a place of it.
    QRect highlightArea(int i) const
    {
        const platform::Rect r = view::highlightArea(i, picture().hotRect[i]);
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    }
    Color highlightAt(int i, QPoint p) const
    {
        const QPoint corner = highlightArea(i).topLeft();
        return pixelColor(picture().hotBitmap[i].image(), p.x() - corner.x(), p.y() - corner.y());
    }
    // A place where highlight i shows something else than the apparatus, chosen by `wanted`:
    // there a check can tell the highlight from the restored picture.
    std::optional<QPoint> lit(int i, const std::function<bool(QPoint)> &wanted) const
    {
        const QRect area = highlightArea(i);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint p(x, y);
                if (wanted(p) && highlightAt(i, p) != apparatusAt(p))
                    return p;
            }
        return std::nullopt;
    }
    // A point that the hit test gives to hot spot i.
    QPoint over(int i) const
    {
        const std::optional<QPoint> p = view::pointOn(picture().hotRect, i);
        EXPECT_TRUE(p.has_value()) << "no point reaches hot spot " << i;
        return p.value_or(QPoint(-1, -1));
    }
    void moveTo(QPoint p) { f.window->imgShowMouseMove(p.x(), p.y()); }
    // The student picks a spectrum in the camera's list (0 hydrogen-deuterium, 1 iron).
    void chooseSpectrum(int selection)
    {
        QComboBox *list = testing_support::named<QComboBox>(f.window->camera(), "cbPu");
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(selection);
        f.window->camera().cbPuChange();
        ASSERT_EQ(f.window->experiment().spectrum(), selection);
    }

    ContentFixture f;
};

TEST_F(HotSpotWindow, HighlightCaptionAndCursorFollowThePointer)
{
    TfrmContent &w = *f.window;
    const QRect lensArea = highlightArea(view::lens);
    const std::optional<QPoint> lit1 = lit(view::electrodeStand, [&](QPoint p) { return !lensArea.contains(p); });
    ASSERT_TRUE(lit1) << "the electrode stand's highlight shows nothing";
    const lab::Rect16 lens = picture().hotRect[view::lens];
    const std::optional<QPoint> stripe = lit(view::lens, [&](QPoint p) { return p.x() < lens.left || p.x() >= lens.right; });
    ASSERT_TRUE(stripe) << "the lens's side stripes show nothing";

    moveTo(over(view::electrodeStand));
    EXPECT_EQ(picture().hotSpot, 1);
    EXPECT_EQ(at(*lit1), highlightAt(1, *lit1));
    EXPECT_EQ(at(350, 320), platform::rgb(10, 10, 10)) << "caption 1 in the caption box";
    EXPECT_EQ(platform::cursorNumber(w.imgShow), 3);

    moveTo(over(view::lens)); // its highlight is drawn 15 px left of the rectangle
    EXPECT_EQ(picture().hotSpot, 3);
    EXPECT_EQ(at(*lit1), apparatusAt(*lit1)) << "previous highlight restored";
    EXPECT_EQ(at(*stripe), highlightAt(3, *stripe)) << "the side stripe shows the highlight";
    EXPECT_EQ(at(350, 320), platform::rgb(30, 30, 30));

    w.imgShowMouseMove(10, 10);
    EXPECT_EQ(picture().hotSpot, 0);
    EXPECT_EQ(at(*stripe), apparatusAt(*stripe)) << "the stripe is restored too";
    EXPECT_EQ(at(350, 320), platform::clLightBlue) << "caption box cleared";
    EXPECT_EQ(at(499, 349), platform::clLightBlue);
    EXPECT_EQ(platform::cursorNumber(w.imgShow), 0);
}

// The apparatus picture and the discharge tube have their fixed places in the picture: the
// apparatus's top left corner at (100, 20), the tube's at (235, 200).
TEST_F(HotSpotWindow, ApparatusAndTubeStandAtTheirFixedPlaces)
{
    TfrmContent &w = *f.window;
    ASSERT_EQ(w.picture().pictureOrigin, (lab::Point16{100, 20}));
    ASSERT_EQ(view::tubePlace, QPoint(235, 200));
    // The student picks 氢氘谱: the tube comes.
    w.experiment().chooseSpectrum(0);
    const QImage &shown = w.imgShow->image();
    const QImage &vl1 = w.picture().apparatusBitmap.image();
    const QImage &mask = w.imgMGuan->image(), &tube = w.imgGuan->image();
    const QRect tubeArea(view::tubePlace, mask.size());
    int apparatusPixels = 0, tubePixels = 0;
    for (int y = 0; y < vl1.height(); ++y)
        for (int x = 0; x < vl1.width(); ++x) {
            const QPoint p(100 + x, 20 + y);
            if (tubeArea.contains(p))
                continue;
            ASSERT_EQ(platform::pixelColor(shown, p.x(), p.y()), platform::pixelColor(vl1, x, y))
                << "apparatus at " << p.x() << "," << p.y();
            ++apparatusPixels;
        }
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (platform::pixelColor(mask, x, y) == platform::clBlack) {
                EXPECT_EQ(platform::pixelColor(shown, 235 + x, 200 + y), platform::pixelColor(tube, x, y))
                    << "tube at " << x << "," << y;
                ++tubePixels;
            }
    EXPECT_GT(apparatusPixels, 1000);
    EXPECT_GT(tubePixels, 100);
    EXPECT_EQ(platform::pixelColor(shown, 99, 20), platform::clLightBlue) << "left of the apparatus";
    EXPECT_EQ(platform::pixelColor(shown, 100, 19), platform::clLightBlue) << "above the apparatus";
}

TEST_F(HotSpotWindow, TubeIsDrawnOnlyForTheHydrogenSpectrumAndSurvivesARestore)
{
    TfrmContent &w = *f.window;
    // The tube stands on the slag tray (2): some of its mask's black part lies in the tray's
    // rectangle.
    const QRect tubeArea = tubeMask.translated(view::tubePlace);
    std::optional<QPoint> inTubeAndTray;
    for (int y = tubeArea.top(); y <= tubeArea.bottom() && !inTubeAndTray; ++y)
        for (int x = tubeArea.left(); x <= tubeArea.right() && !inTubeAndTray; ++x)
            if (view::hitTest(picture().hotRect, x, y) == view::slagTray)
                inTubeAndTray = QPoint(x, y);
    ASSERT_TRUE(inTubeAndTray) << "the tube at " << view::tubePlace.x() << "," << view::tubePlace.y()
                               << " does not stand on the slag tray";
    const QRect tubePicture(view::tubePlace, QSize(53, 117));
    const std::optional<QPoint> trayOnly = lit(view::slagTray, [&](QPoint p) { return !tubePicture.contains(p); });
    ASSERT_TRUE(trayOnly) << "the tray's highlight shows nothing beside the tube";
    const QPoint besideTheMask = view::tubePlace + QPoint(5, 10); // in the tube's picture, white in its mask

    chooseSpectrum(1); // 铁谱
    moveTo(*inTubeAndTray);
    w.imgShowMouseMove(10, 10);
    EXPECT_EQ(at(*inTubeAndTray), apparatusAt(*inTubeAndTray)) << "no tube with the iron spectrum";

    chooseSpectrum(0); // 氢氘谱
    moveTo(*inTubeAndTray);
    EXPECT_EQ(picture().hotSpot, view::slagTray);
    EXPECT_EQ(at(*inTubeAndTray), tube) << "the tube is drawn over the highlight";
    EXPECT_EQ(at(*trayOnly), highlightAt(view::slagTray, *trayOnly));
    w.imgShowMouseMove(10, 10);
    EXPECT_EQ(at(*inTubeAndTray), tube) << "the tube survives the restore";
    EXPECT_EQ(at(*trayOnly), apparatusAt(*trayOnly));
    EXPECT_EQ(at(besideTheMask), apparatusAt(besideTheMask)) << "outside the tube's mask the picture stays";
}

TEST_F(HotSpotWindow, ClicksOpenTheirPanels)
{
    TfrmContent &w = *f.window;
    w.show();
    struct Row {
        int hotSpot;
        QWidget *panel;
        QPoint place;
    };
    const Row rows[] = {{view::stepDiaphragmLens, &w.stepDiaphragm(), {150, 50}},
                        {view::hartmannDiaphragm, &w.hartmann(), {180, 50}},
                        {view::gratingAdjustment, &w.grating(), {150, 50}},
                        {view::plateCamera, &w.camera(), {100, 50}}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.panel->objectName().toStdString());
        r.panel->move(0, 0);
        moveTo(over(r.hotSpot));
        w.imgShowClick();
        EXPECT_TRUE(r.panel->isVisible());
        EXPECT_EQ(r.panel->pos(), r.place);
    }
    const QList<QWidget *> panels = w.floatingPanels();
    auto visibleCount = [&] { return std::count_if(panels.begin(), panels.end(), [](QWidget *p) { return p->isVisible(); }); };
    const auto visible = visibleCount();
    for (QPoint nothing : {over(view::slagTray), over(view::lens), QPoint(10, 10)}) {
        moveTo(nothing);
        w.imgShowClick();
    }
    EXPECT_EQ(visibleCount(), visible) << "slag tray, lens and empty picture open nothing";
}

TEST_F(HotSpotWindow, ElectrodeStandIsRefusedUntilTheStepDiaphragmIsAtEight)
{
    TfrmContent &w = *f.window;
    w.show();
    for (int cell = 1; cell <= 7; ++cell) {
        SCOPED_TRACE(cell);
        w.experiment().setStepDiaphragm(cell);
        w.stepDiaphragm().setCell(cell);
        platform::MessageRecorder messages;
        const int played = int(f.audio->played.size());
        moveTo(over(view::electrodeStand));
        w.imgShowClick();
        w.imgShowClick();
        EXPECT_EQ(messages.entries().size(), 2) << "the box every time";
        EXPECT_EQ(messages.entries().value(0),
                  (platform::MessageRecorder::Entry{platform::MessageKind::Error, QStringLiteral("请先选择正确的透射光阑。")}));
        EXPECT_LE(f.audio->played.size(), played + 1) << "the same warning twice sounds once";
        EXPECT_EQ(w.services().player().lastCue, 3);
        EXPECT_FALSE(w.electrodes().isVisible());
    }
    EXPECT_EQ(f.audio->played.count(QStringLiteral("sound/warn03.wav")), 1);

    w.experiment().setStepDiaphragm(8);
    w.electrodes().move(5, 5);
    platform::MessageRecorder messages;
    w.imgShowClick();
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_TRUE(w.electrodes().isVisible());
    EXPECT_EQ(w.electrodes().pos(), QPoint(100, 50));
}

} // namespace
