// The program's other windows stay above the main window: a window manager is told that they
// are transient for it before they are mapped, shown modally or modelessly.
#include "kit/Borderless.h"
#include "platform/Windows.h"

#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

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
