#pragma once
// A tab bar that keeps the pictures of its tabs.
//
// A style draws the tabs of a bar (their rounded outlines, gradients and captions, whose text is
// shaped again on every paint) the same way for as long as the tabs' states, places and texts,
// the bar's size, palette, font, style and focus stay the same; a bar of a few tabs switches
// between only a few such looks. The bar keeps the picture of each look it drew last and puts it
// down again instead of drawing the tabs anew.
//
// The bar fills its own background with its palette's window colour, as a parent that fills its
// background does under it, and its pictures are drawn over that colour: a picture put down over
// an opaque colour gives exactly the pixels of drawing onto it (a see-through picture of the
// rounded corners and captions would not). A bar whose window colour is not opaque, or that shows
// anything a picture does not hold (its base line, scroll arrows, icons, buttons on tabs, a tab
// being dragged), is drawn the usual way.
#include "kit/KeptFaces.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>

#include <vector>

namespace kit {

class TabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

    // How many pictures of the tabs have been drawn (for tests).
    int facesDrawn() const { return m_faces.drawn(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    struct TabLook {
        QStyle::State state;
        QRect rect;
        QString text;
        QStyleOptionTab::TabPosition position = QStyleOptionTab::OnlyOneTab;
        QStyleOptionTab::SelectedPosition selectedPosition = QStyleOptionTab::NotAdjacent;
        QTabBar::Shape shape = QTabBar::RoundedNorth;
        qint64 palette = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const TabLook &) const = default;
    };
    struct Look {
        std::vector<TabLook> tabs;
        int current = -1;
        qint64 palette = 0;
        QFont font;
        const QStyle *style = nullptr;
        bool focus = false;
        bool operator==(const Look &) const = default;
    };

    // Whether the bar shows only what a kept picture holds.
    bool drawnFromPictures() const;
    void drawTabs(QPainter &p, const std::vector<QStyleOptionTab> &options) const;

    KeptFaces<Look> m_faces{6};
};

} // namespace kit
