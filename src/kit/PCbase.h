#pragma once
// A control that shows one cell of a strip of equally wide pictures held in its own bitmap.
#include "kit/KitControl.h"
#include "platform/Canvas.h"

namespace kit {

class TCustomPicClip : public KitControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
public:
    explicit TCustomPicClip(QWidget *parent, int left = 0, int top = 0, int width = 150,
                            int height = 150);

    // The owned strip. Any change of it, also drawing or loading straight into it, refits the control.
    platform::Bitmap &bitMap() { return m_bitMap; }
    const platform::Bitmap &bitMap() const { return m_bitMap; }
    void setBitMap(const QImage &picture) { m_bitMap.assign(picture); }
    void setBitMap(const platform::Bitmap &picture) { m_bitMap = picture; }

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

protected:
    // Kept back from the public face: the push button fixes them itself.
    int cellCount() const { return m_cellCount; }
    void setCellCount(int value);
    int cell() const { return m_cell; }
    void setCell(int value);

    void fitToBitmap();
    void paintEvent(QPaintEvent *) override;

private:
    platform::Bitmap m_bitMap;
    int m_cellCount = 10;
    int m_cell = 1;
    bool m_autoSize = false;
};

} // namespace kit
