#pragma once
// Every message to the user goes through one service: a modal box with a single OK button.
// Tests install a recorder instead, so that nothing blocks.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

// The caption of plain boxes, and the program's title everywhere.
QString applicationTitle();

enum class MessageKind { Error, Information, Plain };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void show(MessageKind kind, const QString &text) = 0;
    // Makes ahead what a box over `owner` needs, in the program's idle time, so that the first
    // message is answered as fast as every later one. Shows nothing.
    virtual void prepare(QWidget *owner) { (void)owner; }
};

// The service in use: the dialog service unless a test installed another.
MessageService &messages();
// Installs a service; nullptr goes back to the dialogs. Returns the previous one (nullptr = dialogs).
MessageService *setMessageService(MessageService *service);

void showError(const QString &text);
void showInformation(const QString &text);
void showPlain(const QString &text);

// A way for tests of the whole program to read its boxes from outside: with the environment
// variable SPECTROGRAPH_MESSAGES set to "stderr", no box is shown; each is written to the
// standard error as one line, "spectrograph-message: <error|information|plain>: <text>" (a line
// break of the text as "\n", a backslash as "\\"), and answered with OK at once. Any other value,
// or none, leaves the dialogs. Called once at start.
inline constexpr char messageLogVariable[] = "SPECTROGRAPH_MESSAGES";
void useMessageLogIfAsked();
// The line written for one box.
QString messageLogLine(MessageKind kind, const QString &text);

// Keeps every message in order instead of showing it; installs itself while it lives.
class MessageRecorder : public MessageService {
public:
    struct Entry {
        MessageKind kind;
        QString text;
        bool operator==(const Entry &) const = default;
    };
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void show(MessageKind kind, const QString &text) override;
    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    void clear() { m_entries.clear(); }

    // Called after each recorded message (a test may act "while the box is open").
    std::function<void(const Entry &)> onShow;

private:
    QList<Entry> m_entries;
    MessageService *m_previous = nullptr;
};

} // namespace platform
