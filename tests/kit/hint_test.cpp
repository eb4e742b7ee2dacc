// Balloon hints: the placement walk, the balloon's pixels, the settings component and the
// hint machinery that shows and hides the balloon window.
#include "KitTestSupport.h"
#include "kit/Danhint.h"
#include "kit/KitControl.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

using kit::HintFont;
using kit::TDanHint;
using kit::THintDirection;
using kit::TNewHint;
using namespace kit::balloon;
using namespace kittest;

namespace {

// UR and UL put the balloon above the pointer, DR and DL below it. The second letter tells to
// which side of the pointer the body extends.
constexpr THintDirection UR = THintDirection::hdUpRight, UL = THintDirection::hdUpLeft,
                         DR = THintDirection::hdDownRight, DL = THintDirection::hdDownLeft;

// ---- placement ----

struct PlaceCase : Case {
    QPoint pointer;
    QSize hintRect;
    THintDirection first;
    // The cases that give no third member rely on its default. It is written as false just for the
    // hints that fit nowhere.
    Placement expected;
    QSize window;
};

class BalloonPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BalloonPlacement, DirectionCornerAndSize)
{
    const PlaceCase &c = GetParam();
    // A placement fits when the whole window lies on the screen, edges included. From UpRight a
    // pointer at x 760 would need 760 + 72 = 832 of 800 pixels, so UpLeft is taken, while at 728
    // the sum is exactly 800 and UpRight stays.
    const Placement p = place(c.pointer, c.hintRect, QSize(800, 600), c.first);
    EXPECT_EQ(p.direction, c.expected.direction);
    EXPECT_EQ(p.corner, c.expected.corner);
    EXPECT_EQ(p.fits, c.expected.fits);
    // The window adds 16 pixels to the hint's width. Its height grows by 20 above the pointer and
    // by 29 below it, so 56 by 18 becomes 72 by 38 or 72 by 47.
    EXPECT_EQ(windowSize(c.hintRect, p.direction), c.window);
    if (!p.fits)
        return;
    // The tail's tip: 5 pixels above the pointer, or 15 below it.
    const QPoint tip = p.corner + tail(c.window, p.direction).a3;
    // For the Centre case the window's top is 257 and the tip lies 38 below it, at 295, which is 5
    // above the pointer at 300. Below the pointer the tip is at the window's top edge, so the top
    // is 300 + 15 = 315.
    EXPECT_EQ(tip, c.pointer + QPoint(0, isUpper(p.direction) ? -5 : 15));
}

// An 800 × 600 screen and a 56 × 18 hint rectangle: 72 × 38 above the pointer, 72 × 47 below.
INSTANTIATE_TEST_SUITE_P(
    Placements, BalloonPlacement,
    ::testing::Values(
        PlaceCase{{"Centre"}, {400, 300}, {56, 18}, UR, {UR, {400, 257}}, {72, 38}},
        PlaceCase{{"RightEdge"}, {760, 300}, {56, 18}, UR, {UL, {694, 257}}, {72, 38}},
        PlaceCase{{"JustFitsAtTheRightEdge"}, {728, 300}, {56, 18}, UR, {UR, {728, 257}}, {72, 38}},
        PlaceCase{{"TopEdge"}, {400, 20}, {56, 18}, UR, {DR, {400, 35}}, {72, 47}},
        PlaceCase{{"JustFitsAtTheTopEdge"}, {400, 43}, {56, 18}, UR, {UR, {400, 0}}, {72, 38}},
        PlaceCase{{"TopRightCorner"}, {760, 20}, {56, 18}, UR, {DL, {694, 35}}, {72, 47}},
        PlaceCase{{"ChosenDownLeftFirst"}, {400, 300}, {56, 18}, DL, {DL, {334, 315}}, {72, 47}},
        PlaceCase{{"BottomLeftCornerFromDownLeft"}, {20, 590}, {56, 18}, DL, {UR, {20, 547}}, {72, 38}},
        // Fits nowhere: each placement is tried once and the last one tried is taken.
        PlaceCase{{"WiderThanTheScreen"}, {400, 300}, {900, 18}, UR, {DL, {-510, 315}, false}, {916, 47}},
        PlaceCase{{"TallerThanTheRoomAboveAndBelow"}, {400, 300}, {56, 560}, UR, {DL, {334, 315}, false},
                  {72, 589}}),
    CaseName());

// ---- painting ----

// A background whose every pixel differs from its neighbours and from the balloon's colours.
QImage patterned(QSize size)
{
    QImage bg(size, QImage::Format_RGB32);
    // Red and green stay between 20 and 219 and blue is 77, so no pixel can be black and pass for
    // the outline. Red moves by 37 from column to column and green by 23 from row to row, modulo
    // 200, so neither step can be zero.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            bg.setPixel(x, y, qRgb((x * 37) % 200 + 20, (y * 23) % 200 + 20, 77));
    return bg;
}

Look testLook()
{
    // The family, size and slant are fixed, because the tests below expect the ink within a few
    // pixels of given places. A pixel size, unlike a point size, does not change with the screen's
    // resolution.
    Look look;
    look.font.face = kit::HintFont().face;
    look.font.face.setFamily(QStringLiteral("Noto Sans CJK SC"));
    look.font.face.setPixelSize(13);
    look.font.face.setItalic(false);
    return look;
}

QRgb qt(platform::Color c)
{
    return platform::toQColor(c).rgb();
}

// The pixels inside the body's outline that are not the hint colour: the text's ink.
QRect inkBox(const QImage &img, QSize window, THintDirection d, platform::Color fill, int *count = nullptr)
{
    const platform::Rect body = bodyRect(window, d);
    // A pixel is counted only if its four neighbours also lie in the rounded body, which leaves
    // out the black outline.
    const auto in = [&](int x, int y) { return inRoundRect(body, 9, 9, x, y); };
    // A null QRect adds nothing to a union, so the first ink pixel sets the box. Without ink the
    // box stays null and the count is 0.
    QRect box;
    int n = 0;
    for (int y = body.top; y < body.bottom; ++y)
        for (int x = body.left; x < body.right; ++x)
            if (in(x, y) && in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1) &&
                img.pixel(x, y) != qt(fill)) {
                box |= QRect(x, y, 1, 1);
                ++n;
            }
    if (count)
        *count = n;
    return box;
}

struct PaintCase : Case {
    THintDirection direction;
    QPoint tip, besideTip;       // the tail's last pixel, and the one past it
    QPoint opening;              // left end of the ten pixels where the tail joins the body
    QPoint dot, bottomDot;       // shadow dots in the right and the bottom band
    QPoint tailDot;              // a dot of the tail's shadow; (-1, -1) for none
    QPoint outsideRegion;        // an even pixel in the band but outside the rounded region
    QPoint bodyCorner;           // the body's top-left corner pixel, outside its rounding
    // First row the text may use: 3 for a balloon above the pointer and 18 below it, where the
    // tail takes the top 15 rows.
    int textTop;
};

class BalloonPainting : public ::testing::TestWithParam<PaintCase> {};

TEST_P(BalloonPainting, PixelsThatMatter)
{
    const PaintCase &c = GetParam();
    const Look look = testLook();
    const QSize window = windowSize({50, 21}, c.direction);
    const QImage bg = patterned(window);
    const QImage img = paint(window, c.direction, look, QStringLiteral("On/Off"), bg);
    ASSERT_EQ(img.size(), window);
    // A pixel counts as untouched when it still equals the background handed to paint, which is
    // why that background needs a pattern and not one flat colour.
    const auto keeps = [&](QPoint p) { return img.pixel(p) == bg.pixel(p); };
    const QRgb black = qRgb(0, 0, 0), fill = qt(look.color), shadow = qt(look.shadowColor);

    EXPECT_EQ(img.pixel(c.tip), black) << "tail tip";
    EXPECT_TRUE(keeps(c.besideTip)) << "past the tip";

    // Where the tail meets the body the outline must be interrupted, so these ten pixels have the
    // hint colour, with black directly on both sides.
    for (int x = c.opening.x(); x < c.opening.x() + 10; ++x)
        EXPECT_EQ(img.pixel(x, c.opening.y()), fill) << "opening at x " << x;
    EXPECT_EQ(img.pixel(c.opening - QPoint(1, 0)), black) << "outline left of the opening";
    EXPECT_EQ(img.pixel(c.opening + QPoint(10, 0)), black) << "tail edge right of the opening";

    for (QPoint dot : {c.dot, c.bottomDot, c.tailDot}) {
        // A negative x marks a case without a shadow dot at the tail, as in both directions below
        // the pointer. Reading a pixel there would be outside the image.
        if (dot.x() < 0)
            continue;
        EXPECT_EQ(img.pixel(dot), shadow) << "dot at " << dot.x() << "," << dot.y();
        EXPECT_TRUE(keeps(dot + QPoint(1, 0))) << "gap after the dot at " << dot.x() << "," << dot.y();
    }
    EXPECT_TRUE(keeps(c.outsideRegion)) << "outside the shadow's rounding";
    EXPECT_TRUE(keeps(c.bodyCorner)) << "outside the body's rounding";
    EXPECT_TRUE(keeps({window.width() - 1, window.height() - 1})) << "window corner";

    int ink = 0;
    const QRect box = inkBox(img, window, c.direction, look.color, &ink);
    EXPECT_GT(ink, 40) << "the text is drawn";
    EXPECT_TRUE(textRect(window, c.direction).contains(box));
    EXPECT_GE(box.left(), 8);
    EXPECT_LE(box.left(), 11) << "the first glyph starts at the text rectangle's left";
    EXPECT_GE(box.top(), c.textTop);
    EXPECT_LE(box.top(), c.textTop + 8);
    // The darkest ink of the first glyph is the font's blue.
    QRgb darkest = fill;
    // The scan takes the column after the box's left edge, since the edge column may hold little
    // more than blended pixels. Smoothing mixes the font colour with the fill, so the checks ask
    // for blue to be twice the other channels and not for an exact colour.
    for (int y = box.top(); y <= box.bottom(); ++y)
        if (qGray(img.pixel(box.left() + 1, y)) < qGray(darkest))
            darkest = img.pixel(box.left() + 1, y);
    EXPECT_GT(qBlue(darkest), 2 * qRed(darkest));
    EXPECT_GT(qBlue(darkest), 2 * qGreen(darkest));
}

// Hint rectangle 50 × 21: windows 66 × 41 above the pointer, 66 × 50 below it.
INSTANTIATE_TEST_SUITE_P(
    Directions, BalloonPainting,
    ::testing::Values(PaintCase{{"UpRight"}, UR, {1, 40}, {0, 40}, {10, 26}, {64, 20}, {30, 30}, {14, 36},
                                {64, 8}, {0, 0}, 3},
                      PaintCase{{"UpLeft"}, UL, {59, 40}, {60, 40}, {40, 26}, {64, 20}, {30, 30}, {47, 33},
                                {64, 8}, {0, 0}, 3},
                      PaintCase{{"DownRight"}, DR, {0, 0}, {1, 0}, {10, 15}, {64, 36}, {30, 44}, {-1, -1},
                                {65, 23}, {0, 15}, 18},
                      PaintCase{{"DownLeft"}, DL, {60, 0}, {59, 0}, {40, 15}, {64, 36}, {30, 44}, {-1, -1},
                                {65, 23}, {0, 15}, 18}),
    CaseName());

TEST(BalloonPainting, TheShadowIsAChequerOfTheTwoBandsOnly)
{
    const Look look = testLook();
    const QSize window = windowSize({50, 21}, UR);
    const QImage bg = patterned(window);
    // The empty text keeps ink out of the picture, so each pixel tested is either a shadow dot or
    // the background.
    const QImage img = paint(window, UR, look, QString(), bg);
    const platform::Rect region = shadowRect(window, UR), body = bodyRect(window, UR);
    const QRgb shadow = qt(look.shadowColor);
    // Right of the body and below it, every even pixel of the rounded region is a dot and every
    // odd one the screen; nothing of the shadow lies above row 8.
    for (int y = 0; y <= 31; ++y)
        for (int x = 10; x < window.width(); ++x) {
            if (inRoundRect(body, 9, 9, x, y) || (x < 26 && y >= 26))  // the body; the tail's corner
                continue;
            // The parity of x + y makes the chequer: in row 20 the pixel at x 64 has the even sum
            // 84 and is a dot, while x 65 has 85 and keeps the background. The rounded corners of
            // the region remove dots as well.
            const bool dot = (x + y) % 2 == 0 && inRoundRect(region, 8, 8, x, y);
            ASSERT_EQ(img.pixel(x, y), dot ? shadow : bg.pixel(x, y)) << x << "," << y;
        }
}

TEST(BalloonPainting, AnAmpersandIsShownAsIs)
{
    const Look look = testLook();
    // The hint rectangle adds 6 pixels to the text's width, so this asks for a glyph wider than 4.
    // If the ampersand were taken as a shortcut mark, there would be nothing to measure. The ink
    // count below checks the same for the painting.
    EXPECT_GT(hintRect(look.font.face, QStringLiteral("&"), 800).width(), 6 + 4);
    const QSize window = windowSize(hintRect(look.font.face, QStringLiteral("&"), 800), UR);
    int ink = 0;
    inkBox(paint(window, UR, look, QStringLiteral("&"), patterned(window)), window, UR, look.color, &ink);
    EXPECT_GT(ink, 15);
}

TEST(BalloonPainting, LongTextsWrapAtWordsWithinTheScreenWidth)
{
    const QFont face = testLook().font.face;
    const QString text = QStringLiteral("word ").repeated(60).trimmed();
    const QSize oneLine = hintRect(face, QStringLiteral("word"), 800);
    const QSize wrapped = hintRect(face, text, 300);
    EXPECT_LE(wrapped.width(), 300 + 6);
    // Taking 2 off each height leaves the text itself, so the wrapped text must be at least three
    // lines high.
    EXPECT_GE(wrapped.height() - 2, 3 * (oneLine.height() - 2));
}

// ---- the settings component and the hint machinery ----

TEST(DanHint, StartsWithItsInitialValuesAndInstallsTheBalloonWindow)
{
    // A value other than 600 is set first, so the 600 read below must have come from building the
    // component.
    kit::hints::setHintPause(1234);
    QWidget owner;
    TDanHint h(&owner);
    EXPECT_EQ(h.hintDirection(), UR);
    EXPECT_EQ(h.hintColor(), 0x0000FFFFu);
    EXPECT_EQ(h.hintShadowColor(), 0x00800080u);
    EXPECT_EQ(h.hintFont().face.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(h.hintFont().face.pointSize(), 12);
    EXPECT_TRUE(h.hintFont().face.bold());
    EXPECT_TRUE(h.hintFont().face.italic());
    EXPECT_EQ(h.hintFont().color, 0x00FF0000u);
    EXPECT_EQ(h.hintPauseTime(), 600);
    EXPECT_EQ(kit::hints::hintPause(), 600);
    ASSERT_NE(kit::hints::hintWindow(), nullptr);
    EXPECT_EQ(kit::hints::hintWindow()->font(), h.hintFont().face);
    EXPECT_EQ(TDanHint::first(), &h);
}

TEST(DanHint, APauseTimeBecomesTheApplicationsPauseOnlyWhenItChanges)
{
    QWidget owner;
    TDanHint h(&owner);
    h.setHintPauseTime(100);
    EXPECT_EQ(kit::hints::hintPause(), 100);
    // The setter compares with the component's own value, not with the application's. Going from
    // 600 to 100 is passed on, but setting 100 a second time is no change, so the 250 set here
    // from elsewhere survives.
    kit::hints::setHintPause(250);
    h.setHintPauseTime(100);
    EXPECT_EQ(kit::hints::hintPause(), 250);
}

TEST(DanHint, TheFontIsCopiedAndMeasuresTheHints)
{
    QWidget owner;
    TDanHint h(&owner);
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(20);
    HintFont font(face, platform::rgb(1, 2, 3));
    h.setHintFont(font);
    // Changing the caller's font afterwards must not reach the component, which has to hold its
    // own copy.
    font.face.setPixelSize(40);
    font.color = 0;
    EXPECT_EQ(h.hintFont().face.pixelSize(), 20);
    EXPECT_EQ(h.hintFont().color, platform::rgb(1, 2, 3));
    ASSERT_NE(kit::hints::hintWindow(), nullptr);
    EXPECT_EQ(kit::hints::hintWindow()->font().pixelSize(), 20);
}

TEST(DanHint, WhileInstalledQtsOwnTooltipNeverShows)
{
    QWidget window;
    window.setToolTip(QStringLiteral("tip"));
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Sends the tooltip request directly, so the answer can be read without waiting for Qt's own
    // delay. Hiding the text afterwards keeps one call's tooltip from being counted in the next.
    const auto ask = [&window] {
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), window.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&window, &help);
        const bool shown = QToolTip::isVisible();
        QToolTip::hideText();
        return shown;
    };
    {
        // The inner block ends the component's life before the checks that follow it. As h is
        // declared after owner it is destroyed first, so owner does not delete it a second time.
        QWidget owner;
        TDanHint h(&owner);
        EXPECT_FALSE(ask());
    }
    // With the last component gone the balloons are uninstalled and Qt shows its tooltip.
    EXPECT_EQ(kit::hints::hintWindow(), nullptr);
    EXPECT_TRUE(ask());
}

// Moves the pointer itself, as the platform reports it. A double-click in QTest leaves its
// button pressed in the application's book-keeping, and with a button held no hint shows.
void movePointer(QWidget *w, QPoint local)
{
    // The releases go to a widget of their own, so no control under test receives a button event.
    QWidget sink;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
        if (QGuiApplication::mouseButtons() & b)
            QTest::mouseRelease(&sink, b);
    QCursor::setPos(w->mapToGlobal(local));
    // Delivers the pointer's move before returning, so callers can check at once what it caused.
    QCoreApplication::processEvents();
}

// A window in the middle of the screen with controls that have hints in different ways.
struct HintStage {
    HintStage()
    {
        window.setGeometry(QRect(QPoint(0, 0), QSize(300, 200)));
        // Half the window's size is taken off the screen's centre, which leaves room for a balloon
        // on each side. A balloon near an edge would change its direction and upset the tests that
        // expect a certain one.
        window.move(window.screen()->geometry().center() - QPoint(150, 100));
        window.setStyleSheet(QStringLiteral("background: #3a6"));
        kitControl.setHint(QStringLiteral("Kit & hint"));
        kitControl.setShowHint(true);
        // This control has a text, but its ShowHint is not switched on here, and so it must stay
        // silent.
        silentKit.setHint(QStringLiteral("not shown"));
        disabledButton.setToolTip(QStringLiteral("按钮"));
        disabledButton.setGeometry(170, 80, 60, 30);
        disabledButton.setEnabled(false);
        panel.setToolTip(QStringLiteral("panel"));
        panel.setGeometry(20, 130, 100, 60);
        inner.setGeometry(10, 10, 40, 40);
        // A short pause keeps the tests quick. The waits of 150 ms and more further down are
        // chosen against it.
        hints.setHintPauseTime(50);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Rests the pointer on the bare window, so the next move enters a control from outside.
        movePointer(&window, QPoint(1, 1));
    }
    // The destructor's body runs before the members are destroyed, so a waiting or visible hint is
    // dropped while its controls still exist.
    ~HintStage() { kit::hints::cancelHint(); }

    TNewHint *balloon() const { return kit::hints::hintWindow(); }
    // hintWindow() returns null when no balloon is installed, so the pointer is tested before it
    // is used.
    bool shown() const { return balloon() && balloon()->isVisible(); }
    bool waitShown() const
    {
        return QTest::qWaitFor([this] { return shown(); }, 2000);
    }

    // Parents are declared before their children and so are destroyed after them. In the opposite
    // order a parent would delete children that are members of this struct.
    QWidget window;
    TDanHint hints{&window};
    kit::KitControl kitControl{&window, 20, 80, 40, 30};
    kit::KitControl silentKit{&window, 90, 80, 40, 30};
    QPushButton disabledButton{QStringLiteral("B"), &window};
    QWidget panel{&window};
    QWidget inner{&panel};
};

struct SourceCase : Case {
    // A function and not a pointer, because the table is built before any stage exists.
    QWidget *(*target)(HintStage &);
    const char *text;  // nullptr: no balloon
};

class HintSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(HintSources, TheControlUnderThePointerOrItsParentGivesTheText)
{
    const SourceCase &c = GetParam();
    HintStage s;
    QWidget *target = c.target(s);
    movePointer(target, target->rect().center());
    if (!c.text) {
        // That nothing appears can be shown only by waiting: 300 ms is six times the pause set by
        // the stage.
        QTest::qWait(300);
        EXPECT_FALSE(s.shown());
        return;
    }
    ASSERT_TRUE(s.waitShown());
    EXPECT_EQ(s.balloon()->caption(), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HintSources,
    ::testing::Values(
        SourceCase{{"KitControlsHint"}, [](HintStage &s) -> QWidget * { return &s.kitControl; }, "Kit & hint"},
        SourceCase{{"KitControlNotShowingItsHint"}, [](HintStage &s) -> QWidget * { return &s.silentKit; },
                   nullptr},
        SourceCase{{"DisabledButtonsTooltip"}, [](HintStage &s) -> QWidget * { return &s.disabledButton; },
                   "按钮"},
        SourceCase{{"ParentsTooltip"}, [](HintStage &s) -> QWidget * { return &s.inner; }, "panel"},
        SourceCase{{"NoHintAnywhere"}, [](HintStage &s) -> QWidget * { return &s.window; }, nullptr}),
    CaseName());

TEST(HintMachinery, TheBalloonStaysWhileThePointerMovesOnItsControl)
{
    HintStage s;
    movePointer(&s.kitControl, QPoint(5, 5));
    ASSERT_TRUE(s.waitShown());
    const QRect placed = s.balloon()->geometry();
    movePointer(&s.kitControl, QPoint(30, 20));
    // Three times the pause, so a balloon wrongly shown anew by the second move would have had
    // time to change its place.
    QTest::qWait(150);
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.balloon()->geometry(), placed);
    movePointer(&s.window, QPoint(150, 20));
    EXPECT_FALSE(s.shown());
}

TEST(HintMachinery, ChangingThePauseDropsAHintWaitingToAppear)
{
    HintStage s;
    movePointer(&s.kitControl, QPoint(5, 5));
    // The stage's pause is 50, so 60 is a real change, and setting 50 again would not do. It must
    // follow the move directly, before the 50 ms have passed. The next move on the control starts
    // a new wait.
    s.hints.setHintPauseTime(60);
    QTest::qWait(400);
    EXPECT_FALSE(s.shown());
    movePointer(&s.kitControl, QPoint(6, 6));
    EXPECT_TRUE(s.waitShown());
}

TEST(HintMachinery, TheOwnersChoiceOfDirectionHoldsForOneControlAndOneHint)
{
    HintStage s;
    QList<QWidget *> asked;
    // The direction comes in by reference, so the handler can replace it for the balloon about to
    // show. The check for UR on each call, the second one included, proves that DL was not kept
    // from the first hint.
    s.hints.OnSelectHintDirection = [&](QWidget *control, THintDirection &d) {
        asked << control;
        EXPECT_EQ(d, UR);
        if (control == &s.kitControl)
            d = DL;
    };
    // Taken in screen coordinates, because the balloon is a window of its own and its geometry is
    // relative to the screen.
    const QPoint atKit = s.kitControl.mapToGlobal(QPoint(10, 10));
    movePointer(&s.kitControl, QPoint(10, 10));
    ASSERT_TRUE(s.waitShown());
    EXPECT_EQ(s.balloon()->Direction, DL);
    EXPECT_EQ(s.balloon()->geometry().topLeft() + tail(s.balloon()->size(), DL).a3, atKit + QPoint(0, 15));
    EXPECT_EQ(s.hints.hintDirection(), UR);

    movePointer(&s.disabledButton, QPoint(10, 10));
    ASSERT_TRUE(s.waitShown());
    EXPECT_EQ(s.balloon()->Direction, UR);
    // The handler was asked once for each hint, in the order in which the pointer visited the
    // controls.
    EXPECT_EQ(asked, (QList<QWidget *>{&s.kitControl, &s.disabledButton}));
}

TEST(HintMachinery, ARepaintWithoutActivationShowsTheLastBalloonAgain)
{
    HintStage s;
    movePointer(&s.kitControl, QPoint(10, 10));
    ASSERT_TRUE(s.waitShown());
    TNewHint &b = *s.balloon();
    EXPECT_TRUE(b.Background.isNull()) << "the screen copy lives only through the painting";
    const QImage first = b.shownImage();
    // The balloon's corner shows the window under it as it was.
    const QPoint corner = s.window.mapFromGlobal(b.geometry().topLeft());
    ASSERT_TRUE(s.window.rect().contains(corner));
    // The balloon's top-left pixel is outside its rounding, so it must show the copied background
    // and equal the window's own pixel there.
    EXPECT_EQ(first.pixel(0, 0), s.window.grab().toImage().pixel(corner));

    // The window below turns red while the balloon is up. A balloon that copied the screen again
    // on repainting would pick up the new colour in its corners and in the gaps of its shadow.
    s.window.setStyleSheet(QStringLiteral("background: #c33"));
    QTest::qWait(50);
    // grab() makes the balloon paint again without being activated. The result is converted to
    // RGB32 so that both images have the same format when compared.
    const QImage repainted = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(samePixels(repainted, repainted.rect(), first));
}

} // namespace
