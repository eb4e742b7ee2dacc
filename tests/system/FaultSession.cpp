#include "FaultSession.h"

#include "platform/DataFolder.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMap>
#include <QResource>
#include <QStandardPaths>
#include <QTest>

namespace fault_session {

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

XServer::XServer()
{
    m_server.setProgram(tool("Xvfb"));
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"),
                           // Without it the server starts over whenever its last client leaves
                           // (an X tool's run, a program that quit), and refuses connections
                           // for that moment.
                           QStringLiteral("-noreset")});
    m_server.start();
    if (!m_server.waitForStarted(5000))
        return;
    QElapsedTimer t;
    t.start();
    while (!m_server.canReadLine() && t.elapsed() < 10000)
        m_server.waitForReadyRead(200);
    const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
    if (number.isEmpty())
        return;
    // The number can come before the server takes connections on a busy machine; a program
    // started then would find no display. Wait until its socket answers.
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + number;
    while (t.elapsed() < 15000 && m_server.state() == QProcess::Running) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            m_display = QLatin1Char(':') + number;
            return;
        }
        QTest::qSleep(50);
    }
}

XServer::~XServer()
{
    m_server.terminate();
    if (!m_server.waitForFinished(3000))
        m_server.kill();
    m_server.waitForFinished(3000);
}

QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QLatin1String(platform::messageLogVariable), QStringLiteral("stderr"));
    for (const char *name : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", platform::dataFolderVariable})
        env.remove(QLatin1String(name));
    return env;
}

QString XServer::x(const QString &program, const QStringList &arguments) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(3000);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList XServer::visibleWindows() const
{
    return x(tool("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
                               QStringLiteral("spectrograph")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect XServer::geometry(const QString &window) const
{
    QMap<QString, int> v;
    const QString out = x(tool("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList kv = line.split(QLatin1Char('='));
        if (kv.size() == 2)
            v.insert(kv[0], kv[1].toInt());
    }
    return {v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")), v.value(QStringLiteral("WIDTH")),
            v.value(QStringLiteral("HEIGHT"))};
}

QImage XServer::screen(const QString &into) const
{
    QFile::remove(into);
    x(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("spectro_screen_grab")), {into});
    return QImage(into).convertToFormat(QImage::Format_RGB32);
}

DataCopy::DataCopy()
{
    const QDir build = QDir::current();
    QDir root(m_root.path());
    if (!m_root.isValid() || !root.mkpath(QStringLiteral("data/sound")))
        return;
    // Readable by anyone, so that a run as another user finds it too.
    QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    m_valid = QFile::copy(build.filePath(QStringLiteral("vlres.dll")), library());
    const QDir sounds(build.filePath(QStringLiteral("sound")));
    const QStringList waves = sounds.entryList({QStringLiteral("*.wav")}, QDir::Files);
    m_valid = m_valid && waves.size() > 10;
    for (const QString &wave : waves)
        m_valid = m_valid && QFile::copy(sounds.filePath(wave), path(QStringLiteral("sound/") + wave));
}

QPair<qint64, qint64> DataCopy::entry(const QString &name) const
{
    QFile file(library());
    if (!file.open(QIODevice::ReadOnly))
        return {0, -1};
    const QByteArray bytes = file.readAll();
    const auto *base = reinterpret_cast<const uchar *>(bytes.constData());
    QPair<qint64, qint64> out{0, -1};
    if (QResource::registerResource(base, QStringLiteral("/probe"))) {
        {
            const QResource r(QStringLiteral(":/probe/") + name);
            if (r.isValid())
                out = {qint64(r.data() - base), r.size()};
        }
        QResource::unregisterResource(base, QStringLiteral("/probe"));
    }
    return out;
}

ProgramRun::ProgramRun(const XServer &x, const QString &program, const QProcessEnvironment &env, const QString &workingFolder,
         const QStringList &prefix)
    : m_x(x)
{
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(workingFolder);
    if (prefix.isEmpty()) {
        m_process.start(program, {});
    } else {
        m_process.start(prefix.first(), prefix.mid(1) + QStringList{program});
    }
    m_process.waitForStarted(5000);
}

ProgramRun::~ProgramRun()
{
    if (running()) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

void ProgramRun::collect()
{
    m_err += m_process.readAllStandardError();
    m_out += m_process.readAllStandardOutput();
}

QString ProgramRun::mainWindow(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && running()) {
        for (const QString &w : m_x.visibleWindows())
            if (m_x.geometry(w).size() == QSize(640, 480)) {
                m_window = w;
                return w;
            }
        QTest::qWait(100);
    }
    return {};
}

void ProgramRun::keys(const QStringList &keys)
{
    if (m_window.isEmpty())
        return;
    m_x.x(tool("xdotool"), QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window,
                                       QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} +
                               keys);
}

QStringList ProgramRun::messages()
{
    collect();
    QStringList out;
    const QString prefix = QStringLiteral("spectrograph-message: ");
    for (const QString &line : QString::fromUtf8(m_err).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            out << line.mid(prefix.size());
    return out;
}

bool ProgramRun::waitForMessages(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return messages().size() >= count; }, timeoutMs);
}

bool ProgramRun::quitThroughMenu()
{
    // Shift+F10 opens the popup menu; Up from no item goes to its last, 退出实验.
    keys({QStringLiteral("shift+F10")});
    QTest::qWait(300);
    keys({QStringLiteral("Up"), QStringLiteral("Return")});
    return finished(15000);
}

bool ProgramRun::finished(int timeoutMs)
{
    const bool done = QTest::qWaitFor([&] {
        collect();
        return !running();
    }, timeoutMs);
    collect();
    return done;
}

int ProgramRun::status() const
{
    if (running() || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString ProgramRun::output()
{
    collect();
    return QString::fromUtf8(m_out + m_err);
}

} // namespace fault_session
