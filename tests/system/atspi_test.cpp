// The accessibility tree as a screen reader gets it: the program on a private Xvfb with its own
// session bus, read through Qt's AT-SPI bridge by a small pyatspi reader (atspi_tree.py).
#include "apparatus/rules/Diaphragms.h"
#include "app/view/HotSpots.h"
#include "kit/LXuanNiu.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

#ifndef SPECTRO_TESTS_DIR
#error "SPECTRO_TESTS_DIR names the folder of the test sources"
#endif

namespace {

const char *const kChildFlag = "SPECTRO_ATSPI_CHILD";

// Runs inside the child: the main window with every panel open, at a known state, until the
// reader closes our standard input.
void showEverythingForTheReader()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    testing_support::ContentFixture f;
    app::TfrmContent &w = *f.window;
    w.stepDiaphragm().setCell(apparatus::correctStepDiaphragm);
    w.experiment().setStepDiaphragm(apparatus::correctStepDiaphragm);
    w.hartmann().setCell(10); // B3
    w.hartmann().selectFromKnob();
    w.grating().setGratingAngle(783, true);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (QWidget *panel : w.floatingPanels())
        panel->show();
    std::printf("READY\n");
    std::fflush(stdout);
    QEventLoop loop;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, [&] {
        char c;
        if (std::fread(&c, 1, 1, stdin) != 1)
            loop.quit();
    });
    QTimer::singleShot(90000, &loop, &QEventLoop::quit);
    loop.exec();
}

QString findProgram(const QString &name, const QStringList &places = {})
{
    QString found = QStandardPaths::findExecutable(name, places);
    return found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
}

// Why the reader cannot run here, or empty.
QString missingPieces(const QString &python)
{
    QStringList missing;
    if (findProgram(QStringLiteral("Xvfb")).isEmpty())
        missing << QStringLiteral("Xvfb (package xvfb)");
    if (findProgram(QStringLiteral("dbus-run-session")).isEmpty())
        missing << QStringLiteral("dbus-run-session (package dbus)");
    if (!QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")))
        missing << QStringLiteral("at-spi-bus-launcher (package at-spi2-core)");
    if (python.isEmpty()) {
        missing << QStringLiteral("python3");
    } else {
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"),
                             QStringLiteral("import gi; gi.require_version('Atspi', '2.0'); "
                                            "from gi.repository import Atspi")});
        if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
            missing << QStringLiteral("the AT-SPI bindings for Python (package python3-pyatspi)");
    }
    return missing.join(QStringLiteral(", "));
}

struct Node {
    QList<int> path;
    QString role, name, description;
    QStringList states, actions;
};

struct Reading {
    QList<Node> tree;
    QList<QJsonObject> acts;
    QString output;
};

Reading parse(const QString &output)
{
    Reading r;
    r.output = output;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QJsonDocument doc = QJsonDocument::fromJson(line.trimmed().toUtf8());
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        if (o.contains(QStringLiteral("tree"))) {
            for (const QJsonValue &v : o.value(QStringLiteral("tree")).toArray()) {
                const QJsonObject n = v.toObject();
                Node node;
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
            r.acts << o;
        }
    }
    return r;
}

// The first object of that name (and role, when one is given).
const Node *named(const Reading &r, const QString &name, const QString &role = {})
{
    for (const Node &n : r.tree)
        if (n.name == name && (role.isEmpty() || n.role == role))
            return &n;
    return nullptr;
}

QList<const Node *> childrenOf(const Reading &r, const Node &parent)
{
    QList<const Node *> kids;
    for (const Node &n : r.tree)
        if (n.path.size() == parent.path.size() + 1 && n.path.mid(0, parent.path.size()) == parent.path)
            kids << &n;
    return kids;
}

class AtSpi : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kChildFlag))
            return;
        python = findProgram(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        const QString missing = missingPieces(python);
        if (!missing.isEmpty())
            GTEST_SKIP() << "the accessibility tree is not read through AT-SPI: missing "
                         << missing.toStdString();
        server.start(findProgram(QStringLiteral("Xvfb")),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-noreset")});
        ASSERT_TRUE(server.waitForStarted(5000));
        QElapsedTimer waited;
        waited.start();
        while (!display.contains('\n') && waited.elapsed() < 15000) {
            server.waitForReadyRead(200);
            display += server.readAllStandardOutput();
        }
        ASSERT_TRUE(display.contains('\n')) << "Xvfb gave no display";
    }
    void TearDown() override
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished(5000);
        }
    }

    // The reader's output for the child, with these actions done through AT-SPI.
    Reading read(const QStringList &acts)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The bridge is on without a screen reader that asks for it.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        for (const char *gone : {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE",
                                 "AT_SPI_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(gone));
        QStringList args{QStringLiteral("--"), python,
                         QStringLiteral(SPECTRO_TESTS_DIR "/system/atspi_tree.py")};
        args << acts << QStringLiteral("--") << QCoreApplication::applicationFilePath()
             << QStringLiteral("--gtest_filter=AtSpi.TreeNamesTheControlsAndAnnouncesChanges");
        QProcess reader;
        reader.setProcessEnvironment(env);
        reader.start(findProgram(QStringLiteral("dbus-run-session")), args);
        const bool finished = reader.waitForFinished(110000);
        const QString output = QString::fromUtf8(reader.readAllStandardOutput());
        const QString errors = QString::fromUtf8(reader.readAllStandardError());
        EXPECT_TRUE(finished) << errors.toStdString();
        EXPECT_EQ(reader.exitCode(), 0) << output.toStdString() << errors.toStdString();
        return parse(output);
    }

    QString python;
    QProcess server;
    QByteArray display;
};

TEST_F(AtSpi, TreeNamesTheControlsAndAnnouncesChanges)
{
    if (qEnvironmentVariableIsSet(kChildFlag)) {
        showEverythingForTheReader();
        return;
    }
    const Reading r = read({QStringLiteral("--act"), QStringLiteral("哈特曼光阑："), QStringLiteral("Increase"),
                            QStringLiteral("--act"), QStringLiteral("电源"), QStringLiteral("Press")});
    ASSERT_FALSE(r.tree.isEmpty()) << r.output.toStdString();

    // The window, and the apparatus picture as a list of its parts, by their captions.
    const Node *window = named(r, platform::applicationTitle());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role, QStringLiteral("frame"));
    const Node *picture = named(r, QStringLiteral("摄谱仪装置图"));
    ASSERT_NE(picture, nullptr) << r.output.toStdString();
    EXPECT_EQ(picture->role, QStringLiteral("list"));
    EXPECT_TRUE(picture->states.contains(QStringLiteral("focusable")));
    const QList<const Node *> parts = childrenOf(r, *picture);
    ASSERT_EQ(parts.size(), view::hotSpotCount);
    for (int i = 0; i < view::hotSpotCount; ++i) {
        EXPECT_EQ(parts[i]->name, view::hotSpotCaption(i + 1));
        EXPECT_EQ(parts[i]->role, QStringLiteral("list item"));
        EXPECT_TRUE(parts[i]->actions.contains(QStringLiteral("Press"))) << parts[i]->actions.join(',').toStdString();
    }

    // The controls of the panels, with their readings in the names.
    struct Expected {
        const char *name;
        const char *role;
    };
    const Expected controls[] = {
        {"阶梯光阑：位置8", "dial"},        {"哈特曼光阑：B3", "dial"},
        {"光栅转角细调：78.3度", "dial"},   {"光栅转角：78.3度", "label"},
        {"秒表：未开启", "label"},             {"电源", "push button"},
        {"启/停", "push button"},           {"复位", "push button"},
        {"上调板移", "push button"},        {"下调板移", "push button"},
        {"切换观察视角", "push button"},    {"曝光指示：灭", "label"},
        {"滤色镜：无滤色镜", nullptr},      {"第1行 所摄谱：空", nullptr},
        {"所摄光谱", "combo box"},
    };
    for (const Expected &c : controls) {
        const QString role = c.role ? QString::fromLatin1(c.role) : QString();
        EXPECT_NE(named(r, QString::fromUtf8(c.name), role), nullptr)
            << c.name << " as " << role.toStdString();
    }
    // The wheels read what they move after their names.
    for (const char *wheel : {"手轮1：", "手轮2：", "手轮3：", "手轮5：", "手轮6："}) {
        const auto found = std::find_if(r.tree.cbegin(), r.tree.cend(), [&](const Node &n) {
            return n.name.startsWith(QString::fromUtf8(wheel)) && n.name.size() > 4 && n.role == QStringLiteral("dial");
        });
        EXPECT_NE(found, r.tree.cend()) << wheel;
    }
    const Node *on = named(r, QStringLiteral("电源"));
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->description, QStringLiteral("秒表电源开关"));

    // Actions done by the reader reach the controls as the mouse does, and the new readings
    // are announced as name changes.
    ASSERT_EQ(r.acts.size(), 2) << r.output.toStdString();
    const QJsonObject &knob = r.acts[0];
    EXPECT_TRUE(knob.value(QStringLiteral("done")).toBool());
    EXPECT_EQ(knob.value(QStringLiteral("before")).toString(), QStringLiteral("哈特曼光阑：B3"));
    EXPECT_EQ(knob.value(QStringLiteral("after")).toString(), QStringLiteral("哈特曼光阑：B4"));
    EXPECT_TRUE(knob.value(QStringLiteral("events")).toArray().contains(QStringLiteral("哈特曼光阑：B4")))
        << r.output.toStdString();
    const QJsonObject &power = r.acts[1];
    EXPECT_TRUE(power.value(QStringLiteral("done")).toBool());
    EXPECT_TRUE(power.value(QStringLiteral("events")).toArray().contains(QStringLiteral("秒表：0分00.00秒")))
        << r.output.toStdString();
}

} // namespace
