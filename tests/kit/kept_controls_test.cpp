// Labels, edit fields, combo boxes and group boxes that keep what they painted: a paint of the same look over
// the same pixels reuses it, and the pixels are always those of Qt's own control.
#include "kit/KeptControls.h"
#include "kit/Layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A kept control and Qt's own one, side by side on one coloured parent, made and changed alike.
struct Pair {
    QWidget parent;
    QWidget *kept = nullptr;
    QWidget *plain = nullptr;
    const kit::KeptPaint *memo = nullptr;

    Pair()
    {
        parent.resize(300, 40);
        parent.setAutoFillBackground(true);
        setColour(QColor(192, 192, 192));
    }
    void setColour(QColor c)
    {
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, c);
        parent.setPalette(p);
    }
    // Both controls' pixels, as the window's painting gives them.
    std::pair<QImage, QImage> pixels(qreal ratio = 1)
    {
        QImage target((QSizeF(parent.size()) * ratio).toSize(), QImage::Format_RGB32);
        target.setDevicePixelRatio(ratio);
        target.fill(Qt::black);
        parent.render(&target);
        const auto part = [&](QWidget *w) {
            return target.copy(QRectF(QRectF(w->geometry()).topLeft() * ratio, QSizeF(w->size()) * ratio).toRect());
        };
        return {part(kept), part(plain)};
    }
};

using Make = std::function<void(Pair &)>;

void place(Pair &p, QWidget *kept, QWidget *plain, const kit::KeptPaint &memo)
{
    p.kept = kept;
    p.plain = plain;
    p.memo = &memo;
    for (QWidget *w : {kept, plain})
        w->setFont(kit::layout::chineseFont(11, true));
    kept->setGeometry(10, 8, 110, 24);
    plain->setGeometry(160, 8, 110, 24);
}

const struct Control {
    const char *name;
    Make make;
    std::function<void(QWidget *)> change;  // a change of look
} controls[] = {
    {"label",
     [](Pair &p) {
         auto *k = new kit::Label(QStringLiteral("哈德曼光阑  "), &p.parent);
         place(p, k, new QLabel(QStringLiteral("哈德曼光阑  "), &p.parent), k->kept());
     },
     [](QWidget *w) { static_cast<QLabel *>(w)->setText(QStringLiteral("滤色镜  ")); }},
    {"edit field",
     [](Pair &p) {
         auto *k = new kit::LineEdit(&p.parent);
         auto *q = new QLineEdit(&p.parent);
         place(p, k, q, k->kept());
         for (QLineEdit *e : {static_cast<QLineEdit *>(k), q})
             e->setText(QStringLiteral("82.5"));
     },
     [](QWidget *w) { static_cast<QLineEdit *>(w)->setText(QStringLiteral("12")); }},
    {"combo box",
     [](Pair &p) {
         auto *k = new kit::ComboBox(&p.parent);
         k->makeEditable();
         auto *q = new QComboBox(&p.parent);
         q->setEditable(true);
         place(p, k, q, k->kept());
         for (QComboBox *c : {static_cast<QComboBox *>(k), q})
             c->addItems({QStringLiteral("铁谱"), QStringLiteral("氢氘谱")});
     },
     [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(1); }},
    {"group box",
     [](Pair &p) {
         auto *k = new kit::GroupBox(QStringLiteral("频率图示"), &p.parent);
         place(p, k, new QGroupBox(QStringLiteral("频率图示"), &p.parent), k->kept());
         // An opaque child is left out of the box's own paint.
         for (QWidget *box : {p.kept, p.plain}) {
             auto *swatch = new QLabel(box);
             swatch->setGeometry(40, 12, 30, 8);
             swatch->setAutoFillBackground(true);
             QPalette colours = swatch->palette();
             colours.setColor(QPalette::Window, QColor(255, 45, 61));
             swatch->setPalette(colours);
         }
     },
     [](QWidget *w) { static_cast<QGroupBox *>(w)->setTitle(QStringLiteral("光栅")); }},
};

TEST(KeptControls, AreQtsOwnPixelsAndPaintOnlyWhatChanged)
{
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        Pair p;
        c.make(p);
        auto [kept, plain] = p.pixels();
        EXPECT_EQ(kept, plain);
        const int first = p.memo->painted();
        EXPECT_GE(first, 1);

        // The same look over the same pixels: kept.
        std::tie(kept, plain) = p.pixels();
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(p.memo->painted(), first);
        EXPECT_GE(p.memo->reused(), 1);

        // Another background under it: painted again, and right.
        p.setColour(QColor(0, 128, 128));
        std::tie(kept, plain) = p.pixels();
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(p.memo->painted(), first + 1);

        // Another look: painted again, and right.
        c.change(p.kept);
        c.change(p.plain);
        std::tie(kept, plain) = p.pixels();
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(p.memo->painted(), first + 2);

        // Disabled, then the first look again over the first background: the kept one is reused.
        p.kept->setEnabled(false);
        p.plain->setEnabled(false);
        std::tie(kept, plain) = p.pixels();
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(p.memo->painted(), first + 3);
        p.kept->setEnabled(true);
        p.plain->setEnabled(true);
        const int reused = p.memo->reused();
        std::tie(kept, plain) = p.pixels();
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(p.memo->painted(), first + 3);
        EXPECT_EQ(p.memo->reused(), reused + 1);

        // At twice the resolution.
        std::tie(kept, plain) = p.pixels(2);
        EXPECT_EQ(kept, plain);
        std::tie(kept, plain) = p.pixels(2);
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(p.memo->painted(), first + 4);
    }
}

// A focused field shows its cursor, which blinks: it is never kept.
TEST(KeptControls, AFocusedFieldIsAlwaysPainted)
{
    Pair p;
    controls[1].make(p);
    p.parent.show();
    p.parent.activateWindow();
    p.kept->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.kept->hasFocus(); }));
    p.pixels();
    const int painted = p.memo->painted();
    p.pixels();
    EXPECT_EQ(p.memo->painted(), painted + 1);
    EXPECT_EQ(p.memo->reused(), 0);
}

} // namespace

// On the screen a box's opaque child is left out of the box's own paint: the rest of the box is
// kept all the same, and what shows is what Qt's own box shows.
TEST(KeptControls, AGroupBoxIsKeptAroundItsOpaqueChildrenOnTheScreen)
{
    Pair p;
    controls[3].make(p);
    p.parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.parent));
    const auto onScreen = [&p](QWidget *w) {
        const QRect r = w->geometry();
        return p.parent.screen()->grabWindow(p.parent.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    };
    const auto repainted = [&p] {
        p.kept->repaint();
        p.plain->repaint();
    };
    for (QColor colour : {QColor(192, 192, 192), QColor(0, 128, 128)}) {
        SCOPED_TRACE(colour.name().toStdString());
        p.setColour(colour);
        p.parent.repaint();
        const int reused = p.memo->reused(), painted = p.memo->painted();
        repainted();
        EXPECT_EQ(p.memo->reused(), reused + 1);
        EXPECT_EQ(p.memo->painted(), painted);
        EXPECT_EQ(onScreen(p.kept), onScreen(p.plain));
    }
}
