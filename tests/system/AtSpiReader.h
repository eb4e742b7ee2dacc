#pragma once
// Reading a program's accessibility tree as a screen reader gets it: the program (a child test
// process) on a private Xvfb with its own session bus, read through Qt's AT-SPI bridge by the
// small pyatspi reader atspi_tree.py, which can also do actions on named objects.
#include "XServer.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace system_support {

struct AtSpiNode {
    QList<int> path; // child indices from the application
    QString role, name, description;
    QStringList states, actions;
};

struct AtSpiReading {
    QList<AtSpiNode> tree;
    QList<QJsonObject> acts;
    QString output;
    bool readerEnded = false; // the reader finished in time with status 0

    // The first object of that name (and role, when one is given).
    const AtSpiNode *named(const QString &name, const QString &role = {}) const;
    // The first object whose name starts with `prefix`.
    const AtSpiNode *startingWith(const QString &prefix, const QString &role = {}) const;
    // The objects right below `parent`.
    QList<const AtSpiNode *> children(const AtSpiNode &parent) const;
    // Every object below `parent`, at any depth.
    QList<const AtSpiNode *> below(const AtSpiNode &parent) const;
};

AtSpiReading parseAtSpi(const QString &output);

// Why the reader cannot run here (missing programs or bindings), or empty.
QString atSpiMissing();

// A private Xvfb and the reader, run on `gtestFilter` of this test program as the child, with
// `childFlag` set in its environment. The child prints READY when its windows are up and runs
// until its standard input closes.
class AtSpiSession {
public:
    bool started() const { return !m_server.display().isEmpty(); }
    AtSpiReading read(const char *childFlag, const QString &gtestFilter, const QStringList &acts);

private:
    XServer m_server;
};

} // namespace system_support
