// The accessibility tree as a screen reader gets it: the program on a private Xvfb with its own
// session bus, read through Qt's AT-SPI bridge by a small pyatspi reader (atspi_tree.py).
#include "AtSpiReader.h"
#include "apparatus/rules/Diaphragms.h"
#include "app/view/HotSpots.h"
#include "kit/LXuanNiu.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <algorithm>
#include <optional>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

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

using Node = system_support::AtSpiNode;
using Reading = system_support::AtSpiReading;

class AtSpi : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kChildFlag))
            return;
        const QString missing = system_support::atSpiMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << "the accessibility tree is not read through AT-SPI: missing "
                         << missing.toStdString();
        session.emplace();
        ASSERT_TRUE(session->started()) << "Xvfb gave no display";
    }

    // The reader's output for the child, with these actions done through AT-SPI.
    Reading read(const QStringList &acts)
    {
        return session->read(kChildFlag, QStringLiteral("AtSpi.TreeNamesTheControlsAndAnnouncesChanges"), acts);
    }

    std::optional<system_support::AtSpiSession> session;
};

TEST_F(AtSpi, TreeNamesTheControlsAndAnnouncesChanges)
{
    if (qEnvironmentVariableIsSet(kChildFlag)) {
        showEverythingForTheReader();
        return;
    }
    const Reading r = read({QStringLiteral("--act"), QStringLiteral("哈特曼光阑："), QStringLiteral("Increase"),
                            QStringLiteral("--act"), QStringLiteral("电源"), QStringLiteral("Press")});
    EXPECT_TRUE(r.readerEnded) << r.output.toStdString();
    ASSERT_FALSE(r.tree.isEmpty()) << r.output.toStdString();

    // The window, and the apparatus picture as a list of its parts, by their captions.
    const Node *window = r.named(platform::applicationTitle());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role, QStringLiteral("frame"));
    const Node *picture = r.named(QStringLiteral("摄谱仪装置图"));
    ASSERT_NE(picture, nullptr) << r.output.toStdString();
    EXPECT_EQ(picture->role, QStringLiteral("list"));
    EXPECT_TRUE(picture->states.contains(QStringLiteral("focusable")));
    const QList<const Node *> parts = r.children(*picture);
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
        EXPECT_NE(r.named(QString::fromUtf8(c.name), role), nullptr)
            << c.name << " as " << role.toStdString();
    }
    // The wheels read what they move after their names.
    for (const char *wheel : {"手轮1：", "手轮2：", "手轮3：", "手轮5：", "手轮6："}) {
        const auto found = std::find_if(r.tree.cbegin(), r.tree.cend(), [&](const Node &n) {
            return n.name.startsWith(QString::fromUtf8(wheel)) && n.name.size() > 4 && n.role == QStringLiteral("dial");
        });
        EXPECT_NE(found, r.tree.cend()) << wheel;
    }
    const Node *on = r.named(QStringLiteral("电源"));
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
