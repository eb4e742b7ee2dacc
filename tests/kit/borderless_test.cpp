// The program's other windows stay above the main window: a window manager is told that they
// are transient for it before they are mapped, shown modally or modelessly.
#include "kit/Borderless.h"
#include "platform/Windows.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using kit::TBorderlessWindow;

namespace {

class BorderlessOwner : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = std::make_unique<QWidget>();
        main->resize(640, 480);
        main->show();
        TBorderlessWindow::setMainWindow(main.get());
        // The modal run records what the window system would see when the window is mapped.
        m_previousRunner = platform::setModalRunner([this](QDialog &d) {
            ownerWhenShown = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
        });
    }
    void TearDown() override
    {
        platform::setModalRunner(std::move(m_previousRunner));
        TBorderlessWindow::setMainWindow(nullptr);
    }

    std::unique_ptr<QWidget> main;
    QWindow *ownerWhenShown = nullptr;

private:
    platform::ModalRunner m_previousRunner;
};

TEST_F(BorderlessOwner, AModelessWindowIsTransientForTheMainWindow)
{
    TBorderlessWindow record("frmRecord", 427, 199);
    record.showModeless();
    ASSERT_NE(record.windowHandle(), nullptr);
    EXPECT_EQ(record.windowHandle()->transientParent(), main->windowHandle());
    // Shown again after being hidden, it still is.
    record.hide();
    record.showModeless();
    EXPECT_EQ(record.windowHandle()->transientParent(), main->windowHandle());
}

TEST_F(BorderlessOwner, AModalWindowIsTransientForTheMainWindowBeforeItIsShown)
{
    TBorderlessWindow demonstration("frmTheory", 500, 400);
    demonstration.showModal();
    EXPECT_EQ(ownerWhenShown, main->windowHandle());
}

TEST_F(BorderlessOwner, TheMainWindowItselfAndWindowsWithAParentAreLeftToQt)
{
    TBorderlessWindow child("frmChild", 100, 80, main.get());
    child.showModeless();
    EXPECT_EQ(child.windowHandle()->transientParent(), main->windowHandle()) << "Qt's own, from the parent";

    auto own = std::make_unique<TBorderlessWindow>("frmMain", 200, 100);
    TBorderlessWindow::setMainWindow(own.get());
    own->showModeless();
    EXPECT_EQ(own->windowHandle()->transientParent(), nullptr) << "not transient for itself";
}

TEST_F(BorderlessOwner, WithoutAMainWindowNothingIsSetAndAGoneOneIsForgotten)
{
    TBorderlessWindow::setMainWindow(nullptr);
    TBorderlessWindow first("frmIntro", 336, 211);
    first.showModal();
    EXPECT_EQ(ownerWhenShown, nullptr);

    TBorderlessWindow::setMainWindow(main.get());
    main.reset();
    EXPECT_EQ(TBorderlessWindow::mainWindow(), nullptr);
    TBorderlessWindow second("frmInput", 290, 231);
    second.showModal();
    EXPECT_EQ(ownerWhenShown, nullptr);
}

} // namespace

namespace {

// However a window is put away (its result, or a close as the title strip's double click gives),
// it is hidden with the result and the heard QDialog gives, and it keeps its native window, so
// that opening it again builds nothing with the window system.
struct PutAway {
    const char *name;
    std::function<void(TBorderlessWindow &)> act;
    int result;
    bool accepted, rejected;
};

void PrintTo(const PutAway &p, std::ostream *os)
{
    *os << p.name;
}

class BorderlessPutAway : public BorderlessOwner, public ::testing::WithParamInterface<PutAway> {};

TEST_P(BorderlessPutAway, HidesWithTheResultAndKeepsTheNativeWindow)
{
    TBorderlessWindow window("frmInput", 290, 231);
    window.showModeless();
    ASSERT_TRUE(window.isVisible());
    const WId before = window.winId();
    QPlatformWindow *handle = window.windowHandle()->handle();
    ASSERT_NE(handle, nullptr);
    std::vector<std::string> heard;
    QObject::connect(&window, &QDialog::accepted, [&] { heard.push_back("accepted"); });
    QObject::connect(&window, &QDialog::rejected, [&] { heard.push_back("rejected"); });
    QObject::connect(&window, &QDialog::finished, [&](int r) { heard.push_back("finished " + std::to_string(r)); });

    GetParam().act(window);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), GetParam().result);
    std::vector<std::string> expected;
    if (GetParam().accepted)
        expected.push_back("accepted");
    if (GetParam().rejected)
        expected.push_back("rejected");
    expected.push_back("finished " + std::to_string(GetParam().result));
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(window.testAttribute(Qt::WA_WState_Created));
    EXPECT_EQ(window.windowHandle()->handle(), handle) << "the native window was destroyed";
    window.showModeless();
    EXPECT_EQ(window.winId(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BorderlessPutAway,
    ::testing::Values(PutAway{"Accept", [](TBorderlessWindow &w) { w.accept(); }, QDialog::Accepted, true, false},
                      PutAway{"Reject", [](TBorderlessWindow &w) { w.reject(); }, QDialog::Rejected, false, true},
                      PutAway{"OtherResult", [](TBorderlessWindow &w) { w.done(7); }, 7, false, false},
                      PutAway{"Close", [](TBorderlessWindow &w) { w.close(); }, QDialog::Rejected, false, true}),
    [](const ::testing::TestParamInfo<PutAway> &info) { return std::string(info.param.name); });

// A modal run ends with the result it was put away with.
TEST_F(BorderlessOwner, AModalRunEndsWithTheResult)
{
    TBorderlessWindow window("frmInput", 290, 231);
    QTimer::singleShot(0, &window, [&] { window.done(QDialog::Accepted); });
    window.setModal(true);
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

// Put away while it is the active window, a window gives the activation back to the window it
// belongs to (its parent's, else the main window), as a window manager would; put away while
// another window is active, it leaves that one active.
TEST_F(BorderlessOwner, PutAwayActiveItGivesTheActivationBack)
{
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == main.get(); }));
    QWidget other;
    other.resize(40, 40);
    for (bool parented : {false, true}) {
        SCOPED_TRACE(parented ? "a window with a parent" : "a window of the main window");
        TBorderlessWindow window("frmInput", 290, 231, parented ? main.get() : nullptr);
        bool wasActive = false;
        QTimer::singleShot(0, &window, [&] {
            window.activateWindow();
            wasActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
            window.done(QDialog::Rejected);
        });
        window.setModal(true);
        window.exec();
        EXPECT_TRUE(wasActive);
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == main.get(); }, 2000));
    }
    // Another window active: it stays so.
    other.show();
    TBorderlessWindow window("frmRecord", 200, 100);
    window.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

} // namespace
