/*
 * Runs this same test program as a child on the private display and turns what the Python reader
 * prints into nodes a test can search. read() builds the environment and the nested command line,
 * then parseAtSpi() picks the JSON lines out of the output. The tree is kept as a flat list in
 * which a node's place is told by its path alone, so the lookups compare paths instead of
 * following links. They return pointers into that list, which hold only while the reading lives
 * and its tree is unchanged.
 */
#include "AtSpiReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStandardPaths>

#ifndef SPECTRO_TESTS_DIR
#error "SPECTRO_TESTS_DIR names the folder of the test sources"
#endif

namespace system_support {

namespace {
QString findProgram(const QString &name, const QStringList &places = {})
{
    // With places given, findExecutable() looks in those folders only, so PATH needs a second
    // search.
    QString found = QStandardPaths::findExecutable(name, places);
    return found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
}
QString python()
{
    // A python3 earlier on PATH, for example in a virtual environment, may not see the system's gi
    // bindings, so /usr/bin goes first.
    return findProgram(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
}
} // namespace

const AtSpiNode *AtSpiReading::named(const QString &name, const QString &role) const
{
    // An empty role matches any role; among several matches the earliest in the tree's order wins.
    for (const AtSpiNode &n : tree)
        if (n.name == name && (role.isEmpty() || n.role == role))
            return &n;
    return nullptr;
}

const AtSpiNode *AtSpiReading::startingWith(const QString &prefix, const QString &role) const
{
    for (const AtSpiNode &n : tree)
        if (n.name.startsWith(prefix) && (role.isEmpty() || n.role == role))
            return &n;
    return nullptr;
}

QList<const AtSpiNode *> AtSpiReading::children(const AtSpiNode &parent) const
{
    QList<const AtSpiNode *> out;
    // For a parent at {0, 2}, {0, 2, 1} is one step longer and is kept, while {0, 2, 1, 0} is a
    // grandchild and is dropped.
    for (const AtSpiNode *n : below(parent))
        if (n->path.size() == parent.path.size() + 1)
            out << n;
    return out;
}

QList<const AtSpiNode *> AtSpiReading::below(const AtSpiNode &parent) const
{
    QList<const AtSpiNode *> out;
    // The path must be strictly longer, which leaves out the parent itself, and must begin with
    // the parent's path: below {0, 1} comes {0, 1, 4} but not {0, 2, 4}.
    for (const AtSpiNode &n : tree)
        if (n.path.size() > parent.path.size() && n.path.mid(0, parent.path.size()) == parent.path)
            out << &n;
    return out;
}

AtSpiReading parseAtSpi(const QString &output)
{
    AtSpiReading r;
    r.output = output;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        // Text that is not a JSON object, such as a log line, is skipped here but stays readable
        // in r.output.
        const QJsonDocument doc = QJsonDocument::fromJson(line.trimmed().toUtf8());
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        if (o.contains(QStringLiteral("tree"))) {
            for (const QJsonValue &v : o.value(QStringLiteral("tree")).toArray()) {
                const QJsonObject n = v.toObject();
                AtSpiNode node;
                for (const QJsonValue &i : n.value(QStringLiteral("path")).toArray())
                    node.path << i.toInt();
                node.role = n.value(QStringLiteral("role")).toString();
                node.name = n.value(QStringLiteral("name")).toString();
                node.description = n.value(QStringLiteral("description")).toString();
                for (const QJsonValue &s : n.value(QStringLiteral("states")).toArray())
                    node.states << s.toString();
                for (const QJsonValue &a : n.value(QStringLiteral("actions")).toArray())
                    node.actions << a.toString();
                r.tree << node;
            }
        } else if (o.contains(QStringLiteral("act"))) {
            // Kept as raw objects in the order of their lines; the test picks them by index.
            r.acts << o;
        }
    }
    return r;
}

QString atSpiMissing()
{
    QStringList missing;
    if (findProgram(QStringLiteral("Xvfb")).isEmpty())
        missing << QStringLiteral("Xvfb (package xvfb)");
    if (findProgram(QStringLiteral("dbus-run-session")).isEmpty())
        missing << QStringLiteral("dbus-run-session (package dbus)");
    // The launcher lies outside the usual PATH folders, so it is looked for by its full path.
    if (!QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")))
        missing << QStringLiteral("at-spi-bus-launcher (package at-spi2-core)");
    const QString py = python();
    if (py.isEmpty()) {
        missing << QStringLiteral("python3");
    } else {
        QProcess probe;
        probe.start(py, {QStringLiteral("-c"), QStringLiteral("import gi; gi.require_version('Atspi', '2.0'); "
                                                              "from gi.repository import Atspi")});
        // A python that cannot start, takes over 20 seconds or fails the import counts as missing
        // bindings.
        if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
            missing << QStringLiteral("the AT-SPI bindings for Python (package python3-pyatspi)");
    }
    return missing.join(QStringLiteral(", "));
}

AtSpiReading AtSpiSession::read(const char *childFlag, const QString &gtestFilter, const QStringList &acts)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childFlag), QStringLiteral("1"));
    env.insert(QStringLiteral("DISPLAY"), m_server.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The bridge is on without a screen reader that asks for it.
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // Inherited values could lead the child to the desktop's own display or buses;
    // dbus-run-session supplies a new session bus address.
    for (const char *gone : {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE", "AT_SPI_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(gone));
    // The first "--" ends the options of dbus-run-session, the second parts the reader's actions
    // from the child's command: dbus-run-session -- python3 atspi_tree.py --act NAME ACTION --
    // program --gtest_filter=...
    QStringList args{QStringLiteral("--"), python(), QStringLiteral(SPECTRO_TESTS_DIR "/system/atspi_tree.py")};
    args << acts << QStringLiteral("--") << QCoreApplication::applicationFilePath()
         << QStringLiteral("--gtest_filter=") + gtestFilter;
    QProcess reader;
    reader.setProcessEnvironment(env);
    reader.start(findProgram(QStringLiteral("dbus-run-session")), args);
    // Longer than the 90 seconds after which the child in atspi_test.cpp leaves its event loop by
    // itself.
    const bool finished = reader.waitForFinished(110000);
    AtSpiReading r = parseAtSpi(QString::fromUtf8(reader.readAllStandardOutput()));
    r.readerEnded = finished && reader.exitCode() == 0;
    // Added after parsing, so the note and the error text reach a failure message without being
    // taken for reader lines.
    if (!finished || reader.exitCode() != 0)
        r.output += QStringLiteral("\n[reader ") + (finished ? QStringLiteral("exit %1").arg(reader.exitCode())
                                                               : QStringLiteral("timed out")) +
                    QStringLiteral("] ") + QString::fromUtf8(reader.readAllStandardError());
    return r;
}

} // namespace system_support
