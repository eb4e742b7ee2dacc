// Mouse moves over the apparatus picture against the rule they follow. On every move the rule
// restores the last highlight and draws the new one, also when the pointer stays in one hot spot;
// the window skips moves that change nothing and repaints only what changed. A recorded path of
// moves and spectrum choices must still leave the picture, and the screen, exactly as the rule
// applied move by move leaves a copy of its own.
#include "app/view/HotSpots.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QApplication>
#include <QComboBox>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using app::TfrmContent;
using testing_support::ContentFixture;

namespace {

enum class Op { Copy, And, Or };

// Puts part `part` of `from` at `to` on `onto`, pixel by pixel; what falls outside either
// picture is left out.
void put(QImage &onto, QPoint to, const QImage &from, QRect part, Op op)
{
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QPoint d = to + QPoint(x, y) - part.topLeft();
            if (!from.rect().contains(x, y) || !onto.rect().contains(d))
                continue;
            const QRgb s = from.pixel(x, y) | 0xff000000u;
            QRgb &out = reinterpret_cast<QRgb *>(onto.scanLine(d.y()))[d.x()];
            out = op == Op::Copy ? s : op == Op::And ? (out & s) : (out | s);
        }
    }
}

// The rule of the apparatus picture, applied to a copy of the picture with the window's own
// pictures and hot spots.
class StepByStep {
public:
    explicit StepByStep(const TfrmContent &w) : m_w(w), m_picture(w.imgShow->image().copy()) {}

    const QImage &picture() const { return m_picture; }

    void move(int x, int y)
    {
        const view::PictureState &s = m_w.picture();
        if (m_hotSpot != 0) {
            const QRect r = highlightArea(m_hotSpot);
            put(m_picture, r.topLeft(), s.apparatusBitmap.image(), r.translated(-origin()), Op::Copy);
            if (m_tube)
                tube();
            // The caption box is cleared with the light blue pen and brush.
            for (int row = 300; row < 350; ++row)
                for (int col = 300; col < 500; ++col)
                    m_picture.setPixel(col, row, qRgb(128, 128, 255));
        }
        m_hotSpot = 0;
        for (int i = 1; i <= 7 && m_hotSpot == 0; ++i) {
            const lab::Rect16 &r = s.hotRect[i];
            if (r.left < x && x < r.right && r.top < y && y < r.bottom)
                m_hotSpot = i;
        }
        if (m_hotSpot == 0)
            return;
        const QImage &highlight = s.hotBitmap[m_hotSpot].image();
        put(m_picture, highlightArea(m_hotSpot).topLeft(), highlight, highlight.rect(), Op::Copy);
        if (m_tube)
            tube();
        put(m_picture, {300, 300}, m_w.imgHint->image(), QRect(0, 50 * (m_hotSpot - 1), 200, 50), Op::Copy);
    }

    // The student picks a spectrum: the tube comes, or the clean picture comes back at its place.
    void choose(int selection)
    {
        m_tube = selection == 0;
        if (m_tube) {
            tube();
            return;
        }
        const QRect place(view::tubePlace, m_w.imgGuan->image().size());
        put(m_picture, place.topLeft(), m_w.picture().apparatusBitmap.image(), place.translated(-origin()), Op::Copy);
    }

private:
    QPoint origin() const { return {m_w.picture().pictureOrigin.x, m_w.picture().pictureOrigin.y}; }
    QRect highlightArea(int i) const
    {
        const lab::Rect16 &r = m_w.picture().hotRect[i];
        const int inset = (i == 3 || i == 4) ? 15 : 0;
        return QRect(QPoint(r.left - inset, r.top), QPoint(r.right + inset - 1, r.bottom - 1));
    }
    void tube()
    {
        put(m_picture, view::tubePlace, m_w.imgMGuan->image(), m_w.imgMGuan->image().rect(), Op::And);
        put(m_picture, view::tubePlace, m_w.imgGuan->image(), m_w.imgGuan->image().rect(), Op::Or);
    }

    const TfrmContent &m_w;
    QImage m_picture;
    int m_hotSpot = 0;
    bool m_tube = false;
};

// Counts the paint events a widget gets and the area they cover.
class Paints : public QObject {
public:
    explicit Paints(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    QRegion area;
    void reset()
    {
        count = 0;
        area = {};
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++count;
            area += static_cast<QPaintEvent *>(e)->region();
        }
        return false;
    }
};

// The main window on the screen, with the program's own pictures.
class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        settle();
    }
    TfrmContent &w() { return *f.window; }
    // Lets every pending repaint reach the window's backing store.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // What the screen shows of the picture.
    QImage onScreen()
    {
        settle();
        const QPoint at = w().imgShow->mapTo(&w(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(w().winId(), at.x(), at.y(), w().imgShow->width(), w().imgShow->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The student picks a spectrum in the camera's list (0 hydrogen-deuterium, 1 iron).
    void chooseSpectrum(int selection)
    {
        QComboBox *list = testing_support::named<QComboBox>(w().camera(), "cbPu");
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(selection);
        w().camera().cbPuChange();
        ASSERT_EQ(w().experiment().spectrum(), selection);
    }
    QPoint inside(int hotSpot) const
    {
        const lab::Rect16 &r = f.window->picture().hotRect[hotSpot];
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    ContentFixture f;
};

TEST_F(ShownWindow, ARecordedPathLeavesThePictureAndTheScreenAsTheRuleDoes)
{
    StepByStep rule(w());
    ASSERT_EQ(onScreen(), rule.picture()) << "the screen shows the picture to begin with";
    // A walk of small steps and stays, jumps into hot spots and anywhere, and now and then a
    // spectrum choice; the same walk on every run.
    QRandomGenerator chance(20240611);
    QPoint p(5, 5);
    for (int step = 0; step < 1500; ++step) {
        const int kind = chance.bounded(100);
        if (kind < 5) {
            const int selection = chance.bounded(2);
            chooseSpectrum(selection);
            rule.choose(selection);
        } else {
            if (kind < 60)
                p += QPoint(chance.bounded(-3, 4), chance.bounded(-3, 4));
            else if (kind < 80)
                p = inside(1 + chance.bounded(7)) + QPoint(chance.bounded(-8, 9), chance.bounded(-8, 9));
            else if (kind < 90)
                p = QPoint(chance.bounded(632), chance.bounded(472));
            p.setX(std::clamp(p.x(), 0, 631));
            p.setY(std::clamp(p.y(), 0, 471));
            w().imgShowMouseMove(p.x(), p.y());
            rule.move(p.x(), p.y());
        }
        ASSERT_EQ(w().imgShow->image(), rule.picture()) << "step " << step;
        if (step % 150 == 149) {
            ASSERT_EQ(onScreen(), rule.picture()) << "on the screen after step " << step;
        }
    }
    EXPECT_EQ(onScreen(), rule.picture());
}

struct MoveCase : testing_support::NamedRow {
    int from, to;     // hot spots, 0 for none
    bool tube;        // the hydrogen-deuterium spectrum is chosen
    bool repainted;   // the second move changes the picture
};

class Repaints : public ShownWindow, public ::testing::WithParamInterface<MoveCase> {};

// After the pointer has reached `from`, a move to `to` repaints nothing when nothing changes,
// else only what changed; the panel under the picture is never painted, the picture hides it.
TEST_P(Repaints, OnlyWhatAMoveChanges)
{
    const MoveCase &c = GetParam();
    if (c.tube)
        chooseSpectrum(0);
    const QPoint start = c.from ? inside(c.from) : QPoint(5, 5);
    w().imgShowMouseMove(start.x(), start.y());
    settle();
    Paints picture(w().imgShow), under(w().background);
    const QImage before = w().imgShow->image();
    const QPoint end = c.to ? inside(c.to) + QPoint(1, 1) : QPoint(6, 6);
    w().imgShowMouseMove(end.x(), end.y());
    settle();
    EXPECT_EQ(under.count, 0) << "the panel under the picture";
    if (!c.repainted) {
        EXPECT_EQ(picture.count, 0);
        EXPECT_EQ(w().imgShow->image(), before);
        return;
    }
    ASSERT_GT(picture.count, 0);
    // Exactly the pixels that differ must have been repainted, and the picture not as a whole.
    const QImage after = w().imgShow->image();
    int changed = 0, missed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                missed += !picture.area.contains(QPoint(x, y));
            }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(missed, 0) << "changed pixels that were not repainted";
    EXPECT_FALSE((QRegion(w().imgShow->rect()) - picture.area).isEmpty()) << "only the changed areas";
    // And nothing beyond what the move drew: the highlight it took away, the one it put, the
    // caption box, each on its own and not a rectangle round them all, and the tube only where
    // one of the highlights reaches it.
    const auto area = [](const platform::Rect &r) { return QRect(r.left, r.top, r.width(), r.height()); };
    const QRect tube(view::tubePlace, w().imgGuan->image().size());
    QRegion drawn = area(view::captionBox);
    for (int i : {c.from, c.to}) {
        if (i == 0)
            continue;
        const QRect highlight = area(view::highlightArea(i, w().picture().hotRect[i]));
        drawn += highlight;
        if (c.tube && highlight.intersects(tube))
            drawn += tube;
    }
    EXPECT_EQ(picture.area, drawn & w().imgShow->rect()) << "the repainted area";
}

INSTANTIATE_TEST_SUITE_P(
    HotSpotMoves, Repaints,
    ::testing::Values(MoveCase{{"WithinOneHotSpot"}, 7, 7, false, false},
                      MoveCase{{"WithinOneHotSpotWithTheTube"}, 2, 2, true, false},
                      MoveCase{{"OutsideEveryHotSpot"}, 0, 0, false, false},
                      MoveCase{{"IntoAHotSpot"}, 0, 5, false, true},
                      MoveCase{{"FromOneHotSpotToAnother"}, 7, 1, false, true},
                      MoveCase{{"OutOfAHotSpotNearTheTube"}, 2, 0, true, true},
                      MoveCase{{"IntoAHotSpotBesideTheTube"}, 0, 1, true, true},
                      MoveCase{{"BetweenHotSpotsFarFromTheTube"}, 7, 6, true, true}),
    testing_support::RowName{});

} // namespace
