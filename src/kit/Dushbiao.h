#pragma once
// A digital read-out: a whole number as a row of digit cells with a decimal point, cut from a
// strip of 11 cells (digits 0..9, then the point).
#include "kit/KitControl.h"
#include "platform/Canvas.h"

#include <QList>

namespace kit {

// The strip cells of a reading from the left, those beyond the control's width included.
QList<int> counterCells(int number, int numberCount, int pointPos);

class TDCounter : public KitControl {
    Q_OBJECT
    Q_PROPERTY(int NumberCount READ numberCount WRITE setNumberCount)
    Q_PROPERTY(int Number READ number WRITE setNumber)
    Q_PROPERTY(int pointPos READ pointPos WRITE setPointPos)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
public:
    static constexpr int kPointCell = 10;

    explicit TDCounter(QWidget *parent, int left = 0, int top = 0, int width = 150, int height = 150);

    platform::Bitmap &bitMap() { return m_bitMap; }
    const platform::Bitmap &bitMap() const { return m_bitMap; }
    void setBitMap(const QImage &picture) { m_bitMap.assign(picture); }
    void setBitMap(const platform::Bitmap &picture) { m_bitMap = picture; }

    int numberCount() const { return m_numberCount; }
    void setNumberCount(int value);
    int number() const { return m_number; }
    void setNumber(int value);
    int pointPos() const { return m_pointPos; }
    void setPointPos(int value);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void fitToBitmap();

    platform::Bitmap m_bitMap;
    int m_numberCount = 1;
    int m_number = 0;
    int m_pointPos = 0;
    bool m_autoSize = false;
};

} // namespace kit
