// The program's push button: the pixels of Qt's own QPushButton in every look, each look drawn
// once and drawn again when anything the style reads changes; and its press and release painted
// with the next paint pass, also when its slot runs a modal dialog.
#include "KitTestSupport.h"
#include "kit/BitmapButton.h"
#include "kit/Layout.h"
#include "support/PaintCount.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kittest;

namespace {

const QString kCaption = QStringLiteral("添加步骤");
const QRgb kBackgrounds[] = {qRgb(192, 192, 192), qRgb(255, 255, 255), qRgb(0, 0, 128)};

// What a button paints over a solid background, at a ratio: only the button, not its
// background, so that its see-through corners show what lies under it.
QImage shot(QWidget &w, QRgb background, qreal ratio = 1)
{
    QImage out((QSizeF(w.size()) * ratio).toSize(), QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    out.fill(background);
    w.render(&out, QPoint(), QRegion(), QWidget::RenderFlags());
    return out;
}

::testing::AssertionResult same(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return ::testing::AssertionFailure() << "another size";
    return samePixels(shown, shown.rect(), expected);
}

QIcon redSquare()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// A plain QPushButton and the program's button, alike, in one shown and active window, and
// another window to make it inactive.
struct Pair {
    Pair()
    {
        window.resize(260, 140);
        plain = new QPushButton(kCaption, &window);
        kept = new kit::BitmapButton(kCaption, &window);
        plain->setGeometry(10, 10, 100, 33);
        kept->setGeometry(10, 60, 100, 33);
        window.show();
        window.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&window); }
    template <class F> void both(F f)
    {
        f(*plain);
        f(*kept);
    }

    QWidget window;
    QPushButton *plain;
    kit::BitmapButton *kept;
};

struct LookCase : Case {
    std::function<void(QPushButton &)> setUp;
    bool inactive = false;
};

class BitmapButtonLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(BitmapButtonLook, PaintsQtsOwnPixelsOverEveryBackgroundFromOneFace)
{
    const LookCase &c = GetParam();
    Pair pair;
    ASSERT_TRUE(pair.active());
    std::unique_ptr<QWidget> other;
    if (c.inactive) {
        other = std::make_unique<QWidget>();
        other->resize(50, 50);
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
        ASSERT_FALSE(pair.window.isActiveWindow());
    }
    const qreal ratio = pair.window.devicePixelRatioF();
    // Each is set up just before it is shot, as only one of them can have the focus (and Qt
    // lets go of a press when the focus leaves).
    c.setUp(*pair.plain);
    QList<QImage> expected;
    for (QRgb background : kBackgrounds)
        expected << shot(*pair.plain, background, ratio);
    const int drawn = pair.kept->drawnFaces();
    c.setUp(*pair.kept);
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(same(shot(*pair.kept, kBackgrounds[i], ratio), expected[i])) << std::hex << kBackgrounds[i];
        EXPECT_TRUE(same(shot(*pair.kept, kBackgrounds[i], ratio), expected[i])) << "put down again";
    }
    EXPECT_LE(pair.kept->drawnFaces() - drawn, 1) << "one face for every background";
    EXPECT_GE(pair.kept->drawnFaces(), 1);
}

const auto focused = [](QPushButton &b) {
    b.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b.hasFocus());
};

INSTANTIATE_TEST_SUITE_P(
    States, BitmapButtonLook,
    ::testing::Values(
        LookCase{{"normal"}, [](QPushButton &) {}},
        LookCase{{"under_the_pointer"}, [](QPushButton &b) { b.setAttribute(Qt::WA_UnderMouse); }},
        LookCase{{"pressed"}, [](QPushButton &b) { b.setDown(true); }},
        LookCase{{"focused"}, focused},
        LookCase{{"focused_by_a_click"}, [](QPushButton &b) { b.setFocus(Qt::MouseFocusReason); }},
        LookCase{{"disabled"}, [](QPushButton &b) { b.setEnabled(false); }},
        LookCase{{"default"}, [](QPushButton &b) { b.setDefault(true); }},
        LookCase{{"flat"}, [](QPushButton &b) { b.setFlat(true); }},
        LookCase{{"checked"},
                 [](QPushButton &b) {
                     b.setCheckable(true);
                     b.setChecked(true);
                 }},
        LookCase{{"with_an_icon_right_to_left"},
                 [](QPushButton &b) {
                     b.setIcon(redSquare());
                     b.setIconSize(QSize(12, 12));
                     b.setLayoutDirection(Qt::RightToLeft);
                 }},
        LookCase{{"inactive_window"}, [](QPushButton &) {}, true},
        LookCase{{"inactive_window_default_focused"},
                 [](QPushButton &b) {
                     b.setDefault(true);
                     b.setFocus(Qt::TabFocusReason);
                 },
                 true},
        LookCase{{"pressed_and_focused"},
                 [](QPushButton &b) {
                     focused(b);
                     b.setDown(true);
                 }}),
    CaseName());

// The same looks in a window of ratio 2: the program run again on a screen scaled by 2.
TEST(BitmapButtonOnAScreenScaledBy2, PaintsQtsOwnPixelsInEveryLook)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=States/BitmapButtonLook.*:BitmapButtonScaledWindow.*")});
    ASSERT_TRUE(child.waitForFinished(100000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(out);
    // The thirteen looks and the two tests of the scaled window.
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 15 tests"))) << qPrintable(out);
}

// Run by the test above: the window there has ratio 2.
TEST(BitmapButtonScaledWindow, HasRatio2WhenScaled)
{
    Pair pair;
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
        EXPECT_EQ(pair.window.devicePixelRatioF(), 2);
    else
        EXPECT_EQ(pair.window.devicePixelRatioF(), 1);
}

// Rendered into a picture of another ratio than its window's, the button is drawn as Qt's is,
// by the style for the window's ratio, without a face.
TEST(BitmapButtonScaledWindow, RenderedAtAnotherRatioItDrawsNoFace)
{
    Pair pair;
    const qreal other = pair.window.devicePixelRatioF() + 1;
    const int drawn = pair.kept->drawnFaces();
    const QImage shown = shot(*pair.kept, kBackgrounds[0], other);
    EXPECT_EQ(pair.kept->drawnFaces(), drawn);
    EXPECT_EQ(shown.size(), (QSizeF(pair.kept->size()) * other).toSize());
    EXPECT_NE(shown.pixel(shown.width() / 2, shown.height() / 2), kBackgrounds[0]) << "painted";
}

// Each change of what the style reads is a new look: the face is drawn again, and it is Qt's.
// One pair goes through all of them in turn, so a change left out of the look would put down
// the face of the step before.
TEST(BitmapButtonChanges, EachDrawsTheFaceAgain)
{
    Pair pair;
    ASSERT_TRUE(pair.active());
    QPalette yellow = pair.plain->palette();
    yellow.setColor(QPalette::Button, QColor(240, 220, 40));
    QPalette inkier = yellow;
    inkier.setColor(QPalette::ButtonText, QColor(200, 0, 0));
    QPalette inactiveApart = inkier;
    inactiveApart.setColor(QPalette::Inactive, QPalette::Button, QColor(40, 200, 90));
    QStyle *windows = QStyleFactory::create(QStringLiteral("Windows"));
    ASSERT_NE(windows, nullptr);
    windows->setParent(&pair.window);
    struct Step {
        const char *name;
        std::function<void(QPushButton &)> change;
        int newFaces = 1; // none when back to a look it has had, or when drawn without one
        bool shows = true;
    } steps[] = {
        {"caption", [](QPushButton &b) { b.setText(QStringLiteral("删除步骤")); }},
        {"palette", [&](QPushButton &b) { b.setPalette(yellow); }},
        {"caption colour", [&](QPushButton &b) { b.setPalette(inkier); }},
        {"font", [](QPushButton &b) { b.setFont(kit::layout::chineseFont(13, true)); }},
        {"font size", [](QPushButton &b) { b.setFont(kit::layout::chineseFont(15, true)); }},
        {"size", [](QPushButton &b) { b.resize(120, 33); }},
        {"disabled", [](QPushButton &b) { b.setEnabled(false); }},
        {"enabled", [](QPushButton &b) { b.setEnabled(true); }, 0},
        {"icon", [](QPushButton &b) { b.setIcon(redSquare()); }},
        {"icon size", [](QPushButton &b) { b.setIconSize(QSize(8, 8)); }},
        {"direction", [](QPushButton &b) { b.setLayoutDirection(Qt::RightToLeft); }},
        {"default", [](QPushButton &b) { b.setDefault(true); }},
        {"flat", [](QPushButton &b) { b.setFlat(true); }, 0},
        {"not flat", [](QPushButton &b) { b.setFlat(false); }, 0},
        {"inactive colours", [&](QPushButton &b) { b.setPalette(inactiveApart); }, 1, false},
        {"style", [&](QPushButton &b) { b.setStyle(windows); }},
    };
    const QRgb background = kBackgrounds[0];
    EXPECT_TRUE(same(shot(*pair.kept, background), shot(*pair.plain, background)));
    int drawn = pair.kept->drawnFaces();
    for (const Step &step : steps) {
        const QImage before = shot(*pair.plain, background);
        pair.both(step.change);
        const QImage expected = shot(*pair.plain, background);
        EXPECT_NE(bool(same(expected, before)), step.shows) << step.name << " shows";
        EXPECT_TRUE(same(shot(*pair.kept, background), expected)) << step.name;
        EXPECT_EQ(pair.kept->drawnFaces(), drawn + step.newFaces) << step.name;
        drawn = pair.kept->drawnFaces();
    }
    // The window's colour group, with inactive colours that differ from the active ones.
    const QImage active = shot(*pair.plain, background);
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(same(shot(*pair.kept, background), shot(*pair.plain, background))) << "inactive window";
    EXPECT_FALSE(same(shot(*pair.plain, background), active)) << "the inactive colours show";
    // A hidden button takes its active colours, whatever its window: the colour group alone
    // tells the two looks apart.
    const QImage inactive = shot(*pair.plain, background);
    pair.both([](QPushButton &b) { b.hide(); });
    EXPECT_FALSE(same(shot(*pair.plain, background), inactive)) << "hidden";
    EXPECT_TRUE(same(shot(*pair.kept, background), shot(*pair.plain, background))) << "hidden";
}

// A button that goes between the looks it keeps draws each once.
TEST(BitmapButtonChanges, KeepsTheLooksItGoesBetween)
{
    Pair pair;
    ASSERT_TRUE(pair.active());
    const QRgb background = kBackgrounds[0];
    for (int round = 0; round < 3; ++round) {
        pair.kept->setAttribute(Qt::WA_UnderMouse, true);
        shot(*pair.kept, background);
        pair.kept->setDown(true);
        shot(*pair.kept, background);
        pair.kept->setDown(false);
        pair.kept->setAttribute(Qt::WA_UnderMouse, false);
        shot(*pair.kept, background);
        pair.kept->setFocus(Qt::TabFocusReason);
        shot(*pair.kept, background);
        pair.kept->clearFocus();
    }
    EXPECT_EQ(pair.kept->drawnFaces(), 4);
}

// ---- the press and the release ----

using testing_support::PaintCount;

// A shown button whose paints are counted, with whether it was down when painted.
struct Shown {
    explicit Shown(bool checkable = false)
    {
        window.resize(200, 100);
        button = new kit::BitmapButton(kCaption, &window);
        button->setGeometry(10, 10, 100, 33);
        button->setCheckable(checkable);
        window.show();
        window.activateWindow();
    }
    void startCounting()
    {
        button->installEventFilter(&count);
        button->installEventFilter(&downAtPaint);
    }
    struct DownAtPaint : QObject {
        QList<bool> downs;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                downs << static_cast<QAbstractButton *>(o)->isDown();
            return false;
        }
    };
    QWidget window;
    kit::BitmapButton *button;
    PaintCount count;
    DownAtPaint downAtPaint;
};

struct ClickCase : Case {
    bool checkable;
    std::function<void(QAbstractButton &)> press; // leaves the button down, or does nothing
    std::function<void(QAbstractButton &)> release;
};

class BitmapButtonClick : public ::testing::TestWithParam<ClickCase> {};

// However it is clicked, the button is not painted between the release and `clicked`, and its
// released look is painted with the next pass.
TEST_P(BitmapButtonClick, ThePaintComesWithTheNextPass)
{
    const ClickCase &c = GetParam();
    Shown s(c.checkable);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
    s.startCounting();
    c.press(*s.button);
    if (s.button->isDown()) {
        EXPECT_TRUE(s.button->updatesEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!s.downAtPaint.downs.isEmpty() && s.downAtPaint.downs.constLast(), 5000);
    }
    const int beforeRelease = s.count.paints;

    int clicked = 0, paintsAtClicked = -1;
    bool updatesAtClicked = false;
    QObject::connect(s.button, &QAbstractButton::clicked, [&] {
        ++clicked;
        paintsAtClicked = s.count.paints;
        updatesAtClicked = s.button->updatesEnabled();
    });
    c.release(*s.button);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(paintsAtClicked, beforeRelease) << "no paint inside the release";
    EXPECT_TRUE(updatesAtClicked);
    EXPECT_TRUE(s.button->updatesEnabled());
    EXPECT_EQ(s.button->isChecked(), c.checkable);
    QTRY_VERIFY_WITH_TIMEOUT(s.count.paints > beforeRelease, 5000);
    EXPECT_FALSE(s.downAtPaint.downs.constLast()) << "the released look";
}

const auto mousePress = [](QAbstractButton &b) { QTest::mousePress(&b, Qt::LeftButton); };
const auto mouseRelease = [](QAbstractButton &b) { QTest::mouseRelease(&b, Qt::LeftButton); };
const auto spacePress = [](QAbstractButton &b) {
    b.setFocus(Qt::TabFocusReason);
    QTest::keyPress(&b, Qt::Key_Space);
};
const auto spaceRelease = [](QAbstractButton &b) { QTest::keyRelease(&b, Qt::Key_Space); };

INSTANTIATE_TEST_SUITE_P(
    Ways, BitmapButtonClick,
    ::testing::Values(ClickCase{{"mouse"}, false, mousePress, mouseRelease},
                      ClickCase{{"mouse_checkable"}, true, mousePress, mouseRelease},
                      ClickCase{{"space_key"}, false, spacePress, spaceRelease},
                      ClickCase{{"space_key_checkable"}, true, spacePress, spaceRelease},
                      ClickCase{{"by_the_program"}, false, [](QAbstractButton &) {},
                                [](QAbstractButton &b) { b.click(); }}),
    CaseName());

// A slot that runs a modal dialog finds the button painted released while the dialog is up,
// and the button takes paints again after it.
TEST(BitmapButtonClickOpensADialog, TheButtonIsPaintedReleasedWhileTheDialogRuns)
{
    Shown s;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window));
    s.startCounting();
    bool releasedShown = false;
    int result = -1;
    QObject::connect(s.button, &QAbstractButton::clicked, [&] {
        QDialog dialog(&s.window);
        dialog.resize(120, 60);
        const int before = s.count.paints;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (s.count.paints > before && !s.downAtPaint.downs.constLast()) {
                releasedShown = true;
                dialog.accept();
            }
        });
        poll.start(10);
        QTimer::singleShot(10000, &dialog, &QDialog::reject);
        result = dialog.exec();
    });
    QTest::mouseClick(s.button, Qt::LeftButton);
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_TRUE(releasedShown);
    EXPECT_TRUE(s.button->updatesEnabled());
    // Later changes are painted.
    const int after = s.count.paints;
    s.button->setText(QStringLiteral("删除步骤"));
    QTRY_VERIFY_WITH_TIMEOUT(s.count.paints > after, 5000);
}

// The same for a slot of `pressed`: the button takes paints again before it runs. (Qt lets
// go of the press once the dialog takes the focus.)
TEST(BitmapButtonClickOpensADialog, APressedSlotsDialogFindsTheButtonPainted)
{
    Shown s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
    s.startCounting();
    bool updatesInSlot = false, painted = false;
    QObject::connect(s.button, &QAbstractButton::pressed, [&] {
        updatesInSlot = s.button->updatesEnabled();
        const int before = s.count.paints;
        QDialog dialog(&s.window);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (s.count.paints > before) {
                painted = true;
                dialog.accept();
            }
        });
        poll.start(10);
        QTimer::singleShot(10000, &dialog, &QDialog::reject);
        dialog.exec();
    });
    QTest::mousePress(s.button, Qt::LeftButton);
    EXPECT_TRUE(updatesInSlot);
    EXPECT_TRUE(painted);
    EXPECT_TRUE(s.button->updatesEnabled());
    QTest::mouseRelease(s.button, Qt::LeftButton);
}

// With its signals blocked nothing would show the held paint: the button paints as Qt's does
// and keeps taking paints.
TEST(BitmapButtonClickOpensADialog, ABlockedButtonIsNotLeftWithoutPaints)
{
    Shown s;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window));
    s.button->blockSignals(true);
    QTest::mouseClick(s.button, Qt::LeftButton);
    EXPECT_TRUE(s.button->updatesEnabled());
    s.button->click();
    EXPECT_TRUE(s.button->updatesEnabled());
}

} // namespace
