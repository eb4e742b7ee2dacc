#pragma once
// The real program, started as a child process under a private X server (Xvfb) in a setting a
// test has prepared, given keys with xdotool, and read from outside: its message boxes through
// SPECTROGRAPH_MESSAGES=stderr (each box a line on its standard error, answered at once), its
// windows with xdotool, its picture from a grab of the screen.
#include "XServer.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace fault_session {

using system_support::tool;
using system_support::XServer;

// The build's data (bitmap library and sound/) copied into a scratch folder, to be damaged.
// Laid out as <root>/data with the report program's place at <root>/REPORT/REPORT.EXE.
class DataCopy {
public:
    DataCopy();
    bool isValid() const { return m_valid; }
    QString root() const { return m_root.path(); }
    QString folder() const { return QDir(m_root.path()).filePath(QStringLiteral("data")); }
    QString path(const QString &name) const { return QDir(folder()).filePath(name); }
    QString library() const { return path(QStringLiteral("vlres.dll")); }
    // The place of the bytes of the library's entry `name` (offset, size); size -1 if none.
    QPair<qint64, qint64> entry(const QString &name) const;

private:
    QTemporaryDir m_root;
    bool m_valid = false;
};

// One run of the program.
class ProgramRun {
public:
    ProgramRun(const XServer &x, const QString &program, const QProcessEnvironment &env, const QString &workingFolder,
        const QStringList &prefix = {});
    ~ProgramRun();
    // Waits for the 640 × 480 main window (bounded); its id, empty if it did not come.
    QString mainWindow(int timeoutMs = 20000);
    // Keys to the main window, after giving it the input focus.
    void keys(const QStringList &keys);
    // The message boxes shown so far, each "kind: text".
    QStringList messages();
    // Waits (bounded) until `count` boxes have been shown.
    bool waitForMessages(int count, int timeoutMs);
    // Quits through the menu (退出实验, its last command) and waits for the end, bounded.
    // True when the program ended by itself; then status() is its exit status.
    bool quitThroughMenu();
    bool finished(int timeoutMs);
    // Exit status of a normal exit; -1 for a crash or a run that is still going.
    int status() const;
    QString output();
    bool running() const { return m_process.state() != QProcess::NotRunning; }

private:
    void collect();
    const XServer &m_x;
    QProcess m_process;
    QString m_window;
    QByteArray m_err, m_out;
};

} // namespace fault_session
