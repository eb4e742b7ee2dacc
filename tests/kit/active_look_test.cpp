// A kept control keeps one face for an active and an inactive window where the two look alike:
// the program's style and palette draw every kind of control it keeps the same either way, and a
// face made while the window was inactive (an unseen first paint) is put down once it is active.
#include "kit/BitmapButton.h"
#include "kit/FaceTarget.h"
#include "kit/KeptControls.h"
#include "kit/Layout.h"
#include "kit/ScrollBar.h"
#include "kit/TabBar.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

void setActive(QWidget &window, bool active)
{
    QApplication::setActiveWindow(active ? &window : nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow() == active; }, 5000));
}

const struct Kind {
    const char *name;
    std::function<QWidget *(QWidget *)> make;
} kinds[] = {
    {"push button", [](QWidget *p) { return new QPushButton(QStringLiteral("添加步骤"), p); }},
    {"default button",
     [](QWidget *p) {
         auto *b = new QPushButton(QStringLiteral("确定"), p);
         b->setDefault(true);
         return b;
     }},
    {"scroll bar",
     [](QWidget *p) {
         auto *b = new QScrollBar(Qt::Vertical, p);
         b->setRange(0, 444);
         b->setPageStep(181);
         return b;
     }},
    {"tab bar",
     [](QWidget *p) {
         auto *b = new QTabBar(p);
         for (const char *t : {"实验内容", "摄谱计划", "思考题"})
             b->addTab(QString::fromUtf8(t));
         return b;
     }},
    {"label", [](QWidget *p) { return new QLabel(QStringLiteral("哈德曼光阑"), p); }},
    {"edit field",
     [](QWidget *p) {
         auto *e = new QLineEdit(QStringLiteral("82.5"), p);
         e->setFocusPolicy(Qt::NoFocus);
         return e;
     }},
    {"combo box",
     [](QWidget *p) {
         auto *c = new QComboBox(p);
         c->addItems({QStringLiteral("铁谱"), QStringLiteral("氢氘谱")});
         return c;
     }},
    {"group box", [](QWidget *p) { return new QGroupBox(QStringLiteral("频率图示"), p); }},
};

// What the kept controls rest on: Qt's own controls look the same in an active and an inactive
// window with the program's style and palette. Should a style or palette ever draw them
// otherwise, the kept faces must tell the two apart, and this fails first.
TEST(ActiveLook, QtsOwnControlsLookTheSameActiveOrNot)
{
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        QWidget window;
        window.resize(300, 260);
        window.setFont(kit::layout::chineseFont(13));
        QWidget *control = k.make(&window);
        control->setGeometry(10, 10, control->sizeHint().width() + 20, std::min(control->sizeHint().height() + 4, 240));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_FALSE(kit::activeChangesLook(control));
        setActive(window, true);
        const QImage active = control->grab().toImage();
        setActive(window, false);
        const QImage inactive = control->grab().toImage();
        EXPECT_EQ(active, inactive);
    }
}

// A palette whose inactive colours differ makes the state matter again.
TEST(ActiveLook, AnInactiveGroupOfItsOwnTellsTheLooksApart)
{
    QWidget window;
    QPalette p = window.palette();
    p.setColor(QPalette::Inactive, QPalette::Button, QColor(200, 120, 120));
    window.setPalette(p);
    kit::BitmapButton kept(QStringLiteral("添加步骤"), &window);
    QPushButton plain(QStringLiteral("添加步骤"), &window);
    kept.setGeometry(10, 10, 90, 26);
    plain.setGeometry(110, 10, 90, 26);
    window.resize(220, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(kit::activeChangesLook(&kept));
    for (bool active : {true, false}) {
        setActive(window, active);
        EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage()) << (active ? "active" : "inactive");
    }
    EXPECT_EQ(kept.drawnFaces(), 2);
}

// A face drawn while the window is hidden, and so inactive (as the unseen first paint draws it),
// serves the window shown and active: one face each, and the pixels are Qt's own.
TEST(ActiveLook, AFaceMadeInactiveIsShownActive)
{
    QWidget window;
    window.resize(400, 240);
    kit::BitmapButton button(QStringLiteral("添加步骤"), &window);
    button.setGeometry(10, 10, 90, 26);
    QPushButton plainButton(QStringLiteral("添加步骤"), &window);
    plainButton.setGeometry(110, 10, 90, 26);
    // Only the window's state changes: no control takes the focus when it is shown.
    for (QWidget *w : {static_cast<QWidget *>(&button), static_cast<QWidget *>(&plainButton)})
        w->setFocusPolicy(Qt::NoFocus);
    kit::ScrollBar bar(Qt::Vertical, &window);
    bar.setRange(0, 444);
    bar.setPageStep(181);
    bar.setGeometry(10, 50, 14, 181);
    QScrollBar plainBar(Qt::Vertical, &window);
    plainBar.setRange(0, 444);
    plainBar.setPageStep(181);
    plainBar.setGeometry(110, 50, 14, 181);
    kit::TabBar tabs(&window);
    QTabBar plainTabs(&window);
    // Set up as the notebook's bar is, which is drawn from its pictures.
    window.setAutoFillBackground(true);
    for (QTabBar *t : {static_cast<QTabBar *>(&tabs), &plainTabs}) {
        t->setShape(QTabBar::RoundedSouth);
        t->setDrawBase(false);
        t->setExpanding(false);
        t->setAutoFillBackground(true);
        t->setFont(kit::layout::chineseFont(11));
        for (const char *text : {"实验内容", "摄谱计划"})
            t->addTab(QString::fromUtf8(text));
    }
    tabs.setFocusPolicy(Qt::NoFocus);
    plainTabs.setFocusPolicy(Qt::NoFocus);
    tabs.setGeometry(140, 50, 250, 20);
    plainTabs.setGeometry(140, 90, 250, 20);
    ASSERT_FALSE(window.isActiveWindow());
    const auto alike = [&] {
        EXPECT_EQ(button.grab().toImage(), plainButton.grab().toImage());
        EXPECT_EQ(bar.grab().toImage(), plainBar.grab().toImage());
        EXPECT_EQ(tabs.grab().toImage(), plainTabs.grab().toImage());
    };
    alike();
    const int buttonFaces = button.drawnFaces(), barFaces = bar.drawnPictures(), tabFaces = tabs.facesDrawn();
    ASSERT_GT(tabFaces, 0) << "the bar is drawn from its pictures";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    setActive(window, true);
    alike();
    EXPECT_EQ(button.drawnFaces(), buttonFaces);
    EXPECT_EQ(bar.drawnPictures(), barFaces);
    EXPECT_EQ(tabs.facesDrawn(), tabFaces);
}

} // namespace
