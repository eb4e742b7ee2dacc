// The program's message boxes as a student meets them: one after another over the same window,
// one shown from within another, and boxes of a window that is gone.
#include "platform/Messages.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Seen {
    QString text;
    QMessageBox::Icon icon;
    QMessageBox *box;
    QWidget *owner;
};

// Shows messages through the real boxes (not the tests' recording service) over a window.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = platform::setMessageService(nullptr);
        window = std::make_unique<QWidget>();
        window->resize(320, 240);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { platform::setMessageService(m_previous); }

    // Answers the box that is open at the next turn of the event loop: notes what it shows,
    // runs `inside` while it is open, then presses its OK.
    void answerNextBox(std::function<void()> inside = {})
    {
        QTimer::singleShot(0, [this, inside] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen.push_back({box->text(), box->icon(), box, box->parentWidget()});
            if (inside)
                inside();
            box->button(QMessageBox::Ok)->click();
        });
    }

    std::unique_ptr<QWidget> window;
    std::vector<Seen> seen;

private:
    platform::MessageService *m_previous = nullptr;
};

TEST_F(MessageBoxes, OneAfterAnotherEachShowsItsOwnTextAndIcon)
{
    const struct {
        platform::MessageKind kind;
        const char *text;
        QMessageBox::Icon icon;
    } messages[] = {
        {platform::MessageKind::Error, "电极没有调平！", QMessageBox::Critical},
        {platform::MessageKind::Plain, "声音错误！", QMessageBox::NoIcon},
        {platform::MessageKind::Information, "摄谱已完成。", QMessageBox::Information},
        {platform::MessageKind::Error, "此哈特曼光阑所对应位置以有谱线被拍摄过，不能重复选用 ！", QMessageBox::Critical},
    };
    for (const auto &m : messages) {
        answerNextBox();
        platform::messages().show(m.kind, QString::fromUtf8(m.text));
    }
    ASSERT_EQ(seen.size(), std::size(messages));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].text, QString::fromUtf8(messages[i].text)) << i;
        EXPECT_EQ(seen[i].icon, messages[i].icon) << i;
        EXPECT_EQ(seen[i].owner, window.get()) << i;
        EXPECT_EQ(seen[i].box->windowTitle(), platform::applicationTitle()) << i;
        EXPECT_EQ(seen[i].box->button(QMessageBox::Ok)->text(), QStringLiteral("确定")) << i;
    }
    // The boxes of one window are one box, kept hidden between messages.
    EXPECT_EQ(window->findChildren<QMessageBox *>().size(), 1);
    EXPECT_FALSE(window->findChildren<QMessageBox *>().front()->isVisible());
}

TEST_F(MessageBoxes, AMessageFromWithinAnOpenBoxGetsABoxOfItsOwn)
{
    answerNextBox([this] {
        answerNextBox();
        platform::messages().show(platform::MessageKind::Error, QStringLiteral("里面的"));
    });
    platform::messages().show(platform::MessageKind::Information, QStringLiteral("外面的"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, QStringLiteral("外面的"));
    EXPECT_EQ(seen[1].text, QStringLiteral("里面的"));
    EXPECT_NE(seen[0].box, seen[1].box);
    // The inner box stood over the outer one.
    EXPECT_EQ(seen[1].owner, seen[0].box);
    // And the window's box is still there for the next message, with the next text.
    answerNextBox();
    platform::messages().show(platform::MessageKind::Plain, QStringLiteral("下一个"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].text, QStringLiteral("下一个"));
    EXPECT_EQ(seen[2].owner, window.get());
}

TEST_F(MessageBoxes, AWindowThatIsGoneTakesItsBoxWithIt)
{
    answerNextBox();
    platform::messages().show(platform::MessageKind::Plain, QStringLiteral("第一个"));
    ASSERT_EQ(seen.size(), 1u);
    QPointer<QMessageBox> first = seen[0].box;
    window.reset();
    EXPECT_TRUE(first.isNull());

    window = std::make_unique<QWidget>();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    answerNextBox();
    platform::messages().show(platform::MessageKind::Plain, QStringLiteral("第二个"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, QStringLiteral("第二个"));
    EXPECT_EQ(seen[1].owner, window.get());
}

} // namespace

namespace {

// Made ahead in the idle time: the box and its native window exist, nothing shows, and the
// first message then comes in that box.
TEST_F(MessageBoxes, APreparedBoxIsMadeUnseenAndTakesTheFirstMessage)
{
    platform::messages().prepare(window.get());
    const QList<QMessageBox *> boxes = window->findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    QMessageBox *prepared = boxes.front();
    EXPECT_TRUE(prepared->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(prepared->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window's own widgets stay as they were (not native).
    EXPECT_FALSE(window->testAttribute(Qt::WA_NativeWindow));

    answerNextBox();
    platform::messages().show(platform::MessageKind::Information, QStringLiteral("摄谱已完成。"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].box, prepared);
    EXPECT_EQ(seen[0].text, QStringLiteral("摄谱已完成。"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Information);
}

} // namespace

namespace {

// Answered, the box hides and keeps its native window: the next message does not make one again.
TEST_F(MessageBoxes, AnAnsweredBoxKeepsItsNativeWindow)
{
    std::vector<WId> windows;
    for (const char *text : {"第一个", "第二个", "第三个"}) {
        QTimer::singleShot(0, [&windows] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            windows.push_back(box->internalWinId());
            QObject::connect(box, &QDialog::accepted, box, [&windows] { windows.push_back(WId(-1)); },
                             Qt::SingleShotConnection);
            box->button(QMessageBox::Ok)->click();
        });
        platform::messages().show(platform::MessageKind::Plain, QString::fromUtf8(text));
    }
    // Each message: its box's native window, then the box's accepted signal.
    ASSERT_EQ(windows.size(), 6u);
    for (std::size_t i = 0; i < windows.size(); i += 2) {
        EXPECT_NE(windows[i], WId(0)) << i;
        EXPECT_EQ(windows[i], windows[0]) << i;
        EXPECT_EQ(windows[i + 1], WId(-1)) << i;
    }
    const QList<QMessageBox *> boxes = window->findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front()->testAttribute(Qt::WA_WState_Created));
}

} // namespace
