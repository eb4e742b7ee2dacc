#include "photographing/Rec.h"

#include "kit/ScrollBar.h"
#include "platform/ImageControl.h"

#include <QScrollArea>

namespace photographing {

namespace {

// The plates' scroll box takes the focus (the keys scroll it) but, without a frame, shows
// nothing of it: Qt would repaint it whenever it gains or loses the focus, which is each time
// the window is opened or left, one more paint pass after the window's first.
class PlateScrollBox : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        if (frameShape() != QFrame::NoFrame)
            QScrollArea::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        if (frameShape() != QFrame::NoFrame)
            QScrollArea::focusOutEvent(e);
    }
};

} // namespace

TfrmRecord::TfrmRecord(QWidget *parent)
    : kit::TBorderlessWindow("frmRecord", 427, 199, parent)
{
    Panel1 = new platform::Panel(this, 0, 10, 427, 189);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setBevelInner(platform::Bevel::Lowered);
    Panel1->setBorderWidth(2);
    sbPic = new PlateScrollBox(Panel1);
    sbPic->setObjectName(QStringLiteral("sbPic"));
    sbPic->setGeometry(Panel1->frameWidth(), Panel1->frameWidth(), 427 - 2 * Panel1->frameWidth(),
                       189 - 2 * Panel1->frameWidth());
    sbPic->setVerticalScrollBar(new kit::ScrollBar(Qt::Vertical));
    sbPic->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbPic->setFrameShape(QFrame::NoFrame);
    imgRecord = new platform::ImageControl(nullptr, 0, 0, 400, 625);
    imgRecord->setObjectName(QStringLiteral("imgRecord"));
    imgRecord->setFixedSize(400, 625);
    imgRecord->ensurePicture();
    sbPic->setWidget(imgRecord);
    // Named for a listener; the plates' lines in words are in the experiment report.
    setWindowTitle(QStringLiteral("谱记录"));
    sbPic->setAccessibleName(QStringLiteral("谱记录底片"));
    sbPic->setAccessibleDescription(QStringLiteral("已拍摄的底片；各底片的谱线见实验报告"));
}

void TfrmRecord::showRecord(const QImage &record)
{
    if (!m_shown.isNull() && record.cacheKey() == m_shown.cacheKey() &&
        imgRecord->picture().changes() == m_shownChanges)
        return;
    platform::Canvas c = imgRecord->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(0, 0, record);
    m_shown = record;
    m_shownChanges = imgRecord->picture().changes();
}

const QImage &TfrmRecord::recordPicture() const
{
    return imgRecord->image();
}

} // namespace photographing
