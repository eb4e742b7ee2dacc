// The baseline windows of the benchmarks: a bare frameless 640 × 480 window painted grey, centred
// like the program's. With --floor it also draws one line of Chinese in the program's font and
// plays one wave file through one QSoundEffect, the two things the program cannot avoid: the
// fair floor. With --track it follows the mouse, as the apparatus picture does, and answers a
// press with one repaint of the whole window in another shade, and a press of the right button
// by opening a bare modal dialog over its middle (a frameless 290 × 231 window painted grey with
// one caption, as small as a dialog gets), which a press on it closes again; with --corner it
// stands at the screen's top left instead of in the middle (beside the program, on a wide screen);
// with --unfocused it takes no focus, so that a click on it leaves another window active.
#include <QApplication>
#include <QAudioDevice>
#include <QDialog>
#include <QMouseEvent>
#include <QFileInfo>
#include <QFont>
#include <QMediaDevices>
#include <QPainter>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace {

class BareDialog : public QDialog {
public:
    explicit BareDialog(QWidget *owner) : QDialog(owner, Qt::FramelessWindowHint) { setFixedSize(290, 231); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::lightGray);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(11);
        p.setFont(font);
        p.drawText(20, 40, QStringLiteral("所摄谱"));
    }
    void mousePressEvent(QMouseEvent *) override { reject(); }
    // Hidden, not closed: a closed window loses its native window, which the next opening would
    // make again (the program's windows keep theirs too).
    void done(int r) override
    {
        setResult(r);
        hide();
    }
};

class Bare : public QWidget {
public:
    explicit Bare(bool floor) : m_floor(floor) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_shade ? Qt::darkGray : Qt::gray);
        if (m_floor) {
            QFont font(QStringLiteral("Noto Sans CJK SC"));
            font.setPixelSize(13);
            p.setFont(font);
            p.drawText(20, 40, QStringLiteral("氢氘光谱拍摄：平面光栅摄谱仪"));
        }
    }
    void mouseMoveEvent(QMouseEvent *) override {}
    void mousePressEvent(QMouseEvent *e) override
    {
        if (!hasMouseTracking())
            return;
        if (e->button() == Qt::RightButton) {
            if (!m_dialog)
                m_dialog = new BareDialog(this);
            m_dialog->move(mapToGlobal(QPoint((width() - 290) / 2, (height() - 231) / 2)));
            m_dialog->exec();
            return;
        }
        m_shade = !m_shade;
        update();
    }

private:
    bool m_floor;
    bool m_shade = false;
    BareDialog *m_dialog = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool floor = args.contains(QStringLiteral("--floor"));
    Bare window(floor);
    window.setWindowFlag(Qt::FramelessWindowHint);
    if (args.contains(QStringLiteral("--unfocused")))
        window.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window.setFixedSize(640, 480);
    window.setMouseTracking(args.contains(QStringLiteral("--track")));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (args.contains(QStringLiteral("--corner")))
        window.move(screen.topLeft());
    else
        window.move(screen.x() + (screen.width() - 640) / 2, screen.y() + (screen.height() - 480) / 2);
    std::unique_ptr<QSoundEffect> sound;
    if (floor) {
        sound = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
        sound->setSource(QUrl::fromLocalFile(QFileInfo(QStringLiteral("sound/start.wav")).absoluteFilePath()));
        sound->play();
    }
    window.show();
    return app.exec();
}
