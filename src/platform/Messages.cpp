#include "platform/Messages.h"

#include "platform/Windows.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

QString applicationTitle()
{
    return QStringLiteral("氢氘光谱拍摄");
}

namespace {

// A box centred over the window it belongs to, once it has taken its size, which it does only
// while it is being shown.
class Box : public QMessageBox {
public:
    explicit Box(QWidget *owner) : QMessageBox(owner), m_owner(owner) {}
    // Not winId(): on a window with a parent it would make the parent's widgets native too.
    void makeNativeWindow() { create(); }

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        if (QWindow *window = windowHandle(); window && window != m_watched) {
            window->installEventFilter(this);
            m_watched = window;
        }
        if (!e->spontaneous())
            centreOver(this, m_owner);
    }
    // Qt closes a box that is answered, and a closed window loses its native window, which the
    // next message would make again with several round trips to the X server. The close of the
    // box's window is therefore taken as a hide: the box goes, its native window stays. What the
    // box answers and signals stays Qt's.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == windowHandle() && e->type() == QEvent::Close) {
            hide(); // ends the modal loop too
            return true;
        }
        return QMessageBox::eventFilter(watched, e);
    }

private:
    QWidget *m_owner;
    QPointer<QWindow> m_watched;
};

class DialogService : public MessageService {
public:
    void show(MessageKind kind, const QString &text) override
    {
        // Owned by the program's window: shown over it, and the window manager keeps it in
        // front of it (transient for it).
        QWidget *owner = ownerWindow();
        std::unique_ptr<Box> once;
        Box *box = keptBox(owner);
        if (!box) {
            once = makeBox(owner);
            box = once.get();
        }
        box->setText(text);
        switch (kind) {
        case MessageKind::Error:
            box->setIcon(QMessageBox::Critical);
            break;
        case MessageKind::Information:
            box->setIcon(QMessageBox::Information);
            break;
        case MessageKind::Plain:
            box->setIcon(QMessageBox::NoIcon);
            break;
        }
        box->exec();
    }

    void prepare(QWidget *owner) override
    {
        Box *box = keptBox(owner);
        if (!box || box->testAttribute(Qt::WA_WState_Created))
            return;
        box->setText(QStringLiteral("电极没有调平！"));
        box->setIcon(QMessageBox::Critical);
        box->ensurePolished();
        box->makeNativeWindow();
        // Its captions and icon drawn once, into a picture nobody sees.
        QImage picture(box->sizeHint(), QImage::Format_RGB32);
        if (!picture.isNull())
            box->render(&picture);
    }

private:
    static std::unique_ptr<Box> makeBox(QWidget *owner)
    {
        auto box = std::make_unique<Box>(owner);
        box->setWindowTitle(applicationTitle());
        box->setStandardButtons(QMessageBox::Ok);
        box->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        return box;
    }

    // A box of a window is kept, hidden, for its next message: its native window, its button
    // and the button's icon are made once, not for every message. A box asked for while the kept
    // one is open (a message from within a message) is made for that once, as is one that has
    // no window to belong to (nothing would delete it).
    Box *keptBox(QWidget *owner)
    {
        if (!owner)
            return nullptr;
        // Boxes go with their windows.
        std::erase_if(m_kept, [](const Kept &k) { return !k.owner || !k.box; });
        for (const Kept &k : m_kept)
            if (k.owner == owner)
                return k.box->isVisible() ? nullptr : k.box.data();
        Box *box = makeBox(owner).release(); // the owner deletes it with itself
        m_kept.push_back({owner, box});
        return box;
    }

    struct Kept {
        QPointer<QWidget> owner;
        QPointer<Box> box;
    };
    std::vector<Kept> m_kept;
};

// Answers every box at once, writing it to the standard error.
class LogService : public MessageService {
public:
    void show(MessageKind kind, const QString &text) override
    {
        const QByteArray line = messageLogLine(kind, text).toUtf8() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
    }
};

DialogService g_dialogs;
LogService g_log;
MessageService *g_service = nullptr;

} // namespace

MessageService &messages()
{
    return g_service ? *g_service : static_cast<MessageService &>(g_dialogs);
}

MessageService *setMessageService(MessageService *service)
{
    MessageService *previous = g_service;
    g_service = service;
    return previous;
}

QString messageLogLine(MessageKind kind, const QString &text)
{
    const char *name = kind == MessageKind::Error ? "error" : kind == MessageKind::Information ? "information" : "plain";
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("spectrograph-message: %1: %2").arg(QLatin1String(name), escaped);
}

void useMessageLogIfAsked()
{
    if (qEnvironmentVariable(messageLogVariable) == QLatin1String("stderr"))
        setMessageService(&g_log);
}

void showError(const QString &text)
{
    messages().show(MessageKind::Error, text);
}

void showInformation(const QString &text)
{
    messages().show(MessageKind::Information, text);
}

void showPlain(const QString &text)
{
    messages().show(MessageKind::Plain, text);
}

MessageRecorder::MessageRecorder()
    : m_previous(setMessageService(this))
{
}

MessageRecorder::~MessageRecorder()
{
    setMessageService(m_previous);
}

void MessageRecorder::show(MessageKind kind, const QString &text)
{
    m_entries.append({kind, text});
    if (onShow)
        onShow(m_entries.last());
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.text;
    return out;
}

} // namespace platform
