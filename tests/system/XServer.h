#pragma once
// What the system tests share: a private X server (Xvfb) to start real programs on, the X tools
// run against it, and the loudness of a recorded wave file.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <functional>

namespace system_support {

// The path of a program on PATH; empty if it is not installed.
QString tool(const char *name);

// Largest absolute sample of a 16-bit PCM wave file; -1 when the file is not one.
int peakOf(const QString &path);

// A private X server on a display number of its own; stopped with the object. Empty display()
// when it did not start.
class XServer {
public:
    XServer();
    ~XServer();
    QString display() const { return m_display; }
    // The environment of a program on this display (xcb platform), without a data folder named.
    QProcessEnvironment environment() const;
    // Runs an X tool (xdotool …) on this display; its standard output.
    QString x(const QString &program, const QStringList &arguments) const;
    // The visible windows whose class is `name`.
    QStringList windowsOfClass(const QString &name) const;
    QStringList visibleWindows() const { return windowsOfClass(QStringLiteral("spectrograph")); }
    // Waits until `ready` holds for the program's visible windows; returns them.
    QStringList waitForWindows(const std::function<bool(const QStringList &)> &ready, int timeoutMs = 20000) const;
    QRect geometry(const QString &window) const;
    // The whole screen, grabbed by the little tool built beside the test programs.
    QImage screen(const QString &into) const;

private:
    QProcess m_server;
    QString m_display;
};

} // namespace system_support
